// The options fields by name, the options a request makes, and the call.
#include "FormatCall.h"

#include <cstring>
#include <limits>
#include <new>
#include <optional>

namespace {

// Turns a request into a filled cssformat_options struct and makes the library call with it. One
// constant table ties each field name to its offset and range: FindOptionsField hands out pointers
// to its rows, a request carries those pointers, and SettingOf and StoreField work from them.
// FormatSource first has OptionsFor build the struct and goes on to Call only if that succeeds;
// otherwise the outcome carries a refusal and a null result. Nothing is kept between calls.
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kUint32Max = std::numeric_limits<uint32_t>::max();

// Every field after size, in the struct's order; all are int32_t but the line length.
// The first kSettingCount rows are the settings, in the order of Setting.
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

// The division works because each field after size is four bytes wide. It proves the number of
// rows only, so the order that SettingOf relies on has to be kept by hand.
static_assert(sizeof kFields / sizeof kFields[0] == (sizeof(cssformat_options) - sizeof(uint32_t)) / sizeof(int32_t),
    "every field of cssformat_options after size has its row");

} // namespace

std::optional<Setting> SettingOf(const OptionsField& field)
{
    // The row's position in the table is the setting's number, so field must be a row of kFields
    // itself; the address of a copy would give a meaningless index.
    const size_t index = static_cast<size_t>(&field - kFields);
    return index < kSettingCount ? std::optional<Setting>(static_cast<Setting>(index)) : std::nullopt;
}

void StoreField(cssformat_options& options, const OptionsField& field, int64_t value)
{
    char* at = reinterpret_cast<char*>(&options) + field.offset;
    // A minimum below zero marks the int32_t rows. The line length, with minimum 0, is stored
    // unsigned, so that 3000000000 fits. Nothing is checked here: a value out of range would be
    // narrowed silently.
    if (field.minimum < 0) {
        const int32_t stored = static_cast<int32_t>(value);
        std::memcpy(at, &stored, sizeof stored);
    } else {
        const uint32_t stored = static_cast<uint32_t>(value);
        std::memcpy(at, &stored, sizeof stored);
    }
}

const OptionsField* FindOptionsField(std::string_view name)
{
    // The match is exact, case included. The row returned lives as long as the program, so a
    // request can hold the pointer.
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
    // The library sees the name only up to its first NUL, so "compact" followed by a NUL and more
    // text would pass as compact; the search refuses it.
    if (cssformat_options_init(&options, preset.c_str()) != CSSFORMAT_OK || preset.find('\0') != std::string::npos) {
        refusal = UnknownPresetMessage(preset);
        return std::nullopt;
    }
    // Set before the fields are stored, so a lineEnd among them wins over the request's
    // lineEndings.
    options.lineEnd = WritesCrLf(request.lineEndings.value_or(LineEndings::automatic), source) ? CSSFORMAT_CRLF
                                                                                               : CSSFORMAT_LF;
    bool widthGiven = false;
    // Fields are stored in the order given, so the last of two values for one field stays.
    for (const auto& [field, value] : request.fields) {
        StoreField(options, *field, value);
        widthGiven = widthGiven || std::string_view(field->name) == "indentWidth";
    }
    // As in the command: a tab indents by one tab per level unless a width is given.
    if (options.indentChar == '\t' && !widthGiven && options.indentWidth > 0)
        options.indentWidth = 1;
    return options;
}

std::string UnknownPresetMessage(const std::string& preset)
{
    return "unknown preset \"" + preset + "\": expected expanded, compact or compressed";
}

void Call(std::string_view source, const cssformat_options& options, const cssformat_data* data,
    FormatOutcome& outcome)
{
    // Only a null pointer throws; a result with a failure status is kept for the caller to
    // examine.
    outcome.result.reset(cssformat_format(source.data(), source.size(), &options, data));
    if (!outcome.result)
        throw std::bad_alloc();
}

FormatOutcome FormatSource(std::string_view source, const FormatRequest& request)
{
    FormatOutcome outcome;
    const std::optional<cssformat_options> options = OptionsFor(request, source, outcome.refusal);
    if (options)
        Call(source, *options, nullptr, outcome);
    return outcome;
}
