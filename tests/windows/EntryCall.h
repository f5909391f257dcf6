// One call of GetFormatedCssText with all 40 arguments, as a host makes it, and what
// the call gave back: the result, the message buffer, the error position and, on 32-bit
// Windows, what the call did to the stack and the registers.
#pragma once

#include "HostLibrary.h"

#include <cstdint>
#include <optional>
#include <string>

#if defined(_WIN32) && defined(__i386__)
#include "StackCheck.h"
#endif

// The message buffer handed to every call: this many bytes, each kUnwritten before it.
constexpr int32_t kMessageBufferBytes = 300;
constexpr char kUnwritten = '\x7F';

struct EntryCall {
    std::string sourcePath;
    std::string resultPath;
    cssformat_options settings;   // the 32 settings by name; the rest is not passed
    std::string propertyGroupsPath;
    std::string colourNamesPath;
    int32_t messageBufferSize = 256;
};

struct EntryOutcome {
    int32_t result = -1;
    std::string buffer;           // all kMessageBufferBytes bytes after the call
    int32_t errorLine = 0;
    int32_t errorColumn = 0;
#if defined(_WIN32) && defined(__i386__)
    MeasuredCall measured = {};
#endif

    // Whether the call wrote a message, and its text up to the zero byte.
    bool MessageWritten() const { return buffer[0] != kUnwritten; }
    std::string Message() const;
};

// Calls with errorLine and errorColumn set to 0 first.
EntryOutcome CallEntryPoint(const HostLibrary& library, const EntryCall& call);
