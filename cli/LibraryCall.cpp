// Passing the settings to GetFormatedCssText in its parameter order.
#include "LibraryCall.h"

#include "cssformat.h"

#include <cstring>

namespace {

// Large enough for every message the library names, and bounded by the size passed.
constexpr int32_t kMessageBufferSize = 4096;

} // namespace

// The arguments are matched by position alone, and nearly all of them share one integer type, so
// the compiler would not notice two that are swapped. Their order must follow the declaration in
// cssformat.h exactly.
LibraryOutcome FormatWithLibrary(const std::string& sourcePath, const std::string& resultPath,
    const FileOptions& options)
{
    const FormatSettings& s = options.settings;
    // The cast checks nothing, while option layers carry int64_t values, so ranges have to be
    // settled before this call.
    auto value = [&s](Setting setting) { return static_cast<int32_t>(s[setting]); };
    char message[kMessageBufferSize];
    // An empty string to begin with means that a call which leaves the buffer alone gives an empty
    // message.
    message[0] = '\0';
    int32_t messageSize = kMessageBufferSize;
    LibraryOutcome outcome;
    const int32_t result = GetFormatedCssText(sourcePath.c_str(), resultPath.c_str(),
        value(Setting::keepSourceWhitespace), value(Setting::removeBlankLines),
        value(Setting::dropRepeatedProperties), value(Setting::groupIdenticalRules),
        value(Setting::blankLinesBetweenItems), value(Setting::omitLastSemicolon),
        value(Setting::omitOptionalSpaces), value(Setting::keepComments), value(Setting::fourSideCollapse),
        value(Setting::mergeFont), value(Setting::mergeBackground), value(Setting::mergeMargin),
        value(Setting::mergePadding), value(Setting::mergeBorder), value(Setting::mergeBorderTop),
        value(Setting::mergeBorderRight), value(Setting::mergeBorderBottom), value(Setting::mergeBorderLeft),
        value(Setting::mergeBorderColor), value(Setting::mergeBorderWidth), value(Setting::mergeBorderStyle),
        value(Setting::mergeListStyle), value(Setting::mergeOutline),
        value(Setting::indentWidth), value(Setting::indentChar),
        static_cast<uint32_t>(s[Setting::maxSingleLineLength]),
        value(Setting::ruleLayout), value(Setting::colourNotation), value(Setting::ruleSortOrder),
        value(Setting::selectorCase), value(Setting::sortDeclarations), value(Setting::propertyCase),
        options.propertyGroupsPath.c_str(), options.colourNamesPath.c_str(),
        message, &messageSize, &outcome.line, &outcome.column);
    // Only a result of exactly 1 counts as written.
    outcome.written = result == 1;
    // The last byte is set to zero and the length measured here, so the text ends within the
    // buffer whatever messageSize holds after the call.
    message[kMessageBufferSize - 1] = '\0';
    outcome.message.assign(message, strnlen(message, kMessageBufferSize));
    return outcome;
}
