// Formats a style sheet file through the entry point under one of the benchmark harness's
// setting sets, several times, and reports the median time of the whole call and the
// peak memory it took. The harness (bench/run.sh) also asks it for each set's command
// options, so that the command runs under the same settings.
//
//   bench_entry --list             one line per set: NAME, a tab, the command's options
//   bench_entry SET FILE [RUNS [RESULT]]
//                                  formats FILE RUNS times (default 5; more for a small
//                                  file, until the calls take half a second) and prints
//                                  one line: SET, bytes, median seconds, MB/s, peak bytes
//                                  above the process's own before the first call, and the
//                                  calls made (the untimed first one included), tab
//                                  separated; the last result is kept at RESULT if given
#include "BenchSheet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

struct SettingSet {
    const char* name;
    BenchSettings settings;
    const char* commandOptions;
};

const char* const kMergeOptions =
    "--merge-font --merge-background --merge-margin --merge-padding --merge-border --merge-border-top "
    "--merge-border-right --merge-border-bottom --merge-border-left --merge-border-color --merge-border-width "
    "--merge-border-style --merge-list-style --merge-outline --drop-repeated-properties --group-identical-rules";

BenchSettings Expanded() { return BenchSettings(); }

BenchSettings Compressed()
{
    BenchSettings s;
    s.keepComments = 0;
    s.blankLinesBetweenItems = 0;
    s.omitOptionalSpaces = 1;
    s.ruleLayout = 1;
    s.indentWidth = 0;
    s.omitLastSemicolon = 1;
    return s;
}

BenchSettings WithMerges(BenchSettings s)
{
    s.families = 1;
    s.groupAndDrop = 1;
    return s;
}

BenchSettings WithColours(BenchSettings s, int32_t notation)
{
    s.colourNotation = notation;
    return s;
}

BenchSettings WithGrouping(BenchSettings s)
{
    s.groupAndDrop = 1;
    return s;
}

BenchSettings WithSorting(BenchSettings s)
{
    s.ruleSortOrder = 1;
    return s;
}

BenchSettings WithAutoLayout(BenchSettings s)
{
    s.ruleLayout = 2;
    s.maxSingleLineLength = 80;
    return s;
}

std::vector<SettingSet> Sets()
{
    static const std::string merges = std::string("--preset=expanded ") + kMergeOptions;
    static const std::string allRewrites = std::string("--preset=compressed --colour-notation=hex ") + kMergeOptions;
    return {
        {"expanded", Expanded(), "--preset=expanded"},
        {"compressed", Compressed(), "--preset=compressed"},
        {"merges", WithMerges(Expanded()), merges.c_str()},
        {"colour-hex", WithColours(Expanded(), 1), "--preset=expanded --colour-notation=hex"},
        {"colour-name", WithColours(Expanded(), 4), "--preset=expanded --colour-notation=name"},
        {"all-rewrites", WithColours(WithMerges(Compressed()), 1), allRewrites.c_str()},
        {"grouping", WithGrouping(Expanded()),
            "--preset=expanded --group-identical-rules --drop-repeated-properties"},
        {"sorting", WithSorting(Expanded()), "--preset=expanded --rule-sort-order=kind"},
        {"auto-layout", WithAutoLayout(Expanded()),
            "--preset=expanded --rule-layout=auto --max-single-line-length=80"},
    };
}

size_t FileSize(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0 ? static_cast<size_t>(info.st_size) : 0;
}

int Run(const SettingSet& set, const char* source, unsigned runs, const char* kept)
{
    const size_t bytes = FileSize(source);
    if (bytes == 0) {
        std::fprintf(stderr, "%s: missing or empty\n", source);
        return 1;
    }
    const std::string result = kept != nullptr ? kept : WriteTempSheet("", std::string("entry-") + set.name);
    const size_t baseline = PeakResidentBytes();
    std::vector<double> times;
    double total = 0;
    // A call that takes under a tenth of a second is repeated until the calls take half a
    // second, and its first call (cold caches) is left out.
    bool warmUp = true;
    size_t calls = 0;
    while (times.size() < runs || (total < 0.5 && times.size() < 1000)) {
        const double seconds = FormatThroughEntryPoint(source, result, set.settings, set.name);
        ++calls;
        if (seconds < 0) {
            if (kept == nullptr)
                std::remove(result.c_str());
            return 1;
        }
        if (warmUp && seconds < 0.1) {
            warmUp = false;
            continue;
        }
        warmUp = false;
        times.push_back(seconds);
        total += seconds;
        if (seconds >= 0.1 && times.size() >= runs)
            break;
    }
    const size_t peak = PeakResidentBytes();
    if (kept == nullptr)
        std::remove(result.c_str());
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double median = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    std::printf("%s\t%zu\t%.6f\t%.2f\t%zu\t%zu\n", set.name, bytes, median, static_cast<double>(bytes) / 1e6 / median,
        peak > baseline ? peak - baseline : 0, calls);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<SettingSet> sets = Sets();
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const SettingSet& set : sets)
            std::printf("%s\t%s\n", set.name, set.commandOptions);
        return 0;
    }
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: %s --list | SET FILE [RUNS [RESULT]]\n", argv[0]);
        return 2;
    }
    const unsigned runs = argc >= 4 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 5;
    const char* kept = argc == 5 ? argv[4] : nullptr;
    for (const SettingSet& set : sets) {
        if (std::strcmp(set.name, argv[1]) == 0)
            return Run(set, argv[2], runs == 0 ? 1 : runs, kept);
    }
    std::fprintf(stderr, "unknown setting set %s\n", argv[1]);
    return 2;
}
