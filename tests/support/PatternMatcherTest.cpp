// Pattern matching with named definitions: leftmost-longest search, references as whole
// groups, statuses for bad patterns, whole-text matching, 8-bit bytes and long texts.
#include "support/PatternMatcher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What one search reports. The end is the offset just past the match, counted from the start of
// the text and not from where the search began, so a match begins at end - length.
struct Found {
    bool found;
    size_t length;
    size_t end;
};

Found SearchFor(const PatternMatcher& matcher, const std::string& text, size_t start = 0)
{
    // Set to zero beforehand, so that the fields hold known values whatever the search writes when
    // it finds nothing.
    Found result{false, 0, 0};
    result.found = matcher.Search(text.c_str(), start, result.length, result.end);
    return result;
}

// The search may start inside the text. From offset 3 of "xxabcd" only "bcd" is left, so "b" is
// found with length 1 and end 4. Starting at the end of "ab" or past it finds nothing, as this
// pattern cannot match an empty text.
TEST(PatternMatcher, FindsTheLeftmostThenLongestMatch)
{
    PatternMatcher matcher;
    ASSERT_EQ(matcher.SetExpression("a|ab|abc|b+"), PatternMatcher::kOk);
    struct {
        const char* text;
        size_t start;
        bool found;
        size_t length;
        size_t end;
    } const cases[] = {
        {"xxabcd", 0, true, 3, 5},
        {"xxabcd", 3, true, 1, 4},
        {"bbbab", 0, true, 3, 3},
        {"ab ab", 1, true, 1, 2},
        {"ab ab", 2, true, 2, 5},
        {"xyz", 0, false, 0, 0},
        {"ab", 2, false, 0, 0},
        {"ab", 3, false, 0, 0},
    };
    for (const auto& c : cases) {
        const Found f = SearchFor(matcher, c.text, c.start);
        EXPECT_EQ(f.found, c.found) << c.text << " from " << c.start;
        // Length and end are compared only for a match; the zeros in the other rows are fillers.
        if (c.found) {
            EXPECT_EQ(f.length, c.length) << c.text << " from " << c.start;
            EXPECT_EQ(f.end, c.end) << c.text << " from " << c.start;
        }
    }
}

// A matcher with no expression matches nothing, not even an empty text. That differs from an empty
// expression, which does match one, as the syntax test below shows. A null text is reported as not
// found even with an expression set.
TEST(PatternMatcher, NothingFoundWithoutAnExpression)
{
    PatternMatcher matcher;
    EXPECT_FALSE(SearchFor(matcher, "a").found);
    EXPECT_FALSE(matcher.MatchesWhole(""));
    ASSERT_EQ(matcher.SetExpression("a"), PatternMatcher::kOk);
    size_t length = 0;
    size_t end = 0;
    EXPECT_FALSE(matcher.Search(nullptr, 0, length, end));
}

// If a reference were pasted in as bare text, "$Pair+" would become "ab+" and accept "abbb", and
// "x$Choice" would become "xc|d" and accept "d". The rows that expect false tell the two readings
// apart.
TEST(PatternMatcher, ReferenceIsOneGroupForTheOperatorAfterIt)
{
    PatternMatcher matcher;
    ASSERT_EQ(matcher.AddDefinition("$Pair", "ab"), PatternMatcher::kOk);
    ASSERT_EQ(matcher.AddDefinition("$Choice", "c|d"), PatternMatcher::kOk);
    struct {
        const char* expression;
        const char* text;
        bool whole;
    } const cases[] = {
        {"$Pair", "ab", true},
        {"x$Pair?", "x", true},
        {"x$Pair?", "xab", true},
        {"x$Pair?", "xa", false},
        {"$Pair+", "ababab", true},
        {"$Pair+", "abbb", false},
        {"x$Choice", "xd", true},
        {"x$Choice", "d", false},
        {"$Pair$Choice", "abc", true},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(matcher.SetExpression(c.expression), PatternMatcher::kOk) << c.expression;
        EXPECT_EQ(matcher.MatchesWhole(c.text), c.whole) << c.expression << " on " << c.text;
    }
}

