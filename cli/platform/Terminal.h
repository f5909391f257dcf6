// What the command asks of the system about where it runs: whether a standard stream is
// a terminal, and how many processors it may use. Part of the platform layer;
// platform/posix/ and platform/windows/ implement it.
#pragma once

enum class StandardStream { input, output, error };

bool IsTerminal(StandardStream stream);

// The processors available to the process, at least 1.
unsigned ProcessorCount();
