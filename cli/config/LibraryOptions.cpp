// Filling the library's options struct field by field from the resolved settings.
#include "LibraryOptions.h"

#include <cstring>

int64_t LevelIndentWidth(int64_t indentChar, int64_t indentWidth, bool widthGiven, Behaviour behaviour)
{
    if (indentChar != '\t' || indentWidth <= 0 || (widthGiven && behaviour == Behaviour::classic))
        return indentWidth;
    return 1;
}

cssformat_options LibraryOptions(const FormatSettings& s, Behaviour behaviour, bool crLf)
{
    cssformat_options options;
    std::memset(&options, 0, sizeof options);
    options.size = sizeof options;
#define CSSFORMAT_CLASSIC_SETTING(field, ...) options.field = static_cast<decltype(options.field)>(s[Setting::field]);
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#include "settings/Options.def"
    options.lineEnd = crLf ? CSSFORMAT_CRLF : CSSFORMAT_LF;
    // The dialect and writer choices: the command's, or the classic ones (all 0).
    const bool modern = behaviour == Behaviour::modern;
#define CSSFORMAT_CHOICE(field, type, last, command, what)                                                       \
    if ((command) >= 0)                                                                                          \
        options.field = modern ? (command) : 0;
#include "settings/Options.def"
    return options;
}
