// The command under faults: killed while it writes, files changed or linked behind its
// back, attributes and owners it must keep, inputs that would make it wait or read
// without end, memory that runs out, file names that would break its listings, and the
// folder its built program loads libraries from.
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sys/mount.h>
#include <sys/xattr.h>
#include <thread>

namespace {

// A sheet that formatting is sure to change, so comparing a file with this text or with
// Formatted(kMessy) tells whether it was rewritten.
const char* const kMessy = "a{color:red}\n";

// Runs the command as the unprivileged user "nobody" (65534), when this test may.
bool RunAsNobody(const std::string& folder, const std::vector<std::string>& arguments, ProcessResult& result)
{
    // Changing to another user takes root's rights. False here or below means that the command was
    // not run and result was left as it was; the callers then skip their test.
    if (geteuid() != 0)
        return false;
    // The exec makes the shell become the command, so the exit code is the command's own, and
    // --clear-groups drops root's further groups, which might still open the files. Folder and
    // arguments stand in single quotes, so none may contain one.
    std::string line = "cd '" + folder + "' && exec setpriv --reuid=65534 --regid=65534 --clear-groups " + CSSFORMAT_COMMAND;
    for (const std::string& argument : arguments)
        line += " '" + argument + "'";
    if (RunShell("command -v setpriv >/dev/null").exitCode != 0)
        return false;
    result = RunShell(line);
    return true;
}

// Lists the entries that begin with the 11 characters ".cssformat-". The hyphen matters: the
// configuration file's name, .cssformatrc, has an "r" in that place and is not taken for a
// temporary.
std::vector<std::string> Temporaries(const std::string& folder)
{
    std::vector<std::string> found;
    for (const std::string& name : FolderEntries(folder)) {
        if (name.compare(0, 11, ".cssformat-") == 0)
            found.push_back(name);
    }
    return found;
}

TEST(Faults, AStoppingSignalLeavesNoTemporaryFileFromAnyWorker)
{
    ScratchFolder folder("signals");
    std::string sheet;
    for (int i = 0; i < 3000; ++i)
        sheet += ".rule" + std::to_string(i) + "{color:red;margin:0}\n";
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i)
        names.push_back("s" + std::to_string(i) + ".css");
    const std::string formatted = Formatted(sheet);
    // The sheets are written afresh for each attempt, since the one before may have formatted some
    // of them.
    for (int attempt = 0; attempt < 16; ++attempt) {
        for (const std::string& name : names)
            WriteFile(folder / name, sheet);
        std::vector<std::string> argv = {CSSFORMAT_COMMAND, "--no-config", "-i", "-j", "8"};
        argv.insert(argv.end(), names.begin(), names.end());
        const pid_t child = fork();
        // The child turns into the command here and must not come back into the loop, where it
        // would go on running the test a second time.
        if (child == 0) {
            ProcessSetup setup;
            setup.folder = folder.Path();
            ApplyInChild(setup);
            ExecOrExit(argv);
        }
        // The delay grows from 2 ms to 47 ms (2 + 3 * 15) over the sixteen attempts, so that the
        // signal falls at different stages of the work. Even attempts send SIGTERM, odd ones
        // SIGINT.
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + 3 * attempt));
        kill(child, attempt % 2 == 0 ? SIGTERM : SIGINT);
        int status = 0;
        // The wait has to come before the folder is listed: until the command has ended, it may
        // still be writing or removing files.
        waitpid(child, &status, 0);
        EXPECT_EQ(Temporaries(folder.Path()), std::vector<std::string>()) << "attempt " << attempt;
        for (const std::string& name : names) {
            const std::string now = ReadFile(folder / name);
            // How many sheets were finished depends on timing, so either text is accepted for
            // each. A file that is cut short or mixed equals neither.
            EXPECT_TRUE(now == sheet || now == formatted) << name;
        }
    }
}

