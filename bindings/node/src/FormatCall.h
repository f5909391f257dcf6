// One formatting call as the addon makes it, with no JavaScript in it, so that it runs
// on the main thread and on the thread pool alike: the request (a preset, the options
// fields given, the line ends, whether to read configuration files), the options struct
// it makes for a source, and the library's result, which frees itself.
#pragma once

#include "Diagnostic.h"
#include "FormatSettings.h"
#include "LineEndings.h"

#include "cssformat.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A field of cssformat_options after size, with the values it can carry.
struct OptionsField {
    const char* name;
    size_t offset;
    int64_t minimum;
    int64_t maximum;
};

// The field of that name; nullptr when the struct has none.
const OptionsField* FindOptionsField(std::string_view name);

// The setting a field carries; none for the line ends and the dialect and writer choices.
std::optional<Setting> SettingOf(const OptionsField& field);

// Sets the field of options to value, which is within the field's range.
void StoreField(cssformat_options& options, const OptionsField& field, int64_t value);

struct FormatRequest {
    std::optional<std::string> preset;                            // none given: "expanded"
    std::vector<std::pair<const OptionsField*, int64_t>> fields;  // in the order given
    std::optional<LineEndings> lineEndings;                       // none given: automatic
    bool readConfig = true;  // for a file: whether its configuration files apply
};

struct ResultFree {
    void operator()(cssformat_result* result) const { cssformat_result_free(result); }
};
using FormatResult = std::unique_ptr<cssformat_result, ResultFree>;

// What a call gives back: the library's result, or why no call was made.
struct CallOutcome {
    FormatResult result;
    std::string refusal;   // a request the library cannot take; empty when it was called
    std::optional<Diagnostic> fileError;  // a configuration or data file that cannot be used
    std::optional<std::string> adjusted;  // the result's output with its final line end set
};

// The refusal of a preset that is none of the library's.
std::string UnknownPresetMessage(const std::string& preset);

// Calls the library into outcome.result. Throws std::bad_alloc only when not even a
// result could be made.
void Call(std::string_view source, const cssformat_options& options, const cssformat_data* data,
    CallOutcome& outcome);

// The options the request makes for that source: the preset's, then the fields.
// Empty with a message in refusal when the preset is none of the library's.
// The settings the struct holds.
FormatSettings SettingsOf(const cssformat_options& options);

std::optional<cssformat_options> OptionsFor(const FormatRequest& request, std::string_view source,
    std::string& refusal);

// Formats the source as the request asks. Throws std::bad_alloc only when not even a
// result could be made.
CallOutcome FormatSource(std::string_view source, const FormatRequest& request);
