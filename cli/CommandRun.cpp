// The command's run: per style sheet, resolve its options, read it once, format it with
// one in-memory call, and write, compare or diff the result; the workers share the
// configuration files and data handles, and print through the thread that keeps the
// order.
#include "CommandRun.h"

#include "FileAccess.h"
#include "Folders.h"
#include "GitRepository.h"
#include "LibraryOptions.h"
#include "OptionTable.h"
#include "Preprocessors.h"
#include "ShownName.h"
#include "TempFile.h"
#include "UnifiedDiff.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

namespace {

// The byte that ends a text-mode input: whatever follows it would not be formatted.
constexpr char kEndOfText = '\x1A';

// Shared by the three ways memory can run out: an exception in ProcessGuarded, a null result from
// the library, and the library's own out-of-memory status.
constexpr const char* kOutOfMemory = "not enough memory to format this style sheet";

// The library takes texts shorter than 2 GiB; a larger file is refused before it is read.
constexpr uint64_t kLargestStyleSheet = (uint64_t(1) << 31) - 1;
constexpr const char* kTooLarge = "The style sheet is too large (2 GiB or more).";

// From this size a style sheet that is formatted alone is split into parts formatted on
// all the threads the run may use (unless the threads setting is given): below it the
// threads would cost more than they win.
constexpr size_t kSplitFrom = 256 * 1024;

// An explicit always or never outweighs both the terminal and NO_COLOR; only the automatic choice
// looks at them, and it needs a terminal and no request against colour.
bool ColourWanted(ColourChoice choice, bool terminal, bool noColourAsked)
{
    switch (choice) {
    case ColourChoice::always:
        return true;
    case ColourChoice::never:
        return false;
    case ColourChoice::automatic:
        break;
    }
    return terminal && !noColourAsked;
}

// Cuts after the last slash: "src/a.css" gives "a.css", and a path without a slash is returned
// whole.
std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// Diffs go to standard output and messages to standard error, so each gets its own colour
// decision: with --diff sent to a file, errors at the terminal may be coloured while the diff
// stays plain. Both are settled here, before FormatAll starts any thread.
CommandRun::CommandRun(const CommandLine& commandLine, const Surroundings& surroundings)
    : commandLine_(commandLine),
      surroundings_(surroundings),
      diffColour_(ColourWanted(commandLine.colour, surroundings.outputIsTerminal, surroundings.noColourAsked))
{
    style_.codeFrame = commandLine.codeFrame.value_or(surroundings.errorIsTerminal);
    style_.colour = ColourWanted(commandLine.colour, surroundings.errorIsTerminal, surroundings.noColourAsked);
}

bool CommandRun::ArgumentsFitTogether(std::string& error) const
{
    const CommandLine& line = commandLine_;
    // Without paths the command reads standard input, unless git lists the style sheets.
    size_t standardInputs = line.paths.empty() && !line.staged && !line.changedSince ? 1 : 0;
    for (const std::string& path : line.paths)
        standardInputs += path == "-" ? 1 : 0;
    if (line.inPlace && line.outputPath) {
        error = "-i and -o cannot be used together";
        return false;
    }
    if (line.check && (line.inPlace || line.outputPath)) {
        error = "--check writes nothing and cannot be used with -i or -o";
        return false;
    }
    if (line.diff && (line.inPlace || line.outputPath || line.check)) {
        error = "--diff writes nothing and cannot be used with -i, -o or --check";
        return false;
    }
    if (line.inPlace && standardInputs > 0) {
        error = "-i rewrites files and needs FILE arguments, not standard input";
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
    const bool toFile = line.outputPath && *line.outputPath != "-";
    if (line.reporter != Reporter::text && !(line.check || line.inPlace || toFile)) {
        error = std::string("--reporter=") + (line.reporter == Reporter::json ? "json" : "github")
            + " reports on standard output, so it needs --check, -i or -o FILE";
        return false;
    }
    if (line.staged && line.changedSince) {
        error = "--staged and --changed cannot be used together";
        return false;
    }
    if ((line.staged || line.changedSince) && (line.outputPath || standardInputs > 0)) {
        error = "--staged and --changed take the style sheets git lists, not standard input, and cannot be used "
                "with -o";
        return false;
    }
    return true;
}

// Separate from ArgumentsFitTogether because a single folder or glob can stand for many style
// sheets, which is known only after ExpandPaths has run.
bool CommandRun::ItemsFitTogether(const std::vector<SourceItem>& items, std::string& error) const
{
    if (commandLine_.outputPath && items.size() > 1) {
        error = "-o writes one result and takes one style sheet";
        return false;
    }
    return true;
}

std::vector<std::string> CommandRun::WalkedEndings() const
{
    std::vector<std::string> endings;
    for (const std::string& ending : commandLine_.extensions) {
        if (!commandLine_.compat || DialectForEnding(ending) < 0)
            endings.push_back(ending);
    }
    return endings;
}

CommandRun::Source CommandRun::SourceFor(const SourceItem& item) const
{
    Source source;
    if (item.kind == SourceItem::Kind::standardInput) {
        source.standardInput = true;
        if (commandLine_.stdinFilePath) {
            source.rawName = *commandLine_.stdinFilePath;
            source.shownName = ShownName(source.rawName);
            source.configFolder = AbsoluteFolderOf(*commandLine_.stdinFilePath);
            source.documentPath = source.configFolder + "/" + NameOf(*commandLine_.stdinFilePath);
        } else {
            source.rawName = kStandardInputName;
            source.shownName = kStandardInputName;
            source.configFolder = AbsoluteFolderOf("./-");
        }
    } else {
        source.path = item.path;
        source.rawName = item.path;
        source.shownName = ShownName(item.path);
        source.walkRoot = item.walkRoot;
        source.configFolder = AbsoluteFolderOf(item.path);
        source.documentPath = source.configFolder + "/" + NameOf(item.path);
    }
    return source;
}

bool CommandRun::OptionsFor(const Source& source, FileOptions& options, std::string* configPath, FileReport& report)
{
    DocumentLayers layers;
    if (!commandLine_.noConfig) {
        Diagnostic error;
        error.file = source.shownName;
        std::string text;
        const std::string* named = commandLine_.configPath ? &*commandLine_.configPath : nullptr;
        if (!configs_.ForDocument(source.configFolder, source.documentPath, named, layers, error, text)) {
            AddProblem(report, error, text);
            return false;
        }
    }
    if (configPath != nullptr)
        *configPath = layers.config != nullptr ? layers.config->path : std::string();
    options = ResolveFileOptions(layers.EditorConfigOptions(), layers.ConfigOptions(), commandLine_.options,
        commandLine_.compat ? Behaviour::classic : Behaviour::modern);
    return true;
}

bool CommandRun::ConfigurationsUsable(const std::vector<SourceItem>& items)
{
    std::set<std::string> reported;
    for (const SourceItem& item : items) {
        if (item.kind == SourceItem::Kind::failure)
            continue;
        FileOptions options;
        FileReport report;
        if (!OptionsFor(SourceFor(item), options, nullptr, report)) {
            if (reported.insert(report.errors).second)
                WriteStandardError(report.errors);
            continue;
        }
        const std::string broken = commandLine_.compat ? std::string() : SettingsThatBreakCss(options);
        const std::string message = std::string(kCommandName) + ": error: " + broken + "\n";
        if (!broken.empty() && reported.insert(message).second)
            WriteStandardError(message);
    }
    return reported.empty();
}

void CommandRun::Fail(FileReport& report, const Source& source, const std::string& message)
{
    Diagnostic diagnostic;
    diagnostic.file = source.shownName;
    diagnostic.message = message;
    AddProblem(report, diagnostic, std::string_view());
    report.outcome = FileOutcome::failed;
}

void CommandRun::AddProblem(FileReport& report, const Diagnostic& diagnostic, std::string_view source,
    const LineStarts* lines) const
{
    report.errors += ReportText(diagnostic, source, style_, lines);
    report.problems.push_back(diagnostic);
}

std::string CommandRun::OutOfMemoryText(const SourceItem& item) const
{
    Diagnostic diagnostic;
    diagnostic.file = item.kind == SourceItem::Kind::standardInput
        ? (commandLine_.stdinFilePath ? ShownName(*commandLine_.stdinFilePath) : std::string(kStandardInputName))
        : ShownName(item.path);
    diagnostic.message = kOutOfMemory;
    return ReportText(diagnostic, std::string_view(), style_);
}

void CommandRun::ProcessGuarded(const SourceItem& item, WorkerBuffers& buffers, FileReport& report)
{
    // The message for running out of memory is made before the work, so that saying it
    // takes no more memory, however many style sheets fail that way.
    std::string outOfMemory;
    try {
        outOfMemory = OutOfMemoryText(item);
    } catch (const std::bad_alloc&) {
        // Not even that: Print says so without the name.
    }
    try {
        Process(item, buffers, report);
    } catch (const std::exception& failure) {
        // The memory this style sheet took is given back; the next ones go on.
        buffers = WorkerBuffers();
        cssformat_result_free(report.result);
        report = FileReport();
        report.outcome = FileOutcome::failed;
        if (dynamic_cast<const std::bad_alloc*>(&failure) == nullptr) {
            try {
                Source source;
                source.shownName = ShownName(item.path);
                report.name = item.path;
                Fail(report, source, std::string("failed: ") + failure.what());
                return;
            } catch (const std::exception&) {
                report.errors.clear();
                report.problems.clear();
            }
        }
        report.errors.swap(outOfMemory);
    }
}

namespace {

// Why the file -o names cannot be written, as the user can mend it.
std::string OutputFileProblem(const std::string& path, const std::string& error)
{
    const std::string folder = FolderOf(path);
    const PathFacts facts = Inspect(folder);
    if (!facts.exists)
        return "cannot write " + path + " (-o): the folder " + folder + " does not exist; create it, or name a file "
            "in a folder that exists";
    if (!facts.folder)
        return "cannot write " + path + " (-o): " + folder + " is not a folder";
    if (Inspect(path).folder)
        return "cannot write " + path + " (-o): it is a folder; name a file";
    return error;
}

} // namespace

void CommandRun::Process(const SourceItem& item, WorkerBuffers& buffers, FileReport& report)
{
    if (item.kind == SourceItem::Kind::failure) {
        Source source;
        source.shownName = ShownName(item.path);
        report.name = item.path;
        Fail(report, source, item.message);
        return;
    }
    const Source source = SourceFor(item);
    report.name = source.rawName;
    if (const std::string refusal = PreprocessorRefusalFor(source.rawName); !refusal.empty()) {
        Fail(report, source, refusal);
        return;
    }
    // The dialect asked for, or the one the name's ending reads in; the classic entry point
    // reads CSS alone.
    const int dialect = commandLine_.dialect ? *commandLine_.dialect : DialectForPath(source.rawName);
    if (commandLine_.compat && dialect >= 0) {
        Fail(report, source, "--compat formats CSS only, as GetFormatedCssText does; format this sheet without --compat");
        return;
    }
    FileOptions options;
    if (!OptionsFor(source, options, nullptr, report)) {
        report.outcome = FileOutcome::failed;
        return;
    }
    if (!commandLine_.compat) {
        const std::string broken = SettingsThatBreakCss(options);
        if (!broken.empty()) {
            Fail(report, source, broken);
            return;
        }
    }
    // The data files serve the colour conversion only; without it they are not read.
    const cssformat_data* data = nullptr;
    std::string error;
    if (options.settings[Setting::colourNotation] != 0
        && !data_.For(options.propertyGroupsPath, options.colourNamesPath, data, error)) {
        Fail(report, source, error);
        return;
    }

    ReadBuffer& original = buffers.source;
    ReadFacts facts;
    facts.largest = kLargestStyleSheet;
    const bool read = source.standardInput ? ReadStandardInput(original, error)
                                           : ReadWholeFile(source.path, original, error, &facts);
    if (!read) {
        Fail(report, source, facts.tooLarge ? std::string(kTooLarge) : "cannot read: " + error);
        return;
    }
    if (original.size() > kLargestStyleSheet) {
        Fail(report, source, kTooLarge);
        return;
    }
    if (commandLine_.compat) {
        if (const void* mark = std::memchr(original.data(), kEndOfText, original.size())) {
            Diagnostic diagnostic;
            diagnostic.file = source.shownName;
            PositionOf(original.View(), static_cast<size_t>(static_cast<const char*>(mark) - original.data()),
                diagnostic.line, diagnostic.column);
            diagnostic.length = 1;
            diagnostic.message = "a byte 0x1A (end of text) stands here; the text after it would be lost";
            AddProblem(report, diagnostic, original.View());
            report.outcome = FileOutcome::failed;
            return;
        }
    }
    // The result's line ends follow the choice, made from the source as it was. Its CR LF
    // pairs are read as one line end: their CRs are left out where the bytes are, and
    // where they stood is kept, to compare the result with the source.
    const bool crLf = WritesCrLf(options.lineEndings, original.View());
    buffers.removedCrs.clear();
    if (std::memchr(original.data(), '\r', original.size()) != nullptr)
        original.resize(UseLfLineEndsInPlace(original.data(), original.size(), &buffers.removedCrs));
    const std::string_view input = original.View();
    cssformat_options libraryOptions
        = LibraryOptions(options.settings, commandLine_.compat ? Behaviour::classic : Behaviour::modern, crLf);
    // A preprocessor's sheet is read in its own dialect.
    if (dialect >= 0)
        libraryOptions.dialect = dialect;
    if (options.origins[static_cast<size_t>(Setting::threads)].empty() && input.size() >= kSplitFrom)
        libraryOptions.threads = static_cast<int32_t>(sheetThreads_);
    cssformat_result* result = cssformat_format(input.data(), input.size(), &libraryOptions, data);
    if (result == nullptr) {
        Fail(report, source, kOutOfMemory);
        return;
    }
    if (result->status != CSSFORMAT_OK) {
        Diagnostic diagnostic;
        diagnostic.file = source.shownName;
        diagnostic.line = result->errorLine;
        diagnostic.column = result->errorColumn;
        diagnostic.length = result->errorLength;
        // The library's own words, but for running out of memory, which the command says
        // the same way wherever it happens.
        const bool tooLarge = std::string_view(result->message) == kTooLarge;
        diagnostic.message = result->status == CSSFORMAT_OUT_OF_MEMORY && !tooLarge ? std::string(kOutOfMemory)
                                                                                     : std::string(result->message);
        if (diagnostic.message.empty())
            diagnostic.message = "the style sheet could not be formatted";
        cssformat_result_free(result);
        AddProblem(report, diagnostic, input);
        report.outcome = FileOutcome::failed;
        return;
    }
    // The likely mistakes, each with its place and frame; under --strict they fail the
    // style sheet, which is then neither written nor listed.
    // Their frames find their lines in one index of the source's lines, not each by
    // counting lines from the start.
    const size_t warningCount = cssformat_result_warning_count(result);
    std::optional<LineStarts> lines;
    if (style_.codeFrame && warningCount > 1)
        lines.emplace(input);
    for (size_t i = 0, count = warningCount; i < count; ++i) {
        const cssformat_warning* warning = cssformat_result_warning(result, i);
        Diagnostic diagnostic;
        diagnostic.file = source.shownName;
        diagnostic.line = warning->line;
        diagnostic.column = warning->column;
        diagnostic.length = warning->length;
        diagnostic.message = warning->message;
        diagnostic.warning = true;
        AddProblem(report, diagnostic, input, lines ? &*lines : nullptr);
    }
    if (commandLine_.strict && !report.problems.empty()) {
        cssformat_result_free(result);
        report.outcome = FileOutcome::failed;
        return;
    }
    std::string_view formatted(result->output, result->outputLength);
    if (options.finalLineEnd) {
        buffers.adjusted.assign(formatted.data(), formatted.size());
        SetFinalLineEnd(buffers.adjusted, *options.finalLineEnd, crLf);
        formatted = buffers.adjusted;
    }
    Deliver(source, input, buffers.removedCrs, formatted, facts.stamp, result, report);
    cssformat_result_free(result);
}

// No system call makes a rewrite where the file is whole, so a file with other names is
// rewritten (by -i or -o) only when asked: otherwise the end of the words that say why
// it is left as it was, and empty where it may be written.
std::string CommandRun::LinksLeftAlone(const std::string& path) const
{
    if (commandLine_.rewriteLinked)
        return std::string();
    const uint64_t links = HardLinkCount(path);
    return links > 1 ? std::to_string(links) + " hard links (--in-place-links=rewrite rewrites it where it is)"
                     : std::string();
}

void CommandRun::Deliver(const Source& source, std::string_view lfSource, const std::vector<uint32_t>& removedCrs,
    std::string_view formatted, const FileStamp& read, cssformat_result*& result, FileReport& report)
{
    report.outcome = IsSourceOf(formatted, lfSource, removedCrs) ? FileOutcome::unchanged : FileOutcome::changed;
    const bool changed = report.outcome == FileOutcome::changed;
    std::string error;
    if (commandLine_.check) {
        if (changed && commandLine_.reporter == Reporter::text)
            report.output = source.shownName + "\n";
        return;
    }
    if (commandLine_.diff) {
        const std::string original = removedCrs.empty() ? std::string() : SourceOf(lfSource, removedCrs);
        AppendUnifiedDiff(removedCrs.empty() ? lfSource : std::string_view(original), formatted,
            {ShownName("a/" + source.rawName), ShownName("b/" + source.rawName)}, diffColour_, report.output);
        return;
    }
    WriteChoices choices;
    choices.flushToDisk = commandLine_.flushToDisk;
    choices.force = commandLine_.force;
    if (commandLine_.inPlace) {
        // An unchanged file is left alone, modification time included.
        if (!changed)
            return;
        if (!MayRewrite(source.path, error)) {
            Fail(report, source, "cannot rewrite: " + error);
            return;
        }
        // A link a folder walk finds is the tree's choice, not the user's: it is written
        // through only when asked, and never to a file outside the folder named.
        if (!source.walkRoot.empty() && IsSymbolicLink(source.path)) {
            if (!commandLine_.followLinks) {
                Fail(report, source, "not rewritten: a symbolic link found in a folder (--follow-links rewrites "
                                     "the file it leads to)");
                return;
            }
            if (!LeadsInside(source.path, source.walkRoot)) {
                Fail(report, source, "not rewritten: the symbolic link leads outside " + ShownName(source.walkRoot));
                return;
            }
        }
        if (const std::string links = LinksLeftAlone(source.path); !links.empty()) {
            Fail(report, source, "not rewritten: it has " + links);
            return;
        }
        choices.unchangedSince = &read;
        if (!ReplaceFile(source.path, formatted, choices, error))
            Fail(report, source, error);
        return;
    }
    if (commandLine_.outputPath && *commandLine_.outputPath != "-") {
        if (const std::string links = LinksLeftAlone(*commandLine_.outputPath); !links.empty()) {
            Fail(report, source, "cannot write " + ShownName(*commandLine_.outputPath) + " (-o): it has " + links);
            return;
        }
        if (!ReplaceFile(*commandLine_.outputPath, formatted, choices, error))
            Fail(report, source, OutputFileProblem(*commandLine_.outputPath, error));
        return;
    }
    if (formatted.data() == result->output) {
        report.result = result;
        result = nullptr;
    } else {
        report.output.assign(formatted.data(), formatted.size());
    }
}

bool CommandRun::Print(FileReport& report)
{
    bool ok = true;
    const bool changed = report.outcome == FileOutcome::changed;
    switch (commandLine_.reporter) {
    case Reporter::text:
        if (!report.errors.empty())
            WriteStandardError(report.errors);
        else if (report.outcome == FileOutcome::failed)
            WriteStandardError("cssformat: error: not enough memory to report a failure\n");
        break;
    case Reporter::github:
        for (const Diagnostic& problem : report.problems)
            report.output += GithubAnnotation(problem.warning && !commandLine_.strict ? "warning" : "error", problem);
        if (changed && commandLine_.check) {
            Diagnostic unformatted;
            unformatted.file = report.name;
            unformatted.message = "the style sheet is not formatted; run cssformat -i to fix";
            report.output += GithubAnnotation("error", unformatted);
        }
        break;
    case Reporter::json: {
        std::vector<Diagnostic> errors;
        std::vector<Diagnostic> warnings;
        for (Diagnostic& problem : report.problems)
            (problem.warning ? warnings : errors).push_back(std::move(problem));
        jsonEntries_ += (jsonEntries_.empty() ? "" : ",") + JsonFileEntry(report.name, changed, errors, warnings);
        break;
    }
    }
    std::string error;
    const std::string_view output = report.result != nullptr
        ? std::string_view(report.result->output, report.result->outputLength)
        : std::string_view(report.output);
    if (!output.empty() && !WriteStandardOutput(output, error)) {
        WriteStandardError(std::string(kCommandName) + ": error: " + error + "\n");
        ok = false;
    }
    cssformat_result_free(report.result);
    report.result = nullptr;
    std::string().swap(report.output);
    std::string().swap(report.errors);
    return ok;
}

void CommandRun::FormatAll(const std::vector<SourceItem>& items, unsigned jobs, RunCounts& counts)
{
    std::vector<FileReport> reports(items.size());
    counts.files = items.size();
    auto account = [&](FileReport& report) {
        bool failed = report.outcome == FileOutcome::failed;
        counts.changed += report.outcome == FileOutcome::changed ? 1 : 0;
        if (!Print(report))
            failed = true;
        counts.failed += failed ? 1 : 0;
    };

    std::mutex mutex;
    std::condition_variable finished;
    std::condition_variable room;
    size_t next = 0;
    size_t printed = 0;
    // Workers run at most this far ahead of the printing, which bounds the results held
    // when they are formatted texts or diffs; otherwise a result is a line at most, and a
    // large file that keeps the printing waiting does not hold the other workers back.
    const bool toFiles = commandLine_.inPlace || (commandLine_.outputPath && *commandLine_.outputPath != "-");
    const bool holdsTexts = commandLine_.diff || (!commandLine_.check && !toFiles);
    const size_t ahead = holdsTexts ? std::max<size_t>(16, 4 * static_cast<size_t>(jobs)) : items.size();
    auto work = [&] {
        WorkerBuffers buffers;
        for (;;) {
            size_t index = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                room.wait(lock, [&] { return next >= items.size() || next < printed + ahead; });
                // Once a stopping signal has come, no new style sheet is begun.
                if (next >= items.size() || StopRequested())
                    return;
                index = next++;
            }
            ProcessGuarded(items[index], buffers, reports[index]);
            {
                std::lock_guard<std::mutex> lock(mutex);
                reports[index].done = true;
            }
            finished.notify_all();
        }
    };

    std::vector<std::thread> workers;
    if (jobs > 1) {
        for (unsigned i = 0; i < jobs; ++i) {
            try {
                workers.emplace_back(work);
            } catch (const std::system_error&) {
                break;  // the threads there are will do
            } catch (const std::bad_alloc&) {
                break;
            }
        }
    }
    if (workers.empty()) {
        WorkerBuffers buffers;
        for (size_t index = 0; index < items.size(); ++index) {
            ProcessGuarded(items[index], buffers, reports[index]);
            account(reports[index]);
        }
        return;
    }
    for (size_t index = 0; index < items.size(); ++index) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            finished.wait(lock, [&] { return reports[index].done; });
        }
        account(reports[index]);
        {
            std::lock_guard<std::mutex> lock(mutex);
            printed = index + 1;
        }
        room.notify_all();
    }
    for (std::thread& worker : workers)
        worker.join();
}

