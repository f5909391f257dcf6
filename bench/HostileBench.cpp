// Formats hostile inputs at their full size through the entry point, each in a process
// of its own under the default stack, and reports for each the call's result, its
// message and position, its seconds and its peak memory. The test suite runs the same
// kinds of input at sizes it can afford; this shows what the full sizes cost.
//
//   bench_hostile          run every input
//   bench_hostile NAME     run one (rules, value, comments, supports, negations,
//                          selectors, string, url, garbage, ff, datafile)
#include "BenchSheet.h"

#include "cssformat.h"

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Repeat(const std::string& text, size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

std::string ManyRules()
{
    std::string sheet;
    sheet.reserve(51 << 20);
    for (size_t i = 0; sheet.size() < (50u << 20); ++i)
        sheet += ".c" + std::to_string(i % 1000) + "{color:red;margin:0}\n";
    return sheet;
}

std::string Selectors()
{
    std::string sheet = "a0";
    for (int i = 1; i < 100000; ++i)
        sheet += ",a" + std::to_string(i);
    return sheet + "{x:y}";
}

// Random bytes of every value but 0x1A, which would end the input at once.
std::string Garbage()
{
    std::mt19937 random(1);
    std::string bytes(20u << 20, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xFF);
        if (c == '\x1A')
            c = '\0';
    }
    return bytes;
}

// A property-group file that repeats one section 200,000 times.
std::string RepeatedSections()
{
    return Repeat("[fill]\ngroup=x\nvalues=none\n", 200000) + "[fill]\nvalues=color\n";
}

struct Input {
    const char* name;
    std::string (*make)();
    std::string (*propertyGroups)() = nullptr;   // none: the bundled file
    int32_t colourNotation = 0;
};

const Input kInputs[] = {
    {"rules", ManyRules},
    {"value", [] { return "a{b:" + Repeat(" x", 2000000) + "}"; }},
    {"comments", [] { return Repeat("/**/", 1000000) + "a{}"; }},
    {"supports", [] { return "@supports " + Repeat("(", 100000) + Repeat(")", 100000) + "{}"; }},
    {"negations", [] { return "a" + Repeat(":not(", 100000) + "b" + Repeat(")", 100000) + "{}"; }},
    {"selectors", Selectors},
    {"string", [] { return "a{b:\"" + std::string(20u << 20, 'x') + "\"}"; }},
    {"url", [] { return "a{b:url(" + std::string(20u << 20, 'x') + ")}"; }},
    {"garbage", Garbage},
    {"ff", [] { return std::string(20u << 20, '\xFF'); }},
    {"datafile", [] { return Repeat("a{fill:red}", 1000); }, RepeatedSections, 1},
};

int RunOne(const Input& input)
{
    const std::string sheet = input.make();
    const std::string source = WriteTempSheet(sheet, std::string("hostile-") + input.name);
    const std::string result = source + ".out";
    const std::string data = std::string(CSSFORMAT_SOURCE_DIR) + "/data/";
    const std::string groups = input.propertyGroups != nullptr
        ? WriteTempSheet(input.propertyGroups(), std::string("hostile-groups-") + input.name)
        : data + "property-groups.ini";
    char message[256] = "";
    int32_t size = sizeof message;
    int32_t line = 0;
    int32_t column = 0;
    const size_t baseline = PeakResidentBytes();
    const double start = NowSeconds();
    const int32_t code = GetFormatedCssText(source.c_str(), result.c_str(),
        0, 0, 1, 1, 1, 0, 0, 1, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        4, ' ', 0, 0, input.colourNotation, 0, 0, 0, 0,
        groups.c_str(), (data + "colour-names.ini").c_str(),
        message, &size, &line, &column);
    const double seconds = NowSeconds() - start;
    const size_t peak = PeakResidentBytes();
    std::remove(source.c_str());
    std::remove(result.c_str());
    if (input.propertyGroups != nullptr)
        std::remove(groups.c_str());
    const double extra = peak > baseline ? static_cast<double>(peak - baseline) : 0.0;
    std::printf("%s: %.1f MB in, result %d%s%s (%d:%d), %.2f s, peak memory %.1f MB above the input's own (%.1f times)\n",
        input.name, static_cast<double>(sheet.size()) / 1e6, code, code == 1 ? "" : ": ", code == 1 ? "" : message,
        line, column, seconds, extra / 1e6, extra / static_cast<double>(sheet.size()));
    return code == 0 || code == 1 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        for (const Input& input : kInputs) {
            if (std::strcmp(input.name, argv[1]) == 0)
                return RunOne(input);
        }
        std::fprintf(stderr, "unknown input %s\n", argv[1]);
        return 2;
    }
    int failures = 0;
    for (const Input& input : kInputs) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            execl("/proc/self/exe", argv[0], input.name, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            std::printf("%s: the process ended abnormally (status %d)\n", input.name, status);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
