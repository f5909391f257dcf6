// Finding a folder's repository without asking git: the ".git" entries on the way up.
#include "GitRepository.h"

#include "FileAccess.h"
#include "Folders.h"

namespace {

// The first line of a small file, its line end and trailing blanks left out.
std::string FirstLine(const std::string& path)
{
    std::string text;
    std::string error;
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

} // namespace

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
                if (line.compare(0, 8, "gitdir: ") != 0)
                    return std::nullopt;
                gitFolder = Resolved(folder, line.substr(8));
                const std::string common = FirstLine(gitFolder + "/commondir");
                if (!common.empty())
                    gitFolder = Resolved(gitFolder, common);
            }
            return GitRepository{folder, gitFolder + "/info/exclude"};
        }
        const std::string parent = FolderOf(folder);
        if (parent == folder || parent.empty() || parent == ".")
            return std::nullopt;
        folder = parent;
    }
}
