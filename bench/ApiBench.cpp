// Formats a style sheet file through the in-memory API (cssformat_format) under a preset,
// several times, and reports the median time of a call and the peak memory the calls
// took above the process's own, also as a multiple of the input's size.
//
//   bench_api PRESET FILE [RUNS] [--modern] [--new-choices]
//
// PRESET: expanded, compact or compressed. --modern reads the sheet in the modern
// dialect; --new-choices writes it with source order, settled spacing and one selector
// per line (the command's defaults); without them the classic dialect and choices.
#include "BenchSheet.h"

#include "cssformat.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_api PRESET FILE [RUNS] [--modern] [--new-choices]\n");
        return 2;
    }
    cssformat_options options;
    if (cssformat_options_init(&options, argv[1]) != CSSFORMAT_OK) {
        std::fprintf(stderr, "no preset %s\n", argv[1]);
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int runs = 5;
    for (int i = 3; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--modern") {
            options.dialect = CSSFORMAT_DIALECT_MODERN;
        } else if (argument == "--new-choices") {
            options.ruleOrder = CSSFORMAT_ORDER_SOURCE;
            options.spacing = CSSFORMAT_SPACING_SETTLED;
            options.selectorLists = CSSFORMAT_SELECTORS_ONE_PER_LINE;
        } else {
            runs = std::atoi(argv[i]);
        }
    }
    const size_t baseline = PeakResidentBytes();
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        const double start = NowSeconds();
        cssformat_result* result = cssformat_format(source.data(), source.size(), &options, nullptr);
        seconds.push_back(NowSeconds() - start);
        if (result->status != CSSFORMAT_OK) {
            std::fprintf(stderr, "%s\n", result->message);
            return 1;
        }
        cssformat_result_free(result);
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    const size_t peak = PeakResidentBytes() - baseline;
    std::printf("%s\t%zu bytes\t%.4f s\t%.1f MB/s\tpeak %.1f MB\t%.1f x input\n", argv[1], source.size(), median,
        source.size() / median / 1e6, peak / 1e6, static_cast<double>(peak) / static_cast<double>(source.size()));
    return 0;
}
