// The Less dialect's tokens: the modern dialect's, and what Less reads besides them.
// "//" begins a comment to the end of its line (a line comment, hidden as a block
// comment is; its text takes the line break that ends it). A script in backticks,
// `...`, and an escape, ~"...", ~'...' or ~`...`, are strings. "@@name" is one
// at-keyword (a variable named by a variable). An interpolation, "@{name}", is part of
// the name, class, id or at-keyword it stands in or begins: ".col-@{size}-@{n}" is one
// class, "@{property}-width" one name.
#include "lexer/Lexer.h"

#include "CharClasses.h"
#include "Runs.h"

using namespace charclasses;

namespace {

constexpr bool IsLineBreak(int c) { return c == '\n' || c == '\r' || c == '\f'; }
constexpr bool IsNameStartByte(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80; }
constexpr bool IsNameByte(int c) { return IsNameStartByte(c) || (c >= '0' && c <= '9') || c == '-'; }

bool ExtendsWithInterpolation(TokenKind kind)
{
    return kind == TokenKind::Ident || kind == TokenKind::ClassName || kind == TokenKind::Hash
        || kind == TokenKind::AtKeyword || kind == TokenKind::Dimension;
}

} // namespace

int Lexer::LessByte(size_t k) const
{
    const size_t at = position_ + k;
    return at < source_.size() ? static_cast<unsigned char>(source_[at]) : kEndOfInput;
}

size_t Lexer::LessInterpolationLength(size_t k) const
{
    if (LessByte(k) != '@' || LessByte(k + 1) != '{')
        return 0;
    size_t end = k + 2;
    // "@{@name}" reads the variable the variable names.
    if (LessByte(end) == '@')
        ++end;
    const size_t nameStart = end;
    while (LessByte(end) != kEndOfInput && LessByte(end) != '}') {
        if (!IsNameByte(LessByte(end)))
            return 0;
        ++end;
    }
    return LessByte(end) == '}' && end > nameStart ? end + 1 - k : 0;
}

void Lexer::LessNameWithInterpolations()
{
    for (;;) {
        if (const size_t length = LessInterpolationLength(0)) {
            position_ += length;
        } else {
            // The modern scan's name, which ends at the first byte that continues none
            // (a code point no name may hold among them).
            const size_t before = position_;
            ModernName();
            if (position_ == before)
                return;
        }
    }
}

void Lexer::LessScript()
{
    ++position_;
    for (;;) {
        const int c = LessByte(0);
        if (c == kEndOfInput) {
            problem_ = LexProblem::kUnclosedString;
            return;
        }
        ++position_;
        if (c == '`')
            return;
        if (c == '\\' && LessByte(0) != kEndOfInput)
            ++position_;
        else if (IsLineBreak(c))
            CountLine();
    }
}

TokenKind Lexer::ScanLess()
{
    BeginToken();
    const int c1 = LessByte(0);
    const int c2 = LessByte(1);
    if (c1 == '/' && c2 == '/') {
        while (LessByte(0) != kEndOfInput && !IsLineBreak(LessByte(0)))
            ++position_;
        if (LessByte(0) != kEndOfInput) {
            position_ += LessByte(0) == '\r' && LessByte(1) == '\n' ? 2 : 1;
            CountLine();
        }
        return TokenKind::LineComment;
    }
    if (c1 == '`') {
        LessScript();
        return TokenKind::String;
    }
    if (c1 == '~' && (c2 == '"' || c2 == '\'')) {
        ++position_;
        ModernString();
        return TokenKind::String;
    }
    if (c1 == '~' && c2 == '`') {
        ++position_;
        LessScript();
        return TokenKind::String;
    }
    if (c1 == '@' && c2 == '@' && (IsNameStartByte(LessByte(2)) || (LessByte(2) == '-' && IsNameStartByte(LessByte(3))))) {
        position_ += 2;
        LessNameWithInterpolations();
        return TokenKind::AtKeyword;
    }
    if (LessInterpolationLength(0) != 0) {
        LessNameWithInterpolations();
        return TokenKind::Ident;
    }
    if ((c1 == '.' || c1 == '#') && LessInterpolationLength(1) != 0) {
        ++position_;
        LessNameWithInterpolations();
        return c1 == '.' ? TokenKind::ClassName : TokenKind::Hash;
    }
    const TokenKind kind = ScanModern();
    if (ExtendsWithInterpolation(kind) && LessInterpolationLength(0) != 0)
        LessNameWithInterpolations();
    return kind;
}
