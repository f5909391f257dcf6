#include "render/Spacing.h"

#include "support/TextHelpers.h"
#include "syntax/Trivia.h"

#include <iterator>
#include <utility>

namespace {

using K = TokenKind;

bool IsWordLike(TokenKind kind)
{
    return IsNumeric(kind) || kind == K::Ident;
}

bool IsQueryWord(TokenKind kind)
{
    return kind == K::Ident || kind == K::AndKeyword || kind == K::OrKeyword || kind == K::NotKeyword
        || kind == K::OnlyKeyword;
}

bool IsCombinator(TokenKind kind)
{
    return kind == K::PlusSign || kind == K::GreaterThan || kind == K::Tilde;
}

bool IsSeparator(TokenKind kind)
{
    return kind == K::Comma || kind == K::Semicolon;
}

bool IsComparison(const TokenList& tokens, TokenIndex token)
{
    const TokenKind kind = tokens.Kind(token);
    return kind == K::GreaterThan || kind == K::EqualsSign || (kind == K::Delim && tokens.Text(token) == "<");
}

} // namespace

inline bool Spacing::WhitespaceBefore(TokenIndex token) const
{
    // Settled: a comment keeps two tokens apart as whitespace does, whether it is
    // written or not, so that leaving it out never runs them into one.
    const uint8_t apart = profile_.settledSpacing ? kWhitespaceBefore | kCommentBefore
                                                                     : kWhitespaceBefore;
    return !IsSynthetic(token) && (tokens_[token].flags & apart) != 0;
}

inline bool Spacing::VisibleTriviaBefore(TokenIndex token) const
{
    if (IsSynthetic(token))
        return false;
    const uint8_t flags = tokens_[token].flags;
    return ((flags & kWhitespaceBefore) != 0 && !options_.omitOptionalSpaces)
        || ((flags & kCommentBefore) != 0 && options_.keepComments);
}

inline bool Spacing::IsText(TokenIndex token, std::string_view text) const
{
    return tokens_.Text(token) == text;
}

inline bool Spacing::SourceSemicolon(TokenIndex token) const
{
    return !IsSynthetic(token) && tokens_.Kind(token) == K::Semicolon && IsText(token, ";");
}

namespace {

// The at-rules whose heads Sass reads as expressions, selectors or media queries and
// writes in its own spacing; it writes the head of any other as its source spells it.
bool HeadReadAsExpression(std::string_view name)
{
    static constexpr std::string_view kRead[] = {"@media", "@if", "@else", "@each", "@for", "@while", "@include",
        "@mixin", "@function", "@return", "@use", "@forward", "@import", "@extend", "@at-root", "@debug", "@warn",
        "@error", "@content", "@charset"};
    for (std::string_view read : kRead) {
        if (EqualNoCase(name, read))
            return true;
    }
    return false;
}

} // namespace

bool Spacing::IsExpressionOperator(TokenIndex token) const
{
    if (tokens_.Kind(token) == K::Comma || tokens_.Kind(token) == K::Colon)
        return false;
    const std::string_view text = tokens_.Text(token);
    return text.size() == 1 && std::string_view("-+*/%=<>!").find(text[0]) != std::string_view::npos;
}

inline bool Spacing::Touching(TokenIndex token) const
{
    return tokens_.NothingAfter(token);
}

inline bool Spacing::Stands(TokenIndex token, uint8_t place) const
{
    return (tokens_[token].place & place) != 0;
}

inline Role Spacing::RoleOf(TokenIndex token) const
{
    return tokens_[token].role;
}

inline bool Spacing::OpensOrContinuesAnPlusB(TokenIndex token) const
{
    // Only a selector's spacing reads An+B arguments; one goes on after its opening
    // parenthesis, up to its closing one.
    return context_ == SpacingContext::Selector
        && (RoleOf(token) == Role::NthArgumentOpen
            || (Stands(token, kAnPlusBPart) && tokens_.Kind(token) != K::CloseParen));
}

// A selector() function's argument is spaced as a selector, from the token after its
// opening parenthesis up to the parenthesis that closes it.
Blank Spacing::InSelectorArgument(TokenIndex previous, TokenIndex next) const
{
    Spacing argument(tokens_, options_, profile_, SpacingContext::Selector);
    return argument.Before(RoleOf(previous) == Role::SelectorFunctionOpen ? kNoToken : previous, next);
}

