// The differential driver of scripts/check-unchanged.sh: loads a baseline and a current
// libcssformat.so into one process and formats the same sheets under the same settings
// with both, through cssformat_format and through GetFormatedCssText, comparing every
// result byte for byte (output, status, message, error position).
//
//   check-unchanged BASELINE.so CURRENT.so DATA_DIR [options] SHEET...
//     --corpus FILE     a further sheet, large: every preset variant, and random sets in turn
//     --sets N          random setting sets (default 2000)
//     --seed N          their seed (default 1)
//     --jobs N          worker processes (default 4)
//     --expected FILE   named expected differences (see scripts/expected-differences.txt)
//     --case N          run case N alone and keep both outputs in the work folder
//     --work DIR        a folder for temporary files (default /tmp)
//
// Both libraries are handed the struct of the header this driver is built with (and the
// fields of the current settings/Options.def); each starts from its own
// cssformat_options_init, so a field the baseline does not know keeps the current
// library's default.
#include "cssformat.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <fnmatch.h>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using InitFn = int32_t (*)(cssformat_options*, const char*);
using FormatFn = cssformat_result* (*)(const char*, size_t, const cssformat_options*, const cssformat_data*);
using FreeFn = void (*)(cssformat_result*);
using ClassicFn = int32_t(CSSFORMAT_CALL*)(const char*, const char*, int32_t, int32_t, int32_t, int32_t, int32_t,
    int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
    int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint32_t, int32_t, int32_t, int32_t,
    int32_t, int32_t, int32_t, const char*, const char*, char*, int32_t*, int32_t*, int32_t*);

struct Library {
    std::string path;
    InitFn init = nullptr;
    FormatFn format = nullptr;
    FreeFn free = nullptr;
    ClassicFn classic = nullptr;
};

bool Load(const std::string& path, Library& library)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "check-unchanged: cannot load %s: %s\n", path.c_str(), dlerror());
        return false;
    }
    library.path = path;
    library.init = reinterpret_cast<InitFn>(dlsym(handle, "cssformat_options_init"));
    library.format = reinterpret_cast<FormatFn>(dlsym(handle, "cssformat_format"));
    library.free = reinterpret_cast<FreeFn>(dlsym(handle, "cssformat_result_free"));
    library.classic = reinterpret_cast<ClassicFn>(dlsym(handle, "GetFormatedCssText"));
    if (!library.init || !library.format || !library.free || !library.classic) {
        std::fprintf(stderr, "check-unchanged: %s lacks the public functions\n", path.c_str());
        return false;
    }
    return true;
}

// The fields of the public struct, by name, for the random sets, the reports and the
// expected differences: the rows of settings/Options.def, in the struct's order.
struct Field {
    const char* name;
    size_t offset;
    const char* kind;       // Flag, Number, Length, Choice, Character
    bool isUnsigned;
    long long minimum;
    long long maximum;
    const char* values;     // "block=0 line=1 auto=2"
};

constexpr bool kUnsignedFlag = false;
constexpr bool kUnsignedInt = false;
constexpr bool kUnsignedChar = false;
constexpr bool kUnsignedUnsigned = true;