TEST(Faults, TheNextRunRemovesTheStaleTemporariesOfKilledRunsAndSaysSo)
{
    ScratchFolder folder("stale");
    folder.Write("a.css", kMessy);
    // A process that is gone, and one that is not (this test).
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    // Besides waiting, this reaps the child. An ended process that nobody has waited for keeps its
    // process number, and would still look alive to the command.
    waitpid(gone, nullptr, 0);
    const std::string user = std::to_string(getuid());
    // The name carries the user's number, then the process number. Only this one has both the own
    // user and an ended process. The other three each miss one condition: the process still runs,
    // the user is another, or there are no numbers at all.
    const std::string stale = ".cssformat-" + user + "-" + std::to_string(gone) + "-7-a.css";
    const std::string running = ".cssformat-" + user + "-" + std::to_string(getpid()) + "-7-a.css";
    const std::string otherUser = ".cssformat-" + std::to_string(getuid() + 1) + "-" + std::to_string(gone) + "-7-a.css";
    const std::string unrelated = ".cssformat-notes.css";
    for (const std::string& name : {stale, running, otherUser, unrelated})
        folder.Write(name, "half");
    const ProcessResult run = InPlace(folder, {"a.css"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Compared in full, so a second removal or any other remark would fail the test too.
    EXPECT_EQ(run.err, "cssformat: removed ./" + stale + ", a temporary file that a killed run left\n");
    EXPECT_FALSE(Exists(folder / stale));
    for (const std::string& name : {running, otherUser, unrelated})
        EXPECT_TRUE(Exists(folder / name)) << name;
    EXPECT_EQ(ReadFile(folder / "a.css"), Formatted(kMessy));

    // A run with -o removes those of the folder it writes in.
    const std::string staleOutput = ".cssformat-" + user + "-" + std::to_string(gone) + "-3-b.css";
    // The output goes to out/ while the source lies one folder up, so the message expected below
    // shows that the folder of the output is the one searched.
    ASSERT_EQ(mkdir((folder / "out").c_str(), 0755), 0);
    folder.Write("out/" + staleOutput, "half");
    ProcessSetup setup;
    setup.folder = folder.Path();
    const ProcessResult output = RunCssformat({"--no-config", "-o", "out/b.css", "a.css"}, setup);
    EXPECT_EQ(output.exitCode, 0) << output.err;
    EXPECT_EQ(output.err, "cssformat: removed out/" + staleOutput + ", a temporary file that a killed run left\n");
    EXPECT_FALSE(Exists(folder / ("out/" + staleOutput)));
}

TEST(Faults, AHardLinkedFileIsRewrittenToExactlyItsNewText)
{
    ScratchFolder folder("hardlinks");
    const std::string longSheet = "a{color:red}\n\n\n\n\n\n\n\n/* a comment */b{c:d}\n";
    for (const std::string& sheet : {std::string(kMessy), longSheet, std::string("x{a:b;c:d;e:f;g:h;i:j;k:l;m:n}")}) {
        folder.Write("one.css", sheet);
        // link() fails when the new name exists, so the second name from the round before has to
        // go first. In the first round there is none, and the failure of unlink does not matter.
        unlink((folder / "two.css").c_str());
        ASSERT_EQ(link((folder / "one.css").c_str(), (folder / "two.css").c_str()), 0);
        const ProcessResult run = InPlace(folder, {"--in-place-links=rewrite", "one.css"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Read through the other name: had one.css been replaced by a new file, two.css would
        // still hold the old text. Comparing the whole text also shows bytes of the old sheet left
        // behind the new one's end.
        EXPECT_EQ(ReadFile(folder / "two.css"), Formatted(sheet));
    }
}

TEST(Faults, AHardLinkedFileRewrittenOnAFullDiskKeepsItsOldText)
{
    // A file system of 64 KiB of its own (where the test may mount one, as root), nearly
    // filled: the rewritten text needs more room than the old one had.
    ScratchFolder folder("fulldisk");
    const std::string small = folder / "small";
    mkdir(small.c_str(), 0700);
    // Without root's rights or a successful mount the test is skipped, before anything is written
    // to the folder.
    if (geteuid() != 0 || mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no small file system to fill (needs root)";
    std::string sheet;
    // Ends at the first rule that brings the sheet to 3500 bytes. With pages of 4 KiB it then fits
    // in one page, while its formatted text, with blanks and line ends added, needs more.
    for (int i = 0; sheet.size() < 3500; ++i)
        sheet += ".r" + std::to_string(i) + "{color:red;margin:0}";
    // 60000 bytes take 15 pages of 4 KiB, and 64 KiB are 16 pages, so one page is left and one.css
    // fills it. The stream is a temporary object, closed at the end of the statement, so its bytes
    // are in the file before the command starts.
    std::ofstream(small + "/filler", std::ios::binary) << std::string(60000, 'x');
    std::ofstream(small + "/one.css", std::ios::binary) << sheet;
    ASSERT_EQ(link((small + "/one.css").c_str(), (small + "/two.css").c_str()), 0);
    ProcessSetup setup;
    setup.folder = small;
    const ProcessResult run = RunCssformat({"--no-config", "-i", "--in-place-links=rewrite", "one.css"}, setup);
    // Read ahead of the unmount, because what a tmpfs holds is gone with it. The expectations
    // follow the unmount, so a failing one does not leave the file system mounted.
    const std::string one = ReadFile(small + "/one.css");
    umount(small.c_str());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    // Compared inside EXPECT_TRUE so that a failure prints the size and not two sheets of several
    // thousand characters.
    EXPECT_TRUE(one == sheet) << one.size() << " bytes";
}

TEST(Faults, AMultiplyLinkedFileIsRewrittenInPlaceOnlyWhenAsked)
{
    const std::string skipped =
        "one.css: error: not rewritten: it has 2 hard links (--in-place-links=rewrite rewrites it where it is)\n";
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;
        std::string err;
        bool linkedRewritten;  // both names of one.css hold the new text
        bool plainRewritten;   // plain.css, which has one name, holds the new text
    };
    // A refused one.css does not keep plain.css from being rewritten, though the exit code is 2.
    // Two links alone are no error: done.css has two as well, but is already formatted and needs
    // no writing, and --check writes nothing. For -o it is the links of the output that count, not
    // those of the source.
    const std::vector<Case> cases = {
        {{"-i", "one.css", "plain.css"}, 2, "", skipped, false, true},
        {{"-i", "--in-place-links=skip", "one.css"}, 2, "", skipped, false, false},
        {{"-i", "--in-place-links", "rewrite", "one.css", "plain.css"}, 0, "", "", true, true},
        {{"-i", "done.css"}, 0, "", "", false, false},
        {{"--check", "one.css", "plain.css"}, 1, "one.css\nplain.css\n", "", false, false},
        {{"-o", "out.css", "one.css"}, 0, "", "", false, false},
        {{"-o", "two.css", "plain.css"}, 2, "",
            "plain.css: error: cannot write two.css (-o): it has 2 hard links (--in-place-links=rewrite rewrites it "
            "where it is)\n",
            false, false},
        {{"-o", "two.css", "--in-place-links=rewrite", "plain.css"}, 0, "", "", true, false},
        {{"-i", "--in-place-links=always", "one.css"}, 2, "",
            "cssformat: error: bad value \"always\" for --in-place-links: expected rewrite or skip "
            "(see cssformat --help)\n",
            false, false},
    };
    // A new folder for each case, since a case may rewrite the files that the next one expects
    // untouched.
    for (const Case& each : cases) {
        ScratchFolder folder("inplacelinks");
        folder.Write("one.css", kMessy);
        folder.Write("plain.css", kMessy);
        folder.Write("done.css", Formatted(kMessy));
        ASSERT_EQ(link((folder / "one.css").c_str(), (folder / "two.css").c_str()), 0);
        ASSERT_EQ(link((folder / "done.css").c_str(), (folder / "done-too.css").c_str()), 0);
        std::vector<std::string> arguments = {"--no-config"};
        arguments.insert(arguments.end(), each.arguments.begin(), each.arguments.end());
        ProcessSetup setup;
        setup.folder = folder.Path();
        const ProcessResult run = RunCssformat(arguments, setup);
        const std::string shown = ::testing::PrintToString(each.arguments);
        EXPECT_EQ(run.exitCode, each.exitCode) << shown << run.err;
        EXPECT_EQ(run.out, each.out) << shown;
        EXPECT_EQ(run.err, each.err) << shown;
        // Both names are held against one text, so a run that replaced one.css and so parted it
        // from two.css fails whichever text is expected. Where -o writes plain.css to two.css, the
        // text is the same Formatted(kMessy), as both sources hold kMessy.
        const std::string linked = each.linkedRewritten ? Formatted(kMessy) : std::string(kMessy);
        EXPECT_EQ(ReadFile(folder / "one.css"), linked) << shown;
        EXPECT_EQ(ReadFile(folder / "two.css"), linked) << shown;
        EXPECT_EQ(ReadFile(folder / "plain.css"), each.plainRewritten ? Formatted(kMessy) : std::string(kMessy))
            << shown;
        if (each.arguments[0] == "-o" && each.arguments[1] == "out.css") {
            EXPECT_EQ(ReadFile(folder / "out.css"), Formatted(kMessy)) << shown;
        }
    }
}

TEST(Faults, AFileChangedWhileItIsFormattedIsNotReplaced)
{
    ScratchFolder folder("changed");
    std::string big;
    const std::string rule = ".a{color:red;margin:0 auto;padding:1px 2px}\n";
    // 40 MiB, so that formatting takes long enough for the append below to fall into it. The test
    // does not depend on that: it accepts either order.
    while (big.size() < (40u << 20))
        big += rule;
    folder.Write("big.css", big);
    const std::string appended = "/* written meanwhile */\n";
    std::vector<std::string> argv = {CSSFORMAT_COMMAND, "--no-config", "-i", "big.css"};
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    if (child == 0) {
        // The command's error output goes into the pipe, to be compared once the exit code is
        // known.
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        ProcessSetup setup;
        setup.folder = folder.Path();
        ApplyInChild(setup);
        ExecOrExit(argv);
    }
    // The parent has to give up its own writing end. While it stays open, the read loop below gets
    // no end of file and would wait for ever.
    close(out[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    {
        std::ofstream file(folder / "big.css", std::ios::binary | std::ios::app);
        file << appended;
    }
    std::string err;
    char buffer[4096];
    // Read to the end before waitpid: a command blocked on a full pipe would not exit, and the
    // test would wait for it in vain.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        err.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Whether the append came before the replacement or after it, it is kept.
    const std::string now = ReadFile(folder / "big.css");
    // Guards the subtraction below, which is unsigned: for a shorter file it would wrap round to a
    // huge position, and substr would throw.
    ASSERT_GE(now.size(), appended.size());
    EXPECT_EQ(now.substr(now.size() - appended.size()), appended);
    // Exit code 2 means that the command noticed the append and left the file alone, and then the
    // message must say so. Otherwise the run must have succeeded.
    if (WEXITSTATUS(status) == 2) {
        EXPECT_EQ(err, "big.css: error: the file changed after it was read; it was not rewritten\n");
    } else {
        EXPECT_EQ(WEXITSTATUS(status), 0) << err;
    }
}

TEST(Faults, AFolderWalkNeverWritesThroughTheLinksItFinds)
{
    ScratchFolder folder("walklinks");
    folder.Write("outside/victim.css", kMessy);
    folder.Write("elsewhere/notcss.txt", kMessy);
    folder.Write("tree/sub/real.css", kMessy);
    folder.Write("tree/plain.css", kMessy);
    // Three kinds of link: a relative one out of the tree, an absolute one whose own name ends in
    // .css though its target's does not, and one to a sheet inside the tree.
    ASSERT_EQ(symlink("../outside/victim.css", (folder / "tree/out.css").c_str()), 0);
    ASSERT_EQ(symlink((folder / "elsewhere/notcss.txt").c_str(), (folder / "tree/abs.css").c_str()), 0);
    ASSERT_EQ(symlink("sub/real.css", (folder / "tree/in.css").c_str()), 0);
    const std::string formatted = Formatted(kMessy);

    ProcessResult run = InPlace(folder, {"tree"});
    EXPECT_EQ(run.exitCode, 2);
    const std::string refused = ": error: not rewritten: a symbolic link found in a folder (--follow-links rewrites "
                                "the file it leads to)\n";
    // The refusals are expected in the order of the names, abs, in, out, not in the order in which
    // the links were made.
    EXPECT_EQ(run.err, "tree/abs.css" + refused + "tree/in.css" + refused + "tree/out.css" + refused);
    EXPECT_EQ(ReadFile(folder / "outside/victim.css"), kMessy);
    EXPECT_EQ(ReadFile(folder / "elsewhere/notcss.txt"), kMessy);
    // The walk meets this file twice, as in.css and under its own name. The refusal of the link,
    // which comes first by name, holds for the file, so it stays as it was in this run.
    EXPECT_EQ(ReadFile(folder / "tree/sub/real.css"), kMessy);  // reached through in.css first
    EXPECT_EQ(ReadFile(folder / "tree/plain.css"), formatted);

    run = InPlace(folder, {"--follow-links", "tree"});
    EXPECT_EQ(run.exitCode, 2);
    // in.css is missing from the messages because its target lies within the folder given; its
    // target is rewritten, while the two outside files keep their text.
    EXPECT_EQ(run.err, "tree/abs.css: error: not rewritten: the symbolic link leads outside tree\n"
                       "tree/out.css: error: not rewritten: the symbolic link leads outside tree\n");
    EXPECT_EQ(ReadFile(folder / "outside/victim.css"), kMessy);
    EXPECT_EQ(ReadFile(folder / "elsewhere/notcss.txt"), kMessy);
    EXPECT_EQ(ReadFile(folder / "tree/sub/real.css"), formatted);

    // A link named on the command line is the user's own choice.
    run = InPlace(folder, {"tree/out.css"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(folder / "outside/victim.css"), formatted);
}

TEST(Faults, ReplacementKeepsExtendedAttributesAclsAndTheOwner)
{
    ScratchFolder folder("attributes");
    folder.Write("a.css", kMessy);
    const std::string path = folder / "a.css";
    const char note[] = "keep me";
    // Stores the 7 characters without the closing null, which is why the size expected further
    // down is also sizeof note - 1.
    if (setxattr(path.c_str(), "user.note", note, sizeof note - 1, 0) != 0)
        GTEST_SKIP() << "no user extended attributes here";
    // Depends on the setfacl tool and on the file system. Where either is lacking, the test goes
    // on without its ACL check.
    const bool acl = RunShell("command -v setfacl >/dev/null && setfacl -m u:daemon:rw- '" + path + "'").exitCode == 0;
    const bool root = geteuid() == 0;
    if (root) {
        // Only root may give a file away. A foreign owner makes the test stricter, since a
        // replacement file made by root would belong to root unless the command changed that.
        ASSERT_EQ(chown(path.c_str(), 4321, 4321), 0);
    }
    struct stat before;
    // Taken after the attribute, the ACL and the owner are set, as each of the last two can change
    // what stat reports.
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    const ProcessResult run = InPlace(folder, {"a.css"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(path), Formatted(kMessy));
    // Filled with zeros, so the value read back, which has no null of its own, ends properly for
    // the string comparison.
    char value[64] = {};
    EXPECT_EQ(getxattr(path.c_str(), "user.note", value, sizeof value), static_cast<ssize_t>(sizeof note - 1));
    EXPECT_STREQ(value, note);
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode) << "the ACL's mask stays the group's bits";
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    if (acl) {
        EXPECT_NE(RunShell("getfacl -p '" + path + "'").out.find("user:daemon:rw-"), std::string::npos);
    }
}

TEST(Faults, AFileOfAnotherOwnerIsNotTakenOverWithoutForce)
{
    ScratchFolder folder("owner");
    folder.Write("a.css", kMessy);
    // Open permissions on folder and file let "nobody" create, rename and write there. What
    // remains to stop the rewrite is the owner: the file belongs to root, as RunAsNobody runs the
    // command just for root.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
    ASSERT_EQ(chmod((folder / "a.css").c_str(), 0666), 0);
    ProcessResult run;
    if (!RunAsNobody(folder.Path(), {"--no-config", "-i", "a.css"}, run))
        GTEST_SKIP() << "needs to run the command as another user";
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "a.css: error: cannot rewrite " + folder.Path()
            + "/a.css: it belongs to another user and the rewritten file would be yours (--force rewrites it all "
              "the same)\n");
    EXPECT_EQ(ReadFile(folder / "a.css"), kMessy);
    // An ASSERT and not another skip: the first call has shown that the change of user works here.
    ASSERT_TRUE(RunAsNobody(folder.Path(), {"--no-config", "-i", "--force", "a.css"}, run));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(folder / "a.css"), Formatted(kMessy));
}

TEST(Faults, OnlyRegularFilesAreReadSoNothingWaitsOrReadsWithoutEnd)
{
    ScratchFolder folder("special");
    // Opening a named pipe for reading normally waits until somebody opens it for writing, which
    // nobody does here. A command that did not look at the file's type first would hang.
    ASSERT_EQ(mkfifo((folder / "p.css").c_str(), 0644), 0);
    folder.Write("a.css", kMessy);
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"p.css"}, "p.css: error: cannot read: not a regular file\n"},
        {{"-i", "/dev/zero"}, "/dev/zero: error: cannot read: not a regular file\n"},
        {{"--colour-notation=hex", "--colour-names=p.css", "a.css"},
            "a.css: error: cannot read the data file p.css: not a regular file\n"},
        {{"--colour-notation=hex", "--colour-names=/dev/zero", "a.css"},
            "a.css: error: cannot read the data file /dev/zero: not a regular file\n"},
    };
    for (const Case& each : cases) {
        std::vector<std::string> arguments = {"--no-config"};
        arguments.insert(arguments.end(), each.arguments.begin(), each.arguments.end());
        ProcessSetup setup;
        setup.folder = folder.Path();
        // /dev/zero has no end, so a command that read it would grow until it meets this limit of
        // 512 MiB. The limit is left at 0 in sanitizer builds, which reserve far more address
        // space for themselves.
        setup.addressSpaceLimit = kSanitized ? 0 : 512u << 20;
        const ProcessResult run = RunCssformat(arguments, setup);
        EXPECT_EQ(run.exitCode, 2) << each.arguments.back();
        EXPECT_EQ(run.err, each.err);
    }
}

TEST(Faults, ADeepPathCostsMemoryInProportionToItsLength)
{
    std::string deep;
    // 30000 levels give a path of 60000 characters. If the path of each parent folder were kept as
    // its own string, they would add up to 2 + 4 + ... + 60000, about 900 million characters, far
    // beyond the limit of 256 MiB set below.
    for (int i = 0; i < 30000; ++i)
        deep += "a/";
    ProcessSetup setup;
    setup.input = kMessy;
    setup.addressSpaceLimit = kSanitized ? 0 : 256u << 20;
    const ProcessResult run = RunCssformat({"--stdin-filepath", deep + "x.css"}, setup);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(": error: the path is too long ("), std::string::npos) << run.err.substr(run.err.size() - 200);
    setup.addressSpaceLimit = 0;
    std::string fits;
    // 1000 levels make a path of 2005 characters, which is accepted even though none of these
    // folders exists: a sheet from standard input needs its path just as a name.
    for (int i = 0; i < 1000; ++i)
        fits += "a/";
    EXPECT_EQ(RunCssformat({"--stdin-filepath", fits + "x.css"}, setup).out, Formatted(kMessy));
}

TEST(Faults, RunningOutOfMemoryIsReportedForEveryFileWithoutAborting)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizers' own reservations do not fit under an address-space limit";
    ScratchFolder folder("nomemory");
    std::string sheet = "@media screen{\n";
    // About 8 MiB in a single @media block. Eight such sources held at once would be 64 MiB of the
    // 96 MiB allowed below, before any room for results.
    while (sheet.size() < (8u << 20))
        sheet += ".a{color:red;margin:0 auto;padding:1px 2px}\n";
    sheet += "}\n";
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back("s" + std::to_string(i) + ".css");
        folder.Write(names.back(), sheet);
    }
    std::vector<std::string> arguments = {"-j", "8"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    const ProcessResult run = InPlace(folder, arguments, 96u << 20);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    // The GNU C++ library begins its message with this word when an exception is not caught and
    // the program aborts.
    EXPECT_EQ(run.err.find("terminate"), std::string::npos) << run.err;
    size_t reported = 0;
    // Counts the messages: the ++at steps past the start of the one just found, so the next search
    // cannot find it again.
    for (size_t at = 0; (at = run.err.find(": error: not enough memory", at)) != std::string::npos; ++at)
        ++reported;
    size_t rewritten = 0;
    for (const std::string& name : names)
        rewritten += ReadFile(folder / name) != sheet ? 1 : 0;
    // Each of the 12 sheets must be either reported or rewritten. One left out in silence makes
    // the sum too small, one that is both reported and rewritten makes it too large. How many fall
    // on each side depends on how the workers share the memory.
    EXPECT_EQ(reported + rewritten, names.size()) << run.err;
    // Without at least one report the limit would not have been met, and the test would have shown
    // nothing.
    EXPECT_GT(reported, 0u);
}

