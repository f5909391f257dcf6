// The configuration layers of a style sheet file, found and weighed by the command's own
// configuration code, and the call under the options they resolve to.
#include "FileSettings.h"

#include "ConfigFinder.h"
#include "DataHandles.h"
#include "FileOptions.h"
#include "Folders.h"
#include "LibraryOptions.h"
#include "Preprocessors.h"

namespace {

// The caller's settings as the layer that weighs most, as the command line is for the
// command.
OptionLayer CallerLayer(const FormatRequest& request)
{
    OptionLayer layer;
    if (request.preset)
        layer.preset = ParsePresetName(*request.preset);
    for (const auto& [field, value] : request.fields) {
        if (const std::optional<Setting> setting = SettingOf(*field))
            layer.settings.emplace_back(*setting, value);
    }
    layer.lineEndings = request.lineEndings;
    return layer;
}

// The layers found from the file's folder, kept by finder; false with the report of a
// configuration file that cannot be read or holds a bad line.
bool FindLayers(const std::string& path, ConfigFinder& finder, DocumentLayers& layers, Diagnostic& error)
{
    const std::string folder = AbsoluteFolderOf(path);
    const size_t slash = path.rfind('/');
    const std::string documentPath = folder + "/" + (slash == std::string::npos ? path : path.substr(slash + 1));
    std::string text;
    error.file = path;
    return finder.ForDocument(folder, documentPath, nullptr, layers, error, text);
}

} // namespace

CallOutcome FormatFileSource(const std::string& path, std::string_view source, const FormatRequest& request)
{
    CallOutcome outcome;
    if (request.preset && !ParsePresetName(*request.preset)) {
        outcome.refusal = UnknownPresetMessage(*request.preset);
        return outcome;
    }
    ConfigFinder finder;
    DocumentLayers layers;
    Diagnostic error;
    if (request.readConfig && !FindLayers(path, finder, layers, error)) {
        outcome.fileError = std::move(error);
        return outcome;
    }
    // The request carries the command's choices unless it asks for the classic ones.
    bool classic = true;
    for (const auto& entry : request.fields)
        classic = classic && SettingOf(*entry.first).has_value();
    const FileOptions options = ResolveFileOptions(layers.EditorConfigOptions(), layers.ConfigOptions(),
        CallerLayer(request), classic ? Behaviour::classic : Behaviour::modern);

    // The data files serve the colour conversion only; without it they are not read.
    DataHandles data;
    const cssformat_data* handle = nullptr;
    Diagnostic dataError;
    if (options.settings[Setting::colourNotation] != 0
        && !data.For(options.propertyGroupsPath, options.colourNamesPath, handle, dataError.message)) {
        dataError.file = path;
        outcome.fileError = std::move(dataError);
        return outcome;
    }
    // A preprocessor's sheet is read in its own dialect, as the command reads it; the
    // classic choices read CSS alone.
    const int dialect = DialectForPath(path);
    if (dialect >= 0 && classic) {
        outcome.refusal = "compat formats CSS only, as GetFormatedCssText does; format this sheet without compat";
        return outcome;
    }
    // The dialect and writer choices are the request's fields after the settings: the
    // classic ones unless the request gives them.
    if (!classic) {
        outcome.refusal = SettingsThatBreakCss(options.settings, Spelling::node);
        if (!outcome.refusal.empty())
            return outcome;
    }
    const bool crLf = WritesCrLf(options.lineEndings, source);
    cssformat_options libraryOptions = LibraryOptions(options.settings, Behaviour::classic, crLf);
    for (const auto& [field, value] : request.fields) {
        if (!SettingOf(*field))
            StoreField(libraryOptions, *field, value);
    }
    if (dialect >= 0)
        libraryOptions.dialect = dialect;
    Call(source, libraryOptions, handle, outcome);
    if (outcome.result->status == CSSFORMAT_OK && options.finalLineEnd) {
        outcome.adjusted.emplace(outcome.result->output, outcome.result->outputLength);
        SetFinalLineEnd(*outcome.adjusted, *options.finalLineEnd, crLf);
    }
    return outcome;
}
