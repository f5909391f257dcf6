// The tokens the preprocessor dialects add to the modern scan, each where the grammar
// asks for it: "//" to the end of the line, a "$" variable's name, "#{...}"
// interpolation inside names, hashes, numbers' units and strings, and "url(" read as a
// function where what follows is no plain url.
#include "lexer/Lexer.h"

#include "CharClasses.h"
#include "Runs.h"

using namespace charclasses;

namespace {

constexpr bool IsLineBreak(int c) { return c == '\n' || c == '\r'; }
constexpr bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

} // namespace

void Lexer::LineCommentToEnd()
{
    position_ += 2;
    SkipRun(kNonLineBreak);
    if (Byte(0) == '\r' || Byte(0) == '\n') {
        position_ += Byte(0) == '\r' && Byte(1) == '\n' ? 2 : 1;
        CountLine();
    }
}

namespace {

// The interpolations one may hold inside another's strings.
constexpr int kDeepestInterpolation = 32;

} // namespace

void Lexer::InterpolatedString()
{
    const int quote = Byte(0);
    ++position_;
    for (;;) {
        const int c = Byte(0);
        if (StringEnds(c, quote))
            return;
        if (InterpolationAt(0)) {
            SkipInterpolation();
            if (problem_ != LexProblem::kNone)
                return;
        } else {
            StringByteOrEscape(c);
        }
    }
}

void Lexer::SkipInterpolation()
{
    if (interpolationDepth_ >= kDeepestInterpolation) {
        problem_ = LexProblem::kDeepInterpolation;
        position_ = source_.size();
        return;
    }
    ++interpolationDepth_;
    SkipInterpolationBody();
    --interpolationDepth_;
}

void Lexer::SkipInterpolationBody()
{
    position_ += 2;
    int depth = 1;
    for (;;) {
        const int c = Byte(0);
        if (c == kEndOfInput) {
            problem_ = LexProblem::kUnclosedInterpolation;
            return;
        }
        if (c == '"' || c == '\'') {
            // A string inside ends where its quote does; one broken by a line break is
            // the string's problem.
            ModernString();
            if (problem_ != LexProblem::kNone)
                return;
            continue;
        }
        if (c == '\\') {
            ModernEscape();
            continue;
        }
        if (IsLineBreak(c)) {
            position_ += c == '\r' && Byte(1) == '\n' ? 2 : 1;
            CountLine();
            continue;
        }
        ++position_;
        if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return;
        }
    }
}

bool Lexer::UrlIsFunctionCall() const
{
    // From the "(": a plain url holds no quote, parenthesis or blank before its ")".
    size_t k = 1;
    while (IsBlank(Byte(k)))
        ++k;
    const int first = Byte(k);
    if (first == '"' || first == '\'')
        return false;
    for (;; ++k) {
        const int c = Byte(k);
        if (c == kEndOfInput || c == '"' || c == '\'' || c == '(')
            return true;
        if (c == ')')
            return false;
        if (c == '\\') {
            ++k;
            continue;
        }
        if (c == '#' && Byte(k + 1) == '{' && grammar_.hashInterpolation) {
            // An interpolation may hold anything up to its "}".
            int depth = 0;
            for (; Byte(k) != kEndOfInput; ++k) {
                if (Byte(k) == '{')
                    ++depth;
                else if (Byte(k) == '}' && --depth == 0)
                    break;
            }
            if (Byte(k) == kEndOfInput)
                return true;
            continue;
        }
        if (IsBlank(c)) {
            while (IsBlank(Byte(k + 1)))
                ++k;
            return Byte(k + 1) != ')';
        }
    }
}
