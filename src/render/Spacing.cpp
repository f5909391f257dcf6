#include "render/Spacing.h"

#include "support/TextHelpers.h"
#include "syntax/Trivia.h"

namespace {

using K = TokenKind;

bool IsWordLike(TokenKind kind)
{
    return kind == K::ANY_NUMBER || kind == K::identifier;
}

bool IsQueryWord(TokenKind kind)
{
    return kind == K::identifier || kind == K::AND_SYM || kind == K::OR_SYM || kind == K::NOT_SYM
        || kind == K::ONLY_SYM;
}

bool IsAttributeOperator(TokenKind kind)
{
    switch (kind) {
    case K::EQUALSIGN:
    case K::INCLUDES:
    case K::DASHMATCH:
    case K::STARTMATCH:
    case K::ENDMATCH:
    case K::WILDMATCH:
        return true;
    default:
        return false;
    }
}

bool IsCombinator(TokenKind kind)
{
    return kind == K::PLUS || kind == K::GREATER || kind == K::TILDE;
}

bool IsSeparator(TokenKind kind)
{
    return kind == K::COMMA || kind == K::SEMI;
}

bool IsComparison(const TokenList& tokens, TokenIndex token)
{
    const TokenKind kind = tokens.Kind(token);
    return kind == K::GREATER || kind == K::EQUALSIGN || (kind == K::Any_Lex_Token && tokens.Text(token) == "<");
}

} // namespace

bool Spacing::WhitespaceBefore(TokenIndex token) const
{
    // Settled: a comment keeps two tokens apart as whitespace does, whether it is
    // written or not, so that leaving it out never runs them into one.
    const uint8_t apart = options_.spacing == SpacingChoice::Settled ? kWhitespaceBefore | kCommentBefore
                                                                     : kWhitespaceBefore;
    return !IsSynthetic(token) && (tokens_[token].flags & apart) != 0;
}

bool Spacing::VisibleTriviaBefore(TokenIndex token) const
{
    if (IsSynthetic(token))
        return false;
    const uint8_t flags = tokens_[token].flags;
    return ((flags & kWhitespaceBefore) != 0 && !options_.omitOptionalSpaces)
        || ((flags & kCommentBefore) != 0 && options_.keepComments);
}

bool Spacing::IsText(TokenIndex token, std::string_view text) const
{
    return tokens_.Text(token) == text;
}

bool Spacing::Touching(TokenIndex token) const
{
    return tokens_.TriviaAfter(token).empty();
}