void CommandRun::RemoveStaleTemporaries(const std::vector<SourceItem>& items)
{
    // The folders the run writes in: those of its targets, or that of -o's file.
    std::set<std::string> folders;
    if (commandLine_.outputPath && *commandLine_.outputPath != "-") {
        folders.insert(FolderOf(*commandLine_.outputPath));
    } else {
        for (const SourceItem& item : items) {
            if (item.kind == SourceItem::Kind::file)
                folders.insert(FolderOf(item.path));
        }
    }
    std::vector<std::string> removed;
    std::string error;
    for (const std::string& folder : folders)
        ::RemoveStaleTemporaries(folder, removed, error);
    for (const std::string& path : removed)
        WriteStandardError(std::string(kCommandName) + ": removed " + ShownName(path)
            + ", a temporary file that a killed run left\n");
}

int CommandRun::PrintSettings()
{
    SourceItem item;
    if (commandLine_.paths.empty() || commandLine_.paths.front() == "-")
        item.kind = SourceItem::Kind::standardInput;
    else
        item.path = commandLine_.paths.front();
    const Source source = SourceFor(item);
    FileOptions options;
    std::string configPath;
    FileReport report;
    if (!OptionsFor(source, options, &configPath, report)) {
        WriteStandardError(report.errors);
        return kExitError;
    }
    std::string out = "# Settings for " + source.shownName + "\n";
    out += "# Configuration file: " + (configPath.empty() ? std::string("none") : configPath) + "\n";
    out += std::string("# Behaviour: ") + (commandLine_.compat ? "classic (--compat)" : "modern") + "\n";
    out += "# A setting without a comment above it is the preset's.\n";
    for (const SettingOption& option : SettingOptions()) {
        const std::string& origin = options.origins[static_cast<size_t>(option.setting)];
        if (origin == "the command line")
            out += "# " + std::string(option.name) + ": from --" + std::string(option.name) + " on the command line\n";
        else if (!origin.empty())
            out += "# " + std::string(option.name) + ": from " + origin + "\n";
        out += std::string(option.name) + "=" + ValueText(option, options.settings[option.setting]) + "\n";
    }
    out += std::string("line-endings=") + LineEndingsName(options.lineEndings) + "\n";
    if (options.finalLineEnd)
        out += std::string("# final line end: ") + (*options.finalLineEnd ? "always" : "never") + "\n";
    out += options.propertyGroupsPath.empty() ? std::string("# property-groups: built in\n")
                                              : "property-groups=" + options.propertyGroupsPath + "\n";
    out += options.colourNamesPath.empty() ? std::string("# colour-names: built in\n")
                                           : "colour-names=" + options.colourNamesPath + "\n";
    std::string error;
    if (!WriteStandardOutput(out, error)) {
        WriteStandardError(std::string(kCommandName) + ": error: " + error + "\n");
        return kExitError;
    }
    return kExitDone;
}

