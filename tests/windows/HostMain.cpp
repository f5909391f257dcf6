// A host program of the library: cssformat_host REPOSITORY OUTPUT makes every call of
// HostCases.h, checks what it can, writes what the calls gave into the folder OUTPUT
// (which must exist) and removes all else it made. It ends with "N passed, N failed"
// and a non-zero status when a check failed.
#include "HostCases.h"

#include <cstdio>

std::string Repeat(const std::string& text, size_t times)
{
    std::string repeated;
    repeated.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s REPOSITORY OUTPUT\n", argv[0]);
        return 2;
    }
    HostRun run(argv[2]);
    HostLibrary library;
    std::string why;
    if (!run.Ready() || !OpenHostLibrary(library, why)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], run.Ready() ? why.c_str() : "the output folder cannot be written");
        return 2;
    }
    std::printf("cssformat %s\n", HostLibraryKind());
    {
        ScratchFolder scratch(Join(argv[2], "scratch"));
        run.Case("scratch");
        if (run.Check(scratch.Made(), "the scratch folder is made in the output folder")) {
            HostContext context{run, library, scratch, argv[1]};
            RunEntryPointCases(context);
            RunInMemoryCases(context);
#ifdef _WIN32
            RunConventionChecks(context);
#endif
        }
    }
    return run.Finish();
}
