// Colour value conversion: the value of a colour-valued property that is one colour
// (six- or three-digit hex, decimal or percentage rgb(), or a colour name) is rewritten
// into the notation the colour notation setting chooses. Colour names come from the
// colour-name data file, whose "NameToColor" section maps capitalised names to six hex
// digits and whose "ColorToName" section maps six upper-case hex digits to names.
#pragma once

#include "format/StyleSheetModel.h"

#include <cstdint>
#include <string>

// Colour kinds, numbered as the colour notation setting names its targets (0 there
// means no conversion, here a value that is no colour).
enum ColourKind : int {
    kNoColour = 0,
    kHexSix = 1,       // "#" and six hex digits
    kDecimalRgb = 2,   // rgb(255,0,0)
    kPercentRgb = 3,   // rgb(100%,0%,0%)
    kColourName = 4,   // a word of letters
    kHexThree = 5,     // "#" and three hex digits
};

// Converts the declaration's value into the chosen notation when the declaration is
// kept, its property is colour-valued and its whole value is one colour; otherwise
// leaves it as it is.
void ConvertColourDeclaration(DeclarationEntry& entry);

// The kind of colour the text (a value with its blanks and tabs removed) is as a whole,
// or kNoColour.
ColourKind RecogniseColour(const std::string& compact);

// Writes the colour of the given kind, compact as RecogniseColour took it, in the chosen
// notation; leaves the declaration unchanged when a component lies outside 0 to 255 or
// the colour-name file has no entry for the colour. Throws std::out_of_range when a
// "NameToColor" value is too short for the target notation.
void ConvertColour(DeclarationEntry& entry, ColourKind kind, const std::string& compact);

// The two-digit lower-case hex text of a byte value; false when value is outside 0 to
// 255.
bool HexByteText(int value, std::string& text);

// The value of the hex digits at the start of text (after an optional "0x" or "0X"),
// read up to the first character that is not one; 0 when there are none.
uint32_t ParseHex(const std::string& text);
