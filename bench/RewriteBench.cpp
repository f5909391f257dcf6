// Formats a generated multi-megabyte style sheet through the entry point with the
// declaration rewriting off, with all fourteen shorthand families on, and with colour
// conversion into each notation, and reports each run's throughput and its cost
// relative to the run with the rewriting off (best of several rounds).
//
//   bench_rewrite [MB] [ROUNDS]
#include "BenchSheet.h"

#include "cssformat.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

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

// The bundled data folder of the source tree this program was built from.
std::string DataFolder()
{
#ifdef CSSFORMAT_SOURCE_DIR
    return std::string(CSSFORMAT_SOURCE_DIR) + "/data/";
#else
    const std::string here = __FILE__;
    return here.substr(0, here.rfind("bench/")) + "data/";
#endif
}

// Seconds of one formatting call, or a negative value when it fails.
double FormatOnce(const RewriteSet& set, const std::string& source, const std::string& result)
{
    const std::string data = DataFolder();
    const std::string groups = data + "property-groups.ini";
    const std::string names = data + "colour-names.ini";
    char message[256] = "";
    int32_t size = sizeof message;
    int32_t line = 0;
    int32_t column = 0;
    const int32_t f = set.families;
    const double start = NowSeconds();
    const int32_t code = GetFormatedCssText(source.c_str(), result.c_str(),
        0, 0, 0, 0, 1, 0, 0, 1, 0,
        f, f, f, f, f, f, f, f, f, f, f, f, f, f,
        4, ' ', 0xFFFFFFFFu, 0, set.colourNotation, 0, 0, 0, 0,
        groups.c_str(), names.c_str(), message, &size, &line, &column);
    const double seconds = NowSeconds() - start;
    if (code != 1) {
        std::printf("%s: failed: %s (%d:%d)\n", set.name, message, line, column);
        return -1.0;
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 8;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::string sheet = MakeBenchStyleSheet(megabytes << 20);
    const std::string source = "/tmp/cssformat-rewrite-bench-" + std::to_string(getpid()) + ".css";
    const std::string result = source + ".out";
    if (FILE* file = std::fopen(source.c_str(), "wb")) {
        std::fwrite(sheet.data(), 1, sheet.size(), file);
        std::fclose(file);
    }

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
