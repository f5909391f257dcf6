// Finding a folder's repository without asking git: the ".git" entries on the way up.
#include "GitRepository.h"

#include "FileAccess.h"
#include "Folders.h"
#include "Programs.h"

namespace {

// The first line of a small file, its line end and trailing blanks left out.
std::string FirstLine(const std::string& path)
{
    std::string text;
    std::string error;
    // An unreadable or absent file gives an empty line, which the callers take as nothing found.
    if (!ReadWholeFile(path, text, error))
        return std::string();
    text = text.substr(0, text.find('\n'));
    while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string Resolved(const std::string& folder, const std::string& path)
{
    return IsAbsolutePath(path) ? path : folder + "/" + path;
}

// Appends the NUL-separated names of git's -z output.
void AppendNames(const std::string& output, std::vector<std::string>& files)
{
    // Git ends each name with a NUL, so names holding blanks or line breaks stay whole. For
    // "a.css\0b.css\0" the ends are 5 and 11, and at becomes 6, then 12, which stops the loop.
    for (size_t at = 0; at < output.size();) {
        size_t end = output.find('\0', at);
        if (end == std::string::npos)
            end = output.size();
        if (end > at)
            files.push_back(output.substr(at, end - at));
        at = end + 1;
    }
}

bool RunGit(std::vector<std::string> arguments, const std::vector<std::string>& paths, std::string& output,
    std::string& error)
{
    arguments.insert(arguments.begin(), {"git", "-c", "core.quotePath=off"});
    // Without the "--", a path that starts with "-" or equals a revision's name could be read as
    // something other than a path.
    arguments.push_back("--");
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    return RunProgram(arguments, output, error);
}

} // namespace

// The folder must not be empty, since back() is called on it.
std::optional<GitRepository> RepositoryOf(const std::string& absoluteFolder)
{
    std::string folder = absoluteFolder;
    for (;;) {
        const std::string dotGit = folder + (folder.back() == '/' ? ".git" : "/.git");
        const PathFacts facts = Inspect(dotGit);
        if (facts.exists) {
            std::string gitFolder = dotGit;
            if (!facts.folder) {
                // A linked worktree: "gitdir: PATH"; its shared parts, info/ among them,
                // are where the "commondir" file there says.
                const std::string line = FirstLine(dotGit);
                // A ".git" file of another form ends the search here; the folders above are not
                // tried.
                if (line.compare(0, 8, "gitdir: ") != 0)
                    return std::nullopt;
                gitFolder = Resolved(folder, line.substr(8));
                // With gitFolder "/r/.git/worktrees/w" and a commondir of "../..", the result is
                // "/r/.git/worktrees/w/../..", which the system resolves to "/r/.git". With no
                // commondir file, gitFolder stays as it is.
                const std::string common = FirstLine(gitFolder + "/commondir");
                if (!common.empty())
                    gitFolder = Resolved(gitFolder, common);
            }
            return GitRepository{folder, gitFolder + "/info/exclude"};
        }
        const std::string parent = FolderOf(folder);
        // The root is its own parent, so this ends the climb.
        if (parent == folder || parent.empty() || parent == ".")
            return std::nullopt;
        folder = parent;
    }
}

bool GitListedFiles(bool staged, const std::string& changedSince, const std::vector<std::string>& paths,
    std::vector<std::string>& files, std::string& error)
{
    files.clear();
    std::string output;
    if (staged) {
        // The lower-case d leaves deleted files out, and --relative names files from the working
        // folder, leaving out those outside it.
        if (!RunGit({"diff", "--cached", "--name-only", "-z", "--diff-filter=d", "--relative"}, paths, output, error)) {
            error = "--staged: cannot list the staged files (" + error + ")";
            return false;
        }
        AppendNames(output, files);
        return true;
    }
    const std::string since = changedSince.empty() ? std::string("@{upstream}") : changedSince;
    // Comparing with the common ancestor keeps out what others committed to the revision after the
    // branch left it.
    if (!RunProgram({"git", "merge-base", since, "HEAD"}, output, error)) {
        error = "--changed: cannot tell what changed since " + since + " (" + error + ")"
            + (changedSince.empty() ? "; name a revision, as in --changed=main" : "");
        return false;
    }
    const std::string base = output.substr(0, output.find_first_of("\r\n"));
    // A diff against one revision reads the working tree, so committed, staged and unstaged edits
    // all count.
    if (!RunGit({"diff", "--name-only", "-z", "--diff-filter=d", "--relative", base}, paths, output, error)) {
        error = "--changed: cannot list the changed files (" + error + ")";
        return false;
    }
    AppendNames(output, files);
    // Diff does not list untracked files, so they are asked for separately. If this fails, files
    // already holds the changed names.
    if (!RunGit({"ls-files", "--others", "--exclude-standard", "-z"}, paths, output, error)) {
        error = "--changed: cannot list the new files (" + error + ")";
        return false;
    }
    AppendNames(output, files);
    return true;
}
