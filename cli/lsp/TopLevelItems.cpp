// One walk over the text that finds where each top-level item begins and ends.
#include "TopLevelItems.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The offset just past the comment opening at at ("/*"), or the text's end when it is
// never closed.
size_t PastComment(std::string_view text, size_t at)
{
    const size_t close = text.find("*/", at + 2);
    return close == std::string_view::npos ? text.size() : close + 2;
}

// The offset just past the string opening at at: its closing quote, or the line end or
// text end that leaves it unclosed. An escaped quote or line end belongs to the string.
size_t PastString(std::string_view text, size_t at)
{
    const char quote = text[at];
    size_t i = at + 1;
    while (i < text.size()) {
        const char c = text[i];
        if (c == quote)
            return i + 1;
        if (c == '\n' || c == '\r' || c == '\f')
            return i;
        i += c == '\\' ? 2 : 1;
    }
    return text.size();
}

// The offset just past the item starting at begin (not a blank, not a comment).
size_t PastItem(std::string_view text, size_t begin)
{
    size_t depth = 0;
    size_t i = begin;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i = PastComment(text, i);
        } else if (c == '"' || c == '\'') {
            i = PastString(text, i);
        } else if (c == '\\') {
            i += 2;
        } else if (c == '{') {
            ++depth;
            ++i;
        } else if (c == '}') {
            ++i;
            if (depth <= 1)
                return i;  // the block's end, or a stray '}'
            --depth;
        } else if (c == ';' && depth == 0) {
            return i + 1;
        } else {
            ++i;
        }
    }
    return text.size();
}

} // namespace

std::vector<ItemRange> TopLevelItems(std::string_view text)
{
    std::vector<ItemRange> items;
    size_t i = 0;
    for (;;) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i >= text.size())
            break;
        ItemRange item;
        item.begin = i;
        const bool comment = text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*';
        item.end = comment ? PastComment(text, i) : PastItem(text, i);
        if (item.end > text.size())
            item.end = text.size();
        items.push_back(item);
        i = item.end;
    }
    return items;
}

ItemRange ItemsTouched(const std::vector<ItemRange>& items, size_t from, size_t to)
{
    ItemRange touched;
    bool any = false;
    for (const ItemRange& item : items) {
        const bool touches = from == to ? item.begin <= from && from <= item.end
                                        : item.begin < to && from < item.end;
        if (!touches)
            continue;
        if (!any)
            touched.begin = item.begin;
        touched.end = item.end;
        any = true;
    }
    return touched;
}
