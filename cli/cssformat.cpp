// cssformat: formats CSS style sheets from the command line, with the library's one
// entry point. See "cssformat --help".
#include "CommandLine.h"
#include "CommandRun.h"
#include "Diagnostic.h"
#include "FileAccess.h"
#include "TempFile.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#ifndef CSSFORMAT_VERSION
#define CSSFORMAT_VERSION "unknown"
#endif

int main(int argc, char** argv)
{
    InstallSignalCleanup();
    RememberUmask();

    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    CommandLine commandLine;
    std::string error;
    if (!ParseCommandLine(arguments, commandLine, error)) {
        ReportCommandError(error + " (see cssformat --help)");
        return kExitError;
    }
    if (commandLine.help || commandLine.version) {
        const std::string text = commandLine.help ? HelpText() : std::string("cssformat ") + CSSFORMAT_VERSION + "\n";
        if (!WriteStandardOutput(text, error)) {
            ReportCommandError(error);
            return kExitError;
        }
        return kExitDone;
    }
    CommandRun run(commandLine, isatty(STDERR_FILENO) == 1);
    return run.Run();
}
