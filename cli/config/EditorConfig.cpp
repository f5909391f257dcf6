// Reading .editorconfig through libeditorconfig, one call at a time: the library keeps
// no state between calls, but it is not promised to be safe on several threads at once.
// It is loaded when a style sheet first has an .editorconfig above it, so that the many
// runs without one do not load it (and the regular-expression library it needs).
#include "EditorConfig.h"

#ifdef CSSFORMAT_WITH_EDITORCONFIG

#include "SharedLibrary.h"

#include <charconv>
#include <optional>
#include <cstring>
#include <editorconfig/editorconfig.h>
#include <mutex>
#include <string_view>

namespace {

// Asks libeditorconfig which properties apply to a file and translates them into an OptionLayer.
// ReadEditorConfig takes this lock, gets the function table from Library, lets the library resolve
// the file's properties, gathers the known ones in Properties and passes them to Apply. The lock
// guards both the calls and the table that Library fills on first use. A build without
// CSSFORMAT_WITH_EDITORCONFIG gets the two short functions at the end instead.
std::mutex editorConfigCalls;

constexpr const char* kLibraryName = "libeditorconfig.so.0";

// The library's functions, found once.
struct EditorConfigLibrary {
    // decltype takes only the types from the library's header, so the program needs no link to the
    // library itself.
    decltype(&editorconfig_handle_init) handleInit = nullptr;
    decltype(&editorconfig_handle_destroy) handleDestroy = nullptr;
    decltype(&editorconfig_parse) parse = nullptr;
    decltype(&editorconfig_get_error_msg) errorMessage = nullptr;
    decltype(&editorconfig_handle_get_err_file) errorFile = nullptr;
    decltype(&editorconfig_handle_get_name_value_count) valueCount = nullptr;
    decltype(&editorconfig_handle_get_name_value) nameValue = nullptr;

    bool Complete() const
    {
        // A single function not found makes the whole table unusable, which spares the callers a
        // check before each call.
        return handleInit && handleDestroy && parse && errorMessage && errorFile && valueCount && nameValue;
    }
};

// The function type is deduced from the member passed in, so the symbol is cast to exactly the
// type the header declares.
template <typename Function>
void Find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(FindSharedSymbol(library, name));
}

// Called with editorConfigCalls held.
const EditorConfigLibrary* Library()
{
    static bool tried = false;
    static EditorConfigLibrary functions;
    if (!tried) {
        // Set before the attempt, so that a library that failed to load is not tried again for
        // each style sheet.
        tried = true;
        void* library = LoadSharedLibrary(kLibraryName);
        Find(library, "editorconfig_handle_init", functions.handleInit);
        Find(library, "editorconfig_handle_destroy", functions.handleDestroy);
        Find(library, "editorconfig_parse", functions.parse);
        Find(library, "editorconfig_get_error_msg", functions.errorMessage);
        Find(library, "editorconfig_handle_get_err_file", functions.errorFile);
        Find(library, "editorconfig_handle_get_name_value_count", functions.valueCount);
        Find(library, "editorconfig_handle_get_name_value", functions.nameValue);
    }
    return functions.Complete() ? &functions : nullptr;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds only the letters A to Z, so the result does not depend on the locale.
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

std::optional<int64_t> Width(std::string_view text)
{
    int64_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number from 0 to 64: "4" passes, while "4px", "65" and an empty
    // text give no width.
    if (failure != std::errc() || end != text.data() + text.size() || value < 0 || value > 64)
        return std::nullopt;
    return value;
}

// The properties as libeditorconfig resolved them for the file.
struct Properties {
    // A property that was not given stays an empty view, which matches no value in Apply and so
    // leaves its option unset.
    std::string_view indentStyle;
    std::string_view indentSize;
    std::string_view tabWidth;
    std::string_view endOfLine;
    std::string_view insertFinalNewline;
};

void Apply(const Properties& found, OptionLayer& layer)
{
    if (EqualNoCase(found.indentStyle, "tab")) {
        // A tab is one level; indent_size and tab_width only say how wide it looks, so
        // no width is set here.
        layer.settings.emplace_back(Setting::indentChar, '\t');
    } else {
        if (EqualNoCase(found.indentStyle, "space"))
            layer.settings.emplace_back(Setting::indentChar, ' ');
        // An indent_size of "tab" refers to tab_width: with a tab_width of 8 the width becomes 8.
        // This applies even when no indent_style is given.
        const std::string_view size = EqualNoCase(found.indentSize, "tab") ? found.tabWidth : found.indentSize;
        if (const std::optional<int64_t> width = Width(size))
            layer.settings.emplace_back(Setting::indentWidth, *width);
    }
    // Any other value leaves the line ends undecided in this layer.
    if (EqualNoCase(found.endOfLine, "lf"))
        layer.lineEndings = LineEndings::lf;
    else if (EqualNoCase(found.endOfLine, "crlf"))
        layer.lineEndings = LineEndings::crlf;
    if (EqualNoCase(found.insertFinalNewline, "true"))
        layer.finalLineEnd = true;
    else if (EqualNoCase(found.insertFinalNewline, "false"))
        layer.finalLineEnd = false;
}

} // namespace

bool EditorConfigSupported()
{
    return true;
}

bool ReadEditorConfig(const std::string& absolutePath, OptionLayer& layer, Diagnostic& error)
{
    std::lock_guard<std::mutex> lock(editorConfigCalls);
    const EditorConfigLibrary* library = Library();
    if (library == nullptr) {
        error.message = std::string("cannot read .editorconfig: ") + kLibraryName
            + " cannot be loaded (install libeditorconfig, or use --no-config)";
        return false;
    }
    editorconfig_handle handle = library->handleInit();
    if (handle == nullptr) {
        error.message = "not enough memory to read .editorconfig";
        return false;
    }
    // Zero means success, a positive result is the number of the line that could not be parsed,
    // and a negative one is another error, which the library can put into words.
    const int failure = library->parse(absolutePath.c_str(), handle);
    if (failure != 0) {
        const char* file = library->errorFile(handle);
        // Copied into the report before the handle, which owns this text, is destroyed.
        error.file = file != nullptr ? file : absolutePath;
        if (failure > 0) {
            error.line = failure;
            error.message = "cannot parse this .editorconfig line";
        } else {
            error.message = std::string("cannot read .editorconfig: ") + library->errorMessage(failure);
        }
        library->handleDestroy(handle);
        return false;
    }
    Properties found;
    const int count = library->valueCount(handle);
    for (int i = 0; i < count; ++i) {
        const char* name = nullptr;
        const char* value = nullptr;
        library->nameValue(handle, i, &name, &value);
        if (name == nullptr || value == nullptr)
            continue;
        const std::string_view key(name);
        // Finds the field for this name; properties that the formatter does not use give nullptr
        // and are passed over.
        std::string_view* slot = key == "indent_style" ? &found.indentStyle
            : key == "indent_size"                     ? &found.indentSize
            : key == "tab_width"                       ? &found.tabWidth
            : key == "end_of_line"                     ? &found.endOfLine
            : key == "insert_final_newline"            ? &found.insertFinalNewline
                                                       : nullptr;
        if (slot != nullptr)
            *slot = value;
    }
    // The views in found point at text owned by the handle, so they must be applied before it is
    // destroyed.
    Apply(found, layer);
    library->handleDestroy(handle);
    return true;
}

#else

bool EditorConfigSupported()
{
    return false;
}

// Reports success and leaves the layer untouched, so that style sheets below an .editorconfig are
// still formatted, just without its settings.
bool ReadEditorConfig(const std::string&, OptionLayer&, Diagnostic&)
{
    return true;
}

#endif
