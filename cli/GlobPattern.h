// Wildcard patterns over slash-separated paths, as shells and .gitignore files write
// them: "*" is any run of characters within one part of the path, "?" one character,
// "[a-z]" and "[!a-z]" one character of a class, "\" takes the next character as it is,
// and a part "**" stands for any number of parts, none included.
#pragma once

#include <string_view>

// Whether the whole of path matches pattern.
bool MatchesGlob(std::string_view pattern, std::string_view path);

// Whether text holds a wildcard character that is not escaped.
bool HasWildcard(std::string_view text);