TEST(Faults, EveryFailureSaysItsCause)
{
    ScratchFolder folder("causes");
    // 2 GiB, sparse: refused before it is read.
    {
        const int descriptor = open((folder / "huge.css").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(descriptor, 0);
        // 1 << 31 is 2147483648 bytes, exactly 2 GiB, the smallest size refused by the message
        // below. The shift is done in off_t because an int cannot hold the result. ftruncate
        // extends the file without writing data, so it takes hardly any disk space.
        ASSERT_EQ(ftruncate(descriptor, off_t(1) << 31), 0);
        close(descriptor);
    }
    ProcessResult run = RunCssformat({"--no-config", "--check", "huge.css"}, {"", folder.Path(), {}, {}, 0});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "huge.css: error: The style sheet is too large (2 GiB or more).\n");
    // A folder the user may not write in: the temporary file cannot be made, and the
    // message says why.
    folder.Write("locked/a.css", kMessy);
    // The file itself may be written by anybody; it is the folder's mode, 0555, that keeps a new
    // file from being made beside it. The scratch folder above gets 0755 so that "nobody" can
    // reach locked at all.
    ASSERT_EQ(chmod((folder / "locked/a.css").c_str(), 0666), 0);
    ASSERT_EQ(chmod((folder / "locked").c_str(), 0555), 0);
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    if (!RunAsNobody(folder.Path(), {"--no-config", "-i", "locked/a.css"}, run)) {
        // The folder has to be writable again before the test ends, here as at the end of the
        // test, or an ordinary user could not delete what is in it.
        chmod((folder / "locked").c_str(), 0755);
        GTEST_SKIP() << "needs to run the command as another user";
    }
    EXPECT_EQ(run.exitCode, 2);
    // The sheet also belongs to another user and no --force is given, yet the expected cause is
    // the folder's.
    EXPECT_EQ(run.err, "locked/a.css: error: cannot create a temporary file in " + folder.Path() + "/locked: Permission denied\n");
    chmod((folder / "locked").c_str(), 0755);
}

