// The git repository a folder lies in, found by going up from it to the folder that
// holds ".git" (a folder, or in a linked worktree a file naming the git folder): the
// root, against which the .gitignore files from the root down and the repository's
// info/exclude speak of paths.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct GitRepository {
    std::string root;         // absolute
    std::string excludeFile;  // the repository's info/exclude (it may not exist)
};

// The repository that holds the folder (absolute), or none.
std::optional<GitRepository> RepositoryOf(const std::string& absoluteFolder);

// What git lists, as paths from the working folder, under the paths given (all of the
// working folder when none): with staged, the files staged for the next commit; else the
// files changed since the common ancestor of changedSince ("" for the branch's upstream)
// and HEAD, edits not yet committed and new files git does not ignore included. Deleted
// files are left out. False, with the reason, when git cannot tell.
bool GitListedFiles(bool staged, const std::string& changedSince, const std::vector<std::string>& paths,
    std::vector<std::string>& files, std::string& error);