namespace {

bool IsNameByte(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-'
        || byte == '_' || byte == '\\' || byte >= 0x80;
}

// Whether a token's text ends in a "/" that a "/" or "*" after it would make a comment
// of: a "/" of its own, not the escaped one of a name ("a\\/").
bool EndsInSlash(std::string_view text)
{
    size_t backslashes = 0;
    while (backslashes + 1 < text.size() && text[text.size() - 2 - backslashes] == '\\')
        ++backslashes;
    return !text.empty() && text.back() == '/' && backslashes % 2 == 0;
}

// Whether a token's text begins a number ("1", ".5").
bool StartsWithDigit(std::string_view text)
{
    const size_t digit = !text.empty() && text[0] == '.' ? 1 : 0;
    return text.size() > digit && text[digit] >= '0' && text[digit] <= '9';
}

// Whether two tokens written together would be read as other tokens: a name or number
// running on into the next one, a sign taking the number after it, a "/" opening a
// comment, two characters making an operator.
bool WouldRunTogether(std::string_view before, std::string_view after)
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
    if (EndsInSlash(before) && (first == '/' || first == '*'))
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

bool NeedApart(std::string_view before, std::string_view after)
{
    return WouldRunTogether(before, after)
        || (!before.empty() && IsNameByte(before.back()) && !after.empty() && after.front() == '(');
}

Blank Spacing::Before(TokenIndex previous, TokenIndex next)
{
    const Blank blank = Decide(previous, next);
    if (previous == kNoToken)
        return blank;
    const std::string_view before = tokens_.Text(previous);
    const std::string_view after = tokens_.Text(next);
    const bool stripped = options_.keepSourceWhitespace && options_.omitOptionalSpaces;
    // A "/" and a "/" or "*" after it would open a comment.
    if (EndsInSlash(before) && !after.empty() && (after[0] == '/' || after[0] == '*'))
        return stripped ? Blank::Required : Blank::Kept;
    // Settled: tokens the source kept apart (with whitespace or a comment) are never
    // written so that they run into each other.
    const bool settled = options_.spacing == SpacingChoice::Settled;
    // (Inside an nth argument "2n + 1" is "2n+1".)
    if (settled && (stripped || blank != Blank::Kept) && nthParentheses_ < 0 && WhitespaceBefore(next)
        && WouldRunTogether(before, after))
        return stripped ? Blank::Required : Blank::Kept;
    return blank;
}

Blank Spacing::Decide(TokenIndex previous, TokenIndex next)
{
    if (options_.spacing == SpacingChoice::Settled) {
        switch (context_) {
        case SpacingContext::Value:
        case SpacingContext::ImportQuery:
            return SettledValue(previous, next);
        case SpacingContext::Selector:
            return SettledSelector(previous, next);
        case SpacingContext::GroupHead:
            return SettledGroupHead(previous, next);
        }
    }
    switch (context_) {
    case SpacingContext::Value:
    case SpacingContext::ImportQuery:
        return previous == kNoToken ? Blank::None : InValue(previous, next);
    case SpacingContext::Selector:
        return InSelector(previous, next);
    case SpacingContext::GroupHead:
        return InGroupHead(previous, next);
    }
    return Blank::None;
}

Blank Spacing::InValue(TokenIndex previous, TokenIndex next) const
{
    const TokenKind kind = tokens_.Kind(previous);
    const TokenKind nextKind = tokens_.Kind(next);
    // The media queries of an @import statement are written like those of @media: a
    // keyword or name that the source separated from a parenthesis keeps its blank, and
    // a feature's colon follows its name directly.
    const bool importQuery = context_ == SpacingContext::ImportQuery;
    if (kind == K::DASH || kind == K::SEMI || kind == K::LBRACKET)
        return Blank::None;   // none after a slash, a semicolon or an opening parenthesis
    if (kind == K::Any_Lex_Token && IsText(previous, "!") && Touching(previous))
        return Blank::None;   // "! x" would read as a broken priority
    if (nextKind == K::LBRACKET)
        return importQuery && IsQueryWord(kind) && WhitespaceBefore(next) ? Blank::Kept : Blank::None;
    if (nextKind == K::COMMA || nextKind == K::DASH || nextKind == K::SEMI || nextKind == K::RBRACKET
        || (importQuery && nextKind == K::COLON))
        return Blank::None;   // none before these (nor before the colon of a media feature)
    if ((kind == K::ANY_NUMBER || nextKind == K::ANY_NUMBER) && IsWordLike(kind) && IsWordLike(nextKind)
        && Touching(previous))
        return Blank::None;   // one token in CSS that the lexer split, such as 1fr, 1e3 or U+0000-00FF
    return kind == K::COLON || kind == K::COMMA ? Blank::Optional : Blank::Kept;
}

Blank Spacing::InSelector(TokenIndex previousToken, TokenIndex next)
{
    const TokenKind kind = tokens_.Kind(next);
    const bool first = previousToken == kNoToken;
    const TokenKind previous = first ? K::EOF_ : tokens_.Kind(previousToken);
    if (previous == K::LEFTOP)
        inAttribute_ = true;
    else if (previous == K::RIGHTOP)
        inAttribute_ = false;

    const bool whitespaceBefore = !first && WhitespaceBefore(next);
    // A namespace's bar stays between its namespace and its name: svg|a, *|*, |a.
    const bool namespaceBar = (kind == K::Any_Lex_Token && IsText(next, "|"))
        || (previous == K::Any_Lex_Token && IsText(previousToken, "|"));
    // Inside an nth argument whitespace is no combinator.
    const bool inNthArgument = nthParentheses_ >= 0;
    const bool descendant = !first && whitespaceBefore && !inAttribute_ && !inNthArgument && !IsCombinator(kind)
        && !IsSeparator(kind) && kind != K::LBRACKET && kind != K::RBRACKET && !IsCombinator(previous)
        && !IsSeparator(previous) && previous != K::LEFTOP && previous != K::LBRACKET && previous != K::COLON
        && previous != K::PAGE_SYM;
    // In an nth argument a sign stays on the name it was written against: +n+2.
    const bool nthSignGlued = nthParentheses_ >= 0 && (previous == K::PLUS || previous == K::MINUS) && !whitespaceBefore;

    Blank blank;
    if (namespaceBar && !descendant) {
        blank = Blank::None;
    } else if (descendant) {
        blank = Blank::Kept;
    } else if (first || kind == K::LEFTOP || kind == K::RIGHTOP || previous == K::LEFTOP
        || (previous == K::RIGHTOP && kind != K::CLASSDECL)
        || (inAttribute_ && (IsAttributeOperator(kind) || IsAttributeOperator(previous))) || previous == K::LBRACKET
        || previous == K::COLON || kind == K::COMMA || kind == K::COLON || kind == K::LBRACKET || kind == K::RBRACKET
        || kind == K::SEMI || nthSignGlued) {
        blank = Blank::None;   // written directly after the previous token
    } else if ((kind == K::CLASSDECL || kind == K::HASH) && !whitespaceBefore) {
        blank = Blank::None;   // a class or id written directly after the previous token
    } else {
        blank = IsSeparator(previous) || IsCombinator(previous) || IsCombinator(kind) ? Blank::Optional : Blank::Kept;
    }

    TrackSelectorParentheses(previous, kind);
    return blank;
}

void Spacing::TrackSelectorParentheses(TokenKind previous, TokenKind kind)
{
    if (kind == K::LBRACKET) {
        if (previous == K::NTH_SYM && nthParentheses_ < 0)
            nthParentheses_ = parentheses_;
        ++parentheses_;
    } else if (kind == K::RBRACKET && parentheses_ > 0) {
        --parentheses_;
        if (parentheses_ == nthParentheses_)
            nthParentheses_ = -1;
    }
}

// A selector() function's argument is spaced as a selector, from the token after its
// opening parenthesis up to the parenthesis that closes it.
bool Spacing::InSelectorArgument(TokenIndex previousToken, TokenIndex next, Blank& blank)
{
    if (selectorFunction_ == nullptr)
        return false;
    const TokenKind kind = tokens_.Kind(next);
    if (kind == K::RBRACKET && headDepth_ == selectorFunctionDepth_) {
        selectorFunction_.reset();
        return false;
    }
    if (kind == K::LBRACKET)
        ++headDepth_;
    else if (kind == K::RBRACKET)
        --headDepth_;
    const bool firstOfArgument = selectorFunctionFirst_;
    selectorFunctionFirst_ = false;
    blank = selectorFunction_->Before(firstOfArgument ? kNoToken : previousToken, next);
    return true;
}

bool Spacing::OpensSelectorArgument(TokenIndex previousToken, TokenKind kind, bool touching)
{
    if (kind != K::LBRACKET || !touching || tokens_.Kind(previousToken) != K::identifier
        || !EqualNoCase(tokens_.Text(previousToken), "selector"))
        return false;
    selectorFunction_ = std::make_unique<Spacing>(tokens_, options_, SpacingContext::Selector);
    selectorFunctionDepth_ = headDepth_;
    selectorFunctionFirst_ = true;
    return true;
}

void Spacing::TrackHead(TokenKind kind)
{
    if (kind == K::LBRACKET) {
        ++headDepth_;
        colonInParentheses_ = false;
    } else if (kind == K::RBRACKET) {
        --headDepth_;
    } else if (kind == K::COLON) {
        colonInParentheses_ = true;
    }
}

Blank Spacing::InGroupHead(TokenIndex previousToken, TokenIndex next)
{
    const TokenKind kind = tokens_.Kind(next);
    Blank argument = Blank::None;
    if (InSelectorArgument(previousToken, next, argument))
        return argument;
    if (kind == K::LBRACKET)
        ++brackets_;
    TrackHead(kind);
    if (previousToken == kNoToken)
        return Blank::None;
    const TokenKind previous = tokens_.Kind(previousToken);
    if (OpensSelectorArgument(previousToken, kind, !WhitespaceBefore(next)))
        return Blank::None;
    // A range's comparisons (width >= 600px, 400px <= width): "<=" and ">=" stay whole,
    // with optional blanks around. A comparison in a feature's value is a plain token.
    if (headDepth_ > 0 && !colonInParentheses_) {
        const bool glued = IsComparison(tokens_, previousToken) && kind == K::EQUALSIGN && Touching(previousToken)
            && previous != K::EQUALSIGN;
        if (glued)
            return Blank::None;
        if (IsComparison(tokens_, next) || IsComparison(tokens_, previousToken))
            return Blank::Optional;
    }
    // A "!" and what it touched: "! x" would read as a broken priority.
    if (previous == K::Any_Lex_Token && IsText(previousToken, "!") && Touching(previousToken))
        return Blank::None;
    const bool whitespaceBefore = WhitespaceBefore(next);
    if (kind == K::COMMA || kind == K::COLON || kind == K::RBRACKET || kind == K::SEMI || kind == K::LBRACE
        || (previous == K::COLON && brackets_ == 0) || previous == K::LBRACKET || previous == K::RBRACKET
        || (kind == K::CLASSDECL && !VisibleTriviaBefore(next)))
        return Blank::None;   // written directly after the previous token
    if (kind == K::LBRACKET && previous == K::identifier && !whitespaceBefore)
        return Blank::None;   // a function call, such as url-prefix() or blur(0)
    if (kind == K::LBRACKET && IsQueryWord(previous) && whitespaceBefore)
        return Blank::Kept;   // "and (" must not become "and(", which would read as a function
    // A number and the unit or name it touched are one token in CSS: 100dvh, 2x, 0\0.
    if ((kind == K::ANY_NUMBER || previous == K::ANY_NUMBER) && IsWordLike(kind) && IsWordLike(previous)
        && Touching(previousToken))
        return Blank::None;
    return previous == K::COMMA || previous == K::SEMI || previous == K::COLON || kind == K::LBRACKET ? Blank::Optional
                                                                                                       : Blank::Kept;
}

namespace {

// The math functions, in whose parentheses "+" and "-" are operators.
bool IsMathFunction(std::string_view name)
{
    static constexpr const char* kNames[] = {"calc", "min", "max", "clamp", "round", "mod", "rem", "sin", "cos",
        "tan", "asin", "acos", "atan", "atan2", "pow", "sqrt", "hypot", "log", "exp", "abs", "sign",
        "-webkit-calc", "-moz-calc"};
    for (const char* math : kNames) {
        if (EqualNoCase(name, math))
            return true;
    }
    return false;
}

// A word of a value: what needs a blank between itself and the next word.
bool IsValueWord(TokenKind kind)
{
    switch (kind) {
    case K::identifier:
    case K::ANY_NUMBER:
    case K::STRING:
    case K::URI:
    case K::HASH:
    case K::NOT_SYM:
    case K::AND_SYM:
    case K::OR_SYM:
    case K::ONLY_SYM:
    case K::IMPORTANT_SYM:
    case K::AT_KEYWORD:
        return true;
    default:
        return false;
    }
}

} // namespace

Blank Spacing::SettledValue(TokenIndex previousToken, TokenIndex next)
{
    const TokenKind nextKind = tokens_.Kind(next);
    const bool inMath = !mathParentheses_.empty() && mathParentheses_.back();
    // The parentheses a value opens and closes: math when a math function opens them, or
    // any parenthesis inside math.
    if (nextKind == K::LBRACKET) {
        const bool math = inMath
            || (previousToken != kNoToken && tokens_.Kind(previousToken) == K::identifier && Touching(previousToken)
                && IsMathFunction(tokens_.Text(previousToken)));
        mathParentheses_.push_back(math);
    } else if (nextKind == K::RBRACKET && !mathParentheses_.empty()) {
        mathParentheses_.pop_back();
    }
    if (previousToken == kNoToken)
        return Blank::None;
    const TokenKind kind = tokens_.Kind(previousToken);
    const bool touching = Touching(previousToken);
    const bool isImportQuery = context_ == SpacingContext::ImportQuery;

    // One token in CSS that the lexer read as two: a number and its unit or name (1fr,
    // 1e3, U+0025-00FF, 0\0), an at-keyword "@" and its name.
    if ((kind == K::ANY_NUMBER || nextKind == K::ANY_NUMBER) && IsWordLike(kind) && IsWordLike(nextKind) && touching)
        return Blank::None;
    if (kind == K::Any_Lex_Token && IsText(previousToken, "@") && touching)
        return Blank::None;
    // A function's name and its parenthesis are one; a word before a parenthesis it does
    // not touch is no function's name.
    if (nextKind == K::LBRACKET) {
        if (kind == K::COMMA)
            return Blank::Optional;
        if (kind == K::LBRACKET || kind == K::DASH || kind == K::COLON)
            return Blank::None;
        if (inMath && kind == K::STAR)
            return Blank::Optional;
        return touching ? Blank::None : Blank::Kept;
    }
    if (kind == K::LBRACKET || kind == K::LEFTOP || nextKind == K::RBRACKET || nextKind == K::RIGHTOP)
        return Blank::None;
    if (nextKind == K::COMMA || nextKind == K::SEMI)
        return Blank::None;
    if (kind == K::COMMA)
        return Blank::Optional;
    // A feature's colon in an @import query follows its name; other colons of a value
    // (progid:DX..., a(b:c)) keep their place.
    if (nextKind == K::COLON || kind == K::COLON)
        return isImportQuery && kind == K::COLON ? Blank::Optional : Blank::None;
    // A priority has its optional blank before it; a "!" that begins none keeps the
    // source's spacing.
    // A "!" and what it touched: "! !important" would read as a broken priority.
    if (kind == K::Any_Lex_Token && IsText(previousToken, "!"))
        return Blank::None;
    if (nextKind == K::IMPORTANT_SYM)
        return Blank::Optional;
    if (nextKind == K::Any_Lex_Token && IsText(next, "!")) {
        const bool priority = !IsSynthetic(next) && next + 1 < tokens_.Size() && tokens_.Kind(next + 1) == K::identifier
            && EqualNoCase(tokens_.Text(next + 1), "important");
        return priority ? Blank::Optional : touching ? Blank::None : Blank::Kept;
    }
    // A star touching a name is read back as one word with it (the *zoom hack).
    if (kind == K::STAR && nextKind == K::identifier)
        return Blank::Kept;
    // Math: "+" and "-" keep the whitespace around them (where it stands it is
    // required, where it does not they are no operators), "*" and "/" may have blanks.
    if (inMath) {
        if (kind == K::PLUS || kind == K::MINUS || nextKind == K::PLUS || nextKind == K::MINUS)
            return touching ? Blank::None : Blank::Kept;
        if (kind == K::STAR || kind == K::DASH || nextKind == K::STAR || nextKind == K::DASH)
            return Blank::Optional;
    }
    if (kind == K::DASH || nextKind == K::DASH || kind == K::EQUALSIGN || nextKind == K::EQUALSIGN)
        return Blank::None;
    // The dotted names of a legacy filter: DXImageTransform.Microsoft.gradient.
    if (nextKind == K::CLASSDECL && touching)
        return Blank::None;
    // Words have one blank between them, except words the source wrote together that
    // would run into one another ("#a1.5e" is no "#a1 .5e").
    if (IsValueWord(kind) || kind == K::RBRACKET || kind == K::RIGHTOP || kind == K::CLASSDECL) {
        if (IsValueWord(nextKind) || nextKind == K::CLASSDECL || nextKind == K::LEFTOP) {
            const bool together = touching && WouldRunTogether(tokens_.Text(previousToken), tokens_.Text(next));
            return together ? Blank::None : Blank::Kept;
        }
    }
    // Anything else keeps what the source has: a blank, or none.
    return touching ? Blank::None : Blank::Kept;
}

namespace {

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
        if (hidden.kind == K::Sl_comment)
            return true;
    }
    return false;
}

} // namespace

