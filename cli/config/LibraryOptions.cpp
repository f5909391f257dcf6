// Filling the library's options struct field by field from the resolved settings.
#include "LibraryOptions.h"

#include <cstring>

// Translates resolved settings into the struct the library takes: clear it and record its size,
// copy the settings by field name, then derive the remaining fields from crLf and behaviour.
// Copying by name makes the result independent of the order of Setting, but a setting added there
// needs its own line here, or its field stays 0. Values are narrowed without a check, so they must
// already lie within the ranges of the option table.
cssformat_options LibraryOptions(const FormatSettings& s, Behaviour behaviour, bool crLf)
{
    cssformat_options options;
    // Any field not assigned below then holds 0 rather than an indeterminate value.
    std::memset(&options, 0, sizeof options);
    // Has to follow the memset, which would wipe it.
    options.size = sizeof options;
    auto value = [&s](Setting setting) { return static_cast<int32_t>(s[setting]); };
    options.keepSourceWhitespace = value(Setting::keepSourceWhitespace);
    options.removeBlankLines = value(Setting::removeBlankLines);
    options.dropRepeatedProperties = value(Setting::dropRepeatedProperties);
    options.groupIdenticalRules = value(Setting::groupIdenticalRules);
    options.blankLinesBetweenItems = value(Setting::blankLinesBetweenItems);
    options.omitLastSemicolon = value(Setting::omitLastSemicolon);
    options.omitOptionalSpaces = value(Setting::omitOptionalSpaces);
    options.keepComments = value(Setting::keepComments);
    options.fourSideCollapse = value(Setting::fourSideCollapse);
    options.mergeFont = value(Setting::mergeFont);
    options.mergeBackground = value(Setting::mergeBackground);
    options.mergeMargin = value(Setting::mergeMargin);
    options.mergePadding = value(Setting::mergePadding);
    options.mergeBorder = value(Setting::mergeBorder);
    options.mergeBorderTop = value(Setting::mergeBorderTop);
    options.mergeBorderRight = value(Setting::mergeBorderRight);
    options.mergeBorderBottom = value(Setting::mergeBorderBottom);
    options.mergeBorderLeft = value(Setting::mergeBorderLeft);
    options.mergeBorderColor = value(Setting::mergeBorderColor);
    options.mergeBorderWidth = value(Setting::mergeBorderWidth);
    options.mergeBorderStyle = value(Setting::mergeBorderStyle);
    options.mergeListStyle = value(Setting::mergeListStyle);
    options.mergeOutline = value(Setting::mergeOutline);
    options.indentWidth = value(Setting::indentWidth);
    options.indentChar = value(Setting::indentChar);
    // Bypasses the lambda because the range is unsigned: 4294967295, the value of "unlimited",
    // does not fit int32_t, whose maximum is 2147483647.
    options.maxSingleLineLength = static_cast<uint32_t>(s[Setting::maxSingleLineLength]);
    options.ruleLayout = value(Setting::ruleLayout);
    options.colourNotation = value(Setting::colourNotation);
    options.ruleSortOrder = value(Setting::ruleSortOrder);
    options.selectorCase = value(Setting::selectorCase);
    options.sortDeclarations = value(Setting::sortDeclarations);
    options.propertyCase = value(Setting::propertyCase);
    options.lineEnd = crLf ? CSSFORMAT_CRLF : CSSFORMAT_LF;
    // One test sets the four choices below together; a Behaviour other than modern gets the
    // classic ones.
    const bool modern = behaviour == Behaviour::modern;
    options.dialect = modern ? CSSFORMAT_DIALECT_MODERN : CSSFORMAT_DIALECT_CLASSIC;
    options.ruleOrder = modern ? CSSFORMAT_ORDER_SOURCE : CSSFORMAT_ORDER_GROUPED;
    options.spacing = modern ? CSSFORMAT_SPACING_SETTLED : CSSFORMAT_SPACING_SOURCE_LED;
    options.selectorLists = modern ? CSSFORMAT_SELECTORS_ONE_PER_LINE : CSSFORMAT_SELECTORS_ONE_LINE;
    return options;
}
