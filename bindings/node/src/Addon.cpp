// The addon's two functions. format(source, request) formats a string or a Uint8Array
// at once; formatFile(path, request) reads and formats a file on the thread pool and
// returns a promise. Both give an outcome object that index.js turns into the result or
// an error: {status: 0, output} (a string, or a Buffer for bytes in), or {status,
// message, line, column, offset, length} with the library's status; status -1 is a
// request the library cannot take. A file that cannot be read rejects the promise with
// an Error carrying code, errno, syscall and path, as Node's own file functions do.
//
// A configuration or data file that formatFile cannot use gives {status: -2, file, line,
// column, message}, its report as the command makes it (line and column -1 when the
// report has no position).
//
// The request is {preset, lineEndings: "auto" | "lf" | "crlf", fields: {name: value},
// config} with fields named as in cssformat_options; preset and lineEndings may be left
// out (formatFile then takes them from the configuration files, format the defaults),
// and config false keeps formatFile from reading the configuration files. index.js has
// checked the settings, and the addon checks again what it needs to stay safe.
#include "FileSettings.h"
#include "FormatCall.h"
#include "StyleSheetFile.h"

#include <napi.h>

#include <cmath>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr int32_t kRefused = -1;
constexpr int32_t kFileUnusable = -2;

FormatRequest ReadRequest(Napi::Env env, Napi::Value argument)
{
    if (!argument.IsObject())
        throw Napi::TypeError::New(env, "the request must be an object");
    const Napi::Object object = argument.As<Napi::Object>();
    FormatRequest request;
    const Napi::Value preset = object.Get("preset");
    if (preset.IsString())
        request.preset = preset.As<Napi::String>().Utf8Value();
    else if (!preset.IsUndefined())
        throw Napi::TypeError::New(env, "preset must be a string");
    const Napi::Value lineEndings = object.Get("lineEndings");
    if (!lineEndings.IsUndefined()) {
        const std::string text = lineEndings.IsString() ? lineEndings.As<Napi::String>().Utf8Value() : "";
        if (text == "lf")
            request.lineEndings = LineEndings::lf;
        else if (text == "crlf")
            request.lineEndings = LineEndings::crlf;
        else if (text == "auto")
            request.lineEndings = LineEndings::automatic;
        else
            throw Napi::TypeError::New(env, "lineEndings must be \"auto\", \"lf\" or \"crlf\"");
    }
    const Napi::Value config = object.Get("config");
    if (config.IsBoolean())
        request.readConfig = config.As<Napi::Boolean>().Value();
    else if (!config.IsUndefined())
        throw Napi::TypeError::New(env, "config must be true or false");
    const Napi::Value fields = object.Get("fields");
    if (fields.IsUndefined())
        return request;
    if (!fields.IsObject())
        throw Napi::TypeError::New(env, "fields must be an object");
    const Napi::Object given = fields.As<Napi::Object>();
    const Napi::Array names = given.GetPropertyNames();
    for (uint32_t index = 0; index < names.Length(); ++index) {
        const std::string name = names.Get(index).ToString().Utf8Value();
        const OptionsField* field = FindOptionsField(name);
        if (field == nullptr)
            throw Napi::TypeError::New(env, "the options have no field " + name);
        const Napi::Value number = given.Get(name);
        const double value = number.IsNumber() ? number.As<Napi::Number>().DoubleValue() : NAN;
        if (!(value >= static_cast<double>(field->minimum) && value <= static_cast<double>(field->maximum))
            || value != std::floor(value))
            throw Napi::RangeError::New(env, name + " must be a whole number from " + std::to_string(field->minimum)
                + " to " + std::to_string(field->maximum));
        request.fields.emplace_back(field, static_cast<int64_t>(value));
    }
    return request;
}

Napi::Value OutputValue(Napi::Env env, std::string_view output, bool asBuffer)
{
    if (asBuffer)
        return Napi::Buffer<char>::Copy(env, output.data(), output.size());
    napi_value text;
    if (napi_create_string_utf8(env, output.data(), output.size(), &text) != napi_ok) {
        // Whatever went wrong stays with the message below.
        bool pending = false;
        if (napi_is_exception_pending(env, &pending) == napi_ok && pending) {
            napi_value ignored;
            napi_get_and_clear_last_exception(env, &ignored);
        }
        throw Napi::RangeError::New(env, "the formatted text (" + std::to_string(output.size())
            + " bytes) is too long for a JavaScript string; format a Buffer to get a Buffer");
    }
    return Napi::Value(env, text);
}

