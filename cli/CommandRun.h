// One run of the command: checks that the arguments fit together, expands the paths
// into style sheets, formats them on a pool of worker threads (a failure in one does not
// stop the others), and prints each one's messages and results in the order of the
// paths, whatever finished first; then turns the outcomes into the exit status.
#pragma once

#include "CodeFrame.h"
#include "CommandLine.h"
#include "ConfigFinder.h"
#include "DataHandles.h"
#include "FileAccess.h"
#include "FileOptions.h"
#include "PathList.h"
#include "Reporter.h"

#include "cssformat.h"

#include <string>
#include <string_view>
#include <vector>

// Exit statuses.
constexpr int kExitDone = 0;
constexpr int kExitWouldChange = 1;
constexpr int kExitError = 2;

// What the command finds around it when it starts.
struct Surroundings {
    bool inputIsTerminal = false;
    bool outputIsTerminal = false;
    bool errorIsTerminal = false;
    bool noColourAsked = false;  // NO_COLOR is set (and not empty)
    unsigned processors = 1;
};

class CommandRun {
public:
    CommandRun(const CommandLine& commandLine, const Surroundings& surroundings);

    int Run();

private:
    enum class FileOutcome { unchanged, changed, failed };

    // The endings a folder walk takes: with --compat, which formats CSS only, none that a
    // preprocessor's dialect reads.
    std::vector<std::string> WalkedEndings() const;

    // Where a style sheet comes from and how it is named in messages.
    struct Source {
        bool standardInput = false;
        std::string path;          // the file as named
        std::string rawName;       // the path, or --stdin-filepath, as it is
        std::string shownName;     // the same, written safely (ShownName), or "<stdin>"
        std::string walkRoot;      // the folder named, for a file a folder walk found
        std::string configFolder;  // where the search for configuration files starts
        std::string documentPath;  // the absolute path .editorconfig sections match; empty: none
    };

    // What one style sheet gives: its messages, what goes to standard output (text, or
    // the library's result itself, printed without a copy), and the outcome.
    struct FileReport {
        FileOutcome outcome = FileOutcome::unchanged;
        std::string name;                   // as shown in messages
        std::string errors;                 // as text, with code frames where asked for
        std::vector<Diagnostic> problems;   // the same errors, for the machine reports
        std::string output;
        cssformat_result* result = nullptr;
        bool done = false;
    };

    // The storage one worker thread reuses from one style sheet to the next.
    struct WorkerBuffers {
        ReadBuffer source;
        // Where the source's CRs stood that its reading as LF text left out.
        std::vector<uint32_t> removedCrs;
        std::string adjusted;
    };

    bool ArgumentsFitTogether(std::string& error) const;
    bool ItemsFitTogether(const std::vector<SourceItem>& items, std::string& error) const;
    Source SourceFor(const SourceItem& item) const;
    bool OptionsFor(const Source& source, FileOptions& options, std::string* configPath, FileReport& report);
    // Whether the configuration of every item can be used; reports each configuration
    // file that cannot, once, before any style sheet is read.
    bool ConfigurationsUsable(const std::vector<SourceItem>& items);
    void Process(const SourceItem& item, WorkerBuffers& buffers, FileReport& report);
    void ProcessGuarded(const SourceItem& item, WorkerBuffers& buffers, FileReport& report);
    // lfSource and removedCrs tell the source as it was read (see UseLfLineEndsInPlace).
    void Deliver(const Source& source, std::string_view lfSource, const std::vector<uint32_t>& removedCrs,
        std::string_view formatted, const FileStamp& read, cssformat_result*& result, FileReport& report);
    std::string LinksLeftAlone(const std::string& path) const;
    std::string OutOfMemoryText(const SourceItem& item) const;
    void RemoveStaleTemporaries(const std::vector<SourceItem>& items);
    void Fail(FileReport& report, const Source& source, const std::string& message);
    void AddProblem(FileReport& report, const Diagnostic& diagnostic, std::string_view source,
        const LineStarts* lines = nullptr) const;
    bool Print(FileReport& report);
    void FormatAll(const std::vector<SourceItem>& items, unsigned jobs, RunCounts& counts);
    bool ItemsFromGit(std::vector<SourceItem>& items, std::string& error) const;
    int PrintSettings();

    const CommandLine& commandLine_;
    Surroundings surroundings_;
    ReportStyle style_;
    bool diffColour_;
    ConfigFinder configs_;
    DataHandles data_;
    std::string jsonEntries_;  // --reporter=json: the file entries printed so far
    // The threads one style sheet may be formatted on: all the run's when it formats one.
    unsigned sheetThreads_ = 1;
};