namespace {

// A NUL is read as U+FFFD, a name character.
bool IsNameByte(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-'
        || byte == '_' || byte == '\\' || byte >= 0x80 || byte == 0;
}

// Whether a token's text ends in a "/" that a "/" or "*" after it would make a comment
// of: a "/" of its own, not the escaped one of a name ("a\\/").
bool EndsInSlash(std::string_view text)
{
    if (text.empty() || text.back() != '/')
        return false;
    size_t backslashes = 0;
    while (backslashes + 1 < text.size() && text[text.size() - 2 - backslashes] == '\\')
        ++backslashes;
    return backslashes % 2 == 0;
}

// Whether a token's text begins a number ("1", ".5").
bool StartsWithDigit(std::string_view text)
{
    const size_t digit = !text.empty() && text[0] == '.' ? 1 : 0;
    return text.size() > digit && text[digit] >= '0' && text[digit] <= '9';
}

// Whether two tokens written together would be read as other tokens: a name or number
// running on into the next one, a sign taking the number after it, a "/" opening a
// comment (with lineComments, "//" opens one too), two characters making an operator.
bool WouldRunTogether(std::string_view before, std::string_view after, bool lineComments)
{
    // The whitespace that ends a hex escape at the end of a name is the escape's own,
    // written or not: the name is judged without it.
    while (!before.empty() && (before.back() == ' ' || before.back() == '\t' || before.back() == '\n'
               || before.back() == '\r' || before.back() == '\f'))
        before.remove_suffix(1);
    if (before.empty() || after.empty())
        return false;
    const char last = before.back();
    const char first = after.front();
    if (EndsInSlash(before) && ((first == '/' && lineComments) || first == '*'))
        return true;
    // "*=", "~=", "|=", "^=", "$=" are operators of their own; "<!" begins "<!--", and
    // so does a "!" after "<" written against "-" ("<! --" is no "<!--").
    if (first == '=' && (last == '*' || last == '~' || last == '|' || last == '^' || last == '$'))
        return true;
    if ((last == '<' && first == '!') || (last == '!' && first == '-'))
        return true;
    if (IsNameByte(first) && (IsNameByte(last) || last == '#' || last == '.'))
        return true;
    // A sign before a digit makes a signed number ("+ 1" is no "+1"); before a letter it
    // stays a delimiter ("+ b" is "+b").
    if (last == '+' && first >= '0' && first <= '9')
        return true;
    // A star or an at sign before a name start makes a word with it (the *zoom hack).
    if ((last == '*' || last == '@') && IsNameByte(first) && !(first >= '0' && first <= '9'))
        return true;
    return (last >= '0' && last <= '9') && (first == '.' || first == '%');
}

} // namespace

bool NeedApart(std::string_view before, std::string_view after, bool lineComments)
{
    return WouldRunTogether(before, after, lineComments)
        || (!before.empty() && IsNameByte(before.back()) && !after.empty() && after.front() == '(');
}

Blank Spacing::Before(TokenIndex previous, TokenIndex next)
{
    const Blank blank = Decide(previous, next);
    if (previous == kNoToken)
        return blank;
    const std::string_view after = tokens_.Text(next);
    // In CSS a comment between two tokens of a selector is no whitespace: no blank takes
    // its place, written or not; where the two would run together, or a name and "("
    // would make a function, an empty comment does.
    const uint8_t flags = IsSynthetic(next) ? 0 : tokens_[next].flags;
    if (!LineComments() && (flags & kCommentBefore) != 0 && (flags & kWhitespaceBefore) == 0
        && (context_ == SpacingContext::Selector || after == "(")) {
        const std::string_view before = tokens_.Text(previous);
        // With the source's whitespace the renderer writes what stands for the comment.
        const bool commentWritten = options_.keepComments
            || (profile_.settledSpacing && options_.keepSourceWhitespace
                && !options_.omitOptionalSpaces);
        if (commentWritten)
            return Blank::None;
        // Around a combinator or a comma a blank means nothing: the one the tokens get
        // without the comment, as they get it when the output is read again.
        const TokenKind previousKind = tokens_.Kind(previous);
        const TokenKind nextKind = tokens_.Kind(next);
        if (context_ == SpacingContext::Selector && (IsCombinator(previousKind) || IsCombinator(nextKind)
            || IsSeparator(previousKind) || IsSeparator(nextKind)))
            return blank;
        return NeedApart(before, after, false) ? Blank::EmptyComment : Blank::None;
    }
    const bool stripped = options_.keepSourceWhitespace && options_.omitOptionalSpaces;
    // A "/" and a "*" after it would open a comment, and so would "//" where it begins one:
    // a blank the tokens cannot do without.
    if (!after.empty() && ((after[0] == '/' && LineComments()) || after[0] == '*')
        && EndsInSlash(tokens_.Text(previous)))
        return Blank::Required;
    // Settled: tokens the source kept apart (with whitespace or a comment) are never
    // written so that they run into each other.
    const bool settled = profile_.settledSpacing;
    // (Inside an nth argument "2n + 1" is "2n+1".)
    if (settled && (stripped || blank != Blank::Kept) && !OpensOrContinuesAnPlusB(next) && WhitespaceBefore(next)
        && WouldRunTogether(tokens_.Text(previous), after, LineComments()))
        return stripped ? Blank::Required : Blank::Kept;
    return blank;
}