TEST(PatternMatcher, ColourDefinitionsReferToEarlierOnes)
{
    PatternMatcher matcher;
    // Order matters here: $rgbPerc uses $Frac, which has to be defined by then, or the definition
    // would be refused.
    const char* const definitions[][2] = {
        {"$Int", "[0-9]+"},
        {"$Frac", "\\.[0-9]+"},
        {"$HexSix", "#[0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F]"},
        {"$HexThree", "#[0-9a-fA-F][0-9a-fA-F][0-9a-fA-F]"},
        {"$rgb", "rgb\\([0-9][0-9]?[0-9]?,[0-9][0-9]?[0-9]?,[0-9][0-9]?[0-9]?\\)"},
        {"$rgbPerc", "rgb\\([0-9][0-9]?[0-9]?$Frac?%,[0-9][0-9]?[0-9]?$Frac?%,[0-9][0-9]?[0-9]?$Frac?%\\)"},
    };
    for (const auto& d : definitions)
        ASSERT_EQ(matcher.AddDefinition(d[0], d[1]), PatternMatcher::kOk) << d[0];
    // The near misses each break one rule: "rgb(1000,0,0)" has four digits where at most three are
    // allowed, "50.%" has a point without the digit $Frac requires, and "RGB(1,2,3)" differs in
    // letter case only.
    struct {
        const char* expression;
        const char* text;
        bool whole;
    } const cases[] = {
        {"$HexSix", "#Ff00aB", true},
        {"$HexSix", "#ff00a", false},
        {"$HexThree", "#fff", true},
        {"$HexThree", "#ffff", false},
        {"$rgb", "rgb(255,0,12)", true},
        {"$rgb", "rgb(1000,0,0)", false},
        {"$rgb", "RGB(1,2,3)", false},
        {"$rgbPerc", "rgb(100%,50.5%,0%)", true},
        {"$rgbPerc", "rgb(100%,50.%,0%)", false},
        {"$rgbPerc", "rgb(100,50%,0%)", false},
        {"[A-Za-z]+", "Red", true},
        {"[A-Za-z]+", "dark red", false},
        {"$Int$Frac?", "12", true},
        {"$Int$Frac?", "12.25", true},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(matcher.SetExpression(c.expression), PatternMatcher::kOk) << c.expression;
        EXPECT_EQ(matcher.MatchesWhole(c.text), c.whole) << c.expression << " on " << c.text;
    }
}

TEST(PatternMatcher, NamesAreTheLongestRunOfNameCharacters)
{
    PatternMatcher matcher;
    ASSERT_EQ(matcher.AddDefinition("$Int", "[0-9]+"), PatternMatcher::kOk);
    // "$IntX" names a definition "IntX", not "$Int" followed by "X".
    EXPECT_EQ(matcher.SetExpression("$IntX"), PatternMatcher::kUndefinedReference);
    // Digits and the underscore belong to a name, the dash does not, so "$Int-$Int" holds two
    // references with a plain "-" between them.
    ASSERT_EQ(matcher.AddDefinition("$Int_2", "$Int-$Int"), PatternMatcher::kOk);
    ASSERT_EQ(matcher.SetExpression("$Int_2"), PatternMatcher::kOk);
    EXPECT_TRUE(matcher.MatchesWhole("1-2"));
    // An escaped "$" and one inside a character class are plain characters.
    ASSERT_EQ(matcher.SetExpression("\\$Int[$I]"), PatternMatcher::kOk);
    // The escaped "$" and "Int" match as plain letters, and the class then takes one more
    // character, either "$" or "I".
    EXPECT_TRUE(matcher.MatchesWhole("$Int$"));
    EXPECT_TRUE(matcher.MatchesWhole("$IntI"));
    // A "]" directly after the opening bracket is a member of the class, so this one holds "]",
    // "$", "I", "n" and "t".
    ASSERT_EQ(matcher.SetExpression("[]$Int]+"), PatternMatcher::kOk);
    EXPECT_TRUE(matcher.MatchesWhole("]$tnI"));
}

