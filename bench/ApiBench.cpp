// Formats a style sheet file through the in-memory API (cssformat_format) under a preset,
// several times, and reports the median time of a call and the peak memory the calls
// took above the process's own, also as a multiple of the input's size.
//
//   bench_api PRESET FILE [RUNS]     PRESET: expanded, compact or compressed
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
        std::fprintf(stderr, "usage: bench_api PRESET FILE [RUNS]\n");
        return 2;
    }
    cssformat_options options;
    if (cssformat_options_init(&options, argv[1]) != CSSFORMAT_OK) {
        std::fprintf(stderr, "no preset %s\n", argv[1]);
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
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