namespace {

// A word of a value: what needs a blank between itself and the next word.
bool IsValueWord(TokenKind kind)
{
    switch (kind) {
    case K::Ident:
    case K::Number:
    case K::Percentage:
    case K::Dimension:
    case K::String:
    case K::Url:
    case K::Hash:
    case K::NotKeyword:
    case K::AndKeyword:
    case K::OrKeyword:
    case K::OnlyKeyword:
    case K::Important:
    case K::AtKeyword:
        return true;
    default:
        return false;
    }
}

// Whether whitespace stands before a token: blanks or line breaks, or the line break that
// ends a line comment.
bool BlankOrLineEndBefore(const TokenList& tokens, TokenIndex token)
{
    if (IsSynthetic(token))
        return false;
    const uint8_t flags = tokens[token].flags;
    if ((flags & kWhitespaceBefore) != 0)
        return true;
    if ((flags & kCommentBefore) == 0)
        return false;
    TriviaReader reader(tokens.TriviaBefore(token));
    HiddenToken hidden;
    while (reader.Next(hidden)) {
        if (hidden.kind == K::LineComment)
            return true;
    }
    return false;
}

} // namespace

// The two tokens of a pair, with what every rule reads of them.
struct SpacingPair {
    TokenIndex previous;
    TokenIndex next;
    TokenKind previousKind;
    TokenKind kind;
    bool touching;           // nothing stands between them in the source
    bool whitespaceBefore;   // Spacing::WhitespaceBefore(next); false for the settled rules, which never ask
};

// One rule of a table: where it applies, the blank it gives (or, with decide, the
// function that picks the blank).
struct SpacingRule {
    bool (*applies)(const Spacing&, const SpacingPair&);
    Blank blank;
    Blank (*decide)(const Spacing&, const SpacingPair&) = nullptr;
};

// The rules of spacing, a table per context and mode. The first rule that applies
// decides; the last of every table applies always. Source-led spacing keeps the blanks
// the source has where CSS allows either; settled spacing lets the settings decide
// every optional blank, and the source's spacing counts only where a blank changes
// what the tokens mean.
struct SpacingRules {
    using S = Spacing;
    using P = SpacingPair;

    static bool Always(const S&, const P&) { return true; }
    static bool Text(const S& s, TokenIndex token, TokenKind kind, std::string_view text)
    {
        return kind == K::Delim && s.IsText(token, text);
    }
    static bool AfterBang(const S& s, const P& p) { return Text(s, p.previous, p.previousKind, "!"); }
    static bool NameBar(const S& s, const P& p)
    {
        return Text(s, p.next, p.kind, "|") || Text(s, p.previous, p.previousKind, "|");
    }
    static bool SourceSemicolons(const S& s, const P& p)
    {
        return s.SourceSemicolon(p.next) || s.SourceSemicolon(p.previous);
    }

    // Outcomes shared by several rules.
    static Blank AsSourceTouches(const S&, const P& p) { return p.touching ? Blank::None : Blank::Kept; }
    static Blank AsSourceApart(const S&, const P& p) { return p.whitespaceBefore ? Blank::Kept : Blank::None; }

    // Rules shared by several tables.
    // One token in CSS that the lexer read as two: a number and its unit or name (1fr,
    // 1e3, U+0025-00FF, 100dvh, 2x, 0\0).
    static constexpr SpacingRule kSplitToken = {
        [](const S&, const P& p) {
            return (IsNumeric(p.previousKind) || IsNumeric(p.kind)) && IsWordLike(p.previousKind) && IsWordLike(p.kind)
                && p.touching;
        },
        Blank::None};
    // A "!" and what it touched: "! x" would read as a broken priority.
    static constexpr SpacingRule kTouchedBang = {[](const S& s, const P& p) { return AfterBang(s, p) && p.touching; },
        Blank::None};
    static constexpr SpacingRule kKeepAsSource = {Always, Blank::None, AsSourceTouches};
    // A head's selector() argument is spaced as a selector of its own.
    static constexpr SpacingRule kSelectorArgument = {
        [](const S& s, const P& p) { return s.Stands(p.next, kInSelectorArgument); }, Blank::None,
        [](const S& s, const P& p) { return s.InSelectorArgument(p.previous, p.next); }};
    static constexpr SpacingRule kSelectorFunction = {
        [](const S& s, const P& p) { return s.RoleOf(p.next) == Role::SelectorFunctionOpen; }, Blank::None};
    // A range's comparisons (width >= 600px, 400px <= width): "<=" and ">=" stay whole,
    // with optional blanks around. A comparison in a feature's value is a plain token.
    static constexpr SpacingRule kWholeComparison = {
        [](const S& s, const P& p) {
            return s.Stands(p.next, kRangeContext) && IsComparison(s.tokens_, p.previous) && p.kind == K::EqualsSign
                && p.touching && p.previousKind != K::EqualsSign;
        },
        Blank::None};
    static constexpr SpacingRule kBesideComparison = {
        [](const S& s, const P& p) {
            return s.Stands(p.next, kRangeContext)
                && (IsComparison(s.tokens_, p.next) || IsComparison(s.tokens_, p.previous));
        },
        Blank::Optional};