TEST(PatternMatcher, BadPatternsAndReferencesReportStatusMessageAndPosition)
{
    PatternMatcher matcher;
    ASSERT_EQ(matcher.AddDefinition("$Int", "[0-9]+"), PatternMatcher::kOk);
    ASSERT_EQ(matcher.SetExpression("$Int"), PatternMatcher::kOk);

    // The position is where the trouble starts in the text given: 4 for "$Missing" in
    // "$Int$Missing", because "$Int" takes offsets 0 to 3. For a bad name it is an offset in the
    // name, 2 for the dash of "$a-b".
    struct {
        const char* name;  // nullptr: set as the expression
        const char* pattern;
        int status;
        size_t position;
    } const cases[] = {
        {nullptr, "ab$Nope", PatternMatcher::kUndefinedReference, 2},
        {nullptr, "[0-9", PatternMatcher::kBadPattern, 0},
        {nullptr, "a)", PatternMatcher::kBadPattern, 0},
        {"$Bad", "x(", PatternMatcher::kBadPattern, 0},
        {"$Bad", "$Int$Missing", PatternMatcher::kUndefinedReference, 4},
        {"Int", "a", PatternMatcher::kBadName, 0},
        {"$", "a", PatternMatcher::kBadName, 0},
        {"$a-b", "a", PatternMatcher::kBadName, 2},
    };
    for (const auto& c : cases) {
        const int status = c.name ? matcher.AddDefinition(c.name, c.pattern) : matcher.SetExpression(c.pattern);
        EXPECT_EQ(status, c.status) << c.pattern;
        EXPECT_FALSE(matcher.ErrorMessage().empty()) << c.pattern;
        // The positions of bad patterns are not compared here, so their zeros mean nothing; the
        // test of unsupported syntax checks those.
        if (c.status != PatternMatcher::kBadPattern) {
            EXPECT_EQ(matcher.ErrorPosition(), c.position) << c.pattern;
        }
    }
    // A failed definition is not registered, and a failed expression leaves none.
    EXPECT_EQ(matcher.SetExpression("$Bad"), PatternMatcher::kUndefinedReference);
    // "1" would match if the "$Int" set at the start were still in force after the failures.
    EXPECT_FALSE(matcher.MatchesWhole("1"));
    // The definitions made before stay usable.
    ASSERT_EQ(matcher.SetExpression("$Int"), PatternMatcher::kOk);
    EXPECT_TRUE(matcher.MatchesWhole("1"));
}

// Each definition refers to the one before it twice, so the text doubles at every level. Written
// out, level 39 would hold 2^40 letters "a" and "b", about 10^12, so a refusal has to come before
// that. The test leaves open at which level and with which status.
TEST(PatternMatcher, ReferencesMultiplyingBeyondBoundsAreRefused)
{
    PatternMatcher matcher;
    ASSERT_EQ(matcher.AddDefinition("$A0", "ab"), PatternMatcher::kOk);
    int status = PatternMatcher::kOk;
    for (int level = 1; level < 40 && status == PatternMatcher::kOk; ++level) {
        const std::string previous = "$A" + std::to_string(level - 1);
        // Stops at the first refusal, since the next level would then refer to a name that was
        // never registered.
        status = matcher.AddDefinition("$A" + std::to_string(level), previous + previous);
    }
    EXPECT_NE(status, PatternMatcher::kOk);
}