const Field kFields[] = {
#define CSSFORMAT_CLASSIC_SETTING(field, store, kind, name, alias, minimum, maximum, values, ...)                 \
    {#field, offsetof(cssformat_options, field), #kind, kUnsigned##store, minimum, maximum, values},
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#define CSSFORMAT_CHOICE(field, type, last, ...) {#field, offsetof(cssformat_options, field), "Choice", false, 0, last, ""},
#include "settings/Options.def"
};
constexpr size_t kFieldCount = sizeof kFields / sizeof kFields[0];
// GetFormatedCssText's parameters are the first fields.
constexpr size_t kClassicCount = 0
#define CSSFORMAT_CLASSIC_SETTING(...) +1
#include "settings/Options.def"
    ;

int64_t Get(const std::vector<int64_t>& values, const char* name)
{
    for (size_t i = 0; i < kFieldCount; ++i) {
        if (std::strcmp(kFields[i].name, name) == 0)
            return values[i];
    }
    return 0;
}

const char* const kPresets[] = {"expanded", "compact", "compressed"};

// One comparison: a sheet, an entry point, a preset to start from and the fields set
// over it (an empty value list keeps the preset).
struct Case {
    size_t sheet = 0;
    bool classic = false;
    int preset = 0;
    std::vector<int64_t> values;    // kFieldCount values, or none
    std::string label;
};

std::string Describe(const Case& c, const std::vector<int64_t>& start)
{
    std::ostringstream text;
    text << (c.classic ? "GetFormatedCssText" : "cssformat_format") << " preset=" << kPresets[c.preset];
    const std::vector<int64_t>& values = c.values.empty() ? start : c.values;
    const size_t count = c.classic ? kClassicCount : kFieldCount;
    for (size_t i = 0; i < count; ++i) {
        if (values[i] != start[i])
            text << ' ' << kFields[i].name << '=' << values[i];
    }
    if (!c.label.empty())
        text << " (" << c.label << ")";
    return text.str();
}

// A random value for field i: mostly the values that matter, now and then an odd one
// (a flag's higher bits, a negative count, an unknown choice).
int64_t RandomValue(size_t i, std::mt19937_64& random)
{
    const std::string name = kFields[i].name;
    auto pick = [&random](std::initializer_list<int64_t> values) {
        return values.begin()[random() % values.size()];
    };
    auto chance = [&random](int percent) { return static_cast<int>(random() % 100) < percent; };
    if (name == "blankLinesBetweenItems")
        return pick({-1, 0, 0, 1, 1, 2, 3});
    if (name == "indentWidth")
        return pick({0, 1, 2, 2, 4, 4, 8});
    if (name == "indentChar")
        return pick({' ', ' ', ' ', '\t', '\t', '.', 0});
    if (name == "maxSingleLineLength")
        return pick({0, 20, 40, 80, 80, 120, 4294967295});
    if (name == "ruleLayout")
        return pick({0, 0, 1, 1, 2, 2, 3, 7});
    if (name == "colourNotation")
        return pick({0, 0, 0, 1, 2, 3, 4, 5});
    if (name == "ruleSortOrder")
        return pick({0, 0, 1, 2, 3});
    if (name == "selectorCase" || name == "propertyCase")
        return pick({0, 0, 1, 2, 3});
    if (name == "sortDeclarations")
        return pick({0, 0, 1, 2});
    const Field& field = kFields[i];
    if (std::strcmp(field.kind, "Flag") == 0) {
        if (chance(3))
            return pick({2, 255, 256, 257, -1});
        return chance(30) ? 1 : 0;
    }
    // A setting of the list without a choice of its own here: one of its value names
    // or a small number of its range; a choice: any of its values.
    std::vector<int64_t> named;
    for (const char* at = field.values; *at != '\0';) {
        const char* equals = std::strchr(at, '=');
        if (equals == nullptr)
            break;
        named.push_back(std::strtoll(equals + 1, nullptr, 10));
        const char* space = std::strchr(equals, ' ');
        at = space == nullptr ? equals + std::strlen(equals) : space + 1;
    }
    if (!named.empty() && chance(70))
        return named[random() % named.size()];
    const long long low = std::max(field.minimum, 0LL);
    const long long high = std::min(field.maximum, low + 120);
    return low + static_cast<long long>(random() % static_cast<uint64_t>(high - low + 1));
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// What one library made of one case.
struct Outcome {
    std::string output;
    std::string rest;    // status, message and error position, as one text
};

void SetFields(cssformat_options& options, const std::vector<int64_t>& values)
{
    for (size_t i = 0; i < kFieldCount; ++i) {
        char* field = reinterpret_cast<char*>(&options) + kFields[i].offset;
        if (kFields[i].isUnsigned) {
            const uint32_t value = static_cast<uint32_t>(values[i]);
            std::memcpy(field, &value, sizeof value);
        } else {
            const int32_t value = static_cast<int32_t>(values[i]);
            std::memcpy(field, &value, sizeof value);
        }
    }
}

std::vector<int64_t> GetFields(const cssformat_options& options)
{
    std::vector<int64_t> values(kFieldCount);
    for (size_t i = 0; i < kFieldCount; ++i) {
        const char* field = reinterpret_cast<const char*>(&options) + kFields[i].offset;
        if (kFields[i].isUnsigned) {
            uint32_t value;
            std::memcpy(&value, field, sizeof value);
            values[i] = value;
        } else {
            int32_t value;
            std::memcpy(&value, field, sizeof value);
            values[i] = value;
        }
    }
    return values;
}

struct Context {
    std::vector<std::string> sheetPaths;
    std::vector<std::string> sheets;
    std::string dataDir;
    std::string work;
};

Outcome RunFormat(const Library& library, const Case& c, const Context& context)
{
    cssformat_options options;
    library.init(&options, kPresets[c.preset]);
    if (!c.values.empty())
        SetFields(options, c.values);
    const std::string& source = context.sheets[c.sheet];
    Outcome outcome;
    cssformat_result* result = library.format(source.data(), source.size(), &options, nullptr);
    if (result == nullptr) {
        outcome.rest = "no result";
        return outcome;
    }
    outcome.output.assign(result->output, result->outputLength);
    std::ostringstream rest;
    rest << "status " << result->status << ", message \"" << result->message << "\", at " << result->errorLine << ':'
         << result->errorColumn << " offset " << result->errorOffset << " length " << result->errorLength;
    outcome.rest = rest.str();
    library.free(result);
    return outcome;
}

Outcome RunClassic(const Library& library, const Case& c, const Context& context)
{
    cssformat_options options;
    library.init(&options, kPresets[c.preset]);
    std::vector<int64_t> v = c.values.empty() ? GetFields(options) : c.values;
    const std::string result = context.work + "/result.css";
    std::remove(result.c_str());
    const std::string groups = context.dataDir + "/property-groups.ini";
    const std::string names = context.dataDir + "/colour-names.ini";
    char message[512] = {0};
    int32_t messageSize = sizeof message;
    int32_t line = -2;
    int32_t column = -2;
    auto n = [&v](size_t i) { return static_cast<int32_t>(v[i]); };
    const int32_t ok = library.classic(context.sheetPaths[c.sheet].c_str(), result.c_str(), n(0), n(1), n(2), n(3),
        n(4), n(5), n(6), n(7), n(8), n(9), n(10), n(11), n(12), n(13), n(14), n(15), n(16), n(17), n(18), n(19),
        n(20), n(21), n(22), n(23), n(24), static_cast<uint32_t>(v[25]), n(26), n(27), n(28), n(29), n(30), n(31),
        groups.c_str(), names.c_str(), message, &messageSize, &line, &column);
    Outcome outcome;
    outcome.output = ReadFile(result);
    std::ostringstream rest;
    rest << "returned " << ok << ", message \"" << message << "\", at " << line << ':' << column;
    outcome.rest = rest.str();
    return outcome;
}

Outcome Run(const Library& library, const Case& c, const Context& context)
{
    return c.classic ? RunClassic(library, c, context) : RunFormat(library, c, context);
}

// A named expected difference: a difference in a case whose description matches all of
// its conditions is declared, not a failure. A condition is FIELD=V[,V...], FIELD!=V,
// entry=format|classic, preset=NAME or sheet=GLOB.
struct Expected {
    std::string name;
    std::vector<std::string> conditions;
    size_t seen = 0;
};

std::vector<Expected> ReadExpected(const std::string& path)
{
    std::vector<Expected> list;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        Expected entry;
        if (!(words >> entry.name))
            continue;
        if (!entry.name.empty() && entry.name.back() == ':')
            entry.name.pop_back();
        std::string word;
        while (words >> word)
            entry.conditions.push_back(word);
        list.push_back(entry);
    }
    return list;
}

bool InList(const std::string& list, const std::string& value)
{
    std::istringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        if (item == value)
            return true;
    }
    return false;
}

