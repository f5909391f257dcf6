// Formats a generated multi-megabyte style sheet through the entry point under named
// setting sets, each in a process of its own so that its peak memory is its own, and
// reports throughput and peak memory relative to the input size.
//
//   bench_format                 run every setting set
//   bench_format NAME [MB]       run one set (expanded, oneline, compressed, families,
//                                colours-hex, colours-rgb, colours-name, ...)
#include "BenchSheet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct SettingSet {
    const char* name;
    BenchSettings settings;
};

// The parameters are all int32_t, so two swapped arguments still compile; check calls against this
// order. maxSingleLineLength and ruleSortOrder keep their defaults.
BenchSettings Set(int32_t keepComments, int32_t blankLines, int32_t omitOptionalSpaces, int32_t ruleLayout,
    int32_t indentWidth, int32_t omitLastSemicolon, int32_t families, int32_t colourNotation, int32_t groupAndDrop)
{
    BenchSettings s;
    s.keepComments = keepComments;
    s.blankLinesBetweenItems = blankLines;
    s.omitOptionalSpaces = omitOptionalSpaces;
    s.ruleLayout = ruleLayout;
    s.indentWidth = indentWidth;
    s.omitLastSemicolon = omitLastSemicolon;
    s.families = families;
    s.colourNotation = colourNotation;
    s.groupAndDrop = groupAndDrop;
    return s;
}

// Each name is the command-line key, the child process's argument and the label of the output. The
// arguments are positional: compressed, for example, turns comments and blank lines off, omits
// optional spaces and the last semicolon, and uses ruleLayout 1 with no indent.
const SettingSet kSets[] = {
    {"expanded", Set(1, 1, 0, 0, 4, 0, 0, 0, 0)},
    {"oneline", Set(0, 0, 0, 1, 4, 0, 0, 0, 0)},
    {"compressed", Set(0, 0, 1, 1, 0, 1, 0, 0, 0)},
    {"families", Set(1, 1, 0, 0, 4, 0, 1, 0, 0)},
    {"grouping", Set(1, 1, 0, 0, 4, 0, 0, 0, 1)},
    {"colours-hex", Set(1, 1, 0, 0, 4, 0, 0, 1, 0)},
    {"colours-rgb", Set(1, 1, 0, 0, 4, 0, 0, 2, 0)},
    {"colours-name", Set(1, 1, 0, 0, 4, 0, 0, 4, 0)},
};

int RunOne(const SettingSet& set, size_t megabytes)
{
    // The shift turns megabytes into units of 1048576 bytes, so 8 asks for at least 8388608 bytes.
    const std::string sheet = MakeBenchStyleSheet(megabytes << 20);
    const std::string source = WriteTempSheet(sheet, "format-bench");
    const std::string result = source + ".out";
    // Read after the sheet is built and written, so that its memory is already in the baseline.
    // The peak never falls, so a call that stays below it counts as 0 extra.
    const size_t baseline = PeakResidentBytes();
    const double seconds = FormatThroughEntryPoint(source, result, set.settings, set.name);
    const size_t peak = PeakResidentBytes();
    // Both files go before the result is checked, so a failed call leaves none behind.
    std::remove(source.c_str());
    std::remove(result.c_str());
    if (seconds < 0)
        return 1;
    ReportThroughput(set.name, sheet.size(), seconds);
    const double extra = peak > baseline ? static_cast<double>(peak - baseline) : 0.0;
    std::printf("%s: peak memory %.1f MB above the input's own, %.1f times the input size\n", set.name,
        extra / 1e6, extra / static_cast<double>(sheet.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const size_t megabytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 8;
    if (argc > 1) {
        for (const SettingSet& set : kSets) {
            if (std::strcmp(set.name, argv[1]) == 0)
                return RunOne(set, megabytes);
        }
        std::fprintf(stderr, "unknown setting set %s\n", argv[1]);
        return 2;
    }
    int failures = 0;
    for (const SettingSet& set : kSets) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            const std::string size = std::to_string(megabytes);
            // The child runs this same program with a set name, which leads main into RunOne
            // instead of this loop.
            execl("/proc/self/exe", argv[0], set.name, size.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit skips the exit handlers and stdio buffers
            // inherited from the parent, and 127 makes the parent count a failure.
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child killed by a signal counts as failed just like one with a nonzero exit code, and
        // the remaining sets still run.
        failures += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return failures == 0 ? 0 : 1;
}
