// The fixed texts the lexer's dispatch decides on, as tables: the units a number may
// carry, the at-keywords, the vendor prefixes, the whole-word keywords, the attribute
// operators and the one-character tokens. Texts are written in lower case; they match either
// case, since decisions look at folded characters.
#pragma once

#include "syntax/Token.h"

#include <cstddef>
#include <cstdint>

namespace tokentables {

// A fixed text that the dispatch commits to once the first `decisive` characters of
// the input are those of the text; all of it must then follow, or the token fails.
struct CommittedText {
    const char* text;
    uint8_t decisive;
};

// The units a number may carry, in the order they are tried on the characters after
// the number. The first letter alone commits to the units of the first rows ("1h" must
// go on with "z").
constexpr CommittedText kUnits[] = {
    {"%", 1},
    {"grad", 1},
    {"hz", 1},
    {"in", 1},
    {"khz", 1},
    {"n", 1},
    {"s", 1},
    {"turn", 1},
    {"vmin", 3},
    {"vmax", 3},
    {"dpi", 3},
    {"dpcm", 3},
    {"dppx", 3},
    {"em", 2},
    {"ex", 2},
    {"ch", 2},
    {"rem", 2},
    {"vw", 2},
    {"vh", 2},
    {"px", 2},
    {"mm", 2},
    {"cm", 2},
    {"pt", 2},
    {"pc", 2},
    {"deg", 2},
    {"rad", 2},
    {"ms", 2},
};

// For each character, the units of kUnits that begin with it, in table order: units
// with different first characters never both fit, so only these need a look.
struct UnitCandidates {
    uint8_t count = 0;
    uint8_t rows[4] = {};
};

struct UnitCandidateTable {
    UnitCandidates byFirst[256];
};

constexpr UnitCandidateTable BuildUnitCandidates()
{
    UnitCandidateTable table;
    for (size_t i = 0; i < sizeof kUnits / sizeof kUnits[0]; ++i) {
        UnitCandidates& candidates = table.byFirst[static_cast<unsigned char>(kUnits[i].text[0])];
        candidates.rows[candidates.count++] = static_cast<uint8_t>(i);
    }
    return table;
}

inline constexpr UnitCandidateTable kUnitCandidates = BuildUnitCandidates();

// The vendor prefixes of "document" and "keyframes".
constexpr CommittedText kVendorPrefixes[] = {
    {"@-moz-", 4},
    {"@-ms-", 4},
    {"@-webkit-", 3},
    {"@-o-", 3},
};

// At-keywords, committed to by "@" and their first letter: nothing checks where the
// at-word ends.
struct AtKeyword {
    const char* text;
    TokenKind kind;
};

constexpr AtKeyword kAtKeywords[] = {
    {"@import", TokenKind::AtImport},
    {"@page", TokenKind::AtPage},
    {"@media", TokenKind::AtMedia},
    {"@supports", TokenKind::AtSupports},
    {"@document", TokenKind::AtDocument},
    {"@keyframes", TokenKind::AtKeyframes},
    {"@charset", TokenKind::AtCharset},
    {"@font-face", TokenKind::AtFontFace},
};

// Keywords that are tokens of their own only as whole words: no name character may
// follow them.
struct WordKeyword {
    const char* text;
    uint8_t length;
    TokenKind kind;
};

constexpr WordKeyword kWordKeywords[] = {
    {"only", 4, TokenKind::OnlyKeyword},
    {"or", 2, TokenKind::OrKeyword},
    {"not", 3, TokenKind::NotKeyword},
    {"and", 3, TokenKind::AndKeyword},
};

// Two-character attribute operators: the given character followed by "=".
struct CharacterKind {
    char character;
    TokenKind kind;
};

constexpr CharacterKind kMatchOperators[] = {
    {'~', TokenKind::IncludeMatch},
    {'|', TokenKind::DashMatch},
    {'^', TokenKind::PrefixMatch},
    {'$', TokenKind::SuffixMatch},
    {'*', TokenKind::SubstringMatch},
};

// Characters that are a token of their own kind when no longer token takes them.
constexpr CharacterKind kSingleCharacterTokens[] = {
    {'-', TokenKind::HyphenMinus},
    {'+', TokenKind::PlusSign},
    {'*', TokenKind::Asterisk},
    {',', TokenKind::Comma},
    {';', TokenKind::Semicolon},
    {'[', TokenKind::OpenSquare},
    {']', TokenKind::CloseSquare},
    {'=', TokenKind::EqualsSign},
    {'(', TokenKind::OpenParen},
    {')', TokenKind::CloseParen},
    {':', TokenKind::Colon},
    {'/', TokenKind::Solidus},
    {'{', TokenKind::OpenCurly},
    {'}', TokenKind::CloseCurly},
    {'>', TokenKind::GreaterThan},
    {'~', TokenKind::Tilde},
};

// The kind of the one-character token each character makes when no other row of the
// dispatch takes it: its own kind, or Any_Lex_Token.
struct SingleCharacterTable {
    TokenKind kind[256];
};

constexpr SingleCharacterTable BuildSingleCharacterTable()
{
    SingleCharacterTable table{};
    for (TokenKind& kind : table.kind)
        kind = TokenKind::Delim;
    for (const CharacterKind& row : kSingleCharacterTokens)
        table.kind[static_cast<unsigned char>(row.character)] = row.kind;
    return table;
}

inline constexpr SingleCharacterTable kSingleCharacters = BuildSingleCharacterTable();

} // namespace tokentables
