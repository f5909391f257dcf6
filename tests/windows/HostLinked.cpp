// The library bound by the linker, through the import library cssformat.lib: the
// program imports the functions that the header declares.
#include "HostLibrary.h"

const char* HostLibraryKind()
{
    return "linked with cssformat.lib";
}

bool OpenHostLibrary(HostLibrary& library, std::string&)
{
    library.getFormatedCssText = &GetFormatedCssText;
    library.optionsInit = &cssformat_options_init;
    library.dataLoad = &cssformat_data_load;
    library.dataError = &cssformat_data_error;
    library.dataFree = &cssformat_data_free;
    library.format = &cssformat_format;
    library.resultFree = &cssformat_result_free;
    return true;
}
