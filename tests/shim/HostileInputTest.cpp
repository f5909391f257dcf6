// Whole calls on hostile input, as an editor makes them on whatever file is open, with
// the default stack: very large sheets, huge single tokens, long selector lists and
// binary garbage each end with the system's proper result, and a call leaves nothing
// behind that grows from one call to the next. The sizes are chosen so that each case
// takes a few seconds at most in the sanitized build too.
#include "support/Formatting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <string>

namespace {

// Objects allocated with new and not yet deleted, in the whole test program (the
// library is linked into it).
long liveAllocations = 0;

} // namespace

// The other forms call these two, never inlined, so that a tool which replaces the
// allocation functions by name (valgrind) replaces every form consistently.
__attribute__((noinline)) void* operator new(std::size_t size)
{
    if (void* object = std::malloc(size != 0 ? size : 1)) {
        ++liveAllocations;
        return object;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return operator new(size, std::nothrow);
}

__attribute__((noinline)) void operator delete(void* object) noexcept
{
    if (object != nullptr) {
        --liveAllocations;
        std::free(object);
    }
}

void operator delete[](void* object) noexcept
{
    operator delete(object);
}

void operator delete(void* object, std::size_t) noexcept
{
    operator delete(object);
}

void operator delete[](void* object, std::size_t) noexcept
{
    operator delete(object);
}

void operator delete(void* object, const std::nothrow_t&) noexcept
{
    operator delete(object);
}

void operator delete[](void* object, const std::nothrow_t&) noexcept
{
    operator delete(object);
}

namespace {



void ExpectWritten(const FormatResult& r)
{
    EXPECT_EQ(r.result, 1) << r.message;
    EXPECT_FALSE(r.messageWritten) << r.message;
    EXPECT_EQ(r.errorLine, -1);
    EXPECT_EQ(r.errorColumn, -1);
}

TEST(HostileInput, SheetOfManySmallRules)
{
    // About 10 MB in 400,000 rules, half of them in groups.
    const std::string rules = Repeat(".c{color:red;margin:0}\n", 100000);
    const std::string group = "@media print{" + rules + "}\n";
    const FormatResult r = FormatCss(rules + group + rules + group);
    ExpectWritten(r);
    const std::string rule = ".c{\n    color: red;\n    margin: 0;\n}\n";
    const std::string nested = "    .c{\n        color: red;\n        margin: 0;\n    }\n";
    const std::string written = "@media print{\n" + Repeat(nested, 100000) + "}\n";
    EXPECT_TRUE(r.text == written + written + Repeat(rule, 200000)) << r.text.size();
}

TEST(HostileInput, IdenticalRulesMergedAndSortedAtScale)
{
    // 100,000 rules with one declaration and 1,000 different selectors: merging keeps
    // one rule per declaration and appends each selector once.
    std::string source;
    for (int i = 0; i < 100000; ++i)
        source += ".c" + std::to_string(i % 1000) + "{x:" + std::to_string(i % 2) + "}";
    Settings settings = OneLinePerRule();
    settings.groupIdenticalRules = 1;
    settings.ruleSortOrder = 3;
    const FormatResult r = FormatCss(source, settings);
    ExpectWritten(r);
    std::string even = ".c0";
    std::string odd = ".c1";
    // (A class written directly after the previous token gets no blank.)
    for (int i = 2; i < 1000; ++i)
        (i % 2 == 0 ? even : odd) += ",.c" + std::to_string(i);
    EXPECT_EQ(r.text, even + "{x: 0;}\n" + odd + "{x: 1;}\n");
}

TEST(HostileInput, HundredThousandSelectorsInOneRule)
{
    std::string selectors = "a0";
    for (int i = 1; i < 100000; ++i)
        selectors += ",a" + std::to_string(i);
    Settings settings = OneLinePerRule();
    settings.omitOptionalSpaces = 1;
    const FormatResult r = FormatCss(selectors + "{x:y}", settings);
    ExpectWritten(r);
    EXPECT_TRUE(r.text == selectors + "{x:y;}\n") << r.text.size();
    // The same list with every selector a negation, and merged into a second rule.
    std::string negations = "a:not(.b0)";
    for (int i = 1; i < 100000; ++i)
        negations += ",a:not(.b" + std::to_string(i) + ")";
    settings.groupIdenticalRules = 1;
    const FormatResult merged = FormatCss("z{x:y}" + negations + "{x:y}", settings);
    ExpectWritten(merged);
    EXPECT_TRUE(merged.text == "z," + negations + "{x:y;}\n") << merged.text.size();
}

TEST(HostileInput, DeeplyNestedParenthesesInValuesAndHeads)
{
    // Values are flat runs of tokens, so any nesting passes; the heads of groups nest
    // only as far as their grammar allows and fail at the first level beyond.
    const size_t depth = 100000;
    Settings settings = OneLinePerRule();
    settings.omitOptionalSpaces = 1;
    for (const std::string open : {"f(", "(", "["}) {
        const std::string close = open == "[" ? "]" : ")";
        const std::string value = Repeat(open, depth) + "x" + Repeat(close, depth);
        const FormatResult r = FormatCss("a{b:" + value + "}", settings);
        ExpectWritten(r);
        EXPECT_TRUE(r.text == "a{b:" + value + ";}\n") << open << " " << r.text.size();
    }
    struct Case {
        std::string source;
        int32_t column;
    };
    const Case errors[] = {
        {"@media " + Repeat("(", depth) + "x" + Repeat(")", depth) + "{}", 9},
        {"@supports " + Repeat("not ", depth) + "(a:b){}", 15},
        {"a" + Repeat("[", depth) + "{}", 2},
        {Repeat("{", depth) + Repeat("}", depth), 1},
        {Repeat("@media print{", depth), 14},
    };
    for (const Case& c : errors) {
        SCOPED_TRACE(c.source.substr(0, 16));
        const FormatResult r = FormatCss(c.source);
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.message, kSyntaxMessage);
        EXPECT_EQ(r.errorLine, 1);
        EXPECT_EQ(r.errorColumn, c.column);
    }
}

TEST(HostileInput, SingleTokenOfTwentyMegabytes)
{
    const std::string body(20 * 1024 * 1024, 'x');
    struct Case {
        std::string value;
    };
    const Case cases[] = {{"\"" + body + "\""}, {"url(" + body + ")"}, {body}};
    for (const Case& c : cases) {
        const FormatResult r = FormatCss("a{b:" + c.value + "}");
        ExpectWritten(r);
        EXPECT_TRUE(r.text == "a{\n    b: " + c.value + ";\n}\n") << r.text.size();
    }
    // The same string never closed: a lexical error at the end of the input.
    const FormatResult open = FormatCss("a{b:\"" + body);
    EXPECT_EQ(open.result, 0);
    EXPECT_EQ(open.message.rfind(kLexicalPrefix, 0), 0u) << open.message;
    EXPECT_EQ(open.errorLine, 1);
    EXPECT_EQ(open.errorColumn, static_cast<int32_t>(5 + body.size() + 1));
    EXPECT_FALSE(open.resultFileExists);
}

TEST(HostileInput, ControlBytesAndBytesAboveAscii)
{
    struct Case {
        std::string source;
        std::string written;   // empty: a syntax error at the position below
        int32_t line;
        int32_t column;
    };
    const Case cases[] = {
        // A NUL byte between rules is a syntax error; in a value it passes unchanged.
        {std::string("a{b:c}\0d{}", 10), "", 1, 7},
        {std::string("a{b:\0}", 6), std::string("a{\n    b:\0;\n}\n", 14), -1, -1},
        // 0x1A ends the input: the garbage after it is never read.
        {"a{b:c}\x1A\x01\x02{{{ \xFF", "a{\n    b: c;\n}\n", -1, -1},
        {"\x1A\0", "", -1, -1},
        // Bytes above ASCII make names; a file of nothing but 0xFF bytes is one name
        // without a block.
        {"\xFF{b:c}", "\xFF{\n    b: c;\n}\n", -1, -1},
        {std::string(1 << 20, '\xFF'), "", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.substr(0, 16));
        const FormatResult r = FormatCss(c.source);
        EXPECT_EQ(r.errorLine, c.line);
        EXPECT_EQ(r.errorColumn, c.column);
        if (c.line == -1) {
            ExpectWritten(r);
            EXPECT_EQ(r.text, c.written);
        } else {
            EXPECT_EQ(r.result, 0);
            EXPECT_EQ(r.message, kSyntaxMessage);
        }
    }
}

TEST(HostileInput, RandomBytesEndWithAProperResult)
{
    // Random bytes of every value, NUL and 0x1A included (which ends the input early),
    // and random bytes cut into a plausible sheet: every call either writes its result
    // or reports one of the failures with the position that belongs to it.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::string pieces[] = {"a", "{", "}", ":", ";", "(", ")", "@media ", "\"", "/*", "*/", "\\", ",", " ", "\n", "#f0a"};
    std::uniform_int_distribution<size_t> piece(0, sizeof pieces / sizeof pieces[0] - 1);
    for (int round = 0; round < 200; ++round) {
        std::string source;
        for (int i = 0; i < 2000; ++i) {
            if (round % 2 == 0)
                source.push_back(static_cast<char>(byte(random)));
            else
                source += pieces[piece(random)];
        }
        Settings settings = round % 4 < 2 ? Expanded() : Compressed();
        settings.keepSourceWhitespace = round % 3 == 0;
        settings.colourNotation = round % 6;
        const FormatResult r = FormatCss(source, settings);
        SCOPED_TRACE(round);
        if (r.result == 1) {
            EXPECT_FALSE(r.messageWritten);
            EXPECT_TRUE(r.resultFileExists);
            EXPECT_EQ(r.errorLine, -1);
            continue;
        }
        EXPECT_EQ(r.result, 0);
        EXPECT_FALSE(r.resultFileExists);
        if (r.message == kSyntaxMessage || r.message.rfind(kLexicalPrefix, 0) == 0) {
            EXPECT_GE(r.errorLine, 1) << r.message;
            EXPECT_GE(r.errorColumn, 1) << r.message;
        } else {
            ADD_FAILURE() << "unexpected message: " << r.message;
        }
    }
}

TEST(HostileInput, NothingAccumulatesFromCallToCall)
{
    // The same call again, successful or failed, ends with as many objects alive as
    // the first one left: every call releases all it allocated, and process-wide state
    // is overwritten rather than added to.
    const std::string sheet = Repeat("/* c */ a, b:hover { color: #ff0000; margin: 0 1px; } @media print { c { x: y } }\n", 2000);
    Settings settings = Expanded();
    settings.colourNotation = 4;
    settings.groupIdenticalRules = 1;
    settings.dropRepeatedProperties = 1;
    settings.mergeMargin = 1;
    Settings failingWrite = settings;
    failingWrite.blankLinesBetweenItems = 1000000000;
    Settings malformedData = settings;
    malformedData.propertyGroupsPath = TempPath("groups.ini");
    WriteBytes(malformedData.propertyGroupsPath, "[color]\nvalues=color\n[unclosed\n");
    struct Case {
        std::string source;
        Settings settings;
    };
    // Written, a syntax error, a lexical error, a failed write, a malformed data file.
    const Case cases[] = {{sheet, settings}, {sheet + "}", settings}, {sheet + "a{b:\"open", settings},
        {sheet, failingWrite}, {sheet, malformedData}};
    for (const Case& c : cases) {
        const int32_t first = FormatCss(c.source, c.settings).result;
        const long before = liveAllocations;
        EXPECT_EQ(FormatCss(c.source, c.settings).result, first);
        EXPECT_EQ(liveAllocations, before);
    }
}

} // namespace
