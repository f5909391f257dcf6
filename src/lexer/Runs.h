// The runs both dialects' scans read alike: looking ahead, a run of one character
// class, whitespace, and the count of lines. Inline, for the scans of every token.
#pragma once

#include "lexer/Lexer.h"

#include "CharClasses.h"

inline int Lexer::La(size_t k) const
{
    const size_t at = position_ + k - 1;
    if (at >= source_.size())
        return charclasses::kEndOfInput;
    return charclasses::Fold(static_cast<unsigned char>(source_[at]));
}

inline void Lexer::SkipRun(uint32_t charClass)
{
    const size_t size = source_.size();
    while (position_ < size && charclasses::InClass(static_cast<unsigned char>(source_[position_]), charClass))
        ++position_;
}

inline void Lexer::CountLine()
{
    ++line_;
    column_ = 1;
    columnOffset_ = position_;
    tokens_.LineBegins(static_cast<uint32_t>(position_));
}

// A run of blanks and line breaks, a CR LF pair one line; whether there was any.
inline bool Lexer::SkipWhitespace()
{
    bool matchedAny = false;
    for (;;) {
        const int c = La(1);
        if (c == ' ' || c == '\t' || c == '\f') {
            SkipRun(charclasses::kBlank);
        } else if (c == '\r') {
            ++position_;
            if (La(1) == '\n')
                ++position_;
            CountLine();
        } else if (c == '\n') {
            ++position_;
            CountLine();
        } else {
            break;
        }
        matchedAny = true;
    }
    return matchedAny;
}
