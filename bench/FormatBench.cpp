// Formats a generated multi-megabyte style sheet through the entry point under named
// setting sets, each in a process of its own so that its peak memory is its own, and
// reports throughput and peak memory relative to the input size.
//
//   bench_format                 run every setting set
//   bench_format NAME [MB]       run one set (expanded, oneline, compressed, families,
//                                colours-hex, colours-rgb, colours-name, ...)
#include "BenchSheet.h"

#include "cssformat.h"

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
    int32_t keepComments, blankLines, omitOptionalSpaces, ruleLayout, indentWidth, omitLastSemicolon;
    int32_t families;       // all fourteen shorthand families on
    int32_t colourNotation;
    int32_t groupAndDrop;   // groupIdenticalRules and dropRepeatedProperties
};

const SettingSet kSets[] = {
    {"expanded", 1, 1, 0, 0, 4, 0, 0, 0, 0},
    {"oneline", 0, 0, 0, 1, 4, 0, 0, 0, 0},
    {"compressed", 0, 0, 1, 1, 0, 1, 0, 0, 0},
    {"families", 1, 1, 0, 0, 4, 0, 1, 0, 0},
    {"grouping", 1, 1, 0, 0, 4, 0, 0, 0, 1},
    {"colours-hex", 1, 1, 0, 0, 4, 0, 0, 1, 0},
    {"colours-rgb", 1, 1, 0, 0, 4, 0, 0, 2, 0},
    {"colours-name", 1, 1, 0, 0, 4, 0, 0, 4, 0},
};

int RunOne(const SettingSet& set, size_t megabytes)
{
    const std::string sheet = MakeBenchStyleSheet(megabytes << 20);
    const std::string source = "/tmp/cssformat-bench-" + std::to_string(getpid()) + ".css";
    const std::string result = source + ".out";
    if (FILE* file = std::fopen(source.c_str(), "wb")) {
        std::fwrite(sheet.data(), 1, sheet.size(), file);
        std::fclose(file);
    }
    const std::string data = std::string(CSSFORMAT_SOURCE_DIR) + "/data/";
    const std::string groups = data + "property-groups.ini";
    const std::string names = data + "colour-names.ini";
    const size_t baseline = PeakResidentBytes();

    char message[256] = "";
    int32_t size = sizeof message;
    int32_t line = 0;
    int32_t column = 0;
    const int32_t f = set.families;
    const double start = NowSeconds();
    const int32_t code = GetFormatedCssText(source.c_str(), result.c_str(),
        0, 0, set.groupAndDrop, set.groupAndDrop, set.blankLines, set.omitLastSemicolon, set.omitOptionalSpaces,
        set.keepComments, 0,
        f, f, f, f, f, f, f, f, f, f, f, f, f, f,
        set.indentWidth, ' ', 0xFFFFFFFFu, set.ruleLayout, set.colourNotation, 0, 0, 0, 0,
        groups.c_str(), names.c_str(), message, &size, &line, &column);
    const double seconds = NowSeconds() - start;
    const size_t peak = PeakResidentBytes();
    std::remove(source.c_str());
    std::remove(result.c_str());
    if (code != 1) {
        std::printf("%s: failed: %s (%d:%d)\n", set.name, message, line, column);
        return 1;
    }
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
            execl("/proc/self/exe", argv[0], set.name, size.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        failures += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return failures == 0 ? 0 : 1;
}