int CommandRun::Run()
{
    std::string error;
    if (!ArgumentsFitTogether(error)) {
        WriteStandardError(std::string(kCommandName) + ": error: " + error + " (see cssformat --help)\n");
        return kExitError;
    }
    if (commandLine_.printSettings)
        return PrintSettings();
    // Started at a terminal with nothing to read, the command says how it is used
    // instead of waiting for a style sheet to be typed.
    if (commandLine_.paths.empty() && surroundings_.inputIsTerminal) {
        WriteStandardError(UsageText());
        return kExitError;
    }

    std::vector<SourceItem> items;
    if (commandLine_.staged || commandLine_.changedSince) {
        if (!ItemsFromGit(items, error)) {
            WriteStandardError(std::string(kCommandName) + ": error: " + error + "\n");
            return kExitError;
        }
    } else if (commandLine_.paths.empty()) {
        items.push_back({SourceItem::Kind::standardInput, "-", {}, {}});
    } else {
        items = ExpandPaths(commandLine_.paths, WalkedEndings());
    }
    if (!ItemsFitTogether(items, error)) {
        WriteStandardError(std::string(kCommandName) + ": error: " + error + " (see cssformat --help)\n");
        return kExitError;
    }
    unsigned jobs = commandLine_.jobs.value_or(surroundings_.processors);
    sheetThreads_ = items.size() == 1 ? std::max(jobs, 1u) : 1;
    jobs = static_cast<unsigned>(std::min<size_t>(jobs, items.size()));

    if (!ConfigurationsUsable(items))
        return kExitError;
    // A run that writes files removes its temporary files when a stopping signal comes
    // (before any thread is started); the others have none to remove.
    if (commandLine_.inPlace || (commandLine_.outputPath && *commandLine_.outputPath != "-"))
        InstallSignalCleanup();
    // A run killed outright leaves the temporary file it was renaming: the next run
    // that writes in the same folders removes it.
    if (commandLine_.inPlace || (commandLine_.outputPath && *commandLine_.outputPath != "-"))
        RemoveStaleTemporaries(items);
    RunCounts counts;
    FormatAll(items, jobs, counts);
    if (commandLine_.reporter == Reporter::json && !WriteStandardOutput(JsonReport(jsonEntries_, counts), error)) {
        WriteStandardError(std::string(kCommandName) + ": error: " + error + "\n");
        counts.failed = std::max<size_t>(counts.failed, 1);
    }
    // The summary is for a person at a terminal; a pipe or a file gets the list alone.
    if (commandLine_.reporter == Reporter::text && (commandLine_.check || commandLine_.inPlace)
        && surroundings_.outputIsTerminal && surroundings_.errorIsTerminal)
        WriteStandardError(SummaryLine(counts, commandLine_.check));
    if (counts.failed > 0)
        return kExitError;
    return (commandLine_.check || commandLine_.diff) && counts.changed > 0 ? kExitWouldChange : kExitDone;
}

bool CommandRun::ItemsFromGit(std::vector<SourceItem>& items, std::string& error) const
{
    std::vector<std::string> files;
    if (!GitListedFiles(commandLine_.staged, commandLine_.changedSince.value_or(std::string()), commandLine_.paths,
            files, error))
        return false;
    items = FilterListedPaths(files, WalkedEndings());
    return true;
}