TEST(Faults, PositionsAfterAnEscapedLineBreakAgreeWithTheOffset)
{
    struct Case {
        std::string input;
        std::vector<std::string> options;
        std::string start;  // how the message begins
    };
    const std::vector<Case> cases = {
        {"a{b:\"x\\\ny\"}\n}\n", {}, "<stdin>:3:1: error: "},
        {"a{b:\"x\\\r\ny\"}\r\n}\r\n", {}, "<stdin>:3:1: error: "},
        {"a{b:\"x\\\ny\"}\n}\n", {"--code-frame"}, "<stdin>:3:1: error: unexpected '}': no block is open here\n"
                                                           "  2 | y\"}\n> 3 | }\n"},
        // The classic dialect counts as it always has.
        {"a{b:\"x\\\ny\"}\n}\n", {"--compat"}, "<stdin>:2:1: error: "},
    };
    for (const Case& each : cases) {
        std::vector<std::string> options = each.options;
        options.insert(options.begin(), "--no-config");
        ProcessSetup setup;
        setup.input = each.input;
        const ProcessResult run = RunCssformat(options, setup);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.substr(0, each.start.size()), each.start) << run.err;
    }
}

TEST(Faults, TheOutputFormatsToItself)
{
    // An empty output means that the first pass is not compared with a fixed text; such a case
    // checks just that the second pass changes nothing.
    struct Case {
        std::string input;
        std::vector<std::string> options;
        std::string output;  // the first pass's
    };
    const std::string bom = "\xEF\xBB\xBF";
    const std::vector<Case> cases = {
        // The byte order mark stays first, ahead of the statements the classic order
        // puts before the rules, and is no part of the first selector.
        {bom + "a{b:c}@import \"x.css\";", {"--compat", "--preset=compressed"}, bom + "@import \"x.css\";\na{b:c}\n"},
        {bom + "@import \"x.css\";", {}, bom + "@import \"x.css\";\n"},
        // A U+FEFF inside the sheet that the layout writes first stays a character of the
        // selector: a byte order mark goes ahead of it.
        {"/* c */\n" + bom + "x{a:b}", {"--keep-comments=off"}, bom + bom + "x {\n    a: b;\n}\n"},
        // The blank after an open escape is doubled, so that the escape does not take it
        // as its own end and run into the next token.
        {"e{y:\\0//\nurl(//);m:}", {"--compat", "--preset=compressed"}, "e{y:\\0  url(//);m:}\n"},
        {"e{y:\\0/**/url(x)}", {"--preset=compressed"}, "e{y:\\0  url(x)}\n"},
        // A comment left out next to a combinator or a comma leaves the blank that the
        // tokens get without it.
        {"a/* c*/+b,/* d */c{}", {"--keep-comments=off"}, "a + b,\nc {}\n"},
        // The source's own line ends are the output's, lone CRs among them.
        {"a{b:c;\rd:e}\r\nf{g:h}\n", {"--keep-source-whitespace", "--line-endings=lf"}, "a{b:c;\nd:e;}\nf{g:h;}\n"},
        // A lone CR inside a declaration is a line end like any other.
        {"b{c:d !\r\r\nimportant}", {"--preset=compact"}, ""},
        {"b{c:d !\rimportant}\n", {"--preset=compact", "--line-endings=lf"}, ""},
        // The source's whitespace kept: a comment left out between a priority's "!" and
        // its name leaves no blank there ("! important" is one priority when read again).
        {"a{b:c !/**/ important}", {"--keep-source-whitespace", "--keep-comments=off"}, "a{b:c !important;}"},
        {"a{b:\"x\"!/* c\n*/important\t;c:d}", {"--keep-source-whitespace", "--keep-comments=off"},
            "a{b:\"x\"!important\t;c:d;}"},
        {"a{b:c ! /**/\nimportant}", {"--keep-source-whitespace", "--keep-comments=off"}, "a{b:c !important;}"},
        // ... and where blank lines are cut, the line ends around a last semicolon left
        // out make none either.
        {"a{b:c\n;\n}\n", {"--keep-source-whitespace", "--omit-last-semicolon", "--rule-layout=auto"}, "a{b:c\n}\n"},
        {"a{--b:c\n\n;\n\n}\n", {"--keep-source-whitespace", "--omit-last-semicolon", "--remove-blank-lines"},
            "a{--b:c\n}\n"},
        {"a,\r\n b{c:d}", {"--keep-source-whitespace"}, "a,\r\n b{c:d;}"},
        // A CR LF left where blank lines are cut (a CR before the CR LF the command reads
        // as one line end) ends no blank line of its own.
        {"a{b:c}\n\r\r\n\nd{e:f}\n", {"--keep-source-whitespace", "--remove-blank-lines"}, "a{b:c;}\nd{e:f;}\n"},
        {"a{b:c}\n\r\r\n\nd{e:f}\n", {"--keep-source-whitespace", "--rule-layout=auto"}, "a{b:c;}\nd{e:f;}\n"},
        // CR CR LF is read as one line end, so the command gives no CR LF pair to the
        // classic dialect, which would keep it in an LF file.
        {"a:hover\r\r\n{b:c}", {"--compat", "--keep-source-whitespace", "--line-endings=lf"}, "a:hover\n{b:c;}"},
        {"a{b:c}\r\r\r\nd{}\r\re{}", {"--compat", "--keep-source-whitespace", "--line-endings=lf"}, ""},
        // A custom property's value that ends in a hex escape, its semicolon left out,
        // ends the escape with a blank, which the line end after it does not join.
        {"a{--c:-2px \\41}", {"--omit-last-semicolon"}, "a {\n    --c: -2px \\41 \n}\n"},
        // A comment right after a hex escape stands on the line of the text before it,
        // as it does the second time, when the escape's own blank and the writer's come
        // between them, and not where a line end comes between them.
        {"a{b:\\0/* c */}", {"--omit-last-semicolon"}, "a {\n    b: \\0  /* c */\n}\n"},
        {"a{b:\\41/* c\n*/}", {"--omit-last-semicolon"}, "a {\n    b: \\41  /* c\n*/\n}\n"},
        {"a{b:\\0 ;  /* c */\n}", {"--omit-last-semicolon"}, "a {\n    b: \\0  /* c */\n}\n"},
        {"a{b:\\0\n/* c */}", {"--omit-last-semicolon"}, "a {\n    b: \\0 \n    /* c */\n}\n"},
        {"a{b:\\0 /* c */;d:e}", {"--rule-layout=auto"}, ""},
        {"a,b{display: \\41  \\41  /* c\n*/}", {"--rule-layout=auto", "--omit-last-semicolon"}, ""},
    };
    for (const Case& each : cases) {
        std::vector<std::string> options = each.options;
        options.insert(options.begin(), "--no-config");
        ProcessSetup setup;
        setup.input = each.input;
        const ProcessResult first = RunCssformat(options, setup);
        EXPECT_EQ(first.exitCode, 0) << first.err;
        // The expected text guards against output that is stable but wrong, which the comparison
        // of the two passes cannot notice.
        if (!each.output.empty()) {
            EXPECT_EQ(first.out, each.output);
        }
        // The output goes in again with the same options, so any byte that the second pass moves,
        // adds or drops makes the test fail. On failure the original input is printed, since that
        // is what identifies the case.
        setup.input = first.out;
        const ProcessResult second = RunCssformat(options, setup);
        EXPECT_EQ(second.exitCode, 0) << second.err;
        EXPECT_EQ(second.out, first.out) << each.input;
    }
}

