// The text Windows gives for an error code, shared by the Windows implementations of the
// platform layer.
#pragma once

#include <string>

// The system's message for an error code from GetLastError(), without its closing
// period and line end.
std::string SystemErrorText(unsigned long code);
