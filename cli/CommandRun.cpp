// The command's run: per style sheet, read it, resolve its options, hand it to the
// library through temporary files, fix the line ends, and write or compare the result.
#include "CommandRun.h"

#include "FileAccess.h"
#include "LibraryCall.h"
#include "OptionTable.h"
#include "TempFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// The byte that ends a text-mode input: whatever follows it would not be formatted.
constexpr char kEndOfText = '\x1A';

} // namespace

CommandRun::CommandRun(const CommandLine& commandLine, bool standardErrorIsTerminal)
    : commandLine_(commandLine),
      codeFrame_(commandLine.codeFrame.value_or(standardErrorIsTerminal)),
      bundled_(FindBundledDataFiles())
{
}

bool CommandRun::ArgumentsFitTogether(std::string& error) const
{
    const CommandLine& line = commandLine_;
    size_t standardInputs = line.files.empty() ? 1 : 0;
    for (const std::string& file : line.files)
        standardInputs += file == "-" ? 1 : 0;
    if (line.inPlace && line.outputPath) {
        error = "-i and -o cannot be used together";
        return false;
    }
    if (line.check && (line.inPlace || line.outputPath)) {
        error = "--check writes nothing and cannot be used with -i or -o";
        return false;
    }
    if (line.inPlace && standardInputs > 0) {
        error = "-i rewrites files and needs FILE arguments, not standard input";
        return false;
    }
    if (line.outputPath && line.files.size() > 1) {
        error = "-o writes one result and takes one style sheet";
        return false;
    }
    if (standardInputs > 1) {
        error = "standard input (\"-\") can be read only once";
        return false;
    }
    if (line.configPath && line.noConfig) {
        error = "--config and --no-config cannot be used together";
        return false;
    }
    return true;
}

CommandRun::Source CommandRun::SourceFor(const std::string& argument) const
{
    Source source;
    if (argument == "-") {
        source.standardInput = true;
        if (commandLine_.stdinFilePath) {
            source.shownName = *commandLine_.stdinFilePath;
            source.configFolder = AbsoluteFolderOf(*commandLine_.stdinFilePath);
        } else {
            source.shownName = kStandardInputName;
            source.configFolder = AbsoluteFolderOf("./-");
        }
    } else {
        source.path = argument;
        source.shownName = argument;
        source.configFolder = AbsoluteFolderOf(argument);
    }
    return source;
}

void CommandRun::Report(const Diagnostic& diagnostic, std::string_view text)
{
    ReportDiagnostic(diagnostic, text, codeFrame_);
}

void CommandRun::ReportFileError(const Source& source, const std::string& message)
{
    Diagnostic diagnostic;
    diagnostic.file = source.shownName;
    diagnostic.message = message;
    Report(diagnostic, std::string_view());
}

bool CommandRun::OptionsFor(const Source& source, FileOptions& options, std::string* configPath)
{
    const ConfigFile* config = nullptr;
    Diagnostic error;
    std::string text;
    bool ok = true;
    if (commandLine_.configPath)
        ok = configs_.Read(*commandLine_.configPath, config, error, text);
    else if (!commandLine_.noConfig)
        ok = configs_.ForFolder(source.configFolder, config, error, text);
    if (!ok) {
        Report(error, text);
        return false;
    }
    if (configPath != nullptr)
        *configPath = config != nullptr ? config->path : std::string();
    options = ResolveFileOptions(config != nullptr ? &config->options : nullptr, commandLine_.options, bundled_);
    return true;
}

bool CommandRun::DataFilesReadable(const Source& source, const FileOptions& options)
{
    // The data files serve the colour conversion only; without it they are not read.
    if (options.settings[Setting::colourNotation] == 0)
        return true;
    for (const std::string* path : {&options.propertyGroupsPath, &options.colourNamesPath}) {
        if (access(path->c_str(), R_OK) == 0)
            continue;
        const int reason = errno;
        const bool bundled = *path == bundled_.propertyGroupsPath || *path == bundled_.colourNamesPath;
        ReportFileError(source, "cannot read the data file " + *path + ": " + std::strerror(reason)
            + (bundled ? " (name one with --property-groups or --colour-names)" : ""));
        return false;
    }
    return true;
}

