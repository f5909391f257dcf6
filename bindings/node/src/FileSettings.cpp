// No configuration files are read yet: the given settings are all that apply.
#include "FileSettings.h"

FormatRequest SettingsForFile(const std::string& path, const FormatRequest& given)
{
    (void)path;
    return given;
}
