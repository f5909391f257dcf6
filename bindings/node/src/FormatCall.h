// One formatting call as the addon makes it, with no JavaScript in it, so that it runs
// on the main thread and on the thread pool alike: the request (a preset, the options
// fields given, the line ends), the options struct it makes for a source, and the
// library's result, which frees itself.
#pragma once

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

enum class LineEndings {
    automatic,  // CR LF when the source's first line ends with CR LF, else LF
    lf,
    crlf,
};

struct FormatRequest {
    std::optional<std::string> preset;                        // none given: "expanded"
    std::vector<std::pair<const OptionsField*, int64_t>> fields;  // in the order given
    LineEndings lineEndings = LineEndings::automatic;
};

struct ResultFree {
    void operator()(cssformat_result* result) const { cssformat_result_free(result); }
};
using FormatResult = std::unique_ptr<cssformat_result, ResultFree>;

// What a call gives back: the library's result, or why no call was made.
struct FormatOutcome {
    FormatResult result;
    std::string refusal;   // a request the library cannot take; empty when it was called
};

// The options the request makes for that source: the preset's, then the fields.
// Empty with a message in refusal when the preset is none of the library's.
std::optional<cssformat_options> OptionsFor(const FormatRequest& request, std::string_view source,
    std::string& refusal);

// Formats the source as the request asks. Throws std::bad_alloc only when not even a
// result could be made.
FormatOutcome FormatSource(std::string_view source, const FormatRequest& request);