TEST(PatternMatcher, WholeTextMatching)
{
    PatternMatcher matcher;
    ASSERT_EQ(matcher.SetExpression("[A-Za-z]+"), PatternMatcher::kOk);
    EXPECT_TRUE(matcher.MatchesWhole("Red"));
    EXPECT_FALSE(matcher.MatchesWhole("Red1"));
    EXPECT_FALSE(matcher.MatchesWhole("1Red"));
    EXPECT_FALSE(matcher.MatchesWhole(""));
    // The length is passed because the literal would otherwise end at its zero byte. The part
    // before that byte matches by itself, so this shows that the whole string counts and not just
    // its C text.
    EXPECT_FALSE(matcher.MatchesWhole(std::string("Red\0Red", 7)));
    ASSERT_EQ(matcher.SetExpression("a*"), PatternMatcher::kOk);
    EXPECT_TRUE(matcher.MatchesWhole(""));
}

TEST(PatternMatcher, BytesAboveAsciiAreSingleCharacters)
{
    PatternMatcher matcher;
    // Two bytes that would form one character if they were read as UTF-8.
    const std::string accented = "\xC3\xA9";
    ASSERT_EQ(matcher.SetExpression(".."), PatternMatcher::kOk);
    EXPECT_TRUE(matcher.MatchesWhole(accented));
    ASSERT_EQ(matcher.SetExpression("."), PatternMatcher::kOk);
    EXPECT_FALSE(matcher.MatchesWhole(accented));
    // A range between two high bytes, which has to hold its members 0xE0, 0xE9 and 0xFF whether
    // char is signed or not.
    ASSERT_EQ(matcher.SetExpression("[\xE0-\xFF]+"), PatternMatcher::kOk);
    EXPECT_TRUE(matcher.MatchesWhole("\xE9\xFF\xE0"));
    ASSERT_EQ(matcher.SetExpression("[A-Za-z]+"), PatternMatcher::kOk);
    // High bytes count as one position each and are not letters: three bytes come before "abc", so
    // the match ends at 6.
    const Found f = SearchFor(matcher, "\xFF\xC3(abc\x80");
    EXPECT_TRUE(f.found);
    EXPECT_EQ(f.length, 3u);
    EXPECT_EQ(f.end, 6u);
}

TEST(PatternMatcher, LongTextsAreSearchedWhole)
{
    // 2^20 letters, about a million, so a matcher that used a stack frame for each byte or started
    // afresh at each offset would show here.
    const std::string letters(1 << 20, 'q');
    PatternMatcher matcher;
    ASSERT_EQ(matcher.AddDefinition("$Frac", "\\.[0-9]+"), PatternMatcher::kOk);
    ASSERT_EQ(matcher.SetExpression("[A-Za-z]+"), PatternMatcher::kOk);
    EXPECT_TRUE(matcher.MatchesWhole(letters));
    const Found f = SearchFor(matcher, letters);
    EXPECT_TRUE(f.found);
    EXPECT_EQ(f.length, letters.size());

    ASSERT_EQ(matcher.SetExpression("rgb\\([0-9]+$Frac?%\\)"), PatternMatcher::kOk);
    // The text keeps nearly matching: "rgb(" is followed by another "(" where a digit is needed,
    // and each later "1.5%" has no "rgb(" directly before it.
    std::string value = "rgb(";
    while (value.size() < (1 << 20))
        value += "((((1.5%,";
    EXPECT_FALSE(matcher.MatchesWhole(value));
    EXPECT_FALSE(SearchFor(matcher, value).found);
    // Replaces the last nine-byte piece with a ten-byte match, so the only match lies at the very
    // end of the text. The size read below is the new one, one byte longer.
    value.replace(value.size() - 9, 9, "rgb(12.5%)");
    const Found last = SearchFor(matcher, value);
    EXPECT_TRUE(last.found);
    EXPECT_EQ(last.length, 10u);
    EXPECT_EQ(last.end, value.size());
}

