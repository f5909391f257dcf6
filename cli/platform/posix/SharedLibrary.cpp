// Shared libraries through dlopen on POSIX systems.
#include "SharedLibrary.h"

#include <dlfcn.h>

void* LoadSharedLibrary(const char* fileName)
{
    return dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
}

void* FindSharedSymbol(void* library, const char* name)
{
    return library != nullptr ? dlsym(library, name) : nullptr;
}
