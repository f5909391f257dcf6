// The repository's .pre-commit-hooks.yaml, run by Debian's pre-commit in a fresh git
// repository: the formatting hook rewrites a badly formatted style sheet and fails the
// first run, passes the next; the checking hook fails and changes nothing.
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

namespace {

// Sets up a scratch git repository with two messy style sheets and a text file, then runs both
// hooks on it through pre-commit's try-repo. The checking hook has to go first, because it needs
// files that are still unformatted; the formatting hook then rewrites them and is run again once
// the results are staged.
TEST(PreCommit, TheRepositorysHooksFormatAndCheckStagedStyleSheets)
{
    ASSERT_EQ(RunShell("command -v pre-commit && command -v git").exitCode, 0)
        << "pre-commit and git come with scripts/install-deps.sh";
    ScratchFolder repository("precommit");
    repository.Write("messy.css", "a{color:red}\n");
    repository.Write("other.css", "b{color:blue}\n");
    repository.Write("notes.txt", "a{color:red}\n");
    ProcessSetup setup;
    setup.folder = repository.Path();
    const std::string path = getenv("PATH") != nullptr ? getenv("PATH") : "/usr/bin:/bin";
    // The freshly built command comes first in PATH, ahead of any installed one. The home folders
    // point into the scratch folder, so the user's own git settings and hook cache are neither
    // read nor changed.
    setup.environment = {{"PATH", std::string(CSSFORMAT_BINARY_DIR) + ":" + path},
        {"PRE_COMMIT_HOME", repository / ".pre-commit-home"}, {"GIT_CONFIG_NOSYSTEM", "1"},
        {"HOME", repository.Path()}};
    // --all-files means the files git knows, so they must be added first.
    const ProcessResult init = RunShell("git init -q . && git add messy.css other.css notes.txt", setup);
    ASSERT_EQ(init.exitCode, 0) << init.err;

    const std::string hooks = CSSFORMAT_SOURCE_DIR;
    ProcessResult check = RunProcess({"pre-commit", "try-repo", hooks, "cssformat-check", "--all-files"}, setup);
    EXPECT_EQ(check.exitCode, 1) << check.out << check.err;
    EXPECT_EQ(ReadFile(repository / "messy.css"), "a{color:red}\n");

    ProcessResult format = RunProcess({"pre-commit", "try-repo", hooks, "cssformat", "--all-files"}, setup);
    // pre-commit counts a hook that changes files as failed, even when the formatting itself
    // succeeded.
    EXPECT_EQ(format.exitCode, 1) << format.out << format.err;
    EXPECT_EQ(ReadFile(repository / "messy.css"), Formatted("a{color:red}\n"));
    EXPECT_EQ(ReadFile(repository / "other.css"), Formatted("b{color:blue}\n"));
    // The text file holds the same CSS, which shows that the hook selects by file type.
    EXPECT_EQ(ReadFile(repository / "notes.txt"), "a{color:red}\n");

    // -u takes up tracked files only, leaving the hook cache inside the repository out.
    ASSERT_EQ(RunShell("git add -u", setup).exitCode, 0);
    format = RunProcess({"pre-commit", "try-repo", hooks, "cssformat", "--all-files"}, setup);
    EXPECT_EQ(format.exitCode, 0) << format.out << format.err;
}

} // namespace
