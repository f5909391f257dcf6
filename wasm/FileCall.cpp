// formatFile for the Node package's WebAssembly module: the addon's own weighing of a
// style sheet's configuration files (bindings/node/src/FileSettings.cpp) for the bytes
// the JavaScript side read from the file, behind a handle that it reads with the
// accessors below and then frees. The module reaches the configuration and data files
// through Node (Emscripten's NODERAWFS), so paths are the process's.
//
// The request's fields come as parallel arrays: names, zero-separated, and their values.
#include "FileSettings.h"
#include "FormatCall.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <new>
#include <string>

namespace {

constexpr int32_t kRefused = -1;
constexpr int32_t kFileUnusable = -2;
constexpr int32_t kFormatted = 1;

struct FileCall {
    CallOutcome outcome;
};

// The texts and numbers a call gives, by the index the JavaScript side asks for.
enum Text : int32_t { kOutput, kMessage, kFile };
enum Number : int32_t { kStatus, kLine, kColumn, kOffset, kLength };

std::string_view TextOf(const FileCall& call, int32_t which)
{
    const CallOutcome& outcome = call.outcome;
    switch (which) {
    case kOutput:
        if (outcome.adjusted)
            return *outcome.adjusted;
        if (outcome.result && outcome.result->status == CSSFORMAT_OK)
            return std::string_view(outcome.result->output, outcome.result->outputLength);
        return {};
    case kMessage:
        if (!outcome.refusal.empty())
            return outcome.refusal;
        if (outcome.fileError)
            return outcome.fileError->message;
        return outcome.result ? std::string_view(outcome.result->message) : std::string_view();
    case kFile:
        return outcome.fileError ? std::string_view(outcome.fileError->file) : std::string_view();
    default:
        return {};
    }
}

} // namespace

extern "C" {

// Formats the bytes of the file at path (absolute) under its configuration files; 0
// only when memory ran out before anything was made. A null preset or a negative
// lineEndings leaves it to the configuration files.
EMSCRIPTEN_KEEPALIVE FileCall* cssformat_wasm_format_file(const char* path, const char* source, size_t length,
    const char* preset, int32_t lineEndings, int32_t readConfig, const char* names, const double* values, int32_t count)
{
    try {
        FormatRequest request;
        if (preset != nullptr)
            request.preset = preset;
        if (lineEndings >= 0)
            request.lineEndings = static_cast<LineEndings>(lineEndings);
        request.readConfig = readConfig != 0;
        const char* name = names;
        for (int32_t index = 0; index < count; ++index) {
            const OptionsField* field = FindOptionsField(name);
            if (field != nullptr && values[index] >= static_cast<double>(field->minimum)
                && values[index] <= static_cast<double>(field->maximum))
                request.fields.emplace_back(field, static_cast<int64_t>(values[index]));
            name += std::string_view(name).size() + 1;
        }
        auto* call = new FileCall;
        call->outcome = FormatFileSource(path, std::string_view(source, length), request);
        return call;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// -1: a request the library cannot take; -2: a configuration or data file that cannot
// be used; 1: the library's result (kStatus tells which).
EMSCRIPTEN_KEEPALIVE int32_t cssformat_wasm_file_kind(const FileCall* call)
{
    if (!call->outcome.refusal.empty())
        return kRefused;
    return call->outcome.fileError ? kFileUnusable : kFormatted;
}

EMSCRIPTEN_KEEPALIVE const char* cssformat_wasm_file_text(const FileCall* call, int32_t which)
{
    return TextOf(*call, which).data();
}

EMSCRIPTEN_KEEPALIVE size_t cssformat_wasm_file_text_length(const FileCall* call, int32_t which)
{
    return TextOf(*call, which).size();
}

EMSCRIPTEN_KEEPALIVE double cssformat_wasm_file_number(const FileCall* call, int32_t which)
{
    const cssformat_result* result = call->outcome.result.get();
    const auto& fileError = call->outcome.fileError;
    switch (which) {
    case kStatus:
        return result != nullptr ? result->status : -1;
    case kLine:
        return fileError ? static_cast<double>(fileError->line) : result != nullptr ? result->errorLine : -1;
    case kColumn:
        return fileError ? static_cast<double>(fileError->column) : result != nullptr ? result->errorColumn : -1;
    case kOffset:
        return result != nullptr ? static_cast<double>(result->errorOffset) : -1;
    case kLength:
        return result != nullptr ? static_cast<double>(result->errorLength) : -1;
    default:
        return -1;
    }
}

EMSCRIPTEN_KEEPALIVE void cssformat_wasm_file_free(FileCall* call)
{
    delete call;
}

} // extern "C"
