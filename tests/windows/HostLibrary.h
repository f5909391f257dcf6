// The library's functions as a host program holds them: pointers of the types
// cssformat.h gives them, GetFormatedCssText's with the standard calling convention.
#pragma once

#include "cssformat.h"

#include <string>

struct HostLibrary {
    decltype(&GetFormatedCssText) getFormatedCssText = nullptr;
    decltype(&cssformat_options_init) optionsInit = nullptr;
    decltype(&cssformat_data_load) dataLoad = nullptr;
    decltype(&cssformat_data_error) dataError = nullptr;
    decltype(&cssformat_data_free) dataFree = nullptr;
    decltype(&cssformat_format) format = nullptr;
    decltype(&cssformat_result_free) resultFree = nullptr;
};

// The program's library: loaded at run time and its functions found by name
// (HostLoaded.cpp), or bound by the linker (HostLinked.cpp). False with the reason when
// a function cannot be had.
bool OpenHostLibrary(HostLibrary& library, std::string& why);
// How the program came by the library, for its messages.
const char* HostLibraryKind();
