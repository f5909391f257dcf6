// The language server's text helpers, in-process: positions and byte offsets in both
// encodings, the top-level items of a style sheet and the items a range touches, and the
// files that document URIs name.
#include "DocumentUri.h"
#include "TextPositions.h"
#include "TopLevelItems.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(TextPositions, OffsetsAndPositionsBothWays)
{
    // "é" is two bytes, one UTF-16 unit; "😀" four bytes, two units.
    const std::string text = "a\r\nb\xC3\xA9z\rc\xF0\x9F\x98\x80" "d\n";
    struct Case {
        size_t offset;
        TextPosition utf16;
        TextPosition utf8;
    };
    const Case cases[] = {
        {0, {0, 0}, {0, 0}},
        {1, {0, 1}, {0, 1}},
        {3, {1, 0}, {1, 0}},     // after CR LF
        {4, {1, 1}, {1, 1}},
        {6, {1, 2}, {1, 3}},     // after "é"
        {8, {2, 0}, {2, 0}},     // after a lone CR
        {9, {2, 1}, {2, 1}},
        {13, {2, 3}, {2, 5}},    // after "😀"
        {15, {3, 0}, {3, 0}},    // the end of the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const TextPosition utf16 = PositionAt(text, c.offset, PositionEncoding::utf16);
        const TextPosition utf8 = PositionAt(text, c.offset, PositionEncoding::utf8);
        EXPECT_EQ(std::make_pair(utf16.line, utf16.character), std::make_pair(c.utf16.line, c.utf16.character));
        EXPECT_EQ(std::make_pair(utf8.line, utf8.character), std::make_pair(c.utf8.line, c.utf8.character));
        EXPECT_EQ(OffsetAt(text, c.utf16, PositionEncoding::utf16), c.offset);
        EXPECT_EQ(OffsetAt(text, c.utf8, PositionEncoding::utf8), c.offset);
    }
}

TEST(TextPositions, PositionsOutsideTheTextStandForItsNearestPlace)
{
    const std::string text = "ab\n\xF0\x9F\x98\x80x";
    struct Case {
        const char* name;
        TextPosition position;
        size_t offset;
    };
    const Case cases[] = {
        {"past the line's end", {0, 50}, 2},
        {"past the last line", {9, 0}, text.size()},
        {"inside a surrogate pair", {1, 1}, 7},
        {"a negative line", {-1, 3}, 0},
        {"a negative character", {1, -4}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OffsetAt(text, c.position, PositionEncoding::utf16), c.offset) << c.name;
    EXPECT_EQ(PositionAt(text, 1000, PositionEncoding::utf16).line, 1);
}

std::vector<std::pair<size_t, size_t>> Ranges(std::string_view text)
{
    std::vector<std::pair<size_t, size_t>> ranges;
    for (const ItemRange& item : TopLevelItems(text))
        ranges.emplace_back(item.begin, item.end);
    return ranges;
}

TEST(TopLevelItems, WhereEachItemBeginsAndEnds)
{
    using ItemList = std::vector<std::pair<size_t, size_t>>;
    struct Case {
        const char* text;
        ItemList items;
    };
    const Case cases[] = {
        {"", {}},
        {" \n\t", {}},
        {"a{} b{}", {{0, 3}, {4, 7}}},
        {"@import 'x.css';\na{}", {{0, 16}, {17, 20}}},
        {"/* c */a{}", {{0, 7}, {7, 10}}},
        {"@media x{a{b:c}d{}}e{}", {{0, 19}, {19, 22}}},
        {"a{content:'}'}b{}", {{0, 14}, {14, 17}}},       // a brace in a string ends nothing
        {"a{b:url(\\})}c{}", {{0, 12}, {12, 15}}},        // nor an escaped one
        {"a{/* } */}b{}", {{0, 10}, {10, 13}}},           // nor one in a comment
        {"a{content:'x\n}b{}", {{0, 14}, {14, 17}}},      // a string ends at its line
        {"} a{}", {{0, 1}, {2, 5}}},                      // a stray '}' is an item of its own
        {"a{b{", {{0, 4}}},                               // a block left open runs to the end
        {"/* never closed", {{0, 15}}},
        {"a\\", {{0, 2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ranges(c.text), c.items) << c.text;
}

TEST(TopLevelItems, TheItemsARangeTouches)
{
    const std::vector<ItemRange> items = TopLevelItems("a{}  b{}  c{}");  // [0,3) [5,8) [10,13)
    struct Case {
        size_t from;
        size_t to;
        size_t begin;
        size_t end;
    };
    const Case cases[] = {
        {1, 1, 0, 3},    // a place inside an item
        {3, 3, 0, 3},    // a place at an item's end
        {5, 5, 5, 8},    // a place at an item's beginning
        {4, 4, 0, 0},    // a place between items
        {3, 5, 0, 0},    // a range of blanks only
        {2, 11, 0, 13},  // a range over three items
        {6, 7, 5, 8},
        {20, 30, 0, 0},
    };
    for (const Case& c : cases) {
        const ItemRange touched = ItemsTouched(items, c.from, c.to);
        EXPECT_EQ(std::make_pair(touched.begin, touched.end), std::make_pair(c.begin, c.end))
            << c.from << ".." << c.to;
    }
}

TEST(DocumentUri, TheFileAUriNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"file:///srv/site/a.css", "/srv/site/a.css"},
        {"file:///srv/my%20site/a%2Ecss", "/srv/my site/a.css"},
        {"FILE://localhost/a.css", "/a.css"},
        {"file:/a.css", "/a.css"},
        {"file:///a.css?x#y", "/a.css"},
        {"file:///a%2", "/a%2"},               // an escape cut short stays as it is
        {"file:///a%00b", ""},                 // a zero byte names no file
        {"file://host/a.css", ""},
        {"file://localhostx/a.css", ""},
        {"untitled:Untitled-1", ""},
        {"file:a.css", ""},
        {"", ""},
    };
    for (const auto& [uri, path] : cases)
        EXPECT_EQ(PathOfFileUri(uri), path) << uri;
}

} // namespace
