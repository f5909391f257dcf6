// Reading ignore files into rules and asking them about paths.
#include "IgnoreRules.h"

#include "GlobPattern.h"

// Each line becomes at most one rule, kept in file order because Ignores reads the rules from the
// back. base is stored as it stands and later cut off the front of a path by length.
void IgnoreRules::Add(const std::string& base, std::string_view text)
{
    File file;
    file.base = base;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(at, end - at));
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Trailing blanks go, unless escaped.
        while (!line.empty() && line.back() == ' ' && !(line.size() > 1 && line[line.size() - 2] == '\\'))
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        Rule rule;
        if (line[0] == '!') {
            rule.negated = true;
            line.erase(0, 1);
        } else if (line.size() > 1 && line[0] == '\\' && (line[1] == '#' || line[1] == '!')) {
            line.erase(0, 1);
        }
        if (!line.empty() && line.back() == '/') {
            rule.foldersOnly = true;
            while (!line.empty() && line.back() == '/')
                line.pop_back();
        }
        if (line.empty())
            continue;
        const bool anchored = line.find('/') != std::string::npos;
        if (line[0] == '/')
            line.erase(0, 1);
        rule.pattern = anchored ? line : "**/" + line;
        file.rules.push_back(std::move(rule));
    }
    // A file without rules is not stored, so FileCount may stay the same after a call.
    if (!file.rules.empty())
        files_.push_back(std::move(file));
}

void IgnoreRules::Truncate(size_t count)
{
    // The test keeps resize from padding the list with empty files.
    if (count < files_.size())
        files_.resize(count);
}

bool IgnoreRules::Ignores(std::string_view path, bool folder) const
{
    // Both loops run backwards, so the first match found is the weightiest one and ends the
    // search, even when it is a "!" rule.
    for (size_t f = files_.size(); f-- > 0;) {
        const File& file = files_[f];
        if (path.compare(0, file.base.size(), file.base) != 0)
            continue;
        const std::string_view relative = path.substr(file.base.size());
        for (size_t r = file.rules.size(); r-- > 0;) {
            const Rule& rule = file.rules[r];
            if (rule.foldersOnly && !folder)
                continue;
            if (MatchesGlob(rule.pattern, relative))
                return !rule.negated;
        }
    }
    return false;
}
