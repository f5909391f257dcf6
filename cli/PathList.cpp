// Walking folders and globs into the list of style sheets, without recursion: a stack of
// open folders, each with its sorted entries and the ignore files it added.
#include "PathList.h"

#include "FileAccess.h"
#include "Folders.h"
#include "GitRepository.h"
#include "GlobPattern.h"
#include "IgnoreRules.h"
#include "Preprocessors.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

namespace {

// Only ASCII letters change, so the result does not depend on the locale and the bytes of UTF-8
// names stay as they are.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Extensions come without their dot, and case is ignored. Something must stand before the dot: for
// "css", the name ".css" has 4 characters, not more than 3 + 1, and is refused, while "a.CSS"
// passes.
bool HasEnding(const std::string& name, const std::vector<std::string>& extensions)
{
    for (const std::string& extension : extensions) {
        if (name.size() <= extension.size() + 1 || name[name.size() - extension.size() - 1] != '.')
            continue;
        bool same = true;
        for (size_t i = 0; i < extension.size() && same; ++i)
            same = Lower(name[name.size() - extension.size() + i]) == Lower(extension[i]);
        if (same)
            return true;
    }
    return false;
}

// A folder "." is left out of the result, so a walk from it yields "a.css" rather than "./a.css",
// the form that glob patterns are compared with. An empty folder and an empty name give an empty
// path, which Open turns back into ".".
std::string Joined(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder == ".")
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

class Expansion {
public:
    explicit Expansion(const std::vector<std::string>& extensions) : extensions_(extensions) {}

    void Argument(const std::string& argument)
    {
        if (argument == "-") {
            items_.push_back({SourceItem::Kind::standardInput, argument, {}, {}});
            return;
        }
        const PathFacts facts = Inspect(argument);
        if (facts.exists && facts.folder) {
            if (Walk(argument, std::nullopt) == 0)
                Fail(argument, "no style sheet in this folder (looked for " + Endings() + ")");
            return;
        }
        if (!facts.exists && HasWildcard(argument)) {
            std::string pattern = argument;
            while (pattern.compare(0, 2, "./") == 0)
                pattern.erase(0, 2);
            if (Walk(GlobFolder(pattern), pattern) == 0) {
                const std::string refusal = PreprocessorRefusalFor(pattern);
                Fail(argument, refusal.empty() ? "no style sheet matches this pattern" : refusal);
            }
            return;
        }
        // A file named is always formatted; one that is not there fails when read.
        if (facts.exists && !seen_.insert({facts.device, facts.inode}).second)
            return;
        items_.push_back({SourceItem::Kind::file, argument, {}, {}});
    }

    void Listed(const std::string& path)
    {
        const size_t slash = path.rfind('/');
        if (HasEnding(slash == std::string::npos ? path : path.substr(slash + 1), extensions_)
            && !IgnoredFromWorkingFolder(path, false))
            items_.push_back({SourceItem::Kind::file, path, {}});
    }

    // Moves the list out, so it is to be called once, after the last argument.
    std::vector<SourceItem> Take() { return std::move(items_); }

private:
    // One level of the walk. next remembers where to go on once a subfolder is finished. For a
    // glob rooted at "src", the folder src/css has relative "css/" but matched "src/css/"; in a
    // plain folder walk the two are equal.
    struct OpenFolder {
        std::string relative;  // from the walk's root, "" or ending with "/"
        std::string matched;   // the same as the ignore rules see it
        size_t ignoreFilesBefore = 0;
        std::vector<FolderEntry> entries;
        size_t next = 0;
    };

    std::string Endings() const
    {
        std::string text;
        for (const std::string& extension : extensions_)
            text += (text.empty() ? "*." : ", *.") + extension;
        return text;
    }

    void Fail(const std::string& argument, const std::string& message)
    {
        items_.push_back({SourceItem::Kind::failure, argument, message, {}});
    }

    // The folder part of a glob: its leading parts without wildcards.
    static std::string GlobFolder(const std::string& pattern)
    {
        size_t folderEnd = 0;
        size_t at = 0;
        for (;;) {
            const size_t slash = pattern.find('/', at);
            if (slash == std::string::npos || HasWildcard(std::string_view(pattern).substr(at, slash - at)))
                break;
            folderEnd = slash;
            at = slash + 1;
        }
        if (folderEnd == 0)
            return pattern[0] == '/' ? "/" : ".";
        return pattern.substr(0, folderEnd);
    }