// The pattern with an alternative of seventy bytes added that never matches the texts
// below: a pattern too big for the matcher's machine of small patterns, which runs on
// its general one and must find the same.
std::string LargeTwin(const std::string& pattern)
{
    std::string padded = "(?:" + pattern + ")|";
    // The brace is escaped because a bare "{" is refused as a counted repetition. The extra
    // alternative needs seventy braces in a row to match, so the results stay those of the pattern
    // itself.
    for (int i = 0; i < 70; ++i)
        padded += "\\{";
    return padded;
}

TEST(PatternMatcher, EarlierMatchesWinOverOnesFoundSooner)
{
    // Two rows in full: "(a|ab)(c|bcd)" on "abcd" must try the shorter "a" first part to reach
    // length 4, and in "50.%, 50.5%" the first number fails at its point, so the match is the five
    // bytes from offset 6 to 11.
    struct {
        const char* expression;
        const char* text;
        // Starting "x*" at 3, the end of "bbb", still finds the empty match there, with length 0
        // and end 3.
        size_t start;
        bool found;
        size_t length;
        size_t end;
    } const cases[] = {
        // "bc" is complete before "abcd" is, but begins later.
        {"abcd|bc", "abcd", 0, true, 4, 4},
        // Once "abc" fails at "e", the later "bc" is the leftmost match.
        {"abcd|bc", "abce", 0, true, 2, 3},
        // "bcd", complete after "ab", begins later and does not replace it.
        {"ab|bcd", "abcd", 0, true, 2, 2},
        {"ab*c|b", "abbbx", 0, true, 1, 2},
        {"(a|ab)(c|bcd)", "abcd", 0, true, 4, 4},
        {"x*", "bbb", 0, true, 0, 0},
        {"x*", "bbb", 3, true, 0, 3},
        {"b*|a", "ab", 0, true, 1, 1},
        {"(a*)*b", "aaac", 0, false, 0, 0},
        {"[0-9]+(\\.[0-9]+)?%", "50.%, 50.5%", 0, true, 5, 11},
    };
    for (const auto& c : cases) {
        // Each row runs in both forms with a new matcher each time, so no state is carried from
        // one form to the other.
        for (const std::string& expression : {std::string(c.expression), LargeTwin(c.expression)}) {
            PatternMatcher matcher;
            ASSERT_EQ(matcher.SetExpression(expression), PatternMatcher::kOk) << expression;
            const Found f = SearchFor(matcher, c.text, c.start);
            EXPECT_EQ(f.found, c.found) << expression << " on " << c.text;
            if (c.found) {
                EXPECT_EQ(f.length, c.length) << expression << " on " << c.text;
                EXPECT_EQ(f.end, c.end) << expression << " on " << c.text;
            }
        }
    }
}

TEST(PatternMatcher, SyntaxOfClassesEscapesGroupsAndAlternatives)
{
    // In "[a-c-e]" the first dash makes a range and the second is a plain member, so "-" and "e"
    // belong to the class and "d" does not. A negated class accepts a newline, while "." does not.
    struct {
        const char* expression;
        const char* text;
        bool whole;
    } const cases[] = {
        {"\\(\\)\\.\\\\\\*\\[\\$", "().\\*[$", true},
        {"[^a-c]", "d", true},
        {"[^a-c]", "b", false},
        {"[^a-c]", "\n", true},
        {".", "\n", false},
        {"[]a]+", "]a]", true},
        {"[a-]+", "-a", true},
        {"[-a]+", "a-", true},
        {"[a\\]\\\\]+", "]\\a", true},
        {"[\\^b]+", "^b", true},
        {"[a-c-e]+", "b-e", true},
        {"[a-c-e]", "d", false},
        {"a(|b)c", "ac", true},
        {"a(|b)c", "abc", true},
        {"a(?:)b", "ab", true},
        {"a||b", "", true},
        {"((a|b)*c)+", "abcbbcc", true},
        {"((a|b)*c)+", "abcb", false},
        {"(|a)+", "aaa", true},
        // A "$" that no name follows is the character itself.
        {"a$", "a$", true},
        {"a$", "a", false},
        {"$-$", "$-$", true},
        {"", "", true},
    };
    // The empty alternatives of rows such as "a||b" and "(|a)+" are also tried beside the large
    // one.
    for (const auto& c : cases) {
        for (const std::string& expression : {std::string(c.expression), LargeTwin(c.expression)}) {
            PatternMatcher matcher;
            ASSERT_EQ(matcher.SetExpression(expression), PatternMatcher::kOk) << expression;
            EXPECT_EQ(matcher.MatchesWhole(c.text), c.whole) << expression << " on " << c.text;
        }
    }
}