    // Source-led values and statements.
    static constexpr SpacingRule kValueAfterOpening = {
        [](const S&, const P& p) {
            return p.previousKind == K::Solidus || p.previousKind == K::Semicolon || p.previousKind == K::OpenParen;
        },
        Blank::None};
    static constexpr SpacingRule kValueLast = {Always, Blank::None, [](const S&, const P& p) {
        return p.previousKind == K::Colon || p.previousKind == K::Comma ? Blank::Optional : Blank::Kept;
    }};
    static constexpr SpacingRule kSourceLedValue[] = {
        kValueAfterOpening,
        kTouchedBang,
        {[](const S&, const P& p) { return p.kind == K::OpenParen; }, Blank::None},
        {[](const S&, const P& p) {
             return p.kind == K::Comma || p.kind == K::Solidus || p.kind == K::Semicolon || p.kind == K::CloseParen;
         },
            Blank::None},
        kSplitToken,
        kValueLast,
    };
    // The media queries of an @import statement are written like those of @media: a
    // keyword or name that the source separated from a parenthesis keeps its blank, and
    // a feature's colon follows its name directly.
    static constexpr SpacingRule kSourceLedImportQuery[] = {
        kValueAfterOpening,
        kTouchedBang,
        {[](const S&, const P& p) { return p.kind == K::OpenParen; }, Blank::None,
            [](const S&, const P& p) {
                return IsQueryWord(p.previousKind) && p.whitespaceBefore ? Blank::Kept : Blank::None;
            }},
        {[](const S&, const P& p) {
             return p.kind == K::Comma || p.kind == K::Solidus || p.kind == K::Semicolon || p.kind == K::CloseParen
                 || p.kind == K::Colon;
         },
            Blank::None},
        kSplitToken,
        kValueLast,
    };

    // Source-led selectors.
    static bool Descendant(const S& s, const P& p)
    {
        const TokenKind kind = p.kind;
        const TokenKind previous = p.previousKind;
        return p.whitespaceBefore && !s.Stands(p.next, kInSquare) && !s.Stands(p.next, kInNthArgument)
            && !IsCombinator(kind) && !IsSeparator(kind) && kind != K::OpenParen && kind != K::CloseParen
            && !IsCombinator(previous) && !IsSeparator(previous) && previous != K::OpenSquare
            && previous != K::OpenParen && previous != K::Colon && previous != K::AtPage;
    }
    static bool WrittenDirectly(const S& s, const P& p)
    {
        const TokenKind kind = p.kind;
        const TokenKind previous = p.previousKind;
        // In an nth argument a sign stays on the name it was written against: +n+2.
        const bool nthSignGlued = s.Stands(p.next, kInNthArgument)
            && (previous == K::PlusSign || previous == K::HyphenMinus) && !p.whitespaceBefore;
        return kind == K::OpenSquare || kind == K::CloseSquare || previous == K::OpenSquare
            || (previous == K::CloseSquare && kind != K::ClassName)
            || (s.Stands(p.next, kInSquare) && (IsAttributeOperator(kind) || IsAttributeOperator(previous)))
            || previous == K::OpenParen || previous == K::Colon || kind == K::Comma || kind == K::Colon
            || kind == K::OpenParen || kind == K::CloseParen || kind == K::Semicolon || nthSignGlued;
    }
    static constexpr SpacingRule kSourceLedSelector[] = {
        // A ";" stands in a selector only where CSS drops the rule: as the source has it.
        {SourceSemicolons, Blank::None, AsSourceApart},
        // A namespace's bar stays between its namespace and its name: svg|a, *|*, |a.
        {[](const S& s, const P& p) { return NameBar(s, p) && !Descendant(s, p); }, Blank::None},
        // Inside an nth argument or an attribute whitespace is no combinator.
        {Descendant, Blank::Kept},
        {WrittenDirectly, Blank::None},
        // A class or id written directly after the previous token.
        {[](const S&, const P& p) { return (p.kind == K::ClassName || p.kind == K::Hash) && !p.whitespaceBefore; },
            Blank::None},
        {Always, Blank::None, [](const S&, const P& p) {
             return IsSeparator(p.previousKind) || IsCombinator(p.previousKind) || IsCombinator(p.kind)
                 ? Blank::Optional
                 : Blank::Kept;
         }},
    };

