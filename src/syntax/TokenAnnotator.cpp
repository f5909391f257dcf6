#include "syntax/TokenAnnotator.h"

#include "support/TextHelpers.h"

namespace {

using K = TokenKind;

bool IsSubstitutionFunction(std::string_view name)
{
    return EqualNoCase(name, "var") || EqualNoCase(name, "env") || EqualNoCase(name, "attr");
}

// What an attribute selector may hold: its name (with a namespace's bar), an operator, a
// value and a flag.
bool MayStandInAttribute(const TokenList& tokens, TokenIndex token)
{
    const TokenKind kind = tokens.Kind(token);
    return IsAttributeOperator(kind) || kind == K::Ident || kind == K::String || kind == K::Asterisk
        || IsNumeric(kind) || kind == K::CloseSquare || (kind == K::Delim && tokens.Text(token) == "|");
}

// What an An+B argument may hold before its "of": numbers, names, signs.
bool MayStandInAnPlusB(TokenKind kind)
{
    return IsNumeric(kind) || kind == K::Ident || kind == K::PlusSign || kind == K::HyphenMinus
        || kind == K::CloseParen;
}

bool IsText(const TokenList& tokens, TokenIndex token, std::string_view text)
{
    return token != kNoToken && tokens.Text(token) == text;
}

class TokenAnnotator {
public:
    TokenAnnotator(TokenList& tokens, ComponentValues& values, RunKind kind)
        : tokens_(tokens), values_(values), kind_(kind)
    {
    }

    void Annotate(TokenIndex token);

private:
    uint8_t Place(TokenIndex token, uint32_t block, bool closes);
    void OpenBlock(uint32_t block, uint32_t parent);
    void TrackAttribute(TokenIndex token, uint8_t& place);
    void TrackAnPlusB(TokenIndex token, uint8_t& place);
    void TrackRange(uint8_t& place);
    Role RoleOf(TokenIndex token, uint8_t place) const;
    Role SelectorRole(TokenIndex token, uint8_t place) const;
    Role ValueRole(TokenIndex token, uint8_t place) const;