bool Matches(const Expected& expected, const Case& c, const std::vector<int64_t>& values, const Context& context)
{
    for (const std::string& condition : expected.conditions) {
        const size_t eq = condition.find('=');
        if (eq == std::string::npos || eq == 0)
            return false;
        const bool negated = condition[eq - 1] == '!';
        const std::string key = condition.substr(0, negated ? eq - 1 : eq);
        const std::string want = condition.substr(eq + 1);
        bool hit;
        if (key == "entry")
            hit = InList(want, c.classic ? "classic" : "format");
        else if (key == "preset")
            hit = InList(want, kPresets[c.preset]);
        else if (key == "sheet")
            hit = fnmatch(want.c_str(), context.sheetPaths[c.sheet].c_str(), 0) == 0;
        else
            hit = InList(want, std::to_string(Get(values, key.c_str())));
        if (hit == negated)
            return false;
    }
    return true;
}

// The first line where a and b differ, shown from both.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const size_t start = a.rfind('\n', i == 0 ? 0 : i - 1);
    const size_t from = start == std::string::npos || i == 0 ? 0 : start + 1;
    size_t lineNumber = 1;
    for (size_t k = 0; k < from; ++k)
        lineNumber += a[k] == '\n' ? 1 : 0;
    auto lineOf = [from](const std::string& text) {
        if (from >= text.size())
            return std::string("(end of output)");
        const size_t end = text.find('\n', from);
        std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (line.size() > 200)
            line = line.substr(0, 200) + "...";
        return line;
    };
    std::ostringstream text;
    text << "    first difference at line " << lineNumber << " (byte " << i << ")\n"
         << "    baseline: " << lineOf(a) << "\n"
         << "    current:  " << lineOf(b) << "\n";
    return text.str();
}