    // Source-led heads.
    static constexpr SpacingRule kSourceLedGroupHead[] = {
        kSelectorArgument,
        kSelectorFunction,
        kWholeComparison,
        kBesideComparison,
        kTouchedBang,
        {[](const S& s, const P& p) {
             const TokenKind kind = p.kind;
             const TokenKind previous = p.previousKind;
             return kind == K::Comma || kind == K::Colon || kind == K::CloseParen || kind == K::Semicolon
                 || kind == K::OpenCurly || (s.RoleOf(p.previous) == Role::PseudoClassColon && kind != K::OpenParen)
                 || previous == K::OpenParen || previous == K::CloseParen
                 || (kind == K::ClassName && !s.VisibleTriviaBefore(p.next));
         },
            Blank::None},
        // A function call, such as url-prefix() or blur(0).
        {[](const S&, const P& p) {
             return p.kind == K::OpenParen && p.previousKind == K::Ident && !p.whitespaceBefore;
         },
            Blank::None},
        // "and (" must not become "and(", which would read as a function.
        {[](const S&, const P& p) {
             return p.kind == K::OpenParen && IsQueryWord(p.previousKind) && p.whitespaceBefore;
         },
            Blank::Kept},
        kSplitToken,
        {Always, Blank::None, [](const S&, const P& p) {
             return p.previousKind == K::Comma || p.previousKind == K::Semicolon || p.previousKind == K::Colon
                     || p.kind == K::OpenParen
                 ? Blank::Optional
                 : Blank::Kept;
         }},
    };

    // Settled values and statements.
    static bool InMath(const S& s, const P& p) { return s.Stands(p.next, kInMath); }
    // A function's name and its parenthesis are one; a word before a parenthesis it does
    // not touch is no function's name.
    static Blank BeforeParenthesis(const S& s, const P& p)
    {
        const TokenKind kind = p.previousKind;
        if (kind == K::Comma)
            return Blank::Optional;
        if (kind == K::OpenParen || kind == K::Solidus || kind == K::Colon)
            return Blank::None;
        if (InMath(s, p) && kind == K::Asterisk)
            return Blank::Optional;
        return AsSourceTouches(s, p);
    }
    // Words have one blank between them, except words the source wrote together that
    // would run into one another ("#a1.5e" is no "#a1 .5e").
    static Blank BetweenWords(const S& s, const P& p)
    {
        const bool together = p.touching
            && WouldRunTogether(s.tokens_.Text(p.previous), s.tokens_.Text(p.next), s.LineComments());
        return together ? Blank::None : Blank::Kept;
    }
    static constexpr SpacingRule kAtName = {
        // An at-keyword's "@" and its name.
        [](const S& s, const P& p) { return Text(s, p.previous, p.previousKind, "@") && p.touching; }, Blank::None};
    static constexpr SpacingRule kBeforeParenthesis = {
        [](const S&, const P& p) { return p.kind == K::OpenParen; }, Blank::None, BeforeParenthesis};
    static constexpr SpacingRule kInsideBrackets = {
        [](const S&, const P& p) {
            return p.previousKind == K::OpenParen || p.previousKind == K::OpenSquare || p.kind == K::CloseParen
                || p.kind == K::CloseSquare || p.kind == K::Comma || p.kind == K::Semicolon;
        },
        Blank::None};
    static constexpr SpacingRule kAfterComma = {
        [](const S&, const P& p) { return p.previousKind == K::Comma; }, Blank::Optional};
    // The colons of a value (progid:DX..., a(b:c)) keep their place; a feature's colon
    // in an @import query follows its name and has an optional blank after it.
    static bool BesideColon(const S&, const P& p) { return p.kind == K::Colon || p.previousKind == K::Colon; }
    static constexpr SpacingRule kValueColon = {BesideColon, Blank::None};
    static constexpr SpacingRule kQueryColon = {BesideColon, Blank::None, [](const S&, const P& p) {
        return p.previousKind == K::Colon ? Blank::Optional : Blank::None;
    }};
    // A "!" and what follows it: "! !important" would read as a broken priority.
    static constexpr SpacingRule kAfterBang = {AfterBang, Blank::None};
    // A priority has its optional blank before it; a "!" that begins none keeps the
    // source's spacing.
    static constexpr SpacingRule kBeforePriority = {
        [](const S&, const P& p) { return p.kind == K::Important; }, Blank::Optional};
    static constexpr SpacingRule kBeforeBang = {
        [](const S& s, const P& p) { return Text(s, p.next, p.kind, "!"); }, Blank::None,
        [](const S& s, const P& p) {
            return s.RoleOf(p.next) == Role::Priority ? Blank::Optional : AsSourceTouches(s, p);
        }};
    // A star touching a name is read back as one word with it (the *zoom hack).
    static constexpr SpacingRule kStarName = {
        [](const S&, const P& p) { return p.previousKind == K::Asterisk && p.kind == K::Ident; }, Blank::Kept};
    // Math: "+" and "-" keep the whitespace around them (where it stands it is required,
    // where it does not they are no operators), "*" and "/" may have blanks.
    static constexpr SpacingRule kMathSign = {
        [](const S& s, const P& p) {
            return InMath(s, p)
                && (p.previousKind == K::PlusSign || p.previousKind == K::HyphenMinus || p.kind == K::PlusSign
                    || p.kind == K::HyphenMinus);
        },
        Blank::None, AsSourceTouches};
    static constexpr SpacingRule kMathProduct = {
        [](const S& s, const P& p) {
            return InMath(s, p)
                && (p.previousKind == K::Asterisk || p.previousKind == K::Solidus || p.kind == K::Asterisk
                    || p.kind == K::Solidus);
        },
        Blank::Optional};
    static constexpr SpacingRule kBesideSolidus = {
        [](const S&, const P& p) {
            return p.previousKind == K::Solidus || p.kind == K::Solidus || p.previousKind == K::EqualsSign
                || p.kind == K::EqualsSign;
        },
        Blank::None};
    // The dotted names of a legacy filter: DXImageTransform.Microsoft.gradient.
    static constexpr SpacingRule kDottedName = {
        [](const S&, const P& p) { return p.kind == K::ClassName && p.touching; }, Blank::None};
    static constexpr SpacingRule kWords = {
        [](const S&, const P& p) {
            const TokenKind kind = p.previousKind;
            return (IsValueWord(kind) || kind == K::CloseParen || kind == K::CloseSquare || kind == K::ClassName)
                && (IsValueWord(p.kind) || p.kind == K::ClassName || p.kind == K::OpenSquare);
        },
        Blank::None, BetweenWords};
    static constexpr SpacingRule kSettledValue[] = {kSplitToken, kAtName, kBeforeParenthesis, kInsideBrackets,
        kAfterComma, kValueColon, kAfterBang, kBeforePriority, kBeforeBang, kStarName, kMathSign, kMathProduct,
        kBesideSolidus, kDottedName, kWords, kKeepAsSource};
    static constexpr SpacingRule kSettledImportQuery[] = {kSplitToken, kAtName, kBeforeParenthesis,
        kInsideBrackets, kAfterComma, kQueryColon, kAfterBang, kBeforePriority, kBeforeBang, kStarName, kMathSign,
        kMathProduct, kBesideSolidus, kDottedName, kWords, kKeepAsSource};

