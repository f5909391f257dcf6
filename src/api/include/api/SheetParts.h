// Splitting a style sheet into parts that can be formatted at once on several threads
// and joined in order: a scan of the bytes, much faster than the lexer, that finds the
// top-level blocks and the blanks between them, stepping over strings, comments,
// escapes and brackets.
//
// Each part after the first begins with the last top-level item of the part before it
// (its "lead"), so that the part's writing reaches that item's end in the state the
// whole sheet's writing would be in there; the lead's own text is left out when the
// parts are joined. A part ends where the item after its last one begins, so that the
// blanks after its last item are its own. A lead is a block that begins after the
// closing brace of another one (or at the sheet's start) and ends with its own, with
// only blanks around it: no comment and no top-level ';' in it or before it, and an
// empty block is never a lead. The scan stops where the lexer's view could differ from
// its own (a line break in a string or an unquoted url, a backslash before a line
// break, brackets that do not match, an unclosed string or comment): the last part goes
// on from there to the end.
#pragma once

#include "syntax/Token.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

struct SheetPart {
    // The part's bytes: from begin (its lead's first byte; 0 for the first part) to end.
    uint32_t begin = 0;
    uint32_t end = 0;
    // Where the part's own items begin: the first byte after its lead (begin for the
    // first part). Warnings before it are the part before's.
    uint32_t ownFrom = 0;
    // The lines before begin, as the lexer counts them, and where begin's line begins.
    uint32_t linesBefore = 0;
    uint32_t lineStart = 0;

    SourceStart Start() const { return SourceStart{begin, linesBefore, lineStart}; }
};

// The parts of source, about wanted of them of about equal size; none when the sheet
// cannot be split (or wanted is below 2). With atRulesOnly, only at-rule blocks lead.
std::vector<SheetPart> SplitIntoParts(std::string_view source, size_t wanted, bool atRulesOnly);
// The same, each part given to found as soon as the scan knows it (while it goes on
// with the rest), the last one with last set; how many there were (none when the
// sheet is not split, 2 or more otherwise).
size_t SplitIntoParts(std::string_view source, size_t wanted, bool atRulesOnly,
    const std::function<void(const SheetPart&, bool last)>& found);
