#include "entry/RunState.h"

#include <algorithm>
#include <cstring>

RunState& CurrentRun()
{
    static RunState state;
    return state;
}

void CopyMessage(const std::string& text)
{
    RunState& run = CurrentRun();
    if (run.messageBuffer == nullptr || run.messageBufferSize == nullptr)
        return;
    const int32_t size = *run.messageBufferSize;
    // A size below 1 leaves no room even for the zero byte: write nothing at all.
    if (size < 1)
        return;
    const int64_t length = static_cast<int64_t>(text.size());
    const int64_t n = std::min<int64_t>(static_cast<int64_t>(size) - 1, length);
    if (n > 0)
        std::memcpy(run.messageBuffer, text.data(), static_cast<size_t>(n));
    run.messageBuffer[n > 0 ? n : 0] = '\0';
}
