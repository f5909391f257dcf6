// The result file is replaced only when the whole result is written: a full file system
// leaves the old file (the source too, when it is the result), the message names the
// cause, and what the result was (its permissions, the file a link points to, its other
// names) is kept.
#include "support/Formatting.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <vector>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The names in a folder, "." and ".." left out.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// A file system of 64 KiB of its own, mounted for the test where the test may mount
// (as root); unmounted and removed again, also when the test fails.
class SmallFileSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = TempPath("small");
        mkdir(folder_.c_str(), 0700);
        if (geteuid() != 0 || mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "no small file system to fill (needs root); /dev/full stands in elsewhere";
        mounted_ = true;
    }
    void TearDown() override
    {
        if (mounted_)
            umount(folder_.c_str());
        rmdir(folder_.c_str());
    }
    std::string folder_;
    bool mounted_ = false;
};

// A 38 KB source that formats to more than the 26 KB left beside it.
std::string LargeSource()
{
    std::string source;
    for (int i = 0; source.size() < 38000; ++i)
        source += ".rule-" + std::to_string(i) + "{color:red;margin:0 auto;padding:1px}";
    return source;
}

TEST_F(SmallFileSystem, AFullDiskLeavesTheSourceThatIsTheResultWhole)
{
    const std::string path = folder_ + "/sheet.css";
    const std::string source = LargeSource();
    WriteBytes(path, source);
    Settings settings = Expanded();
    const FormatResult result = FormatInto(path, path, settings);
    EXPECT_EQ(result.result, 0);
    EXPECT_EQ(result.message, "The result file could not be written: No space left on device.");
    EXPECT_EQ(ReadBytes(path), source);
    // No temporary file is left behind.
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"sheet.css"});
}

TEST_F(SmallFileSystem, AFullDiskLeavesNoPartOfANewResult)
{
    const std::string source = TempPath("source.css");
    WriteBytes(source, LargeSource());
    const std::string resultPath = folder_ + "/filler";
    WriteBytes(resultPath, std::string(30000, 'x'));
    const FormatResult result = FormatInto(source, folder_ + "/new.css", Expanded());
    EXPECT_EQ(result.result, 0);
    EXPECT_EQ(result.message, "The result file could not be written: No space left on device.");
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"filler"});
}

TEST_F(SmallFileSystem, AFullDiskLeavesAFileWithOtherNamesAsItWas)
{
    const std::string source = TempPath("source.css");
    WriteBytes(source, LargeSource());
    const std::string first = folder_ + "/first.css";
    const std::string second = folder_ + "/second.css";
    WriteBytes(folder_ + "/filler", std::string(30000, 'x'));
    WriteBytes(first, "a{b:c}");
    ASSERT_EQ(::link(first.c_str(), second.c_str()), 0);
    const FormatResult result = FormatInto(source, second, Expanded());
    EXPECT_EQ(result.result, 0);
    EXPECT_EQ(result.message, "The result file could not be written: No space left on device.");
    EXPECT_TRUE(ReadBytes(first) == "a{b:c}") << ReadBytes(first).size() << " bytes";
    EXPECT_EQ(FolderEntries(folder_).size(), 3u);
}

TEST(ResultFile, TheFileReplacedKeepsWhatItWas)
{
    const std::string source = TempPath("source.css");
    WriteBytes(source, "a{b:c}");
    const std::string expected = "a{\r\n    b: c;\r\n}\r\n";

    // Its permissions.
    const std::string kept = TempPath("kept.css");
    WriteBytes(kept, "old");
    chmod(kept.c_str(), 0640);
    ASSERT_EQ(FormatInto(source, kept, Defaults()).result, 1);
    struct stat status;
    ASSERT_EQ(stat(kept.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(kept), expected);

    // A symbolic link stays one; the file it points to gets the result.
    const std::string target = TempPath("target.css");
    const std::string link = TempPath("link.css");
    WriteBytes(target, "old");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(FormatInto(source, link, Defaults()).result, 1);
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(ReadBytes(target), expected);

    // A file with two names shows the result under both.
    const std::string first = TempPath("first.css");
    const std::string second = TempPath("second.css");
    WriteBytes(first, "old");
    ASSERT_EQ(::link(first.c_str(), second.c_str()), 0);
    ASSERT_EQ(FormatInto(source, first, Defaults()).result, 1);
    EXPECT_EQ(ReadBytes(second), expected);
    // ... and no part of a longer old text after it.
    WriteBytes(first, std::string(300, 'x'));
    ASSERT_EQ(FormatInto(source, second, Defaults()).result, 1);
    EXPECT_EQ(ReadBytes(first), expected);

    // A file the caller may not write is not replaced (root may write any).
    if (geteuid() != 0) {
        const std::string readOnly = TempPath("read-only.css");
        WriteBytes(readOnly, "old");
        chmod(readOnly.c_str(), 0444);
        const FormatResult refused = FormatInto(source, readOnly, Defaults());
        EXPECT_EQ(refused.result, 0);
        EXPECT_EQ(refused.message, "Could not open result file.");
        EXPECT_EQ(ReadBytes(readOnly), "old");
    }
}

} // namespace