    TokenList& tokens_;
    ComponentValues& values_;
    RunKind kind_;
    // The token being annotated, and the one before it in the run.
    Token* current_ = nullptr;
    TokenIndex previous_ = kNoToken;
    TokenKind previousKind_ = K::EndOfFile;
    uint32_t nextBlock_ = 0;
    uint32_t innermost_ = kNoBlock;
    // The flat readings of a selector that its spacing asks: within an attribute
    // selector's tokens; within an An+B argument (the block it opened with), and
    // whether the token opened one.
    bool attribute_ = false;
    uint32_t anPlusB_ = kNoBlock;
    bool opensAnPlusB_ = false;
    // A prelude's: a colon since the innermost parenthesis opened; a parenthesis met.
    bool colonSinceParenthesis_ = false;
    bool sawParenthesis_ = false;
    int headDepth_ = 0;
    // Whether the token stands outside every function and "()" block.
    bool outsideParentheses_ = true;
    // Inside a unicode range, after its "U".
    bool unicodeRange_ = false;
};

void TokenAnnotator::OpenBlock(uint32_t block, uint32_t parent)
{
    ComponentBlock& opened = values_[block];
    const uint8_t outside = parent == kNoBlock ? 0 : values_[parent].inside;
    uint8_t inside = outside & (kInParentheses | kInMath | kInSquare | kInNthArgument | kInSelectorArgument);
    const TokenKind nameKind = previousKind_;
    if (opened.IsParentheses()) {
        inside |= kInParentheses;
        if (nameKind == K::NthName)
            inside |= kInNthArgument;
        if (opened.kind == BlockKind::Function && nameKind == K::Ident) {
            // Any parenthesis inside a math function is math; a function opens math by its
            // name, which takes the function's role.
            const std::string_view name = tokens_.Text(previous_);
            Role& nameRole = tokens_.At(previous_).role;
            if (IsMathFunction(name)) {
                inside |= kInMath;
                if (kind_ != RunKind::CustomPropertyValue)
                    nameRole = Role::MathFunction;
            } else if (IsSubstitutionFunction(name)) {
                if (kind_ != RunKind::CustomPropertyValue)
                    nameRole = Role::SubstitutionFunction;
            } else if ((outside & kInSelectorArgument) == 0 && EqualNoCase(name, "selector")) {
                inside |= kInSelectorArgument;
            }
        }
    } else if (opened.kind == BlockKind::SquareBrackets) {
        inside |= kInSquare;
    }
    opened.inside = inside;
}

uint8_t TokenAnnotator::Place(TokenIndex token, uint32_t block, bool closes)
{
    uint8_t place = block == kNoBlock ? 0 : values_[block].inside;
    if (closes && values_[block].IsParentheses()) {
        // The closing parenthesis stands where the opening one does, and a selector()
        // argument's belongs to the condition around it.
        const uint8_t outside = values_[block].parent == kNoBlock ? 0 : values_[values_[block].parent].inside;
        const uint8_t kept = kInParentheses | kInSelectorArgument;
        place = static_cast<uint8_t>((place & ~kept) | (outside & kept));
    }
    outsideParentheses_ = (place & kInParentheses) == 0;
    // Only selectors have attribute selectors and An+B arguments (and the preludes
    // whose heads are written as selectors).
    if (kind_ == RunKind::Selector || kind_ == RunKind::Prelude) {
        TrackAttribute(token, place);
        TrackAnPlusB(token, place);
    }
    TrackRange(place);
    return place;
}

void TokenAnnotator::TrackAttribute(TokenIndex token, uint8_t& place)
{
    const TokenKind previous = previousKind_;
    if (previous == K::OpenSquare)
        attribute_ = true;
    else if (previous == K::CloseSquare)
        attribute_ = false;
    if (attribute_ && !MayStandInAttribute(tokens_, token))
        attribute_ = false;
    if (attribute_)
        place |= kAttributePart;
}

void TokenAnnotator::TrackAnPlusB(TokenIndex token, uint8_t& place)
{
    const TokenKind kind = current_->kind;
    if (anPlusB_ != kNoBlock && !MayStandInAnPlusB(kind))
        anPlusB_ = kNoBlock;
    if (anPlusB_ != kNoBlock && previousKind_ == K::Ident
        && IsText(tokens_, previous_, "of"))
        anPlusB_ = kNoBlock;
    if (anPlusB_ != kNoBlock)
        place |= kAnPlusBPart;
    opensAnPlusB_ = false;
    if (kind == K::OpenParen) {
        if (anPlusB_ == kNoBlock && previousKind_ == K::NthName) {
            anPlusB_ = nextBlock_;
            opensAnPlusB_ = true;
        }
    } else if (kind == K::CloseParen && anPlusB_ != kNoBlock && values_[anPlusB_].close == token) {
        anPlusB_ = kNoBlock;
    }
}

void TokenAnnotator::TrackRange(uint8_t& place)
{
    // Only a prelude's conditions have ranges.
    if (kind_ != RunKind::Prelude)
        return;
    const TokenKind kind = current_->kind;
    if ((place & kInSelectorArgument) == 0) {
        if (kind == K::OpenParen)
            colonSinceParenthesis_ = false;
        else if (kind == K::Colon)
            colonSinceParenthesis_ = true;
    }
    // A prelude's conditions count their parentheses as they come, a stray ")" among
    // them: after one, the parentheses are neither open nor all closed.
    if (kind == K::OpenParen)
        ++headDepth_;
    else if (kind == K::CloseParen)
        --headDepth_;
    place = static_cast<uint8_t>((place & ~kInParentheses) | (headDepth_ != 0 ? kInParentheses : 0));
    if (headDepth_ > 0 && !colonSinceParenthesis_)
        place |= kRangeContext;
}

Role TokenAnnotator::SelectorRole(TokenIndex token, uint8_t place) const
{
    const TokenKind kind = current_->kind;
    if (opensAnPlusB_)
        return Role::NthArgumentOpen;
    if ((place & kAnPlusBPart) != 0 && kind != K::CloseParen)
        return kind == K::Ident && IsText(tokens_, token, "of") ? Role::NthOf : Role::AnPlusB;
    if ((place & kInSquare) != 0) {
        if (IsAttributeOperator(kind))
            return Role::AttributeOperator;
        const TokenKind previous = previousKind_;
        const bool apart = !IsSynthetic(token) && (current_->flags & kWhitespaceBefore) != 0;
        if (kind == K::Ident && apart && (previous == K::String || previous == K::Ident || IsNumeric(previous)))
            return Role::AttributeFlag;
        return Role::None;
    }
    if ((kind == K::PlusSign || kind == K::GreaterThan || kind == K::Tilde) && (place & kInNthArgument) == 0)
        return Role::Combinator;
    return Role::None;
}

Role TokenAnnotator::ValueRole(TokenIndex token, uint8_t place) const
{
    const TokenKind kind = current_->kind;
    if ((place & kInMath) != 0
        && (kind == K::PlusSign || kind == K::HyphenMinus || kind == K::Asterisk || kind == K::Solidus))
        return Role::MathOperator;
    if (kind == K::Important)
        return Role::Priority;
    if (kind == K::Delim && IsText(tokens_, token, "!") && !IsSynthetic(token) && token + 1 < tokens_.Size()
        && tokens_.Kind(token + 1) == K::Ident) {
        const std::string_view word = tokens_.Text(token + 1);
        if (EqualNoCase(word, "important"))
            return Role::Priority;
        if (EqualNoCase(word, "ie"))
            return Role::Hack;
    }
    // "\9" at the end of a value: read as the end of a number's unit or a name of its own.
    if ((kind == K::Ident || IsNumeric(kind)) && current_->length >= 2) {
        const std::string_view text = tokens_.Text(token);
        if (text.back() == '9' && text[text.size() - 2] == '\\')
            return Role::Hack;
    }
    if (unicodeRange_)
        return Role::UnicodeRange;
    return Role::None;
}

Role TokenAnnotator::RoleOf(TokenIndex token, uint8_t place) const
{
    const TokenKind kind = current_->kind;
    const bool list = kind_ == RunKind::Selector || kind_ == RunKind::Prelude;
    if (kind == K::Colon && !sawParenthesis_ && list)
        return Role::PseudoClassColon;
    if (kind == K::Comma && outsideParentheses_ && list)
        return Role::ListComma;
    switch (kind_) {
    case RunKind::Selector:
        return SelectorRole(token, place);
    case RunKind::Prelude:
        if ((place & kInSelectorArgument) != 0)
            return SelectorRole(token, place);
        if ((place & kRangeContext) != 0
            && (kind == K::GreaterThan || kind == K::EqualsSign || (kind == K::Delim && IsText(tokens_, token, "<"))))
            return Role::Comparison;
        return ValueRole(token, place);
    case RunKind::Value:
        return ValueRole(token, place);
    case RunKind::CustomPropertyValue:
        return Role::CustomPropertyValue;
    }
    return Role::None;
}

void TokenAnnotator::Annotate(TokenIndex token)
{
    current_ = &tokens_.At(token);
    const uint32_t block = innermost_;
    const bool opens = nextBlock_ < values_.Count() && values_[nextBlock_].open == token;
    const bool closes = !opens && block != kNoBlock && values_[block].close == token;
    const uint8_t place = Place(token, block, closes);
    // A unicode range: "U" and the pieces written against it (+0025-00FF, +4??).
    const TokenKind kind = current_->kind;
    const bool touching = !IsSynthetic(token) && current_->triviaLength == 0;
    if (kind == K::Ident && current_->length == 1 && (IsText(tokens_, token, "u") || IsText(tokens_, token, "U")))
        unicodeRange_ = !IsSynthetic(token) && token + 1 < tokens_.Size() && tokens_[token + 1].triviaLength == 0
            && !tokens_.Text(token + 1).empty() && tokens_.Text(token + 1)[0] == '+';
    else if (unicodeRange_ && !(touching && (IsNumeric(kind) || kind == K::Ident || kind == K::HyphenMinus
                                       || kind == K::PlusSign || (kind == K::Delim && IsText(tokens_, token, "?")))))
        unicodeRange_ = false;
    Token& annotated = *current_;
    annotated.place = place;
    annotated.role = RoleOf(token, place);
    if (opens) {
        OpenBlock(nextBlock_, block);
        const ComponentBlock& opened = values_[nextBlock_];
        if (opened.kind == BlockKind::Function && kind_ != RunKind::CustomPropertyValue
            && (opened.inside & kInSelectorArgument) != 0 && (place & kInSelectorArgument) == 0)
            annotated.role = Role::SelectorFunctionOpen;
        innermost_ = nextBlock_++;
    } else if (closes) {
        innermost_ = values_[block].parent;
    }
    if (kind == K::OpenParen)
        sawParenthesis_ = true;
    previous_ = token;
    previousKind_ = kind;
}

// A selector list without functions and blocks (no attribute selector, no argument):
// its combinators, pseudo-class colons and commas, with no places.
void AnnotateFlatSelector(TokenList& tokens, TokenRange range)
{
    for (TokenIndex token = range.first; token != range.end(); ++token) {
        Token& annotated = tokens.At(token);
        switch (annotated.kind) {
        case K::PlusSign:
        case K::GreaterThan:
        case K::Tilde:
            annotated.role = Role::Combinator;
            break;
        case K::Colon:
            annotated.role = Role::PseudoClassColon;
            break;
        case K::Comma:
            annotated.role = Role::ListComma;
            break;
        default:
            annotated.role = Role::None;
            break;
        }
        annotated.place = 0;
    }
}

// A value without functions and blocks: the roles ValueRole gives, with no places.
void AnnotateFlatValue(TokenList& tokens, TokenRange range)
{
    bool unicodeRange = false;
    for (TokenIndex token = range.first; token != range.end(); ++token) {
        Token& annotated = tokens.At(token);
        const TokenKind kind = annotated.kind;
        Role role = Role::None;
        if (kind == K::Important) {
            role = Role::Priority;
        } else if (kind == K::Delim) {
            if (annotated.length == 1 && IsText(tokens, token, "!") && token + 1 < tokens.Size()
                && tokens.Kind(token + 1) == K::Ident) {
                const std::string_view word = tokens.Text(token + 1);
                role = EqualNoCase(word, "important") ? Role::Priority : EqualNoCase(word, "ie") ? Role::Hack : role;
            }
        } else if (kind == K::Ident || IsNumeric(kind)) {
            const std::string_view text = tokens.Text(token);
            if (text.size() >= 2 && text.back() == '9' && text[text.size() - 2] == '\\')
                role = Role::Hack;
        }
        // "U" and the pieces written against it.
        if (kind == K::Ident && annotated.length == 1 && (IsText(tokens, token, "u") || IsText(tokens, token, "U")))
            unicodeRange = token + 1 < tokens.Size() && tokens[token + 1].triviaLength == 0
                && !tokens.Text(token + 1).empty() && tokens.Text(token + 1)[0] == '+';
        else if (unicodeRange && !(annotated.triviaLength == 0 && (IsNumeric(kind) || kind == K::Ident
                                           || kind == K::HyphenMinus || kind == K::PlusSign
                                           || (kind == K::Delim && IsText(tokens, token, "?")))))
            unicodeRange = false;
        if (role == Role::None && unicodeRange)
            role = Role::UnicodeRange;
        annotated.role = role;
        annotated.place = 0;
    }
}

} // namespace

