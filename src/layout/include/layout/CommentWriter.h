// The comments that stand between items: whether one is written as an item of its own,
// and its text as written.
#pragma once

#include "settings/FormatOptions.h"
#include "settings/Profile.h"
#include "support/OutputText.h"
#include "syntax/Token.h"
#include "syntax/Tree.h"

#include <cstdint>
#include <string_view>

// Consecutive comment items of one block.
struct CommentRun {
    Comment* first = nullptr;
    uint32_t count = 0;
};

// What stands in the source before offset: the line breaks in the whitespace directly
// before it, and where that whitespace begins (the end of the text before it).
struct SourceGap {
    uint32_t lineBreaks = 0;
    uint32_t from = 0;
};
SourceGap GapBefore(std::string_view source, uint32_t offset);
// Whether the text at offset stands in the source on the line of the text that ends at
// end: nothing but blanks between them. A token that ends with a hex escape's own blank
// ends after it, and that blank counts with the ones after it, so that the text
// written after the escape is judged alike the second time, when the writer's blank
// comes between them.
bool OnLineOfTextEndingAt(std::string_view source, uint32_t end, uint32_t offset);

// Calls visit for each comment item of the run.
template <typename Visit>
void ForEachComment(const CommentRun& run, Visit&& visit)
{
    uint32_t seen = 0;
    for (Item* item = run.first; seen < run.count && item != nullptr; item = item->next) {
        if (item->kind != ItemKind::Comment)
            continue;
        ++seen;
        visit(As<Comment>(*item));
    }
}


bool IsLineComment(std::string_view text);
// A comment's text without the line break a line comment ends with.
std::string_view WithoutLineBreak(std::string_view text);

class CommentWriter {
public:
    CommentWriter(const FormatOptions& options, const DecisionProfile& profile, const TokenList& tokens)
        : options_(options), profile_(profile), tokens_(tokens)
    {
    }

    // Whether the comment is written as an item: when comments are trivia only where
    // its trivia is not; when they are items always, and at the top level a comment
    // that opens with "/*!" (what minifiers keep, a licence) also when comments are not
    // kept.
    bool Writes(const Comment& comment, bool topLevel) const;
    // Whether any comment of the run is.
    bool WritesAny(const CommentRun& run, bool topLevel) const;
    // Appends the comment's text. With keepSourceWhitespace, the whitespace after it in
    // the source comes with it (a line comment's line break among it). True when a line
    // comment was written without its line break, which the layout then owes it.
    bool Text(OutputText& out, const Comment& comment) const;
    // Appends the text of a comment read from trivia as Text does, without the source's
    // whitespace after it.
    bool TriviaText(OutputText& out, std::string_view text) const;

private:
    // Appends a block comment of several lines at the column the output has reached,
    // its later lines moved by as many columns as its first (with
    // commentLinesMoveWithFirst).
    void MovedLines(OutputText& out, std::string_view text) const;

    const FormatOptions& options_;
    const DecisionProfile& profile_;
    const TokenList& tokens_;
};
