// The options fields by name, the options a request makes, and the call.
#include "FormatCall.h"

#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kUint32Max = std::numeric_limits<uint32_t>::max();

// Every field after size, in the struct's order; all are int32_t but the line length.
#define CSSFORMAT_SIGNED(name) {#name, offsetof(cssformat_options, name), kInt32Min, kInt32Max}
const OptionsField kFields[] = {
    CSSFORMAT_SIGNED(keepSourceWhitespace),
    CSSFORMAT_SIGNED(removeBlankLines),
    CSSFORMAT_SIGNED(dropRepeatedProperties),
    CSSFORMAT_SIGNED(groupIdenticalRules),
    CSSFORMAT_SIGNED(blankLinesBetweenItems),
    CSSFORMAT_SIGNED(omitLastSemicolon),
    CSSFORMAT_SIGNED(omitOptionalSpaces),
    CSSFORMAT_SIGNED(keepComments),
    CSSFORMAT_SIGNED(fourSideCollapse),
    CSSFORMAT_SIGNED(mergeFont),
    CSSFORMAT_SIGNED(mergeBackground),
    CSSFORMAT_SIGNED(mergeMargin),
    CSSFORMAT_SIGNED(mergePadding),
    CSSFORMAT_SIGNED(mergeBorder),
    CSSFORMAT_SIGNED(mergeBorderTop),
    CSSFORMAT_SIGNED(mergeBorderRight),
    CSSFORMAT_SIGNED(mergeBorderBottom),
    CSSFORMAT_SIGNED(mergeBorderLeft),
    CSSFORMAT_SIGNED(mergeBorderColor),
    CSSFORMAT_SIGNED(mergeBorderWidth),
    CSSFORMAT_SIGNED(mergeBorderStyle),
    CSSFORMAT_SIGNED(mergeListStyle),
    CSSFORMAT_SIGNED(mergeOutline),
    CSSFORMAT_SIGNED(indentWidth),
    CSSFORMAT_SIGNED(indentChar),
    {"maxSingleLineLength", offsetof(cssformat_options, maxSingleLineLength), 0, kUint32Max},
    CSSFORMAT_SIGNED(ruleLayout),
    CSSFORMAT_SIGNED(colourNotation),
    CSSFORMAT_SIGNED(ruleSortOrder),
    CSSFORMAT_SIGNED(selectorCase),
    CSSFORMAT_SIGNED(sortDeclarations),
    CSSFORMAT_SIGNED(propertyCase),
    CSSFORMAT_SIGNED(lineEnd),
    CSSFORMAT_SIGNED(dialect),
    CSSFORMAT_SIGNED(ruleOrder),
    CSSFORMAT_SIGNED(spacing),
    CSSFORMAT_SIGNED(selectorLists),
};
#undef CSSFORMAT_SIGNED

static_assert(sizeof kFields / sizeof kFields[0] == (sizeof(cssformat_options) - sizeof(uint32_t)) / sizeof(int32_t),
    "every field of cssformat_options after size has its row");

bool UsesCrLf(std::string_view source)
{
    const size_t lineFeed = source.find('\n');
    return lineFeed != std::string_view::npos && lineFeed > 0 && source[lineFeed - 1] == '\r';
}

void Store(cssformat_options& options, const OptionsField& field, int64_t value)
{
    char* at = reinterpret_cast<char*>(&options) + field.offset;
    if (field.minimum < 0) {
        const int32_t stored = static_cast<int32_t>(value);
        std::memcpy(at, &stored, sizeof stored);
    } else {
        const uint32_t stored = static_cast<uint32_t>(value);
        std::memcpy(at, &stored, sizeof stored);
    }
}

} // namespace

const OptionsField* FindOptionsField(std::string_view name)
{
    for (const OptionsField& field : kFields) {
        if (name == field.name)
            return &field;
    }
    return nullptr;
}

std::optional<cssformat_options> OptionsFor(const FormatRequest& request, std::string_view source,
    std::string& refusal)
{
    cssformat_options options;
    const std::string preset = request.preset.value_or("expanded");
    if (cssformat_options_init(&options, preset.c_str()) != CSSFORMAT_OK || preset.find('\0') != std::string::npos) {
        refusal = "unknown preset \"" + preset + "\": expected expanded, compact or compressed";
        return std::nullopt;
    }
    const bool crlf = request.lineEndings == LineEndings::crlf
        || (request.lineEndings == LineEndings::automatic && UsesCrLf(source));
    options.lineEnd = crlf ? CSSFORMAT_CRLF : CSSFORMAT_LF;
    for (const auto& [field, value] : request.fields)
        Store(options, *field, value);
    return options;
}

FormatOutcome FormatSource(std::string_view source, const FormatRequest& request)
{
    FormatOutcome outcome;
    const std::optional<cssformat_options> options = OptionsFor(request, source, outcome.refusal);
    if (!options)
        return outcome;
    outcome.result.reset(cssformat_format(source.data(), source.size(), &*options, nullptr));
    if (!outcome.result)
        throw std::bad_alloc();
    return outcome;
}