bool IsMathFunction(std::string_view name)
{
    if (name.size() < 3 || name.size() > 12)
        return false;
    // Views, not C strings: a name is passed over on its length, with no strlen.
    static constexpr std::string_view kNames[] = {"calc", "min", "max", "clamp", "round", "mod", "rem", "sin",
        "cos", "tan", "asin", "acos", "atan", "atan2", "pow", "sqrt", "hypot", "log", "exp", "abs", "sign",
        "-webkit-calc", "-moz-calc"};
    for (const std::string_view math : kNames) {
        if (EqualNoCase(name, math))
            return true;
    }
    return false;
}

namespace {

// Most values and selector lists hold no function and no block: their roles come from
// the tokens' kinds alone. False for the others.
bool AnnotateFlat(TokenList& tokens, TokenRange range, RunKind kind)
{
    if (kind == RunKind::Value)
        AnnotateFlatValue(tokens, range);
    else if (kind == RunKind::Selector)
        AnnotateFlatSelector(tokens, range);
    else
        return false;
    return true;
}

// An at-rule's head goes on to the brace that opens its block.
void AnnotateHeadBrace(TokenList& tokens, TokenAnnotator& annotator, TokenRange range, RunKind kind)
{
    const TokenIndex after = range.end();
    if (kind == RunKind::Prelude && after < tokens.Size() && tokens.Kind(after) == TokenKind::OpenCurly)
        annotator.Annotate(after);
}

} // namespace

