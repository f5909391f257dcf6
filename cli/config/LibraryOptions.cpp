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
    const bool modern = behaviour == Behaviour::modern;
    options.dialect = modern ? CSSFORMAT_DIALECT_MODERN : CSSFORMAT_DIALECT_CLASSIC;
    options.ruleOrder = modern ? CSSFORMAT_ORDER_SOURCE : CSSFORMAT_ORDER_GROUPED;
    options.spacing = modern ? CSSFORMAT_SPACING_SETTLED : CSSFORMAT_SPACING_SOURCE_LED;
    options.selectorLists = modern ? CSSFORMAT_SELECTORS_ONE_PER_LINE : CSSFORMAT_SELECTORS_ONE_LINE;
    return options;
}
