// One run of the command: checks that the arguments fit together, then formats each
// style sheet in turn (a failure in one does not stop the others) and writes its
// result where the mode says, and turns the outcomes into the exit status.
#pragma once

#include "CommandLine.h"
#include "ConfigFinder.h"
#include "DataFiles.h"
#include "Diagnostic.h"
#include "FileOptions.h"

#include <string>

// Exit statuses.
constexpr int kExitDone = 0;
constexpr int kExitWouldChange = 1;
constexpr int kExitError = 2;

class CommandRun {
public:
    CommandRun(const CommandLine& commandLine, bool standardErrorIsTerminal);

    int Run();

private:
    enum class FileOutcome { unchanged, changed, failed };

    // Where a style sheet comes from and how it is named in messages.
    struct Source {
        bool standardInput = false;
        std::string path;         // the argument, for a file
        std::string shownName;    // the path, or "<stdin>" (or --stdin-filepath)
        std::string configFolder; // where the search for .cssformatrc starts
    };

    bool ArgumentsFitTogether(std::string& error) const;
    Source SourceFor(const std::string& argument) const;
    bool OptionsFor(const Source& source, FileOptions& options, std::string* configPath);
    bool DataFilesReadable(const Source& source, const FileOptions& options);
    FileOutcome Process(const Source& source);
    bool Deliver(const Source& source, const std::string& original, const std::string& result,
        FileOutcome& outcome);
    int PrintSettings();
    void Report(const Diagnostic& diagnostic, std::string_view text);
    void ReportFileError(const Source& source, const std::string& message);

    const CommandLine& commandLine_;
    bool codeFrame_;
    DataFiles bundled_;
    ConfigFinder configs_;
};