    // Settled selectors.
    static bool ApartInSelector(const S& s, const P& p)
    {
        // In a selector only whitespace combines: a block comment alone is no descendant
        // combinator ("a/**/.b" is "a.b"); where it keeps two names apart, Before keeps
        // them apart.
        return BlankOrLineEndBefore(s.tokens_, p.next);
    }
    static Blank AsSelectorSourceApart(const S& s, const P& p)
    {
        return ApartInSelector(s, p) ? Blank::Kept : Blank::None;
    }
    // An attribute selector holds a name, an operator, a value and a flag; anything else
    // means its bracket was never closed, and the selector goes on. Only a flag after the
    // value needs its blank: [type="a" i]; and an "=" apart from what would otherwise
    // make an operator with it ("* =" is no "*=").
    static Blank InAttribute(const S& s, const P& p)
    {
        const TokenKind kind = p.kind;
        const TokenKind previous = p.previousKind;
        const bool apart = ApartInSelector(s, p);
        const bool word = kind == K::Ident || IsNumeric(kind) || kind == K::String;
        const bool flag = word && (previous == K::String || previous == K::Ident || IsNumeric(previous)) && apart;
        const bool operatorApart = kind == K::EqualsSign && apart
            && WouldRunTogether(s.tokens_.Text(p.previous), s.tokens_.Text(p.next), s.LineComments());
        return flag || operatorApart ? Blank::Kept : Blank::None;
    }
    // An nth argument (An+B) holds numbers, names, signs and an "of" after which a
    // selector list comes; anything else means its parenthesis was never closed. It is
    // written whole (2n+1), the "of" of a selector apart, and two words the source kept
    // apart stay apart; nothing goes inside its parentheses: ( 2n + 1 ) is (2n+1).
    static Blank InAnPlusB(const S& s, const P& p)
    {
        const TokenKind kind = p.kind;
        const TokenKind previous = p.previousKind;
        const bool of = (kind == K::Ident && s.IsText(p.next, "of"))
            || (previous == K::Ident && s.IsText(p.previous, "of"));
        const bool sign = kind == K::PlusSign || kind == K::HyphenMinus || previous == K::PlusSign
            || previous == K::HyphenMinus;
        const bool inside = previous != K::OpenParen && kind != K::CloseParen;
        return inside && (of || (!sign && ApartInSelector(s, p))) ? Blank::Kept : Blank::None;
    }
    static constexpr SpacingRule kSettledSelector[] = {
        // A ";" stands in a selector only where CSS drops the rule: as the source has it.
        {SourceSemicolons, Blank::None, AsSelectorSourceApart},
        {[](const S& s, const P& p) { return s.Stands(p.next, kAttributePart); }, Blank::None, InAttribute},
        {[](const S& s, const P& p) { return s.Stands(p.next, kAnPlusBPart); }, Blank::None, InAnPlusB},
        // "+ 1" must not become "+1", one signed number when read back, nor "+1" "+ 1".
        {[](const S& s, const P& p) {
             return p.previousKind == K::PlusSign && StartsWithDigit(s.tokens_.Text(p.next));
         },
            Blank::None, AsSelectorSourceApart},
        {[](const S&, const P& p) { return IsCombinator(p.kind) || IsCombinator(p.previousKind); }, Blank::None,
            [](const S&, const P& p) {
                return p.previousKind == K::OpenParen || p.kind == K::CloseParen ? Blank::None : Blank::Optional;
            }},
        {[](const S&, const P& p) { return IsSeparator(p.kind); }, Blank::None},
        {[](const S&, const P& p) { return IsSeparator(p.previousKind); }, Blank::Optional},
        // A namespace's bar touches its namespace and its name; whitespace beside it is
        // a descendant combinator ("a |b").
        {NameBar, Blank::None, AsSelectorSourceApart},
        {[](const S&, const P& p) {
             return p.kind == K::CloseParen || p.previousKind == K::OpenParen || p.previousKind == K::AtPage;
         },
            Blank::None,
            [](const S& s, const P& p) {
                return p.previousKind == K::AtPage && ApartInSelector(s, p) ? Blank::Kept : Blank::None;
            }},
        // Whitespace between two compound selectors is the descendant combinator.
        {Always, Blank::None, AsSelectorSourceApart},
    };

