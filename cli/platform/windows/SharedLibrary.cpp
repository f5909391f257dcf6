// Shared libraries through LoadLibraryA on Windows.
#include "SharedLibrary.h"

#include <windows.h>

// Loads a library and looks up its symbols by name; a failed load's null handle gives a null
// symbol.
void* LoadSharedLibrary(const char* fileName)
{
    return reinterpret_cast<void*>(LoadLibraryA(fileName));
}

void* FindSharedSymbol(void* library, const char* name)
{
    if (library == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
