/*
 * Expands the token list at compile time into a name array indexed by token type.
 */
#include "lexer/CSSParserTokenTypes.h"

namespace {

struct TokenNameTable {
    const char* names[CSSParserTokenTypes::NUM_TOKEN_TYPES] = {};

    constexpr TokenNameTable()
    {
        names[0] = "<0>";
        names[2] = "<2>";
#define CSS_TOKEN(name, number) names[number] = #name;
#define CSS_TOKEN_TEXT(name, number, text) names[number] = text;
#include "lexer/TokenTypes.def"
#undef CSS_TOKEN
#undef CSS_TOKEN_TEXT
    }
};

constexpr TokenNameTable kTable;

} // namespace

const char* const* TokenNames()
{
    // The table has static storage, so the pointer stays valid and callers never free it.
    return kTable.names;
}
