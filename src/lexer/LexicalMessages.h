// The texts of lexical errors, as the classic library has always given them: a
// character that is not the one a rule expects ("expecting ''"'', found '0x0A'"), not
// in its range or set, or one no rule can go on with ("unexpected char: EOF").
#pragma once

#include <string>
#include <string_view>

namespace lexicalmessages {

constexpr char kExpecting[] = "expecting ";
constexpr char kExpectingRange[] = "expecting token in range: ";
constexpr char kExpectingOneOf[] = "expecting one of (";
constexpr char kFound[] = ", found ";
constexpr char kUnexpectedChar[] = "unexpected char: ";
// How the end of the input is named.
constexpr char kEndOfInputName[] = "EOF";

} // namespace lexicalmessages

// A character as messages name it: a byte 0x20 to 0x7E as itself between apostrophes,
// any other byte as "0x" and two upper-case hex digits, the end of the input (-1) as
// "EOF". Whatever the process locale.
std::string CharacterName(int c);

// The messages. Every character in them is named by CharacterName and then quoted once
// more, except the one after "unexpected char: ".
std::string MismatchedCharMessage(int expected, int found);
std::string MismatchedRangeMessage(int first, int last, int found);
// expected holds the characters of the set in ascending order.
std::string MismatchedSetMessage(std::string_view expected, int found);
std::string NoViableAlternativeMessage(int found);
