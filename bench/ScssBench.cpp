// The SCSS dialect's cost against the CSS dialect's, in one process through the
// in-memory API, with the command's choices (source order, settled spacing, one selector
// per line): every .scss file under FOLDER (the Bootstrap 5 sources) formatted as SCSS,
// and the generated realistic sheet of about as many bytes formatted as CSS (the
// modern dialect); the median of RUNS rounds of each, as seconds per MB, and the SCSS
// dialect's time per MB over the CSS dialect's.
//
//   bench_scss PRESET FOLDER [RUNS]
#include "BenchSheet.h"
#include "RealisticSheet.h"

#include "cssformat.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

cssformat_options CommandOptions(const char* preset, int32_t dialect)
{
    cssformat_options options;
    cssformat_options_init(&options, preset);
    options.dialect = dialect;
    options.ruleOrder = CSSFORMAT_ORDER_SOURCE;
    options.spacing = CSSFORMAT_SPACING_SETTLED;
    options.selectorLists = CSSFORMAT_SELECTORS_ONE_PER_LINE;
    return options;
}

// The median seconds of formatting every sheet once; false on a failure.
bool MedianSeconds(const std::vector<std::string>& sheets, const cssformat_options& options, int runs, double& median)
{
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        const double start = NowSeconds();
        for (const std::string& sheet : sheets) {
            cssformat_result* result = cssformat_format(sheet.data(), sheet.size(), &options, nullptr);
            const bool ok = result != nullptr && result->status == CSSFORMAT_OK;
            if (!ok)
                std::fprintf(stderr, "%s\n", result != nullptr ? result->message : "out of memory");
            cssformat_result_free(result);
            if (!ok)
                return false;
        }
        seconds.push_back(NowSeconds() - start);
    }
    std::sort(seconds.begin(), seconds.end());
    median = seconds[seconds.size() / 2];
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_scss PRESET FOLDER [RUNS]\n");
        return 2;
    }
    const char* preset = argv[1];
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 9;
    std::vector<std::string> sheets;
    size_t scssBytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[2])) {
        if (!entry.is_regular_file() || entry.path().extension() != ".scss")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        sheets.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        scssBytes += sheets.back().size();
    }
    if (sheets.empty()) {
        std::fprintf(stderr, "no .scss file under %s\n", argv[2]);
        return 2;
    }
    const std::vector<std::string> css = {MakeRealisticSheet(scssBytes).readable};
    double scssSeconds = 0;
    double cssSeconds = 0;
    if (!MedianSeconds(sheets, CommandOptions(preset, CSSFORMAT_DIALECT_SCSS), runs, scssSeconds)
        || !MedianSeconds(css, CommandOptions(preset, CSSFORMAT_DIALECT_MODERN), runs, cssSeconds))
        return 1;
    const double scssPerMb = scssSeconds / (scssBytes / 1e6);
    const double cssPerMb = cssSeconds / (css[0].size() / 1e6);
    std::printf("%s\t%zu scss files, %zu bytes\t%.2f ms/MB\tcss %zu bytes\t%.2f ms/MB\tratio %.2f\n", preset,
        sheets.size(), scssBytes, scssPerMb * 1e3, css[0].size(), cssPerMb * 1e3, scssPerMb / cssPerMb);
    return 0;
}
