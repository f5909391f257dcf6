// The exported function as a host sees it: loaded from the shared library by name,
// called through a pointer of the header's type.
#include "cssformat.h"
#include "support/Formatting.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using EntryPoint = decltype(&GetFormatedCssText);

// Loads the shared library afresh for each fixture test, finds the entry point by name and calls
// it through that pointer, so the exported symbol itself is under test. Most calls name a source
// that doesn't exist, which makes the message and its length known in advance; the tests then vary
// the buffer, its size and the position pointers. The last test needs no loaded library: it reads
// the export table with nm and compares the names with a fixed list.
class SharedLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves every function reference here, so an unresolved one fails in SetUp and
        // not in the middle of a test.
        handle_ = dlopen(CSSFORMAT_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        entry_ = reinterpret_cast<EntryPoint>(dlsym(handle_, "GetFormatedCssText"));
        ASSERT_NE(entry_, nullptr) << dlerror();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when the handle may still be null.
        if (handle_ != nullptr)
            dlclose(handle_);
    }

    // Fixes every argument except the result path and the four output pointers, so a difference
    // between two calls comes from those alone. The source must not exist in the temporary folder.
    int32_t CallWithMissingSource(const std::string& resultPath, char* buffer, int32_t* size, int32_t* line, int32_t* column)
    {
        const std::string missing = TempPath("does-not-exist.css");
        return entry_(missing.c_str(), resultPath.c_str(),
            0, 0, 0, 0, 1, 0, 0, 1, 0,
            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            4, ' ', 0, 0, 0, 0, 0, 0, 0,
            "", "", buffer, size, line, column);
    }

    void* handle_ = nullptr;
    // Points into the loaded library, so it is valid only until TearDown closes the handle.
    EntryPoint entry_ = nullptr;
};

// Any failure of stat counts as absent, not just a missing file.
bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

TEST_F(SharedLibrary, MissingSourceReportsItsMessageAndWritesNoResult)
{
    const std::string result = TempPath("never-written.css");
    char buffer[256];
    std::memset(buffer, 'x', sizeof buffer);
    int32_t size = sizeof buffer;
    // Starting at 7 shows that the call itself stores the -1 expected below.
    int32_t line = 7;
    int32_t column = 7;
    EXPECT_EQ(CallWithMissingSource(result, buffer, &size, &line, &column), 0);
    EXPECT_STREQ(buffer, "DLL inicialization. Could not open source file.");
    EXPECT_EQ(line, -1);
    EXPECT_EQ(column, -1);
    EXPECT_FALSE(Exists(result));
}

TEST_F(SharedLibrary, MessageIsCutToTheBufferSize)
{
    struct Case {
        int32_t size;
        std::string stored;
    };
    // The size counts the terminating zero. The message has 47 characters, so 48 holds it whole,
    // 47 loses the final full stop, 10 keeps nine characters and 1 leaves room for the terminator
    // only.
    const Case cases[] = {
        {1, ""},
        {10, "DLL inici"},
        {47, "DLL inicialization. Could not open source file"},
        {48, "DLL inicialization. Could not open source file."},
    };
    for (const Case& c : cases) {
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        int32_t size = c.size;
        int32_t line = 0;
        int32_t column = 0;
        CallWithMissingSource(TempPath("r.css"), buffer, &size, &line, &column);
        EXPECT_EQ(std::string(buffer), c.stored) << "size " << c.size;
        // The first byte after the stated size must keep its fill; the array of 64 leaves room for
        // this check even at size 48.
        EXPECT_EQ(buffer[c.size], 'x') << "nothing written past the buffer, size " << c.size;
    }
}

TEST_F(SharedLibrary, SizeBelowOneWritesNothing)
{
    // INT32_MIN is the edge where taking one off the size for the terminator would overflow.
    for (int32_t given : {0, -5, INT32_MIN}) {
        char buffer[8];
        std::memset(buffer, 'x', sizeof buffer);
        int32_t size = given;
        int32_t line = 0;
        int32_t column = 0;
        EXPECT_EQ(CallWithMissingSource(TempPath("r.css"), buffer, &size, &line, &column), 0);
        // The untouched buffer has no terminator, so both strings are built with an explicit
        // length.
        EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, 'x'));
        EXPECT_EQ(line, -1);
    }
}

// Null pointers for the position or the buffer size are outside the contract, but cost
// nothing to tolerate: nothing is written through them, in success and in failure.
TEST_F(SharedLibrary, NullPointersAreTolerated)
{
    char buffer[64];
    int32_t size = sizeof buffer;
    int32_t line = 0;
    EXPECT_EQ(CallWithMissingSource(TempPath("r.css"), buffer, nullptr, nullptr, nullptr), 0);
    // Line is given and column is not: each pointer counts by itself, and line still receives -1.
    EXPECT_EQ(CallWithMissingSource(TempPath("r.css"), nullptr, &size, &line, nullptr), 0);
    EXPECT_EQ(line, -1);

    // The second closing brace makes this source fail after it was opened, a later failure than
    // the missing file above.
    const std::string source = TempPath("bad.css");
    WriteBytes(source, "a{b:c}}");
    const std::string result = TempPath("r.css");
    EXPECT_EQ(entry_(source.c_str(), result.c_str(), 0, 0, 0, 0, 1, 0, 0, 1, 0,
                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, ' ', 0, 0, 0, 0, 0, 0, 0,
                  "", "", buffer, nullptr, nullptr, nullptr),
        0);
    WriteBytes(source, "a{b:c}");
    EXPECT_EQ(entry_(source.c_str(), result.c_str(), 0, 0, 0, 0, 1, 0, 0, 1, 0,
                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, ' ', 0, 0, 0, 0, 0, 0, 0,
                  "", "", nullptr, nullptr, nullptr, nullptr),
        1);
}

// The shared library exports the entry point and nothing else of its own (the ANTLR
// runtime and everything else linked into it stay internal).
// The library exports GetFormatedCssText and the in-memory API, nothing else.
TEST(SharedLibraryExports, OnlyTheEntryPointAndTheInMemoryApi)
{
    // The -D option lists the dynamic symbols, and --defined-only drops those the library merely
    // imports.
    const std::string command = std::string("nm -D --defined-only '") + CSSFORMAT_SHARED_LIBRARY + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> symbols;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        // The name follows the last blank: "0000000000001139 T cssformat_format" yields
        // "cssformat_format".
        const size_t name = text.rfind(' ');
        symbols.push_back(name == std::string::npos ? text : text.substr(name + 1));
    }
    // A failing nm shows up here as such and not as a puzzling difference between the lists.
    ASSERT_EQ(pclose(pipe), 0);
    // Sorting by byte value puts the capital G before the lower-case names; the expected list must
    // keep that order when an export is added.
    std::sort(symbols.begin(), symbols.end());
    EXPECT_EQ(symbols, (std::vector<std::string>{"GetFormatedCssText", "cssformat_data_error", "cssformat_data_free",
                           "cssformat_data_load", "cssformat_format", "cssformat_options_init",
                           "cssformat_result_free", "cssformat_result_warning", "cssformat_result_warning_count"}));
}

} // namespace