TEST(Faults, NoProgramLoadsLibrariesFromTheCurrentFolder)
{
    for (const std::string& program : {std::string(CSSFORMAT_COMMAND), std::string(CSSFORMAT_SHARED_LIBRARY)}) {
        // Prints the dynamic section, where a built-in library search path is shown as "Library
        // rpath: [...]" or "Library runpath: [...]". A file with neither passes, as the loop below
        // finds nothing.
        const ProcessResult run = RunShell("readelf -d '" + program + "'");
        if (run.exitCode != 0)
            GTEST_SKIP() << "no readelf";
        for (size_t at = 0; (at = run.out.find("path: [", at)) != std::string::npos;) {
            // Steps over the 7 characters of "path: [", a text common to both forms, so that at
            // stands on the first character of the list.
            at += 7;
            const std::string list = run.out.substr(at, run.out.find(']', at) - at);
            size_t start = 0;
            // Splits the list at its colons. The last entry has no colon after it, so the test for
            // npos comes after the check and not before, or that entry would be missed.
            for (;;) {
                const size_t colon = list.find(':', start);
                const std::string entry = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
                // The dynamic loader takes an empty entry, such as the middle one of "/a::/b", as
                // the current folder, and a relative one starts from there too. That leaves
                // absolute paths and $ORIGIN, the folder of the loaded file itself; 7 is the
                // length of that word.
                EXPECT_TRUE(!entry.empty() && (entry[0] == '/' || entry.compare(0, 7, "$ORIGIN") == 0))
                    << program << ": \"" << list << "\"";
                if (colon == std::string::npos)
                    break;
                start = colon + 1;
            }
        }
    }
}

