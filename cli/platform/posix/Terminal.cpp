// Terminals and processors on POSIX systems.
#include "Terminal.h"

#include <sched.h>
#include <thread>
#include <unistd.h>

// Tells whether a standard stream is a terminal and how many processors there are to run on, never
// fewer than one.
bool IsTerminal(StandardStream stream)
{
    const int descriptor = stream == StandardStream::input ? STDIN_FILENO
        : stream == StandardStream::output                 ? STDOUT_FILENO
                                                           : STDERR_FILENO;
    return isatty(descriptor) == 1;
}

unsigned ProcessorCount()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        // Counts only the processors the calling thread may run on: bound to 2 of 8, it gives 2.
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return static_cast<unsigned>(count);
    }
    const unsigned reported = std::thread::hardware_concurrency();
    return reported > 0 ? reported : 1;
}
