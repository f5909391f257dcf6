// The git repository a folder lies in, found by going up from it to the folder that
// holds ".git" (a folder, or in a linked worktree a file naming the git folder): the
// root, against which the .gitignore files from the root down and the repository's
// info/exclude speak of paths.
#pragma once

#include <optional>
#include <string>

struct GitRepository {
    std::string root;         // absolute
    std::string excludeFile;  // the repository's info/exclude (it may not exist)
};

// The repository that holds the folder (absolute), or none.
std::optional<GitRepository> RepositoryOf(const std::string& absoluteFolder);
