// What -i must never do: rewrite a read-only file, replace a link instead of its target,
// split hard links, leave temporary files (also when killed), or stop at a style sheet
// that exhausts memory instead of reporting it and going on.
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

namespace {

const char* const kMessy = "a{color:red}\n";

ino_t InodeOf(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The lines of a text, or the lines given, in sorted order.
std::vector<std::string> SortedLines(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<std::string> SortedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream said(text);
    for (std::string line; std::getline(said, line);)
        lines.push_back(line);
    return SortedLines(std::move(lines));
}

TEST(InPlace, AReadOnlyFileIsRefusedAndTheOthersAreWritten)
{
    ScratchFolder folder("readonly");
    folder.Write("locked.css", kMessy);
    folder.Write("open.css", kMessy);
    ASSERT_EQ(chmod((folder / "locked.css").c_str(), 0444), 0);
    const ProcessResult run = InPlace(folder, {"locked.css", "open.css"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "locked.css: error: cannot rewrite: the file is read-only\n");
    EXPECT_EQ(ReadFile(folder / "locked.css"), kMessy);
    EXPECT_EQ(ReadFile(folder / "open.css"), Formatted(kMessy));
}

TEST(InPlace, WritesThroughLinksAndKeepsHardLinks)
{
    ScratchFolder folder("links");
    folder.Write("real/target.css", kMessy);
    folder.Write("twin.css", kMessy);
    ASSERT_EQ(symlink("real/target.css", (folder / "link.css").c_str()), 0);
    ASSERT_EQ(link((folder / "twin.css").c_str(), (folder / "hard.css").c_str()), 0);
    const ino_t twin = InodeOf(folder / "twin.css");
    const ProcessResult run = InPlace(folder, {"link.css", "hard.css", "--fsync", "--in-place-links=rewrite"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    struct stat info;
    ASSERT_EQ(lstat((folder / "link.css").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadFile(folder / "real/target.css"), Formatted(kMessy));
    EXPECT_EQ(ReadFile(folder / "twin.css"), Formatted(kMessy));
    EXPECT_EQ(InodeOf(folder / "hard.css"), twin);
    EXPECT_EQ(InodeOf(folder / "twin.css"), twin);
    EXPECT_EQ(FolderEntries(folder / "real").size(), 1u);
    EXPECT_EQ(FolderEntries(folder.Path()).size(), 4u);
}

TEST(InPlace, AKilledRunLeavesNoHalfWrittenOrOutsideFile)
{
    ScratchFolder folder("killed");
    ScratchFolder temporary("killed-tmp");
    std::string sheet;
    for (int i = 0; i < 20000; ++i)
        sheet += ".rule" + std::to_string(i) + "{color:red;margin:0}\n";
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("s" + std::to_string(i) + ".css");
        folder.Write(names.back(), sheet);
    }
    // Where the folder's file system has no unnamed files, a kill can leave a named one.
    const int probe = open(folder.Path().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "no O_TMPFILE on this file system";
    close(probe);
    const std::string formatted = Formatted(sheet);
    // A formatted file in the same folder: a run over it removes the folder's stale
    // temporaries, and writes nothing.
    const std::string swept = "swept.css";
    folder.Write(swept, Formatted(kMessy));
    ProcessSetup setup;
    setup.folder = folder.Path();
    setup.environment = {{"TMPDIR", temporary.Path()}};
    std::vector<std::string> argv = {CSSFORMAT_COMMAND, "--no-config", "-i", "-j", "4"};
    argv.insert(argv.end(), names.begin(), names.end());
    for (int attempt = 0; attempt < 12; ++attempt) {
        for (const std::string& name : names)
            WriteFile(folder / name, sheet);
        const pid_t child = fork();
        if (child == 0) {
            ApplyInChild(setup);
            ExecOrExit(argv);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 15 * attempt));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        for (const std::string& name : names) {
            const std::string text = ReadFile(folder / name);
            EXPECT_TRUE(text == sheet || text == formatted) << name << " holds neither its old nor its new text";
        }
        std::vector<std::string> removed;
        for (const std::string& entry : FolderEntries(folder.Path())) {
            if (entry == swept || std::find(names.begin(), names.end(), entry) != names.end())
                continue;
            // Only a complete result can stand under a name of its own.
            EXPECT_TRUE(ReadFile(folder / entry) == formatted) << entry;
            removed.push_back("cssformat: removed ./" + entry + ", a temporary file that a killed run left");
        }
        // The one moment a killed run can leave a file is between the two system calls
        // that name the complete file and rename it over the target: at most one file
        // for each of the four workers. The next run removes them and says so.
        EXPECT_LE(removed.size(), 4u);
        const ProcessResult sweep = RunCssformat({"--no-config", "-i", swept}, setup);
        EXPECT_EQ(sweep.exitCode, 0) << sweep.err;
        EXPECT_EQ(SortedLines(sweep.err), SortedLines(removed));
        EXPECT_EQ(FolderEntries(folder.Path()).size(), names.size() + 1);
    }
    EXPECT_TRUE(FolderEntries(temporary.Path()).empty()) << "nothing outside the targets' folder";
}

TEST(InPlace, AStyleSheetThatExhaustsMemoryIsReportedAndTheOthersGoOn)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizers' own reservations do not fit under an address-space limit";
    ScratchFolder folder("memory");
    folder.Write("small.css", kMessy);
    // One group of rules: the memory of one top-level item is not given back before
    // the item is written whole.
    std::string huge = "@media screen{\n";
    const std::string rule = ".a{color:red;margin:0 auto;padding:1px 2px}\n";
    huge.reserve(64u << 20);
    while (huge.size() < (64u << 20))
        huge += rule;
    huge += "}\n";
    folder.Write("huge.css", huge);
    folder.Write("after.css", kMessy);
    const ProcessResult run = InPlace(folder, {"-j", "1", "small.css", "huge.css", "after.css"}, 320u << 20);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.err, "huge.css: error: not enough memory to format this style sheet\n");
    EXPECT_EQ(ReadFile(folder / "small.css"), Formatted(kMessy));
    EXPECT_EQ(ReadFile(folder / "after.css"), Formatted(kMessy));
    EXPECT_EQ(ReadFile(folder / "huge.css").size(), huge.size());
}

} // namespace
