// Loading a shared library when it is first needed, so that a run that never needs it
// does not pay for loading it at start-up. Part of the platform layer; platform/posix/
// and platform/windows/ implement it.
#pragma once

// The library of that file name (a soname such as "libeditorconfig.so.0"), or nullptr
// when it cannot be loaded. Loaded once; never unloaded.
void* LoadSharedLibrary(const char* fileName);

// The address of a function of a loaded library, or nullptr.
void* FindSharedSymbol(void* library, const char* name);
