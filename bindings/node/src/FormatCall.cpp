// The options fields by name, the options a request makes, and the call.
#include "FormatCall.h"

#include "FileOptions.h"
#include "LibraryOptions.h"

#include <cstring>
#include <limits>
#include <new>
#include <optional>

namespace {

// Held in 64 bits so that one type fits both ranges: 4294967295, the largest uint32_t, does not
// fit an int32_t.
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kUint32Max = std::numeric_limits<uint32_t>::max();

// Every field after size, from settings/Options.def: the
// settings first, in the order of Setting, then the choices. All are int32_t but the
// line length.
constexpr int64_t kStoreMinimumFlag = kInt32Min;
// The table's macro pastes the store word of a settings row onto kStoreMinimum and kStoreMaximum,
// so a new store word needs a constant of each kind before the table compiles.
constexpr int64_t kStoreMinimumInt = kInt32Min;
constexpr int64_t kStoreMinimumChar = kInt32Min;
// The only minimum that is not negative; StoreField takes it as the sign that the field is
// unsigned.
constexpr int64_t kStoreMinimumUnsigned = 0;
constexpr int64_t kStoreMaximumFlag = kInt32Max;
constexpr int64_t kStoreMaximumInt = kInt32Max;
constexpr int64_t kStoreMaximumChar = kInt32Max;
constexpr int64_t kStoreMaximumUnsigned = kUint32Max;
// SettingOf reads a row's position as its Setting, so the rows cannot be sorted, nor the choices
// moved ahead of the settings.
const OptionsField kFields[] = {
#define CSSFORMAT_CLASSIC_SETTING(field, store, ...)                                                             \
    {#field, offsetof(cssformat_options, field), kStoreMinimum##store, kStoreMaximum##store},
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#include "settings/Options.def"
#define CSSFORMAT_CHOICE(field, ...) {#field, offsetof(cssformat_options, field), kInt32Min, kInt32Max},
#include "settings/Options.def"
};

// Counts the 32-bit slots after the leading uint32_t: a struct of 84 bytes would need (84 - 4) / 4
// = 20 rows. It checks the number of rows, not their order.
static_assert(sizeof kFields / sizeof kFields[0] == (sizeof(cssformat_options) - sizeof(uint32_t)) / sizeof(int32_t),
    "every field of cssformat_options after size has its row");

} // namespace

std::optional<Setting> SettingOf(const OptionsField& field)
{
    // The subtraction has a meaning only for an element of kFields itself, so callers pass on the
    // row that FindOptionsField returned, never a copy of it. Rows from kSettingCount on are the
    // choices.
    const size_t index = static_cast<size_t>(&field - kFields);
    return index < kSettingCount ? std::optional<Setting>(static_cast<Setting>(index)) : std::nullopt;
}

void StoreField(cssformat_options& options, const OptionsField& field, int64_t value)
{
    char* at = reinterpret_cast<char*>(&options) + field.offset;
    // The cast would drop the high bits of a value out of range without a word, so the range has
    // to be checked before this call.
    if (field.minimum < 0) {
        const int32_t stored = static_cast<int32_t>(value);
        std::memcpy(at, &stored, sizeof stored);
    } else {
        const uint32_t stored = static_cast<uint32_t>(value);
        std::memcpy(at, &stored, sizeof stored);
    }
}

// The match is exact, case included. The row returned is static, so a request can keep the pointer
// and take it to another thread.
const OptionsField* FindOptionsField(std::string_view name)
{
    for (const OptionsField& field : kFields) {
        if (name == field.name)
            return &field;
    }
    return nullptr;
}

FormatSettings SettingsOf(const cssformat_options& options)
{
    FormatSettings settings;
#define CSSFORMAT_CLASSIC_SETTING(field, ...) settings[Setting::field] = options.field;
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#include "settings/Options.def"
    return settings;
}

std::optional<cssformat_options> OptionsFor(const FormatRequest& request, std::string_view source,
    std::string& refusal)
{
    cssformat_options options;
    const std::string preset = request.preset.value_or("expanded");
    // c_str() ends at the first NUL, so "expanded" followed by a NUL and more text would pass as
    // "expanded"; the search for a NUL refuses it.
    if (cssformat_options_init(&options, preset.c_str()) != CSSFORMAT_OK || preset.find('\0') != std::string::npos) {
        refusal = UnknownPresetMessage(preset);
        return std::nullopt;
    }
    options.lineEnd = WritesCrLf(request.lineEndings.value_or(LineEndings::automatic), source) ? CSSFORMAT_CRLF
                                                                                               : CSSFORMAT_LF;
    // Tells LevelIndentWidth whether indentWidth comes from the request or is just the preset's.
    bool widthGiven = false;
    // Stored in the order given, after the preset and the line ends: a field named twice keeps its
    // last value, and a lineEnd field wins over request.lineEndings.
    for (const auto& [field, value] : request.fields) {
        StoreField(options, *field, value);
        widthGiven = widthGiven || std::string_view(field->name) == "indentWidth";
    }
    // As in the command, settings whose output would not read back as the same style
    // sheet are refused unless the classic choices are asked for.
    if (options.dialect != CSSFORMAT_DIALECT_CLASSIC) {
        // Checked only once all fields are stored, because both the dialect and the combination of
        // settings may come from them.
        refusal = SettingsThatBreakCss(SettingsOf(options), Spelling::node);
        if (!refusal.empty())
            return std::nullopt;
    }
    // As in the command: a tab indents by one tab per level.
    const Behaviour behaviour = options.dialect == CSSFORMAT_DIALECT_CLASSIC ? Behaviour::classic : Behaviour::modern;
    options.indentWidth = static_cast<int32_t>(LevelIndentWidth(options.indentChar, options.indentWidth, widthGiven,
        behaviour));
    return options;
}

std::string UnknownPresetMessage(const std::string& preset)
{
    return "unknown preset \"" + preset + "\": expected " + PresetNames();
}

void Call(std::string_view source, const cssformat_options& options, const cssformat_data* data,
    CallOutcome& outcome)
{
    outcome.result.reset(cssformat_format(source.data(), source.size(), &options, data));
    // After a normal return outcome.result is not null, so callers read its status without a
    // check.
    if (!outcome.result)
        throw std::bad_alloc();
}

CallOutcome FormatSource(std::string_view source, const FormatRequest& request)
{
    CallOutcome outcome;
    // A refusal lands in outcome.refusal and leaves the result null, so callers look at the
    // refusal before they touch the result.
    const std::optional<cssformat_options> options = OptionsFor(request, source, outcome.refusal);
    if (options)
        Call(source, *options, nullptr, outcome);
    return outcome;
}