struct Totals {
    size_t cases = 0;
    size_t differences = 0;
    std::vector<size_t> expected;
};

void Compare(const Library& baseline, const Library& current, size_t id, const Case& c, const Context& context,
    std::vector<Expected>& expected, Totals& totals, std::string& report, bool keep)
{
    const Outcome before = Run(baseline, c, context);
    const Outcome after = Run(current, c, context);
    ++totals.cases;
    if (keep) {
        WriteFile(context.work + "/baseline.out", before.output);
        WriteFile(context.work + "/current.out", after.output);
        std::printf("case %zu: %s\n  baseline: %s\n  current:  %s\n  outputs: %s/baseline.out %s/current.out\n", id,
            context.sheetPaths[c.sheet].c_str(), before.rest.c_str(), after.rest.c_str(), context.work.c_str(),
            context.work.c_str());
    }
    if (before.output == after.output && before.rest == after.rest)
        return;
    cssformat_options start;
    current.init(&start, kPresets[c.preset]);
    const std::vector<int64_t> startValues = GetFields(start);
    const std::vector<int64_t>& values = c.values.empty() ? startValues : c.values;
    for (size_t e = 0; e < expected.size(); ++e) {
        if (Matches(expected[e], c, values, context)) {
            ++totals.expected[e];
            return;
        }
    }
    ++totals.differences;
    std::ostringstream text;
    text << "DIFFERENT " << context.sheetPaths[c.sheet] << "\n    case " << id << ": " << Describe(c, startValues)
         << "\n";
    if (before.rest != after.rest)
        text << "    baseline " << before.rest << "\n    current  " << after.rest << "\n";
    if (before.output != after.output)
        text << FirstDifference(before.output, after.output);
    report += text.str();
}