Blank Spacing::SettledSelector(TokenIndex previousToken, TokenIndex next)
{
    const TokenKind kind = tokens_.Kind(next);
    const bool first = previousToken == kNoToken;
    const TokenKind previous = first ? K::EOF_ : tokens_.Kind(previousToken);
    if (previous == K::LEFTOP)
        inAttribute_ = true;
    else if (previous == K::RIGHTOP)
        inAttribute_ = false;
    // In a selector only whitespace combines: a block comment alone is no descendant
    // combinator ("a/**/.b" is "a.b"); where it keeps two names apart, Before keeps them
    // apart.
    const bool whitespaceBefore = !first && BlankOrLineEndBefore(tokens_, next);
    // An nth argument (An+B) holds numbers, names, signs and an "of" after which a
    // selector list comes; anything else means its parenthesis was never closed.
    if (nthParentheses_ >= 0 && kind != K::ANY_NUMBER && kind != K::identifier && kind != K::PLUS
        && kind != K::MINUS && kind != K::RBRACKET)
        nthParentheses_ = -1;
    if (nthParentheses_ >= 0 && previous == K::identifier && IsText(previousToken, "of"))
        nthParentheses_ = -1;
    const bool inNthArgument = nthParentheses_ >= 0;
    // An attribute selector holds a name, an operator, a value and a flag; anything else
    // means its bracket was never closed, and the selector goes on.
    if (inAttribute_ && !IsAttributeOperator(kind) && kind != K::identifier && kind != K::STRING && kind != K::STAR
        && kind != K::ANY_NUMBER && kind != K::RIGHTOP && !(kind == K::Any_Lex_Token && IsText(next, "|")))
        inAttribute_ = false;

    Blank blank = Blank::None;
    if (first) {
        blank = Blank::None;
    } else if (inAttribute_) {
        // Only a flag after the value needs its blank: [type="a" i]; and an "=" apart
        // from what would otherwise make an operator with it ("* =" is no "*=").
        const bool word = kind == K::identifier || kind == K::ANY_NUMBER || kind == K::STRING;
        const bool flag = word && (previous == K::STRING || previous == K::identifier || previous == K::ANY_NUMBER)
            && whitespaceBefore;
        const bool operatorApart = kind == K::EQUALSIGN && whitespaceBefore
            && WouldRunTogether(tokens_.Text(previousToken), tokens_.Text(next));
        blank = flag || operatorApart ? Blank::Kept : Blank::None;
    } else if (inNthArgument) {
        // An nth argument is written whole (2n+1), the "of" of a selector apart, and
        // two words the source kept apart stay apart.
        const bool of = (kind == K::identifier && IsText(next, "of"))
            || (previous == K::identifier && IsText(previousToken, "of"));
        // Nothing goes inside its parentheses: ( 2n + 1 ) is (2n+1).
        const bool sign = kind == K::PLUS || kind == K::MINUS || previous == K::PLUS || previous == K::MINUS;
        const bool inside = previous != K::LBRACKET && kind != K::RBRACKET;
        blank = inside && (of || (!sign && whitespaceBefore)) ? Blank::Kept : Blank::None;
    } else if (previous == K::PLUS && StartsWithDigit(tokens_.Text(next))) {
        // "+ 1" must not become "+1", one signed number when read back, nor "+1" "+ 1".
        blank = whitespaceBefore ? Blank::Kept : Blank::None;
    } else if (IsCombinator(kind) || IsCombinator(previous)) {
        blank = previous == K::LBRACKET || kind == K::RBRACKET ? Blank::None : Blank::Optional;
    } else if (kind == K::COMMA || kind == K::SEMI) {
        blank = Blank::None;
    } else if (previous == K::COMMA || previous == K::SEMI) {
        blank = Blank::Optional;
    } else if ((kind == K::Any_Lex_Token && IsText(next, "|"))
        || (previous == K::Any_Lex_Token && IsText(previousToken, "|"))) {
        // A namespace's bar touches its namespace and its name; whitespace beside it is
        // a descendant combinator ("a |b").
        blank = whitespaceBefore ? Blank::Kept : Blank::None;
    } else if (kind == K::RBRACKET || previous == K::LBRACKET || previous == K::PAGE_SYM) {
        blank = previous == K::PAGE_SYM && whitespaceBefore ? Blank::Kept : Blank::None;
    } else if (whitespaceBefore) {
        // Whitespace between two compound selectors is the descendant combinator.
        blank = Blank::Kept;
    }

    TrackSelectorParentheses(previous, kind);
    return blank;
}

