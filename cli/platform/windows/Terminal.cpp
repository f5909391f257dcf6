// Consoles, processors and the arguments as typed, on Windows.
#include "Terminal.h"

#include <thread>
#include <windows.h>

// The command expands its own globs ("**", and what the ignore files leave out), so the
// C runtime must hand the arguments over as they were typed; this is its switch for that.
extern "C" {
int _dowildcard = 0;
}

bool IsTerminal(StandardStream stream)
{
    const DWORD which = stream == StandardStream::input ? STD_INPUT_HANDLE
        : stream == StandardStream::output              ? STD_OUTPUT_HANDLE
                                                        : STD_ERROR_HANDLE;
    const HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    // A console, not a pipe, a file or the NUL device (which the C runtime's _isatty
    // takes for a terminal too).
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return false;
    // The colours of code frames and diffs are escape sequences, which a console shows
    // only once asked to; one that cannot is no terminal for the command.
    if (stream != StandardStream::input && (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0)
        return SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
    return true;
}

unsigned ProcessorCount()
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) {
        unsigned count = 0;
        for (; process != 0; process &= process - 1)
            ++count;
        if (count > 0)
            return count;
    }
    const unsigned reported = std::thread::hardware_concurrency();
    return reported > 0 ? reported : 1;
}