// Every case, in a fixed order: each preset with the writer choices and dialects over
// every sheet, then the random sets over the small sheets and one large sheet in turn.
std::vector<Case> MakeCases(const Context& context, size_t smallSheets, size_t sets, uint64_t seed)
{
    std::vector<Case> cases;
    const size_t sheetCount = context.sheets.size();
    for (size_t sheet = 0; sheet < sheetCount; ++sheet) {
        for (int preset = 0; preset < 3; ++preset) {
            Case classic;
            classic.sheet = sheet;
            classic.classic = true;
            classic.preset = preset;
            cases.push_back(classic);
            for (int variant = 0; variant < 8; ++variant) {
                Case c;
                c.sheet = sheet;
                c.preset = preset;
                // The variants set only the dialect and the writer choices (FillVariants).
                c.label = "dialect " + std::to_string(variant & 1) + ", writer " + std::to_string(variant >> 1);
                cases.push_back(c);
            }
        }
    }
    std::mt19937_64 random(seed);
    size_t large = smallSheets;
    for (size_t set = 0; set < sets; ++set) {
        std::vector<int64_t> values(kFieldCount);
        for (size_t i = 0; i < kFieldCount; ++i)
            values[i] = RandomValue(i, random);
        const bool classic = random() % 4 == 0;
        const int preset = static_cast<int>(random() % 3);
        std::vector<size_t> targets;
        for (size_t sheet = 0; sheet < smallSheets; ++sheet)
            targets.push_back(sheet);
        if (sheetCount > smallSheets) {
            targets.push_back(large);
            large = large + 1 < sheetCount ? large + 1 : smallSheets;
        }
        for (size_t sheet : targets) {
            Case c;
            c.sheet = sheet;
            c.classic = classic;
            c.preset = preset;
            c.values = values;
            c.label = "random set " + std::to_string(set);
            cases.push_back(c);
        }
    }
    return cases;
}

// The preset variants carry their dialect and writer choices in the label; they are
// filled here, from the current library's preset, so that the fields a newer header
// adds keep their defaults.
void FillVariants(std::vector<Case>& cases, const Library& current)
{
    for (Case& c : cases) {
        if (c.classic || !c.values.empty() || c.label.rfind("dialect ", 0) != 0)
            continue;
        const int dialect = c.label[8] - '0';
        const int writer = std::atoi(c.label.c_str() + c.label.find("writer ") + 7);
        cssformat_options options;
        current.init(&options, kPresets[c.preset]);
        c.values = GetFields(options);
        for (size_t i = 0; i < kFieldCount; ++i) {
            const std::string name = kFields[i].name;
            if (name == "dialect")
                c.values[i] = dialect;
            else if (name == "ruleOrder")
                c.values[i] = writer & 1;
            else if (name == "spacing")
                c.values[i] = (writer >> 1) & 1;
            else if (name == "selectorLists")
                c.values[i] = writer == 3 ? 1 : 0;
        }
    }
}