TEST(Faults, FileNamesKeepListingsOneLinePerFileAndDiffsApply)
{
    ScratchFolder folder("names");
    const std::vector<std::string> names = {"plain.css", "line\nfeed.css", "x:1:1: error: forged.css", "tab\there.css",
        "quote\"back\\slash.css", "sp ace.css"};
    for (const std::string& name : names)
        folder.Write(name, kMessy);
    ProcessSetup setup;
    setup.folder = folder.Path();
    ProcessResult run = RunCssformat({"--no-config", "--check", "."}, setup);
    EXPECT_EQ(run.exitCode, 1);
    // The order is that of the raw names, not of their quoted forms: line, plain, quote, sp, tab,
    // x. A blank alone needs no quotes, but a name that could pass for a message with a position
    // gets them.
    EXPECT_EQ(run.out, "\"line\\nfeed.css\"\nplain.css\n\"quote\\\"back\\\\slash.css\"\nsp ace.css\n\"tab\\there.css\"\n"
                       "\"x:1:1: error: forged.css\"\n");
    // Placed after the check of the listing, so that part is tested where git is lacking too.
    if (RunShell("command -v git >/dev/null").exitCode != 0)
        GTEST_SKIP() << "no git";
    run = RunCssformat({"--no-config", "--diff", "."}, setup);
    EXPECT_EQ(run.exitCode, 1);
    // Beside the scratch folder, not in it, so the patch is no part of the tree it is applied to.
    // It is therefore removed separately at the end.
    const std::string patch = folder.Path() + ".patch";
    WriteFile(patch, run.out);
    const ProcessResult applied = RunShell("git apply --unsafe-paths '" + patch + "'", setup);
    EXPECT_EQ(applied.exitCode, 0) << applied.err << run.out;
    // Each name must come through the diff's headers and git's reading of them unchanged, line
    // feed and quotes included, or its file would still hold the old text.
    for (const std::string& name : names)
        EXPECT_EQ(ReadFile(folder / name), Formatted(kMessy)) << name;
    unlink(patch.c_str());
}

} // namespace
