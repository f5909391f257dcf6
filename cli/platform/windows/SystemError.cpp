// Error texts on Windows, from the system's message table.
#include "SystemError.h"

#include <windows.h>

// Turns a system error code into text for a message, falling back to the number when the system
// has none.
std::string SystemErrorText(unsigned long code)
{
    char buffer[512];
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, sizeof buffer, nullptr);
    std::string text(buffer, length);
    // "Access is denied.\r\n" becomes "Access is denied".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    // FormatMessageA returns 0 when it fails, which leaves the text empty.
    if (text.empty())
        text = "system error " + std::to_string(code);
    return text;
}
