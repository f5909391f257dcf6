/*
 * Builds the texts of lexical errors by joining fixed phrases with characters named through one
 * shared function, so a byte reads alike in each message.
 */
#include "LexicalMessages.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string Quoted(int c)
{
    return "'" + CharacterName(c) + "'";
}

} // namespace

std::string CharacterName(int c)
{
    // Must precede the mask: -1 & 0xFF is 255, so the end of input would be named 0xFF.
    if (c < 0)
        return lexicalmessages::kEndOfInputName;
    const unsigned byte = static_cast<unsigned>(c) & 0xFFu;
    if (byte >= 0x20 && byte <= 0x7E)
        return std::string{'\'', static_cast<char>(byte), '\''};
    // High nibble first: 10 gives digits 0 and A, hence 0x0A.
    return std::string{'0', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xFu]};
}

std::string MismatchedCharMessage(int expected, int found)
{
    return lexicalmessages::kExpecting + Quoted(expected) + lexicalmessages::kFound + Quoted(found);
}

std::string MismatchedRangeMessage(int first, int last, int found)
{
    return lexicalmessages::kExpectingRange + Quoted(first) + ".." + Quoted(last) + lexicalmessages::kFound
        + Quoted(found);
}

std::string MismatchedSetMessage(std::string_view expected, int found)
{
    std::string message = lexicalmessages::kExpectingOneOf;
    // The cast keeps bytes above 0x7F from turning negative where char is signed, which would name
    // them EOF. The set "co" gives "( ''c'' ''o'')".
    for (const char c : expected)
        message += " " + Quoted(static_cast<unsigned char>(c));
    return message + ")" + lexicalmessages::kFound + Quoted(found);
}

std::string NoViableAlternativeMessage(int found)
{
    return lexicalmessages::kUnexpectedChar + CharacterName(found);
}
