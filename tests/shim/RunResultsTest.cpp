// Results of whole calls that depend on the settings and the data files rather than
// on the style sheet: flag bytes, a malformed data file, a source too large for the
// memory, a result that cannot be written completely.
#include "support/Formatting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(RunResults, OnlyTheLowByteOfAFlagCounts)
{
    const std::string source = "a{x:1;x:2}";
    Settings settings;
    settings.dropRepeatedProperties = 0x101;   // equals 1
    EXPECT_EQ(FormatCss(source, settings).text, "a{\n    x: 1;\n}\n");
    settings.dropRepeatedProperties = 0x100;   // off
    EXPECT_EQ(FormatCss(source, settings).text, "a{\n    x: 1;\n    x: 2;\n}\n");
    settings.dropRepeatedProperties = 2;       // on, but not 1: no dropping
    EXPECT_EQ(FormatCss(source, settings).text, "a{\n    x: 1;\n    x: 2;\n}\n");
}

TEST(RunResults, MalformedDataFileIsAGeneralFailure)
{
    Settings settings;
    settings.propertyGroupsPath = TempPath("groups.ini");
    WriteBytes(settings.propertyGroupsPath, "[color]\nvalues=color\n[unclosed\n");
    const FormatResult result = FormatCss("a{color:red}", settings);
    EXPECT_EQ(result.result, 0);
    EXPECT_EQ(result.message, "General exception in GetFormatedCssText.");
    EXPECT_EQ(result.errorLine, -1);
    EXPECT_EQ(result.errorColumn, -1);
    // Nothing of the failed call is left for the next one.
    EXPECT_EQ(FormatCss("b{}").text, "b{}\n");
}

TEST(RunResults, MissingDataFilesAreNoFailure)
{
    Settings settings;
    settings.propertyGroupsPath = TempPath("no-groups.ini");
    settings.colourNamesPath = TempPath("no-names.ini");
    settings.colourNotation = 1;
    const FormatResult result = FormatCss("a{color:red}", settings);
    EXPECT_EQ(result.result, 1);
    EXPECT_EQ(result.text, "a{\n    color: red;\n}\n");
}

// A source file larger than the memory the call can get is a standard failure of the
// call, reported with its message, and never an exception out of the entry point (which
// would end the host). The call runs in a child process whose address space is limited
// to a little more than it already uses; the source is a sparse file of a gigabyte.
TEST(RunResults, SourceLargerThanTheMemoryIsAGeneralFailure)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
    const std::string source = TempPath("huge.css");
    WriteBytes(source, "");
    ASSERT_EQ(truncate(source.c_str(), 1LL << 30), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (256u << 20);
        const rlimit memory = {limit, limit};
        if (setrlimit(RLIMIT_AS, &memory) != 0)
            _exit(2);
        try {
            const FormatResult result = FormatFile(source, Defaults());
            const bool reported = result.result == 0 && result.message == "General exception in GetFormatedCssText."
                && result.errorLine == -1 && result.errorColumn == -1 && !result.resultFileExists;
            _exit(reported ? 0 : 1);
        } catch (...) {
            _exit(3);   // the failure escaped the call
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the call ended the process, status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another result, 3: an exception out of the call";
    std::remove(source.c_str());
#endif
}

// A result file that cannot be written to the end is no success, even though it
// could be opened, and the message names the cause.
TEST(RunResults, FailedWriteIsNoSuccess)
{
    const std::string source = TempPath("source.css");
    WriteBytes(source, "a{color:red}");
    const FormatResult result = FormatInto(source, "/dev/full", Defaults());
    EXPECT_EQ(result.result, 0);
    EXPECT_EQ(result.message, "The result file could not be written: No space left on device.");
    EXPECT_EQ(result.errorLine, -1);
}

} // namespace
