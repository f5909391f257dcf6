// The rules of .gitignore and .cssformatignore files, in gitignore syntax: a pattern per
// line, "#" comments, "!" taking a path back, a trailing "/" for folders only, a pattern
// with a slash before its end anchored at the file's folder, any other matched against
// the last part of a path at any depth. Files deeper in the tree weigh more; within a
// file the last matching line decides.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class IgnoreRules {
public:
    // Adds the rules of one ignore file whose folder is base (a path relative to where
    // matching starts, "" for that place itself, else ending with "/").
    void Add(const std::string& base, std::string_view text);

    // Drops the files added after the first count of them (when the walk leaves their
    // folder).
    void Truncate(size_t count);
    size_t FileCount() const { return files_.size(); }

    // Whether path (relative to where matching starts) is ignored.
    bool Ignores(std::string_view path, bool folder) const;

private:
    struct Rule {
        std::string pattern;  // anchored at the file's folder ("**/" put before a bare name)
        bool negated = false;
        bool foldersOnly = false;
    };
    struct File {
        std::string base;
        std::vector<Rule> rules;
    };
    std::vector<File> files_;
};
