// Matching paths part by part: one table of answers over the pattern's parts and the
// path's parts, so that "**" costs no more than the two lengths multiplied, and each
// part matched with the usual single-star backtracking, linear for each star.
#include "GlobPattern.h"

#include <vector>

namespace {

std::vector<std::string_view> Parts(std::string_view text)
{
    std::vector<std::string_view> parts;
    size_t at = 0;
    for (;;) {
        const size_t slash = text.find('/', at);
        parts.push_back(text.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at));
        if (slash == std::string_view::npos)
            break;
        at = slash + 1;
    }
    return parts;
}

// Reads a class "[...]" at pattern[at] against c; sets end past it. A class without its
// closing bracket is a literal "[".
bool ClassMatches(std::string_view pattern, size_t at, char c, size_t& end, bool& isClass)
{
    size_t i = at + 1;
    bool negated = false;
    if (i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^')) {
        negated = true;
        ++i;
    }
    bool matched = false;
    bool first = true;
    while (i < pattern.size() && (first || pattern[i] != ']')) {
        first = false;
        char low = pattern[i];
        if (low == '\\' && i + 1 < pattern.size())
            low = pattern[++i];
        char high = low;
        if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
            high = pattern[i + 2];
            if (high == '\\' && i + 3 < pattern.size()) {
                high = pattern[i + 3];
                ++i;
            }
            i += 2;
        }
        if (c >= low && c <= high)
            matched = true;
        ++i;
    }
    if (i >= pattern.size()) {
        isClass = false;
        return false;
    }
    isClass = true;
    end = i + 1;
    return matched != negated;
}

// Whether one part of a path matches one part of a pattern.
bool PartMatches(std::string_view pattern, std::string_view text)
{
    size_t p = 0;
    size_t t = 0;
    size_t starPattern = std::string_view::npos;
    size_t starText = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const char c = pattern[p];
            if (c == '*') {
                starPattern = ++p;
                starText = t;
                continue;
            }
            if (c == '?') {
                ++p;
                ++t;
                continue;
            }
            if (c == '[') {
                size_t end = 0;
                bool isClass = false;
                const bool matched = ClassMatches(pattern, p, text[t], end, isClass);
                if (isClass && matched) {
                    p = end;
                    ++t;
                    continue;
                }
                if (!isClass && text[t] == '[') {
                    ++p;
                    ++t;
                    continue;
                }
            } else {
                const char literal = c == '\\' && p + 1 < pattern.size() ? pattern[p + 1] : c;
                if (literal == text[t]) {
                    p += c == '\\' && p + 1 < pattern.size() ? 2 : 1;
                    ++t;
                    continue;
                }
            }
        }
        if (starPattern == std::string_view::npos)
            return false;
        p = starPattern;
        t = ++starText;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Whether pattern and path have the same number of parts, each matching, with no "**"
// among them; walks both without storage.
bool PartsMatchOneToOne(std::string_view pattern, std::string_view path)
{
    size_t p = 0;
    size_t t = 0;
    for (;;) {
        const size_t patternSlash = pattern.find('/', p);
        const size_t pathSlash = path.find('/', t);
        const std::string_view part = pattern.substr(p, patternSlash == std::string_view::npos ? patternSlash : patternSlash - p);
        const std::string_view text = path.substr(t, pathSlash == std::string_view::npos ? pathSlash : pathSlash - t);
        if (!PartMatches(part, text))
            return false;
        if ((patternSlash == std::string_view::npos) != (pathSlash == std::string_view::npos))
            return false;
        if (patternSlash == std::string_view::npos)
            return true;
        p = patternSlash + 1;
        t = pathSlash + 1;
    }
}

bool HasAnyParts(std::string_view pattern)
{
    size_t at = 0;
    for (;;) {
        const size_t slash = pattern.find('/', at);
        if (pattern.substr(at, slash == std::string_view::npos ? slash : slash - at) == "**")
            return true;
        if (slash == std::string_view::npos)
            return false;
        at = slash + 1;
    }
}

} // namespace

bool MatchesGlob(std::string_view pattern, std::string_view path)
{
    // The common shapes need no table: no "**" at all, or "**/NAME" (a bare name in an
    // ignore file), which is the name matched against the path's last part.
    if (!HasAnyParts(pattern))
        return PartsMatchOneToOne(pattern, path);
    if (pattern.compare(0, 3, "**/") == 0 && pattern.find('/', 3) == std::string_view::npos
        && pattern.substr(3) != "**") {
        const size_t slash = path.rfind('/');
        return PartMatches(pattern.substr(3), slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
    const std::vector<std::string_view> patternParts = Parts(pattern);
    const std::vector<std::string_view> pathParts = Parts(path);
    const size_t columns = pathParts.size() + 1;
    // reachable[i * columns + j]: the first i pattern parts match the first j path parts.
    std::vector<char> reachable((patternParts.size() + 1) * columns, 0);
    reachable[0] = 1;
    for (size_t i = 0; i < patternParts.size(); ++i) {
        const bool any = patternParts[i] == "**";
        for (size_t j = 0; j <= pathParts.size(); ++j) {
            if (!reachable[i * columns + j])
                continue;
            if (any) {
                for (size_t k = j; k <= pathParts.size(); ++k)
                    reachable[(i + 1) * columns + k] = 1;
                break;
            }
            if (j < pathParts.size() && PartMatches(patternParts[i], pathParts[j]))
                reachable[(i + 1) * columns + j + 1] = 1;
        }
    }
    return reachable[patternParts.size() * columns + pathParts.size()] != 0;
}

bool HasWildcard(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (text[i] == '*' || text[i] == '?' || text[i] == '[')
            return true;
    }
    return false;
}
