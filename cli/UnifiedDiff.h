// The unified diff of a style sheet and its formatted text, as diff -u and git write
// it: "--- a/PATH" and "+++ b/PATH", hunks with three lines of context, and
// "\ No newline at end of file" where a text does not end with a line end; in colour
// when asked to.
#pragma once

#include <string>
#include <string_view>

struct DiffNames {
    std::string before;  // "a/PATH"
    std::string after;   // "b/PATH"
};

// Appends the diff of before and after to out; nothing when they are equal. A pair too
// costly to diff line by line (many scattered changes in a very long text) is shown as
// fewer, larger hunks: the diff is always correct, if not always the shortest.
void AppendUnifiedDiff(std::string_view before, std::string_view after, const DiffNames& names, bool colour,
    std::string& out);