    // Settled heads.
    // A word the parenthesis touches is a function's name; after the at-keyword the blank
    // may go; otherwise a word needs its blank before a condition.
    static Blank BeforeCondition(const S& s, const P& p)
    {
        const TokenKind previous = p.previousKind;
        if ((previous == K::Ident || IsQueryWord(previous)) && p.touching)
            return Blank::None;
        if ((IsNumeric(previous) || previous == K::Hash || previous == K::ClassName || previous == K::Asterisk)
            && p.touching)
            return Blank::None;
        if (p.previous == s.headName_)
            return Blank::Optional;
        return AsSourceTouches(s, p);
    }
    static constexpr SpacingRule kSettledGroupHead[] = {
        kSelectorArgument,
        kSelectorFunction,
        kWholeComparison,
        kBesideComparison,
        kSplitToken,
        // The brace's own blank is the brace's affair.
        {[](const S&, const P& p) { return p.kind == K::OpenCurly; }, Blank::None},
        kTouchedBang,
        // A feature's colon, inside parentheses, follows its name and has a blank after
        // it; elsewhere a colon keeps the source's spacing ("@page :first").
        {[](const S& s, const P& p) { return !s.Stands(p.next, kInParentheses) && BesideColon(s, p); }, Blank::None,
            AsSourceTouches},
        {[](const S&, const P& p) {
             return p.kind == K::Comma || p.kind == K::Colon || p.kind == K::CloseParen || p.kind == K::Semicolon
                 || p.previousKind == K::OpenParen;
         },
            Blank::None},
        {[](const S&, const P& p) { return p.previousKind == K::Comma || p.previousKind == K::Colon; },
            Blank::Optional},
        {[](const S&, const P& p) { return p.kind == K::OpenParen; }, Blank::None, BeforeCondition},
        {[](const S&, const P& p) { return p.previousKind == K::Solidus || p.kind == K::Solidus; }, Blank::None},
        // Words the source wrote apart keep one blank; tokens it wrote together stay so
        // ("<!--", "--", a name the lexer read in two).
        kKeepAsSource,
    };

    // The rules of a table are walked in order; each rule's functions are constants, so
    // that the walk of a table is one chain of tests with nothing called through a pointer.
    // The last rule of a table applies always and is not asked.
    template <const auto& Rules, size_t I = 0>
    static Blank Walk(const S& s, const P& p)
    {
        constexpr const SpacingRule& rule = Rules[I];
        if constexpr (I + 1 < std::size(Rules)) {
            if (!rule.applies(s, p))
                return Walk<Rules, I + 1>(s, p);
        }
        // A plain test, which the constant rule settles all the same: gcc with the
        // sanitizers does not take a function's address compared with null as constant.
        if (rule.decide != nullptr)
            return rule.decide(s, p);
        return rule.blank;
    }

