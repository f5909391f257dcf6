// The library loaded as a host loads it at run time: by its file name and its
// functions' plain names, with LoadLibraryA and GetProcAddress on Windows (dlopen and
// dlsym elsewhere). The library stays loaded until the program ends.
#include "HostLibrary.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

template <typename Function>
bool Bind(void* address, Function& function)
{
    function = reinterpret_cast<Function>(address);
    return address != nullptr;
}

} // namespace

const char* HostLibraryKind()
{
    return "loaded at run time";
}

bool OpenHostLibrary(HostLibrary& library, std::string& why)
{
#ifdef _WIN32
    HMODULE module = LoadLibraryA(CSSFORMAT_HOST_LIBRARY);
    if (module == nullptr) {
        why = std::string("LoadLibraryA(\"") + CSSFORMAT_HOST_LIBRARY + "\") failed, error " + std::to_string(GetLastError());
        return false;
    }
    const auto find = [module](const char* name) { return reinterpret_cast<void*>(GetProcAddress(module, name)); };
#else
    void* module = dlopen(CSSFORMAT_HOST_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        why = dlerror();
        return false;
    }
    const auto find = [module](const char* name) { return dlsym(module, name); };
#endif
    const bool found = Bind(find("GetFormatedCssText"), library.getFormatedCssText)
        && Bind(find("cssformat_options_init"), library.optionsInit) && Bind(find("cssformat_data_load"), library.dataLoad)
        && Bind(find("cssformat_data_error"), library.dataError) && Bind(find("cssformat_data_free"), library.dataFree)
        && Bind(find("cssformat_format"), library.format) && Bind(find("cssformat_result_free"), library.resultFree);
    if (!found)
        why = std::string("a function is not exported by its plain name from ") + CSSFORMAT_HOST_LIBRARY;
    return found;
}