CommandRun::FileOutcome CommandRun::Process(const Source& source)
{
    std::string original;
    std::string error;
    bool regular = false;
    const bool read = source.standardInput ? ReadStandardInput(original, error)
                                           : ReadWholeFile(source.path, original, regular, error);
    if (!read) {
        ReportFileError(source, "cannot read: " + error);
        return FileOutcome::failed;
    }

    FileOptions options;
    if (!OptionsFor(source, options, nullptr) || !DataFilesReadable(source, options))
        return FileOutcome::failed;

    if (const void* mark = std::memchr(original.data(), kEndOfText, original.size())) {
        Diagnostic diagnostic;
        diagnostic.file = source.shownName;
        PositionOf(original, static_cast<size_t>(static_cast<const char*>(mark) - original.data()),
            diagnostic.line, diagnostic.column);
        diagnostic.message = "a byte 0x1A (end of text) stands here; the text after it would be lost";
        Report(diagnostic, original);
        return FileOutcome::failed;
    }

    // The library reads the style sheet by path: a regular file directly, anything else
    // (standard input, a pipe) through a temporary copy.
    TempFile copy;
    std::string sourcePath = source.path;
    if (!regular) {
        if (!copy.Create(TemporaryFolder(), "cssformat-source", error)
            || !WriteAll(copy.Descriptor(), original, error) || !copy.Close()) {
            ReportFileError(source, error.empty() ? "cannot write a temporary copy" : error);
            return FileOutcome::failed;
        }
        sourcePath = copy.Path();
    }

    TempFile resultFile;
    if (!resultFile.Create(TemporaryFolder(), "cssformat-result", error)) {
        ReportFileError(source, error);
        return FileOutcome::failed;
    }
    resultFile.Close();

    const LibraryOutcome outcome = FormatWithLibrary(sourcePath, resultFile.Path(), options);
    copy.Remove();
    if (!outcome.written) {
        Diagnostic diagnostic;
        diagnostic.file = source.shownName;
        diagnostic.line = outcome.line;
        diagnostic.column = outcome.column;
        diagnostic.message = outcome.message.empty() ? "the style sheet could not be formatted" : outcome.message;
        Report(diagnostic, original);
        return FileOutcome::failed;
    }

    std::string result;
    bool resultRegular = false;
    if (!ReadWholeFile(resultFile.Path(), result, resultRegular, error)) {
        ReportFileError(source, "cannot read the result: " + error);
        return FileOutcome::failed;
    }
    resultFile.Remove();
    if (!WritesCrLf(options.lineEndings, original))
        ConvertCrLfToLf(result);

    FileOutcome delivered = FileOutcome::unchanged;
    if (!Deliver(source, original, result, delivered))
        return FileOutcome::failed;
    return delivered;
}

bool CommandRun::Deliver(const Source& source, const std::string& original, const std::string& result,
    FileOutcome& outcome)
{
    outcome = result == original ? FileOutcome::unchanged : FileOutcome::changed;
    std::string error;
    if (commandLine_.check) {
        if (outcome == FileOutcome::changed && !WriteStandardOutput(source.shownName + "\n", error)) {
            ReportCommandError(error);
            return false;
        }
        return true;
    }
    if (commandLine_.inPlace) {
        // An unchanged file is left alone, modification time included.
        if (outcome == FileOutcome::unchanged)
            return true;
        if (!ReplaceFile(source.path, result, error)) {
            ReportFileError(source, error);
            return false;
        }
        return true;
    }
    if (commandLine_.outputPath && *commandLine_.outputPath != "-") {
        if (!ReplaceFile(*commandLine_.outputPath, result, error)) {
            ReportFileError(source, error);
            return false;
        }
        return true;
    }
    if (!WriteStandardOutput(result, error)) {
        ReportCommandError(error);
        return false;
    }
    return true;
}

int CommandRun::PrintSettings()
{
    const Source source = SourceFor(commandLine_.files.empty() ? std::string("-") : commandLine_.files.front());
    FileOptions options;
    std::string configPath;
    if (!OptionsFor(source, options, &configPath))
        return kExitError;
    std::string out = "# Settings for " + source.shownName + "\n";
    out += "# Configuration file: " + (configPath.empty() ? std::string("none") : configPath) + "\n";
    for (const SettingOption& option : SettingOptions())
        out += std::string(option.name) + "=" + ValueText(option, options.settings[option.setting]) + "\n";
    out += std::string("line-endings=") + LineEndingsName(options.lineEndings) + "\n";
    out += "property-groups=" + options.propertyGroupsPath + "\n";
    out += "colour-names=" + options.colourNamesPath + "\n";
    std::string error;
    if (!WriteStandardOutput(out, error)) {
        ReportCommandError(error);
        return kExitError;
    }
    return kExitDone;
}

int CommandRun::Run()
{
    std::string error;
    if (!ArgumentsFitTogether(error)) {
        ReportCommandError(error + " (see cssformat --help)");
        return kExitError;
    }
    if (commandLine_.printSettings)
        return PrintSettings();

    bool failed = false;
    bool changed = false;
    const std::vector<std::string> standardInputOnly = {"-"};
    for (const std::string& argument : commandLine_.files.empty() ? standardInputOnly : commandLine_.files) {
        const FileOutcome outcome = Process(SourceFor(argument));
        failed = failed || outcome == FileOutcome::failed;
        changed = changed || outcome == FileOutcome::changed;
    }
    if (failed)
        return kExitError;
    return commandLine_.check && changed ? kExitWouldChange : kExitDone;
}
