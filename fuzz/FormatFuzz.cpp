// Fuzz target: one call of GetFormatedCssText per input, as an editor would make it on
// whatever file is open, with the settings, data files and source the input chooses
// (see FuzzInput.h). Besides the sanitizers' findings, the call's results are checked
// against what every call must report.
#include "FuzzInput.h"

#include "cssformat.h"

using namespace fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const Call call = MakeCall(input);
    const int32_t* s = call.settings;

    // The buffer is exactly as large as the size says (nothing when it is below 1), so
    // that any byte written past it is found.
    const size_t bufferBytes = call.messageBufferSize > 0 ? static_cast<size_t>(call.messageBufferSize) : 0;
    std::vector<char> message(bufferBytes, '\x7F');
    char none = '\x7F';
    char* buffer = bufferBytes > 0 ? message.data() : &none;
    int32_t bufferSize = call.messageBufferSize;
    int32_t line = 0;
    int32_t column = 0;

    const int32_t result = GetFormatedCssText(call.source.c_str(), call.result.c_str(),
        s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8],
        s[9], s[10], s[11], s[12], s[13], s[14], s[15], s[16], s[17], s[18], s[19], s[20], s[21], s[22],
        s[23], s[24], static_cast<uint32_t>(s[25]), s[26], s[27], s[28], s[29], s[30], s[31],
        call.propertyGroups.c_str(), call.colourNames.c_str(),
        buffer, &bufferSize, &line, &column);

    Check(result == 0 || result == 1);
    Check(none == '\x7F');
    Check(bufferSize == call.messageBufferSize);
    if (bufferBytes > 1) {
        const bool written = message[0] != '\x7F';
        // A success leaves the buffer as it was; a message always ends within it.
        Check(result == 0 || !written);
        if (written) {
            Check(std::memchr(message.data(), '\0', bufferBytes) != nullptr);
            const std::string text(message.data());
            const bool positioned = text == kSyntaxMessage || text.rfind(kLexicalPrefix, 0) == 0;
            // Only syntax and lexical errors carry a position (the buffer must be large
            // enough to tell the messages apart).
            if (bufferBytes >= 128 && !positioned)
                Check(line == -1 && column == -1);
        }
    }
    if (result == 1)
        Check(line == -1 && column == -1);
    return 0;
}
