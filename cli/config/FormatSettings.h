// The formatting settings the command hands to the library, in the order of
// settings/Options.def and addressed by their field names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The rows of settings/Options.def, by field name.
enum class Setting {
#define CSSFORMAT_CLASSIC_SETTING(field, ...) field,
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#include "settings/Options.def"
};

constexpr size_t kSettingCount = 0
#define CSSFORMAT_CLASSIC_SETTING(field, ...) +1
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#include "settings/Options.def"
    ;
// The first 32 are GetFormatedCssText's parameters.
constexpr size_t kClassicSettingCount = 0
#define CSSFORMAT_CLASSIC_SETTING(field, ...) +1
#include "settings/Options.def"
    ;
static_assert(kClassicSettingCount == 32, "the entry point takes 32 settings");

// One value per setting. Values are wide enough for every setting's range (the line
// length is unsigned 32-bit, the others signed); the option table keeps each value
// within what its parameter can carry.
struct FormatSettings {
    std::array<int64_t, kSettingCount> values{};

    int64_t& operator[](Setting setting) { return values[static_cast<size_t>(setting)]; }
    int64_t operator[](Setting setting) const { return values[static_cast<size_t>(setting)]; }
};