TEST(PatternMatcher, UnsupportedSyntaxIsABadPatternAtItsPosition)
{
    PatternMatcher matcher;
    ASSERT_EQ(matcher.AddDefinition("$Int", "[0-9]+"), PatternMatcher::kOk);
    // For a group left open the position is that of the innermost "(" without a partner: 2 in
    // "(a(b", but 1 in "x(a(b)", where the inner group is closed. For repeated operators it is the
    // second one.
    struct {
        const char* pattern;
        size_t position;
    } const cases[] = {
        {"a^", 1},         // anchor
        {"a{2}", 1},       // counted repetition
        {"a}{", 2},        // a "}" alone is a plain character
        {"(?i)a", 0},
        {"(?P<n>a)", 0},
        {"ab\\d", 2},
        {"\\1", 0},
        {"a\\", 1},
        {"[[:alpha:]]", 1},
        {"[z-a]", 1},
        {"a**", 2},
        {"a*?", 2},
        {"*a", 0},
        {"a|+b", 2},
        {"(*)", 1},
        {"x(ab", 1},
        {"x(a(b)", 1},
        {"(a(b", 2},
        {"ab)", 2},
        {"[ab", 0},
        {"x[^", 1},
        // Positions are in the pattern as given, not with the reference written out.
        {"$Int{", 4},
        {"$Int[0-9", 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matcher.SetExpression(c.pattern), PatternMatcher::kBadPattern) << c.pattern;
        EXPECT_EQ(matcher.ErrorPosition(), c.position) << c.pattern;
        EXPECT_FALSE(matcher.ErrorMessage().empty()) << c.pattern;
        // Shows that the refused pattern leaves no expression behind, not even the part before the
        // error, which in rows like "a{2}" would match "a".
        EXPECT_FALSE(matcher.MatchesWhole("a")) << c.pattern;
    }
}

TEST(PatternMatcher, LaterDefinitionsLeaveEarlierReferencesAsTheyWere)
{
    PatternMatcher matcher;
    ASSERT_EQ(matcher.AddDefinition("$A", "a"), PatternMatcher::kOk);
    // A reference is resolved when the definition is made, so $B stays "a+" although $A changes
    // afterwards.
    ASSERT_EQ(matcher.AddDefinition("$B", "$A+"), PatternMatcher::kOk);
    ASSERT_EQ(matcher.AddDefinition("$A", "b"), PatternMatcher::kOk);
    // A definition may use its own earlier meaning: $A was "b" and is now "b" or "c", with no
    // endless recursion.
    ASSERT_EQ(matcher.AddDefinition("$A", "$A|c"), PatternMatcher::kOk);
    ASSERT_EQ(matcher.SetExpression("$B-$A"), PatternMatcher::kOk);
    EXPECT_TRUE(matcher.MatchesWhole("aa-b"));
    EXPECT_TRUE(matcher.MatchesWhole("a-c"));
    // Fails because $B still stands for a run of "a". The next line fails because "a" is no longer
    // among the choices of $A.
    EXPECT_FALSE(matcher.MatchesWhole("b-b"));
    EXPECT_FALSE(matcher.MatchesWhole("a-a"));
}

