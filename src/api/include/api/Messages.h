// The fixed texts the library reports, in one place: those of GetFormatedCssText exactly
// as hosts expect them (their spelling included), and those of the in-memory API.
#pragma once

namespace messages {

constexpr const char kSourceNotOpened[] = "DLL inicialization. Could not open source file.";
constexpr const char kNoParseTree[] = "No pase tree built in GetFormatedCssText.";
constexpr const char kSyntaxError[] = "Incorrect syntax. Possibly caused by omitted or unnecessary language tokens";
constexpr const char kLexerErrorPrefix[] = "TokenStreamRecognitionException. ";
constexpr const char kRuntimeErrorPrefix[] = "ANTLRException. ";
constexpr const char kGeneralFailure[] = "General exception in GetFormatedCssText.";
constexpr const char kResultNotOpened[] = "Could not open result file.";
// Followed by the cause as the system words it and a full stop.
constexpr const char kResultNotWritten[] = "The result file could not be written: ";

constexpr const char kOutOfMemory[] = "Not enough memory to format the style sheet.";
constexpr const char kSourceTooLarge[] = "The style sheet is too large (2 GiB or more).";
constexpr const char kPropertyGroupsUnusable[] = "The property-group file is not a well-formed data file: ";
constexpr const char kColourNamesUnusable[] = "The colour-name file is not a well-formed data file: ";
constexpr const char kColourValueTooShort[] =
    "A colour in the colour-name file's \"NameToColor\" section is too short for the chosen notation.";
constexpr const char kLayoutTooLong[] = "The settings ask for a run of whitespace longer than 1 MiB.";
constexpr const char kInternalError[] = "The formatter failed unexpectedly.";

} // namespace messages
