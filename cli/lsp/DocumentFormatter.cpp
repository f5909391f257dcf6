// The settings for a document (the configuration files the command would read for its
// path) and the library calls that format or check it.
#include "DocumentFormatter.h"

#include "ConfigFinder.h"
#include "DataHandles.h"
#include "FileOptions.h"
#include "Folders.h"
#include "LibraryOptions.h"
#include "LineEndings.h"
#include "Preset.h"

#include "cssformat.h"

#include <cstring>
#include <memory>

namespace {

constexpr const char* kOutOfMemory = "not enough memory to format this style sheet";

struct ResultFree {
    void operator()(cssformat_result* result) const { cssformat_result_free(result); }
};
using Result = std::unique_ptr<cssformat_result, ResultFree>;

// "FILE:LINE:COLUMN: MESSAGE", the parts there are.
std::string ReportLine(const Diagnostic& diagnostic)
{
    std::string text = diagnostic.file;
    if (diagnostic.line > 0) {
        text += (text.empty() ? "" : ":") + std::to_string(diagnostic.line);
        if (diagnostic.column > 0)
            text += ":" + std::to_string(diagnostic.column);
    }
    return text.empty() ? diagnostic.message : text + ": " + diagnostic.message;
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ResolveOptions(const DocumentPlace& place, FileOptions& options, std::string& failure)
{
    const std::string folder = place.path.empty() ? place.fallbackFolder : AbsoluteFolderOf(place.path);
    const std::string documentPath = place.path.empty() ? std::string() : folder + "/" + NameOf(place.path);
    ConfigFinder finder;
    DocumentLayers layers;
    Diagnostic error;
    error.file = place.path;
    std::string text;
    if (!finder.ForDocument(folder, documentPath, nullptr, layers, error, text)) {
        failure = ReportLine(error);
        return false;
    }
    options = ResolveFileOptions(layers.EditorConfigOptions(), layers.ConfigOptions(), OptionLayer());
    failure = SettingsThatBreakCss(options);
    return failure.empty();
}

// Formats source (LF line ends) under the options, with the line ends chosen.
FormattingOutcome FormatWith(std::string_view source, const FileOptions& options, bool crLf, int dialect)
{
    FormattingOutcome outcome;
    DataHandles data;
    const cssformat_data* handle = nullptr;
    // The data files serve the colour conversion only; without it they are not read.
    if (options.settings[Setting::colourNotation] != 0
        && !data.For(options.propertyGroupsPath, options.colourNamesPath, handle, outcome.failure))
        return outcome;
    cssformat_options libraryOptions = LibraryOptions(options.settings, Behaviour::modern, crLf);
    if (dialect >= 0)
        libraryOptions.dialect = dialect;
    const Result result(cssformat_format(source.data(), source.size(), &libraryOptions, handle));
    if (!result || result->status == CSSFORMAT_OUT_OF_MEMORY) {
        outcome.failure = kOutOfMemory;
        return outcome;
    }
    if (result->status != CSSFORMAT_OK) {
        Diagnostic diagnostic;
        diagnostic.line = result->errorLine;
        diagnostic.column = result->errorColumn;
        diagnostic.message = result->message;
        outcome.failure = ReportLine(diagnostic);
        return outcome;
    }
    outcome.text.emplace(result->output, result->outputLength);
    return outcome;
}

// The text with CR LF pairs read as LF, in storage when it has any CR at all.
std::string_view WithLfLineEnds(std::string_view text, std::string& storage)
{
    if (std::memchr(text.data(), '\r', text.size()) == nullptr)
        return text;
    CopyWithLfLineEnds(text, storage);
    return storage;
}

// The bytes [begin, end) of the document formatted under its options, with the line ends
// the whole document calls for; a part has no line end after its last item, the whole
// document the final line end its options ask for.
FormattingOutcome FormatBytes(std::string_view text, size_t begin, size_t end, bool whole, const DocumentPlace& place)
{
    FormattingOutcome outcome;
    FileOptions options;
    if (!ResolveOptions(place, options, outcome.failure))
        return outcome;
    const bool crLf = WritesCrLf(options.lineEndings, text);
    std::string storage;
    outcome = FormatWith(WithLfLineEnds(text.substr(begin, end - begin), storage), options, crLf, place.dialect);
    if (outcome.text && !whole)
        SetFinalLineEnd(*outcome.text, false, crLf);
    else if (outcome.text && options.finalLineEnd)
        SetFinalLineEnd(*outcome.text, *options.finalLineEnd, crLf);
    return outcome;
}

} // namespace

FormattingOutcome FormatDocument(std::string_view text, const DocumentPlace& place)
{
    return FormatBytes(text, 0, text.size(), true, place);
}

FormattingOutcome FormatDocumentPart(std::string_view text, size_t begin, size_t end, const DocumentPlace& place)
{
    return FormatBytes(text, begin, end, false, place);
}

std::vector<SyntaxProblem> CheckSyntax(std::string_view text, PositionEncoding encoding, int dialect)
{
    std::string storage;
    const std::string_view source = WithLfLineEnds(text, storage);
    cssformat_options options = LibraryOptions(PresetSettings(kDefaultPreset), Behaviour::modern, false);
    if (dialect >= 0)
        options.dialect = dialect;
    const Result result(cssformat_format(source.data(), source.size(), &options, nullptr));
    std::vector<SyntaxProblem> problems;
    if (result && result->status == CSSFORMAT_OK) {
        for (size_t i = 0, count = cssformat_result_warning_count(result.get()); i < count; ++i) {
            const cssformat_warning* warning = cssformat_result_warning(result.get(), i);
            SyntaxProblem problem;
            problem.start = PositionAt(source, static_cast<size_t>(warning->offset), encoding);
            problem.end = PositionAt(source, static_cast<size_t>(warning->offset + warning->length), encoding);
            problem.message = warning->message;
            problem.warning = true;
            problem.code = warning->code;
            problems.push_back(std::move(problem));
        }
        return problems;
    }
    if (!result || (result->status != CSSFORMAT_SYNTAX_ERROR && result->status != CSSFORMAT_LEXICAL_ERROR))
        return problems;
    // The LF copy has the document's lines, each with the same bytes, so a position in
    // it is the same position in the document.
    SyntaxProblem problem;
    problem.message = result->message;
    if (result->errorOffset >= 0) {
        const size_t offset = static_cast<size_t>(result->errorOffset);
        const size_t length = result->errorLength > 0 ? static_cast<size_t>(result->errorLength) : 0;
        problem.start = PositionAt(source, offset, encoding);
        problem.end = PositionAt(source, offset + length, encoding);
    } else if (result->errorLine > 0) {
        problem.start.line = problem.end.line = result->errorLine - 1;
    }
    problems.push_back(std::move(problem));
    return problems;
}
