// Process-wide state of one formatting call besides the settings: where messages go,
// the result code, and the per-call objects the formatter borrows from the entry point.
// Calls must not overlap; nothing here is guarded.
#pragma once

#include <cstdint>
#include <string>

namespace antlr {
class ASTFactory;
class TokenStreamHiddenTokenFilter;
} // namespace antlr

struct RunState {
    char* messageBuffer = nullptr;
    int32_t* messageBufferSize = nullptr;
    int32_t resultCode = 0;
    antlr::ASTFactory* nodeFactory = nullptr;
    antlr::TokenStreamHiddenTokenFilter* hiddenTokenFilter = nullptr;
};

RunState& CurrentRun();

// Copies a message into the caller's buffer, bounded by the buffer size as it stands
// now: at most size - 1 bytes and a terminating zero byte; nothing when size < 1.
void CopyMessage(const std::string& text);
