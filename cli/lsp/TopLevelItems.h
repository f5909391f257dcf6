// The top-level items of a style sheet, as byte ranges: each comment that stands between
// items, each statement up to its ';' (an at-rule such as @import, or anything else that
// ends there), and each rule or at-rule with its block up to the '}' that closes it.
// Range formatting formats the items a range touches and leaves the text between and
// around them as it is. Strings, escapes and comments inside an item are stepped over,
// so a brace or semicolon in them ends nothing; a block left open runs to the end of the
// text and a stray '}' is an item of its own, so that the library reports them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

struct ItemRange {
    size_t begin = 0;
    size_t end = 0;  // one past the item's last byte
};

// Every top-level item, in the order of the text; the blanks between them belong to
// none.
std::vector<ItemRange> TopLevelItems(std::string_view text);

// The bytes from the first to the last item that the range [from, to) touches (a range
// that is only a place, from == to, touches the item it stands in or at the end of); an
// empty range with begin == end when it touches none.
ItemRange ItemsTouched(const std::vector<ItemRange>& items, size_t from, size_t to);
