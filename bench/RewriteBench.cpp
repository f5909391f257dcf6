// Formats a generated multi-megabyte style sheet through the entry point with the
// declaration rewriting off, with all fourteen shorthand families on, and with colour
// conversion into each notation, and reports each run's throughput and its cost
// relative to the run with the rewriting off (best of several rounds).
//
//   bench_rewrite [MB] [ROUNDS]
#include "BenchSheet.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct RewriteSet {
    const char* name;
    int32_t families;         // every shorthand family on
    int32_t colourNotation;
};

const RewriteSet kSets[] = {
    {"rewriting off", 0, 0},
    {"families on", 1, 0},
    {"colours to six-digit hex", 0, 1},
    {"colours to decimal rgb", 0, 2},
    {"colours to percentage rgb", 0, 3},
    {"colours to names", 0, 4},
    {"colours to three-digit hex", 0, 5},
};

// Seconds of one formatting call, or a negative value when it fails.
double FormatOnce(const RewriteSet& set, const std::string& source, const std::string& result)
{
    BenchSettings settings;
    settings.families = set.families;
    settings.colourNotation = set.colourNotation;
    return FormatThroughEntryPoint(source, result, settings, set.name);
}

} // namespace

int main(int argc, char** argv)
{
    const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 8;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::string sheet = MakeBenchStyleSheet(megabytes << 20);
    const std::string source = WriteTempSheet(sheet, "rewrite-bench");
    const std::string result = source + ".out";

    // One unmeasured call first, so that the first set measured does not pay for cold
    // caches and the first growth of the heap.
    int failures = FormatOnce(kSets[0], source, result) < 0 ? 1 : 0;
    double baseline = 0.0;
    for (const RewriteSet& set : kSets) {
        double best = -1.0;
        for (int round = 0; round < rounds; ++round) {
            const double seconds = FormatOnce(set, source, result);
            if (seconds < 0) {
                ++failures;
                break;
            }
            if (best < 0 || seconds < best)
                best = seconds;
        }
        if (best < 0)
            continue;
        if (baseline == 0.0)
            baseline = best;
        ReportThroughput(set.name, sheet.size(), best);
        std::printf("%s: %.2f times the run with the rewriting off\n", set.name, baseline > 0 ? best / baseline : 0.0);
    }
    std::remove(source.c_str());
    std::remove(result.c_str());
    return failures == 0 ? 0 : 1;
}
