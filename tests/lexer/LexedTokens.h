// A token as the lexer tests compare it: kind name, text, line and column.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

struct Tok {
    std::string kind;
    std::string text;
    uint32_t line;
    uint32_t column;
};

inline bool operator==(const Tok& a, const Tok& b)
{
    return a.kind == b.kind && a.text == b.text && a.line == b.line && a.column == b.column;
}

inline std::ostream& operator<<(std::ostream& out, const Tok& t)
{
    return out << t.kind << " \"" << t.text << "\" " << t.line << ":" << t.column;
}
