// The settings, data files and source of one fuzz input, as both fuzz targets read them.
//
// The input's tail chooses all 32 settings (in-contract values, the values next to them
// and values far outside, such as a negative indentWidth, a huge blankLinesBetweenItems
// or indentChar 0), the data files (the bundled ones, fuzzed ones, missing ones) and the
// message buffer's size; its head holds the fuzzed data files, if any, and the rest is
// the source file. The tail is read backwards, one choice byte per setting when the
// choice is one of the listed values: the four flags up to groupIdenticalRules,
// blankLinesBetweenItems, the eighteen flags up to mergeOutline, indentWidth,
// indentChar, maxSingleLineLength, the six numbered settings from ruleLayout, the
// message buffer's size, the data files. The seeds in fuzz/corpus/ whose names say which
// settings they turn on are style sheets followed by such a tail.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzzing {


constexpr char kSyntaxMessage[] = "Incorrect syntax. Possibly caused by omitted or unnecessary language tokens";
constexpr char kLexicalPrefix[] = "TokenStreamRecognitionException. ";

// A folder of its own for the files of every input: in CSSFORMAT_FUZZ_WORK when it is
// set (scripts/run-fuzz.sh sets it and removes it when the run ends, however it ends),
// otherwise on a memory file system when there is one. The folder is removed when the
// process exits normally.
class WorkFolderOwner {
public:
    WorkFolderOwner()
    {
        const char* base = std::getenv("CSSFORMAT_FUZZ_WORK");
        std::string parent = base != nullptr && base[0] != '\0' ? base
            : access("/dev/shm", W_OK) == 0                  ? "/dev/shm"
                                                             : "/tmp";
        std::string pattern = parent + "/cssformat-fuzz-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr)
            std::abort();
        path_ = buffer.data();
    }
    ~WorkFolderOwner()
    {
        const std::string command = "rm -rf '" + path_ + "'";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "could not remove %s\n", path_.c_str());
    }
    WorkFolderOwner(const WorkFolderOwner&) = delete;
    WorkFolderOwner& operator=(const WorkFolderOwner&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline const std::string& WorkFolder()
{
    static const WorkFolderOwner folder;
    return folder.Path();
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        std::abort();
    std::fclose(file);
}

// One of the given values, or (for the last choice) any 32-bit value.
inline int32_t PickOrAny(FuzzedDataProvider& input, std::initializer_list<int32_t> values)
{
    const size_t choice = input.ConsumeIntegralInRange<size_t>(0, values.size());
    if (choice < values.size())
        return *(values.begin() + choice);
    return input.ConsumeIntegral<int32_t>();
}

// One of the given values.
inline int32_t PickOne(FuzzedDataProvider& input, std::initializer_list<int32_t> values)
{
    return *(values.begin() + input.ConsumeIntegralInRange<size_t>(0, values.size() - 1));
}

// A flag: off, on, on only in its low byte, or any value (only the low byte counts).
inline int32_t Flag(FuzzedDataProvider& input)
{
    return PickOrAny(input, {0, 1, 2, 0x100, 0x101, -1});
}

// A choice among numbered behaviours: every listed value, its neighbours and extremes.
inline int32_t Choice(FuzzedDataProvider& input)
{
    return PickOrAny(input, {0, 1, 2, 3, 4, 5, 6, -1, INT_MIN, INT_MAX});
}

// A count that multiplies the output (blank lines, indent characters). A run longer
// than a megabyte fails the writing; values below that only make the result file large
// (up to gigabytes for a sheet of many rules), which finds nothing and slows the
// fuzzer, so they are not chosen.
inline int32_t Count(FuzzedDataProvider& input)
{
    const int32_t value = PickOrAny(input, {0, 1, 2, 4, -1, -2, INT_MIN, INT_MAX, 1000000000, (1 << 20) + 1});
    return value >= 16 && value <= (1 << 20) ? value % 16 : value;
}

struct Call {
    std::string source;
    std::string result;
    std::string propertyGroups;
    std::string colourNames;
    int32_t settings[32] = {};
    int32_t messageBufferSize = 256;
};

inline Call MakeCall(FuzzedDataProvider& input)
{
    Call call;
    const std::string& folder = WorkFolder();
    call.source = folder + "/source.css";
    call.result = folder + "/result.css";

    int32_t* s = call.settings;
    for (int i = 0; i < 4; ++i)      // keepSourceWhitespace .. groupIdenticalRules
        s[i] = Flag(input);
    s[4] = Count(input);             // blankLinesBetweenItems
    for (int i = 5; i < 23; ++i)     // omitLastSemicolon .. mergeOutline
        s[i] = Flag(input);
    s[23] = Count(input);            // indentWidth
    s[24] = PickOrAny(input, {' ', '\t', 0, '\n', '\r', '{', '\x1A', '\xFF', 256 + ' '});  // indentChar
    s[25] = PickOrAny(input, {0, 20, 80, -1});                                              // maxSingleLineLength
    for (int i = 26; i < 32; ++i)    // ruleLayout .. propertyCase
        s[i] = Choice(input);
    call.messageBufferSize = PickOne(input, {256, 0, 1, 10, -1, INT_MIN});

    const std::string bundled = std::string(CSSFORMAT_SOURCE_DIR) + "/data/";
    call.propertyGroups = bundled + "property-groups.ini";
    call.colourNames = bundled + "colour-names.ini";
    switch (input.ConsumeIntegralInRange<int>(0, 4)) {
    case 1:
        call.propertyGroups = folder + "/groups.ini";
        WriteFile(call.propertyGroups, input.ConsumeRandomLengthString(4096));
        break;
    case 2:
        call.colourNames = folder + "/names.ini";
        WriteFile(call.colourNames, input.ConsumeRandomLengthString(4096));
        break;
    case 3:
        call.propertyGroups = folder + "/groups.ini";
        call.colourNames = folder + "/names.ini";
        WriteFile(call.propertyGroups, input.ConsumeRandomLengthString(4096));
        WriteFile(call.colourNames, input.ConsumeRandomLengthString(4096));
        break;
    case 4:
        call.propertyGroups = folder + "/missing-groups.ini";
        call.colourNames = folder + "/missing-names.ini";
        break;
    default:
        break;
    }
    WriteFile(call.source, input.ConsumeRemainingBytesAsString());
    return call;
}

inline void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace fuzzing