    // The one decision of a pair: its context's table in the profile's mode.
    static Blank Decide(const S& s, const P& p)
    {
        const bool settled = s.profile_.settledSpacing;
        switch (s.context_) {
        case SpacingContext::Value:
            return settled ? Walk<kSettledValue>(s, p) : Walk<kSourceLedValue>(s, p);
        case SpacingContext::ImportQuery:
            return settled ? Walk<kSettledImportQuery>(s, p) : Walk<kSourceLedImportQuery>(s, p);
        case SpacingContext::Selector:
            return settled ? Walk<kSettledSelector>(s, p) : Walk<kSourceLedSelector>(s, p);
        case SpacingContext::GroupHead:
            return settled ? Walk<kSettledGroupHead>(s, p) : Walk<kSourceLedGroupHead>(s, p);
        }
        return Blank::None;
    }
};

Blank Spacing::Decide(TokenIndex previous, TokenIndex next)
{
    if (previous == kNoToken) {
        // The run's first token gets no blank; a head's first is its at-keyword.
        if (context_ == SpacingContext::GroupHead && !Stands(next, kInSelectorArgument))
            headName_ = next;
        return Blank::None;
    }
    if (profile_.blanksAsWritten)
        return AsWritten(previous, next);
    // Only the source-led rules read whether whitespace stands before the token.
    const SpacingPair pair{previous, next, tokens_.Kind(previous), tokens_.Kind(next), Touching(previous),
        !profile_.settledSpacing && WhitespaceBefore(next)};
    // The blank before the brace or the semicolon that ends a head is the brace's affair.
    const bool headEnds = context_ == SpacingContext::GroupHead && (pair.kind == K::OpenCurly || pair.kind == K::Semicolon);
    if (profile_.otherAtRuleHeadsAsWritten && context_ == SpacingContext::GroupHead && headName_ != kNoToken
        && !headEnds && !HeadReadAsExpression(tokens_.Text(headName_)))
        return pair.touching ? Blank::None : Blank::Kept;
    if (profile_.operatorBlanksFromSource && context_ != SpacingContext::Selector && !headEnds) {
        // An expression's operators keep the source's blanks, and what it wrote together
        // stays so but after a comma or a colon ("$a-$b" is a name and a variable,
        // "($s)-1" a subtraction); a map's colon has its optional blank where the
        // source has one.
        if (IsExpressionOperator(previous) || IsExpressionOperator(next))
            return pair.touching ? Blank::None : Blank::Kept;
        if (pair.touching && pair.previousKind != K::Comma && pair.previousKind != K::Colon)
            return Blank::None;
        if (pair.previousKind == K::Colon && context_ == SpacingContext::Value && !IsSynthetic(next)
            && (tokens_[next].flags & kWhitespaceBefore) != 0)
            return Blank::Optional;
    }
    return SpacingRules::Decide(*this, pair);
}

Blank Spacing::AsWritten(TokenIndex previous, TokenIndex next) const
{
    const TokenKind before = tokens_.Kind(previous);
    const TokenKind after = tokens_.Kind(next);
    // Beside a comma, a semicolon or the inside of a bracket a blank changes no reading:
    // there the blanks are the settled ones, whatever the source wrote.
    if (after == K::Comma || after == K::Semicolon || after == K::CloseParen || before == K::OpenParen)
        return Blank::None;
    if (before == K::Comma || before == K::Semicolon)
        return Blank::Optional;
    const uint8_t flags = IsSynthetic(next) ? 0 : tokens_[next].flags;
    // The renderer writes the blank before a block's brace itself; a brace in a value
    // opens a ruleset passed to a function, whose blank is the value's.
    const bool opensBlock = after == K::OpenCurly && context_ != SpacingContext::Value;
    if (opensBlock || ((flags & kWhitespaceBefore) == 0 && (flags & kCommentBefore) == 0))
        return Blank::None;
    if ((flags & kWhitespaceBefore) == 0 && !BlankOrLineEndBefore(tokens_, next)) {
        // A block comment alone between the two: written, it parts them as it did;
        // left out, an empty one does where they would run together.
        if (options_.keepComments)
            return Blank::None;
        return NeedApart(tokens_.Text(previous), tokens_.Text(next), true) ? Blank::EmptyComment : Blank::None;
    }
    // Every other blank may change the reading ("a -b" is no "a-b", ".m() when" no
    // ".m()when"): it stays where the source has one.
    return Blank::Kept;
}