void AnnotateRoles(TokenList& tokens, ComponentValues& values, TokenRange range, RunKind kind)
{
    if (values.Count() == 0 && AnnotateFlat(tokens, range, kind))
        return;
    TokenAnnotator annotator(tokens, values, kind);
    for (TokenIndex token = range.first; token != range.end(); ++token)
        annotator.Annotate(token);
    AnnotateHeadBrace(tokens, annotator, range, kind);
}

void ReadAndAnnotate(TokenList& tokens, ComponentValues& values, TokenRange range, RunKind kind)
{
    values.Clear();
    bool opensBlocks = false;
    for (TokenIndex token = range.first; token != range.end() && !opensBlocks; ++token) {
        const TokenKind opening = tokens.Kind(token);
        opensBlocks = opening == TokenKind::OpenParen || opening == TokenKind::OpenSquare
            || opening == TokenKind::OpenCurly;
    }
    if (!opensBlocks && AnnotateFlat(tokens, range, kind))
        return;
    // Each token is consumed and then annotated, in one walk: the annotation of a token
    // asks only of the blocks it opens or closes.
    TokenAnnotator annotator(tokens, values, kind);
    for (TokenIndex token = range.first; token != range.end(); ++token) {
        values.Consume(tokens, token);
        annotator.Annotate(token);
    }
    AnnotateHeadBrace(tokens, annotator, range, kind);
}

void AnnotatePropertyName(TokenList& tokens, TokenIndex name)
{
    if (name == kNoToken || IsSynthetic(name))
        return;
    const std::string_view text = tokens.Text(name);
    if (!text.empty() && (text[0] == '*' || text[0] == '_'))
        tokens.At(name).role = Role::Hack;
}