    // The .cssformatignore of the working folder, read once; it speaks of paths relative
    // to the working folder.
    const IgnoreRules& WorkingFolderRules()
    {
        // The rules object is made before the file is read, so a missing file is remembered as no
        // rules and not looked for again.
        if (!workingRules_) {
            workingRules_.emplace();
            std::string text;
            std::string error;
            if (ReadWholeFile(kIgnoreFileName, text, error))
                workingRules_->Add("", text);
        }
        return *workingRules_;
    }

    bool IgnoredFromWorkingFolder(const std::string& shown, bool folder)
    {
        std::string_view path = shown;
        while (path.compare(0, 2, "./") == 0)
            path.remove_prefix(2);
        // Such paths lie outside what the working folder's rules can name, or name that folder
        // itself, so they are not ignored here.
        if (path.empty() || IsAbsolutePath(path) || path.compare(0, 3, "../") == 0)
            return false;
        return WorkingFolderRules().Ignores(path, folder);
    }

    // Opens a folder: its sorted entries and its ignore files.
    bool Open(const std::string& root, const std::string& relative, const std::string& matched, IgnoreRules& rules,
        OpenFolder& folder)
    {
        folder.relative = relative;
        folder.matched = matched;
        // Must be taken before any rules are added below: Walk cuts back to this count on leaving
        // the folder, which drops just the files added from here on.
        folder.ignoreFilesBefore = rules.FileCount();
        const std::string path = Joined(root, relative);
        std::string error;
        // Listing comes before any ignore file is read, so a failed Open leaves rules unchanged
        // and needs no Truncate.
        if (!ListFolder(path.empty() ? std::string(".") : path, folder.entries, error)) {
            Fail(path.empty() ? std::string(".") : path, "cannot read the folder: " + error);
            return false;
        }
        // A folder listing has no order to rely on; sorting makes the resulting list the same on
        // each run.
        std::sort(folder.entries.begin(), folder.entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
        for (const FolderEntry& entry : folder.entries) {
            if (entry.kind != EntryKind::file || (entry.name != kGitIgnoreFileName && entry.name != kIgnoreFileName))
                continue;
            std::string text;
            // The base is matched and not relative, because Walk asks the rules about paths in
            // that same form.
            if (ReadWholeFile(Joined(path, entry.name), text, error))
                rules.Add(matched, text);
        }
        return true;
    }

    // Adds the ignore files of one folder on the way down to a walk's root.
    static void AddIgnoreFiles(const std::string& folder, const std::string& base, IgnoreRules& rules)
    {
        for (const char* name : {kGitIgnoreFileName, kIgnoreFileName}) {
            std::string text;
            std::string error;
            if (ReadWholeFile(Joined(folder, name), text, error))
                rules.Add(base, text);
        }
    }

    // The ignore files that stand above a walk's root and apply to it as well. In a git
    // repository: its info/exclude, then the ignore files of every folder from the
    // repository's root down, as git applies them; their rules see paths from that root.
    // Elsewhere, for a root below the working folder: the ignore files of the folders on
    // the way down from it, whose rules see paths from the working folder. Sets prefix to
    // the root's path as the rules see it ("" or ending with "/"); false when a folder on
    // the way below the working folder is itself ignored.
    static bool OpenWayDown(const std::string& root, IgnoreRules& rules, std::string& prefix)
    {
        prefix.clear();
        std::string top;
        std::string way;
        const std::string absolute = AbsoluteFolderOf(Joined(root, "-"));
        const std::optional<GitRepository> repository = RepositoryOf(absolute);
        if (repository && absolute.compare(0, repository->root.size(), repository->root) == 0) {
            top = repository->root;
            way = absolute.substr(top.size());
            std::string text;
            std::string error;
            if (ReadWholeFile(repository->excludeFile, text, error))
                rules.Add("", text);
        } else if (!root.empty() && !IsAbsolutePath(root) && root.compare(0, 2, "..") != 0) {
            top = ".";
            way = root;
        } else {
            return true;
        }
        std::vector<std::string> parts;
        for (size_t at = 0; at <= way.size();) {
            size_t slash = way.find('/', at);
            if (slash == std::string::npos)
                slash = way.size();
            if (slash > at && way.compare(at, slash - at, ".") != 0)
                parts.push_back(way.substr(at, slash - at));
            at = slash + 1;
        }
        // The folders down to the working folder are where the command runs: only those
        // below it can make the way ignored.
        const std::string here = top == "." ? top : AbsoluteFolderOf("-") + "/";
        bool open = true;
        std::string walked;
        AddIgnoreFiles(top, std::string(), rules);
        for (size_t i = 0; i < parts.size(); ++i) {
            walked += (walked.empty() ? "" : "/") + parts[i];
            const std::string folder = Joined(top, walked) + "/";
            const bool aboveHere = top != "." && here.compare(0, folder.size(), folder) == 0;
            open = open && (aboveHere || !rules.Ignores(walked, true));
            if (i + 1 < parts.size())
                AddIgnoreFiles(Joined(top, walked), walked + "/", rules);
        }
        prefix = walked.empty() ? std::string() : walked + "/";
        return open;
    }

    // Walks root, adding its style sheets (those matching pattern, if given); returns how
    // many it found.
    size_t Walk(const std::string& root, const std::optional<std::string>& pattern)
    {
        size_t found = 0;
        IgnoreRules rules;
        std::string prefix;
        // A folder named is walked even where it is ignored; a glob's is not.
        if (!OpenWayDown(root, rules, prefix) && pattern)
            return 0;
        std::vector<OpenFolder> open(1);
        if (!Open(root, "", prefix, rules, open.back()))
            return 1;
        while (!open.empty()) {
            OpenFolder& top = open.back();
            if (top.next == top.entries.size()) {
                rules.Truncate(top.ignoreFilesBefore);
                open.pop_back();
                continue;
            }
            const FolderEntry& entry = top.entries[top.next++];
            if (entry.name[0] == '.' || (entry.kind != EntryKind::file && entry.kind != EntryKind::folder))
                continue;
            const std::string relative = top.relative + entry.name;
            const std::string matched = top.matched + entry.name;
            const std::string shown = Joined(root, relative);
            const bool folder = entry.kind == EntryKind::folder;
            if (folder && entry.name == "node_modules")
                continue;
            // A pattern takes the sheets of the dialects read by their endings too.
            const bool sheet = HasEnding(entry.name, extensions_) || (pattern && DialectForPath(entry.name) >= 0);
            if (!folder && (!sheet || (pattern && !MatchesGlob(*pattern, shown))))
                continue;
            if (rules.Ignores(matched, folder) || IgnoredFromWorkingFolder(shown, folder))
                continue;
            if (folder) {
                OpenFolder inner;
                if (Open(root, relative + "/", matched + "/", rules, inner))
                    open.push_back(std::move(inner));
                else
                    ++found;
                continue;
            }
            const PathFacts facts = Inspect(shown);
            if (facts.exists && !seen_.insert({facts.device, facts.inode}).second)
                continue;
            items_.push_back({SourceItem::Kind::file, shown, {}, root});
            ++found;
        }
        return found;
    }

    // Held by reference, so the caller's list must outlive this object.
    const std::vector<std::string>& extensions_;
    std::vector<SourceItem> items_;
    std::set<std::pair<uint64_t, uint64_t>> seen_;
    std::optional<IgnoreRules> workingRules_;
};

} // namespace

std::vector<SourceItem> ExpandPaths(const std::vector<std::string>& arguments,
    const std::vector<std::string>& extensions)
{
    // One object serves all the arguments; a new one for each would forget which files were
    // already taken.
    Expansion expansion(extensions);
    for (const std::string& argument : arguments)
        expansion.Argument(argument);
    return expansion.Take();
}

std::vector<SourceItem> FilterListedPaths(const std::vector<std::string>& files,
    const std::vector<std::string>& extensions)
{
    Expansion expansion(extensions);
    for (const std::string& file : files)
        expansion.Listed(file);
    return expansion.Take();
}
