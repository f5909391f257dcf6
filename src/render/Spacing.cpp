#include "render/Spacing.h"

#include "support/TextHelpers.h"
#include "syntax/Trivia.h"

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

bool Spacing::WhitespaceBefore(TokenIndex token) const
{
    // Settled: a comment keeps two tokens apart as whitespace does, whether it is
    // written or not, so that leaving it out never runs them into one.
    const uint8_t apart = profile_.settledSpacing ? kWhitespaceBefore | kCommentBefore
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

bool Spacing::SourceSemicolon(TokenIndex token) const
{
    return !IsSynthetic(token) && tokens_.Kind(token) == K::Semicolon && IsText(token, ";");
}

bool Spacing::Touching(TokenIndex token) const
{
    return tokens_.TriviaAfter(token).empty();
}

bool Spacing::Stands(TokenIndex token, uint8_t place) const
{
    return (tokens_[token].place & place) != 0;
}

Role Spacing::RoleOf(TokenIndex token) const
{
    return tokens_[token].role;
}

bool Spacing::OpensOrContinuesAnPlusB(TokenIndex token) const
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
    const std::string_view before = tokens_.Text(previous);
    const std::string_view after = tokens_.Text(next);
    // In CSS a comment between two tokens of a selector is no whitespace: no blank takes
    // its place, written or not; where the two would run together, or a name and "("
    // would make a function, an empty comment does.
    const uint8_t flags = IsSynthetic(next) ? 0 : tokens_[next].flags;
    if (!LineComments() && (flags & kCommentBefore) != 0 && (flags & kWhitespaceBefore) == 0
        && (context_ == SpacingContext::Selector || after == "(")) {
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
    if (EndsInSlash(before) && !after.empty() && ((after[0] == '/' && LineComments()) || after[0] == '*'))
        return Blank::Required;
    // Settled: tokens the source kept apart (with whitespace or a comment) are never
    // written so that they run into each other.
    const bool settled = profile_.settledSpacing;
    // (Inside an nth argument "2n + 1" is "2n+1".)
    if (settled && (stripped || blank != Blank::Kept) && !OpensOrContinuesAnPlusB(next) && WhitespaceBefore(next)
        && WouldRunTogether(before, after, LineComments()))
        return stripped ? Blank::Required : Blank::Kept;
    return blank;
}

Blank Spacing::Decide(TokenIndex previous, TokenIndex next)
{
    if (profile_.settledSpacing) {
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
    if (kind == K::Solidus || kind == K::Semicolon || kind == K::OpenParen)
        return Blank::None;   // none after a slash, a semicolon or an opening parenthesis
    if (kind == K::Delim && IsText(previous, "!") && Touching(previous))
        return Blank::None;   // "! x" would read as a broken priority
    if (nextKind == K::OpenParen)
        return importQuery && IsQueryWord(kind) && WhitespaceBefore(next) ? Blank::Kept : Blank::None;
    if (nextKind == K::Comma || nextKind == K::Solidus || nextKind == K::Semicolon || nextKind == K::CloseParen
        || (importQuery && nextKind == K::Colon))
        return Blank::None;   // none before these (nor before the colon of a media feature)
    if ((IsNumeric(kind) || IsNumeric(nextKind)) && IsWordLike(kind) && IsWordLike(nextKind)
        && Touching(previous))
        return Blank::None;   // one token in CSS that the lexer split, such as 1fr, 1e3 or U+0000-00FF
    return kind == K::Colon || kind == K::Comma ? Blank::Optional : Blank::Kept;
}

Blank Spacing::InSelector(TokenIndex previousToken, TokenIndex next)
{
    const TokenKind kind = tokens_.Kind(next);
    const bool first = previousToken == kNoToken;
    const TokenKind previous = first ? K::EndOfFile : tokens_.Kind(previousToken);
    const bool inAttribute = Stands(next, kInSquare);

    const bool whitespaceBefore = !first && WhitespaceBefore(next);
    // A namespace's bar stays between its namespace and its name: svg|a, *|*, |a.
    const bool namespaceBar = (kind == K::Delim && IsText(next, "|"))
        || (previous == K::Delim && IsText(previousToken, "|"));
    // Inside an nth argument whitespace is no combinator.
    const bool inNthArgument = Stands(next, kInNthArgument);
    const bool descendant = !first && whitespaceBefore && !inAttribute && !inNthArgument && !IsCombinator(kind)
        && !IsSeparator(kind) && kind != K::OpenParen && kind != K::CloseParen && !IsCombinator(previous)
        && !IsSeparator(previous) && previous != K::OpenSquare && previous != K::OpenParen && previous != K::Colon
        && previous != K::AtPage;
    // In an nth argument a sign stays on the name it was written against: +n+2.
    const bool nthSignGlued = inNthArgument && (previous == K::PlusSign || previous == K::HyphenMinus) && !whitespaceBefore;

    Blank blank;
    if (SourceSemicolon(next) || (!first && SourceSemicolon(previousToken))) {
        // A ";" stands in a selector only where CSS drops the rule: as the source has it.
        blank = whitespaceBefore ? Blank::Kept : Blank::None;
    } else if (namespaceBar && !descendant) {
        blank = Blank::None;
    } else if (descendant) {
        blank = Blank::Kept;
    } else if (first || kind == K::OpenSquare || kind == K::CloseSquare || previous == K::OpenSquare
        || (previous == K::CloseSquare && kind != K::ClassName)
        || (inAttribute && (IsAttributeOperator(kind) || IsAttributeOperator(previous))) || previous == K::OpenParen
        || previous == K::Colon || kind == K::Comma || kind == K::Colon || kind == K::OpenParen || kind == K::CloseParen
        || kind == K::Semicolon || nthSignGlued) {
        blank = Blank::None;   // written directly after the previous token
    } else if ((kind == K::ClassName || kind == K::Hash) && !whitespaceBefore) {
        blank = Blank::None;   // a class or id written directly after the previous token
    } else {
        blank = IsSeparator(previous) || IsCombinator(previous) || IsCombinator(kind) ? Blank::Optional : Blank::Kept;
    }
    return blank;
}

Blank Spacing::InGroupHead(TokenIndex previousToken, TokenIndex next)
{
    const TokenKind kind = tokens_.Kind(next);
    if (Stands(next, kInSelectorArgument))
        return InSelectorArgument(previousToken, next);
    if (previousToken == kNoToken)
        return Blank::None;
    const TokenKind previous = tokens_.Kind(previousToken);
    if (RoleOf(next) == Role::SelectorFunctionOpen)
        return Blank::None;
    // A range's comparisons (width >= 600px, 400px <= width): "<=" and ">=" stay whole,
    // with optional blanks around. A comparison in a feature's value is a plain token.
    if (Stands(next, kRangeContext)) {
        const bool glued = IsComparison(tokens_, previousToken) && kind == K::EqualsSign && Touching(previousToken)
            && previous != K::EqualsSign;
        if (glued)
            return Blank::None;
        if (IsComparison(tokens_, next) || IsComparison(tokens_, previousToken))
            return Blank::Optional;
    }
    // A "!" and what it touched: "! x" would read as a broken priority.
    if (previous == K::Delim && IsText(previousToken, "!") && Touching(previousToken))
        return Blank::None;
    const bool whitespaceBefore = WhitespaceBefore(next);
    if (kind == K::Comma || kind == K::Colon || kind == K::CloseParen || kind == K::Semicolon || kind == K::OpenCurly
        || (RoleOf(previousToken) == Role::PseudoClassColon && kind != K::OpenParen) || previous == K::OpenParen || previous == K::CloseParen
        || (kind == K::ClassName && !VisibleTriviaBefore(next)))
        return Blank::None;   // written directly after the previous token
    if (kind == K::OpenParen && previous == K::Ident && !whitespaceBefore)
        return Blank::None;   // a function call, such as url-prefix() or blur(0)
    if (kind == K::OpenParen && IsQueryWord(previous) && whitespaceBefore)
        return Blank::Kept;   // "and (" must not become "and(", which would read as a function
    // A number and the unit or name it touched are one token in CSS: 100dvh, 2x, 0\0.
    if ((IsNumeric(kind) || IsNumeric(previous)) && IsWordLike(kind) && IsWordLike(previous)
        && Touching(previousToken))
        return Blank::None;
    return previous == K::Comma || previous == K::Semicolon || previous == K::Colon || kind == K::OpenParen ? Blank::Optional
                                                                                                       : Blank::Kept;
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

} // namespace

Blank Spacing::SettledValue(TokenIndex previousToken, TokenIndex next)
{
    const TokenKind nextKind = tokens_.Kind(next);
    // Inside a math function (or parentheses inside one).
    const bool inMath = Stands(next, kInMath);
    if (previousToken == kNoToken)
        return Blank::None;
    const TokenKind kind = tokens_.Kind(previousToken);
    const bool touching = Touching(previousToken);
    const bool isImportQuery = context_ == SpacingContext::ImportQuery;

    // One token in CSS that the lexer read as two: a number and its unit or name (1fr,
    // 1e3, U+0025-00FF, 0\0), an at-keyword "@" and its name.
    if ((IsNumeric(kind) || IsNumeric(nextKind)) && IsWordLike(kind) && IsWordLike(nextKind) && touching)
        return Blank::None;
    if (kind == K::Delim && IsText(previousToken, "@") && touching)
        return Blank::None;
    // A function's name and its parenthesis are one; a word before a parenthesis it does
    // not touch is no function's name.
    if (nextKind == K::OpenParen) {
        if (kind == K::Comma)
            return Blank::Optional;
        if (kind == K::OpenParen || kind == K::Solidus || kind == K::Colon)
            return Blank::None;
        if (inMath && kind == K::Asterisk)
            return Blank::Optional;
        return touching ? Blank::None : Blank::Kept;
    }
    if (kind == K::OpenParen || kind == K::OpenSquare || nextKind == K::CloseParen || nextKind == K::CloseSquare)
        return Blank::None;
    if (nextKind == K::Comma || nextKind == K::Semicolon)
        return Blank::None;
    if (kind == K::Comma)
        return Blank::Optional;
    // A feature's colon in an @import query follows its name; other colons of a value
    // (progid:DX..., a(b:c)) keep their place.
    if (nextKind == K::Colon || kind == K::Colon)
        return isImportQuery && kind == K::Colon ? Blank::Optional : Blank::None;
    // A priority has its optional blank before it; a "!" that begins none keeps the
    // source's spacing.
    // A "!" and what it touched: "! !important" would read as a broken priority.
    if (kind == K::Delim && IsText(previousToken, "!"))
        return Blank::None;
    if (nextKind == K::Important)
        return Blank::Optional;
    if (nextKind == K::Delim && IsText(next, "!")) {
        const bool priority = RoleOf(next) == Role::Priority;
        return priority ? Blank::Optional : touching ? Blank::None : Blank::Kept;
    }
    // A star touching a name is read back as one word with it (the *zoom hack).
    if (kind == K::Asterisk && nextKind == K::Ident)
        return Blank::Kept;
    // Math: "+" and "-" keep the whitespace around them (where it stands it is
    // required, where it does not they are no operators), "*" and "/" may have blanks.
    if (inMath) {
        if (kind == K::PlusSign || kind == K::HyphenMinus || nextKind == K::PlusSign || nextKind == K::HyphenMinus)
            return touching ? Blank::None : Blank::Kept;
        if (kind == K::Asterisk || kind == K::Solidus || nextKind == K::Asterisk || nextKind == K::Solidus)
            return Blank::Optional;
    }
    if (kind == K::Solidus || nextKind == K::Solidus || kind == K::EqualsSign || nextKind == K::EqualsSign)
        return Blank::None;
    // The dotted names of a legacy filter: DXImageTransform.Microsoft.gradient.
    if (nextKind == K::ClassName && touching)
        return Blank::None;
    // Words have one blank between them, except words the source wrote together that
    // would run into one another ("#a1.5e" is no "#a1 .5e").
    if (IsValueWord(kind) || kind == K::CloseParen || kind == K::CloseSquare || kind == K::ClassName) {
        if (IsValueWord(nextKind) || nextKind == K::ClassName || nextKind == K::OpenSquare) {
            const bool together = touching && WouldRunTogether(tokens_.Text(previousToken), tokens_.Text(next), LineComments());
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
        if (hidden.kind == K::LineComment)
            return true;
    }
    return false;
}

} // namespace

Blank Spacing::SettledSelector(TokenIndex previousToken, TokenIndex next)
{
    const TokenKind kind = tokens_.Kind(next);
    const bool first = previousToken == kNoToken;
    const TokenKind previous = first ? K::EndOfFile : tokens_.Kind(previousToken);
    // In a selector only whitespace combines: a block comment alone is no descendant
    // combinator ("a/**/.b" is "a.b"); where it keeps two names apart, Before keeps them
    // apart.
    const bool whitespaceBefore = !first && BlankOrLineEndBefore(tokens_, next);
    // An nth argument (An+B) holds numbers, names, signs and an "of" after which a
    // selector list comes; anything else means its parenthesis was never closed.
    const bool inNthArgument = Stands(next, kAnPlusBPart);
    // An attribute selector holds a name, an operator, a value and a flag; anything else
    // means its bracket was never closed, and the selector goes on.
    const bool inAttribute = Stands(next, kAttributePart);

    Blank blank = Blank::None;
    if (first) {
        blank = Blank::None;
    } else if (SourceSemicolon(next) || SourceSemicolon(previousToken)) {
        // A ";" stands in a selector only where CSS drops the rule: as the source has it.
        blank = whitespaceBefore ? Blank::Kept : Blank::None;
    } else if (inAttribute) {
        // Only a flag after the value needs its blank: [type="a" i]; and an "=" apart
        // from what would otherwise make an operator with it ("* =" is no "*=").
        const bool word = kind == K::Ident || IsNumeric(kind) || kind == K::String;
        const bool flag = word && (previous == K::String || previous == K::Ident || IsNumeric(previous))
            && whitespaceBefore;
        const bool operatorApart = kind == K::EqualsSign && whitespaceBefore
            && WouldRunTogether(tokens_.Text(previousToken), tokens_.Text(next), LineComments());
        blank = flag || operatorApart ? Blank::Kept : Blank::None;
    } else if (inNthArgument) {
        // An nth argument is written whole (2n+1), the "of" of a selector apart, and
        // two words the source kept apart stay apart.
        const bool of = (kind == K::Ident && IsText(next, "of"))
            || (previous == K::Ident && IsText(previousToken, "of"));
        // Nothing goes inside its parentheses: ( 2n + 1 ) is (2n+1).
        const bool sign = kind == K::PlusSign || kind == K::HyphenMinus || previous == K::PlusSign || previous == K::HyphenMinus;
        const bool inside = previous != K::OpenParen && kind != K::CloseParen;
        blank = inside && (of || (!sign && whitespaceBefore)) ? Blank::Kept : Blank::None;
    } else if (previous == K::PlusSign && StartsWithDigit(tokens_.Text(next))) {
        // "+ 1" must not become "+1", one signed number when read back, nor "+1" "+ 1".
        blank = whitespaceBefore ? Blank::Kept : Blank::None;
    } else if (IsCombinator(kind) || IsCombinator(previous)) {
        blank = previous == K::OpenParen || kind == K::CloseParen ? Blank::None : Blank::Optional;
    } else if (kind == K::Comma || kind == K::Semicolon) {
        blank = Blank::None;
    } else if (previous == K::Comma || previous == K::Semicolon) {
        blank = Blank::Optional;
    } else if ((kind == K::Delim && IsText(next, "|"))
        || (previous == K::Delim && IsText(previousToken, "|"))) {
        // A namespace's bar touches its namespace and its name; whitespace beside it is
        // a descendant combinator ("a |b").
        blank = whitespaceBefore ? Blank::Kept : Blank::None;
    } else if (kind == K::CloseParen || previous == K::OpenParen || previous == K::AtPage) {
        blank = previous == K::AtPage && whitespaceBefore ? Blank::Kept : Blank::None;
    } else if (whitespaceBefore) {
        // Whitespace between two compound selectors is the descendant combinator.
        blank = Blank::Kept;
    }
    return blank;
}

Blank Spacing::SettledGroupHead(TokenIndex previousToken, TokenIndex next)
{
    const TokenKind kind = tokens_.Kind(next);
    if (Stands(next, kInSelectorArgument))
        return InSelectorArgument(previousToken, next);
    if (previousToken == kNoToken) {
        headName_ = next;
        return Blank::None;
    }
    const TokenKind previous = tokens_.Kind(previousToken);
    const bool touching = Touching(previousToken);
    if (RoleOf(next) == Role::SelectorFunctionOpen)
        return Blank::None;
    if (Stands(next, kRangeContext)) {
        if (IsComparison(tokens_, previousToken) && kind == K::EqualsSign && touching && previous != K::EqualsSign)
            return Blank::None;
        if (IsComparison(tokens_, next) || IsComparison(tokens_, previousToken))
            return Blank::Optional;
    }
    if ((IsNumeric(kind) || IsNumeric(previous)) && IsWordLike(kind) && IsWordLike(previous) && touching)
        return Blank::None;
    if (kind == K::OpenCurly)
        return Blank::None;   // the brace's own blank is the brace's affair
    if (previous == K::Delim && IsText(previousToken, "!") && touching)
        return Blank::None;
    // A feature's colon, inside parentheses, follows its name and has a blank after it;
    // elsewhere a colon keeps the source's spacing ("@page :first").
    if (!Stands(next, kInParentheses) && (kind == K::Colon || previous == K::Colon))
        return touching ? Blank::None : Blank::Kept;
    if (kind == K::Comma || kind == K::Colon || kind == K::CloseParen || kind == K::Semicolon || previous == K::OpenParen)
        return Blank::None;
    if (previous == K::Comma || previous == K::Colon)
        return Blank::Optional;
    if (kind == K::OpenParen) {
        // A word the parenthesis touches is a function's name; after the at-keyword the
        // blank may go; otherwise a word needs its blank before a condition.
        if ((previous == K::Ident || IsQueryWord(previous)) && touching)
            return Blank::None;
        if ((IsNumeric(previous) || previous == K::Hash || previous == K::ClassName || previous == K::Asterisk)
            && touching)
            return Blank::None;
        if (previousToken == headName_)
            return Blank::Optional;
        return touching ? Blank::None : Blank::Kept;
    }
    if (previous == K::Solidus || kind == K::Solidus)
        return Blank::None;
    // Words the source wrote apart keep one blank; tokens it wrote together stay so
    // ("<!--", "--", a name the lexer read in two).
    return touching ? Blank::None : Blank::Kept;
}