TEST(PatternMatcher, ZeroBytesAreNeverPartOfAMatch)
{
    // Three ways to write "any character": a negated class, a dot, and a dot with the newline
    // added. None of them may take a zero byte.
    for (const char* expression : {"[^b]+", ".*", "(.|\n)*"}) {
        PatternMatcher matcher;
        ASSERT_EQ(matcher.SetExpression(expression), PatternMatcher::kOk) << expression;
        EXPECT_FALSE(matcher.MatchesWhole(std::string("a\0a", 3))) << expression;
        EXPECT_FALSE(matcher.MatchesWhole(std::string(1, '\0'))) << expression;
    }
    PatternMatcher matcher;
    // The four bytes are "a", a zero byte, "?" and "b", with the length given so that the zero
    // byte is kept. The pattern is accepted, but its optional zero byte can only be left out, so
    // "ab" matches and the same text with a zero byte does not.
    ASSERT_EQ(matcher.SetExpression(std::string("a\0?b", 4)), PatternMatcher::kOk);
    EXPECT_TRUE(matcher.MatchesWhole("ab"));
    EXPECT_FALSE(matcher.MatchesWhole(std::string("a\0b", 3)));
}

TEST(PatternMatcher, PatternsTooLongToCompileAreRefused)
{
    // The pieces differ in what they cost a compiler: a class, a letter, an empty group and an
    // alternative. All four must be refused by the same limit, the ones that match no character
    // included.
    PatternMatcher matcher;
    // Well within the length allowed for references, but a program too long to run.
    for (const char* item : {".", "a", "()", "a|"}) {
        std::string pattern;
        while (pattern.size() < 400000)
            pattern += item;
        // Sets a working expression first, so the last check of the round shows that a refusal for
        // length also clears it.
        ASSERT_EQ(matcher.SetExpression("a"), PatternMatcher::kOk);
        EXPECT_EQ(matcher.SetExpression(pattern), PatternMatcher::kPatternTooLong) << item;
        EXPECT_FALSE(matcher.ErrorMessage().empty()) << item;
        EXPECT_FALSE(matcher.MatchesWhole("a")) << item;
    }
}

TEST(PatternMatcher, NestingAndRepetitionsCostNoMoreThanTheirSize)
{
    // Groups nested deeper than any call stack would allow.
    const size_t depth = 200000;
    // 200000 groups around one letter, 400002 bytes in all, must be accepted, so the parser cannot
    // go one call deeper for each "(".
    const std::string nested = std::string(depth, '(') + "a" + std::string(depth, ')') + "+";
    PatternMatcher matcher;
    ASSERT_EQ(matcher.SetExpression(nested), PatternMatcher::kOk);
    EXPECT_TRUE(matcher.MatchesWhole("aaa"));
    EXPECT_EQ(matcher.SetExpression(std::string(depth, '(')), PatternMatcher::kBadPattern);
    // The error is at the innermost open group, the last byte of the pattern.
    EXPECT_EQ(matcher.ErrorPosition(), depth - 1);

    // Repetitions of repetitions, which a backtracking matcher takes exponential time
    // over, on a long text that almost matches.
    const std::string letters(1 << 16, 'a');
    // In "(a|a)*b" each letter can be taken in two ways, so a matcher that tried every path would
    // face 2^65536 of them before giving up on a text without "b".
    for (const char* expression : {"(a*)*b", "(a|a)*b", "(a?a?a?)*(a*)*b", "((a+)+|a)+b"}) {
        // The large twins send the same patterns through the general machine, which has to keep
        // the same bound on time.
        for (const std::string& pattern : {std::string(expression), LargeTwin(expression)}) {
            ASSERT_EQ(matcher.SetExpression(pattern), PatternMatcher::kOk) << pattern;
            EXPECT_FALSE(matcher.MatchesWhole(letters)) << pattern;
            EXPECT_TRUE(matcher.MatchesWhole(letters + "b")) << pattern;
            // Searching is harder than matching the whole text, since a match could begin at any
            // of the 65536 letters and none of them leads to a "b".
            EXPECT_FALSE(SearchFor(matcher, letters).found) << pattern;
        }
    }
}

} // namespace
