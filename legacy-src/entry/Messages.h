// The fixed texts the library reports through the caller's message buffer, exactly
// as hosts expect them (their spelling included).
#pragma once

namespace messages {

constexpr const char kSourceNotOpened[] = "DLL inicialization. Could not open source file.";
constexpr const char kNoParseTree[] = "No pase tree built in GetFormatedCssText.";
constexpr const char kSyntaxError[] = "Incorrect syntax. Possibly caused by omitted or unnecessary language tokens";
constexpr const char kLexerErrorPrefix[] = "TokenStreamRecognitionException. ";
constexpr const char kRuntimeErrorPrefix[] = "ANTLRException. ";
constexpr const char kGeneralFailure[] = "General exception in GetFormatedCssText.";
constexpr const char kResultNotOpened[] = "Could not open result file.";

} // namespace messages