Blank Spacing::SettledGroupHead(TokenIndex previousToken, TokenIndex next)
{
    const TokenKind kind = tokens_.Kind(next);
    Blank argument = Blank::None;
    if (InSelectorArgument(previousToken, next, argument))
        return argument;
    TrackHead(kind);
    if (previousToken == kNoToken) {
        headName_ = next;
        return Blank::None;
    }
    const TokenKind previous = tokens_.Kind(previousToken);
    const bool touching = Touching(previousToken);
    if (OpensSelectorArgument(previousToken, kind, touching))
        return Blank::None;
    if (headDepth_ > 0 && !colonInParentheses_) {
        if (IsComparison(tokens_, previousToken) && kind == K::EQUALSIGN && touching && previous != K::EQUALSIGN)
            return Blank::None;
        if (IsComparison(tokens_, next) || IsComparison(tokens_, previousToken))
            return Blank::Optional;
    }
    if ((kind == K::ANY_NUMBER || previous == K::ANY_NUMBER) && IsWordLike(kind) && IsWordLike(previous) && touching)
        return Blank::None;
    if (kind == K::LBRACE)
        return Blank::None;   // the brace's own blank is the brace's affair
    if (previous == K::Any_Lex_Token && IsText(previousToken, "!") && touching)
        return Blank::None;
    // A feature's colon, inside parentheses, follows its name and has a blank after it;
    // elsewhere a colon keeps the source's spacing ("@page :first").
    if (headDepth_ == 0 && (kind == K::COLON || previous == K::COLON))
        return touching ? Blank::None : Blank::Kept;
    if (kind == K::COMMA || kind == K::COLON || kind == K::RBRACKET || kind == K::SEMI || previous == K::LBRACKET)
        return Blank::None;
    if (previous == K::COMMA || previous == K::COLON)
        return Blank::Optional;
    if (kind == K::LBRACKET) {
        // A word the parenthesis touches is a function's name; after the at-keyword the
        // blank may go; otherwise a word needs its blank before a condition.
        if ((previous == K::identifier || IsQueryWord(previous)) && touching)
            return Blank::None;
        if ((previous == K::ANY_NUMBER || previous == K::HASH || previous == K::CLASSDECL || previous == K::STAR)
            && touching)
            return Blank::None;
        if (previousToken == headName_)
            return Blank::Optional;
        return touching ? Blank::None : Blank::Kept;
    }
    if (previous == K::DASH || kind == K::DASH)
        return Blank::None;
    // Words the source wrote apart keep one blank; tokens it wrote together stay so
    // ("<!--", "--", a name the lexer read in two).
    return touching ? Blank::None : Blank::Kept;
}
