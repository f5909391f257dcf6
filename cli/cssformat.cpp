// cssformat: formats CSS style sheets from the command line, through the library's
// in-memory API. See "cssformat --help".
#include "CommandLine.h"
#include "CommandRun.h"
#include "FileAccess.h"
#include "TempFile.h"
#include "Terminal.h"
#ifdef CSSFORMAT_WITH_LSP
#include "LanguageServer.h"
#endif

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#ifndef CSSFORMAT_VERSION
// Stands in when the build defines no version; --version prints it and the language server is
// given it.
#define CSSFORMAT_VERSION "unknown"
#endif

int main(int argc, char** argv)
{
    // The handling of stopping signals, which takes a thread, is installed by the runs
    // that write files (CommandRun::Run) and by the language server.
    IgnoreClosedPipes();
    RememberUmask();

    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    CommandLine commandLine;
    std::string error;
    if (!ParseCommandLine(arguments, commandLine, error)) {
        WriteStandardError(std::string(kCommandName) + ": error: " + error + " (see cssformat --help)\n");
        return kExitError;
    }
    if (commandLine.help || commandLine.version) {
        const std::string text = commandLine.help ? HelpText() : std::string("cssformat ") + CSSFORMAT_VERSION + "\n";
        if (!WriteStandardOutput(text, error)) {
            WriteStandardError(std::string(kCommandName) + ": error: " + error + "\n");
            return kExitError;
        }
        return kExitDone;
    }
    if (commandLine.languageServer) {
        if (!commandLine.paths.empty()) {
            WriteStandardError(std::string(kCommandName) + ": error: --lsp takes its documents from the editor, "
                "not FILE arguments (see cssformat --help)\n");
            return kExitError;
        }
#ifdef CSSFORMAT_WITH_LSP
        InstallSignalCleanup();
        return LanguageServer(CSSFORMAT_VERSION).Run();
#else
        WriteStandardError(std::string(kCommandName) + ": error: this build has no language server\n");
        return kExitError;
#endif
    }
    Surroundings surroundings;
    surroundings.inputIsTerminal = IsTerminal(StandardStream::input);
    surroundings.outputIsTerminal = IsTerminal(StandardStream::output);
    surroundings.errorIsTerminal = IsTerminal(StandardStream::error);
    const char* noColour = std::getenv("NO_COLOR");
    surroundings.noColourAsked = noColour != nullptr && noColour[0] != '\0';
    surroundings.processors = ProcessorCount();
    try {
        CommandRun run(commandLine, surroundings);
        return run.Run();
    } catch (const std::bad_alloc&) {
        // Out of memory before any style sheet was formatted (a tree too large to list).
        WriteStandardError(std::string(kCommandName) + ": error: not enough memory\n");
        return kExitError;
    }
}