// A field the baseline's struct does not reach (a setting added since) takes the current
// library's preset value in every case, so that the baseline and the current library
// format under the same settings.
void KeepToBaseline(std::vector<Case>& cases, const Library& baseline, const Library& current)
{
    cssformat_options known;
    std::memset(&known, 0, sizeof known);
    baseline.init(&known, "expanded");
    const size_t reach = known.size;
    for (Case& c : cases) {
        if (c.values.empty())
            continue;
        cssformat_options start;
        current.init(&start, kPresets[c.preset]);
        const std::vector<int64_t> defaults = GetFields(start);
        for (size_t i = 0; i < kFieldCount; ++i) {
            if (kFields[i].offset + sizeof(int32_t) > reach)
                c.values[i] = defaults[i];
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s BASELINE.so CURRENT.so DATA_DIR [options] SHEET...\n", argv[0]);
        return 2;
    }
    Library baseline;
    Library current;
    if (!Load(argv[1], baseline) || !Load(argv[2], current))
        return 2;
    Context context;
    context.dataDir = argv[3];
    context.work = "/tmp";
    size_t sets = 2000;
    uint64_t seed = 1;
    int jobs = 4;
    long onlyCase = -1;
    std::string expectedPath;
    std::vector<std::string> small;
    std::vector<std::string> large;
    for (int i = 4; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--corpus" && hasValue)
            large.push_back(argv[++i]);
        else if (arg == "--sets" && hasValue)
            sets = std::strtoul(argv[++i], nullptr, 10);
        else if (arg == "--seed" && hasValue)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--jobs" && hasValue)
            jobs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--expected" && hasValue)
            expectedPath = argv[++i];
        else if (arg == "--case" && hasValue)
            onlyCase = std::atol(argv[++i]);
        else if (arg == "--work" && hasValue)
            context.work = argv[++i];
        else
            small.push_back(arg);
    }
    for (const std::string& path : small)
        context.sheetPaths.push_back(path);
    for (const std::string& path : large)
        context.sheetPaths.push_back(path);
    for (const std::string& path : context.sheetPaths)
        context.sheets.push_back(ReadFile(path));
    std::vector<Expected> expected;
    if (!expectedPath.empty())
        expected = ReadExpected(expectedPath);

    std::vector<Case> cases = MakeCases(context, small.size(), sets, seed);
    FillVariants(cases, current);
    KeepToBaseline(cases, baseline, current);
    if (onlyCase >= 0) {
        if (static_cast<size_t>(onlyCase) >= cases.size()) {
            std::fprintf(stderr, "check-unchanged: there are only %zu cases\n", cases.size());
            return 2;
        }
        Totals totals;
        totals.expected.assign(expected.size(), 0);
        std::string report;
        Compare(baseline, current, static_cast<size_t>(onlyCase), cases[static_cast<size_t>(onlyCase)], context,
            expected, totals, report, true);
        std::fputs(report.c_str(), stdout);
        return report.empty() ? 0 : 1;
    }

    // Each worker takes every jobs-th case and writes its report and totals to a file of
    // its own; the reports are printed in the workers' order.
    std::vector<pid_t> workers;
    for (int job = 0; job < jobs; ++job) {
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("check-unchanged: fork");
            return 2;
        }
        if (pid > 0) {
            workers.push_back(pid);
            continue;
        }
        Context own = context;
        own.work = context.work + "/job" + std::to_string(job);
        mkdir(own.work.c_str(), 0700);
        Totals totals;
        totals.expected.assign(expected.size(), 0);
        std::string report;
        for (size_t id = static_cast<size_t>(job); id < cases.size(); id += static_cast<size_t>(jobs))
            Compare(baseline, current, id, cases[id], own, expected, totals, report, false);
        std::ostringstream summary;
        summary << totals.cases << ' ' << totals.differences;
        for (size_t seen : totals.expected)
            summary << ' ' << seen;
        WriteFile(own.work + "/report", report);
        WriteFile(own.work + "/totals", summary.str());
        _exit(0);
    }
    bool workerFailed = false;
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        workerFailed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    if (workerFailed) {
        std::fprintf(stderr, "check-unchanged: a worker failed (crashed in one of the libraries?)\n");
        return 2;
    }
    Totals totals;
    totals.expected.assign(expected.size(), 0);
    for (int job = 0; job < jobs; ++job) {
        const std::string folder = context.work + "/job" + std::to_string(job);
        std::fputs(ReadFile(folder + "/report").c_str(), stdout);
        std::istringstream summary(ReadFile(folder + "/totals"));
        size_t n = 0;
        summary >> n;
        totals.cases += n;
        summary >> n;
        totals.differences += n;
        for (size_t& seen : totals.expected) {
            summary >> n;
            seen += n;
        }
    }
    std::printf("check-unchanged: %zu sheets, %zu cases (%zu random sets, seed %llu): %zu unexpected differences\n",
        context.sheets.size(), totals.cases, sets, static_cast<unsigned long long>(seed), totals.differences);
    for (size_t e = 0; e < expected.size(); ++e)
        std::printf("  expected difference %s: %zu cases\n", expected[e].name.c_str(), totals.expected[e]);
    return totals.differences == 0 ? 0 : 1;
}