Napi::Object OutcomeObject(Napi::Env env, const CallOutcome& outcome, bool asBuffer)
{
    Napi::Object object = Napi::Object::New(env);
    if (!outcome.refusal.empty()) {
        object.Set("status", kRefused);
        object.Set("message", outcome.refusal);
        return object;
    }
    if (outcome.fileError) {
        const Diagnostic& error = *outcome.fileError;
        object.Set("status", kFileUnusable);
        object.Set("file", error.file);
        object.Set("line", static_cast<double>(error.line));
        object.Set("column", static_cast<double>(error.column));
        object.Set("message", error.message);
        return object;
    }
    const cssformat_result& result = *outcome.result;
    object.Set("status", result.status);
    if (result.status == CSSFORMAT_OK) {
        const std::string_view output = outcome.adjusted ? std::string_view(*outcome.adjusted)
                                                         : std::string_view(result.output, result.outputLength);
        object.Set("output", OutputValue(env, output, asBuffer));
        const size_t count = cssformat_result_warning_count(&result);
        Napi::Array warnings = Napi::Array::New(env, count);
        for (size_t i = 0; i < count; ++i) {
            const cssformat_warning& found = *cssformat_result_warning(&result, i);
            Napi::Object warning = Napi::Object::New(env);
            warning.Set("line", found.line);
            warning.Set("column", found.column);
            warning.Set("offset", static_cast<double>(found.offset));
            warning.Set("length", static_cast<double>(found.length));
            warning.Set("code", found.code);
            warning.Set("message", found.message);
            warnings.Set(static_cast<uint32_t>(i), warning);
        }
        object.Set("warnings", warnings);
        return object;
    }
    object.Set("message", result.message);
    object.Set("line", result.errorLine);
    object.Set("column", result.errorColumn);
    object.Set("offset", static_cast<double>(result.errorOffset));
    object.Set("length", static_cast<double>(result.errorLength));
    return object;
}

Napi::Value Format(const Napi::CallbackInfo& info)
{
    const Napi::Env env = info.Env();
    const FormatRequest request = ReadRequest(env, info[1]);
    if (info[0].IsString()) {
        const std::string source = info[0].As<Napi::String>().Utf8Value();
        return OutcomeObject(env, FormatSource(source, request), false);
    }
    if (info[0].IsTypedArray() && info[0].As<Napi::TypedArray>().TypedArrayType() == napi_uint8_array) {
        // JavaScript cannot run during the call, so the bytes stay where they are.
        const Napi::Uint8Array bytes = info[0].As<Napi::Uint8Array>();
        const std::string_view source(reinterpret_cast<const char*>(bytes.Data()), bytes.ByteLength());
        return OutcomeObject(env, FormatSource(source, request), true);
    }
    throw Napi::TypeError::New(env, "the style sheet must be a string, a Buffer or a Uint8Array");
}

// Reads and formats one file on the thread pool, then settles its promise.
class FormatFileWorker : public Napi::AsyncWorker {
public:
    FormatFileWorker(Napi::Env env, std::string path, FormatRequest request)
        : Napi::AsyncWorker(env, "cssformat.formatFile"),
          deferred_(Napi::Promise::Deferred::New(env)),
          path_(std::move(path)),
          request_(std::move(request))
    {
    }

    Napi::Promise Promise() const { return deferred_.Promise(); }

protected:
    void Execute() override
    {
        try {
            file_ = ReadStyleSheetFile(path_);
            if (!file_.read)
                return;
            outcome_ = FormatFileSource(path_, file_.bytes, request_);
            file_.bytes = std::string();
        } catch (const std::bad_alloc&) {
            SetError("out of memory formatting " + path_);
        }
    }

    void OnOK() override
    {
        const Napi::Env env = Env();
        // Nothing may be thrown from here: it would be an uncaught exception.
        try {
            if (file_.read)
                deferred_.Resolve(OutcomeObject(env, outcome_, false));
            else
                deferred_.Reject(FileError(env).Value());
        } catch (const Napi::Error& error) {
            deferred_.Reject(error.Value());
        }
    }

    void OnError(const Napi::Error& error) override { deferred_.Reject(error.Value()); }

private:
    Napi::Error FileError(Napi::Env env) const
    {
        Napi::Error error = Napi::Error::New(env, file_.message);
        if (!file_.code.empty())
            error.Set("code", file_.code);
        error.Set("errno", Napi::Number::New(env, -file_.error));
        error.Set("syscall", file_.call);
        error.Set("path", path_);
        return error;
    }

    Napi::Promise::Deferred deferred_;
    std::string path_;
    FormatRequest request_;
    FileReadOutcome file_;
    CallOutcome outcome_;
};

Napi::Value FormatFile(const Napi::CallbackInfo& info)
{
    const Napi::Env env = info.Env();
    if (!info[0].IsString())
        throw Napi::TypeError::New(env, "the path must be a string");
    std::string path = info[0].As<Napi::String>().Utf8Value();
    FormatRequest request = ReadRequest(env, info[1]);
    auto* worker = new FormatFileWorker(env, std::move(path), std::move(request));
    const Napi::Promise promise = worker->Promise();
    worker->Queue();   // the worker deletes itself once its promise is settled
    return promise;
}

Napi::Object Init(Napi::Env env, Napi::Object exports)
{
    exports.Set("format", Napi::Function::New(env, Format, "format"));
    exports.Set("formatFile", Napi::Function::New(env, FormatFile, "formatFile"));
    return exports;
}

} // namespace

NODE_API_MODULE(cssformat, Init)
