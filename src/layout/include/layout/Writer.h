// The writer: has the style sheet's items filed (Filing) into statements (@charset,
// @import and the other at-rules without a block), at-rule groups with their members,
// and declaration blocks, which the rewriting pass then rewrites (see Filed); and writes
// the items in the chosen order, with the blank lines and the comments that stand
// between them, each declaration block laid out by RuleLayout. Blocks nested in blocks
// (rules in rules, groups in groups, at-rules in rules) are written in their place, one
// level of indentation deeper.
//
// In grouped order it writes all statements, then all groups, then all rules; in source
// order, the items as the source has them. The profile says whether each comment is
// trivia of the token before it or an item of its own that stays with the item it
// precedes.
//
// When nothing the writer does needs the whole style sheet (see Streams), it can also be
// given the top-level items a few at a time, as the parse reads them, and write each
// batch before the next is read.
#pragma once

#include "layout/CommentWriter.h"
#include "layout/Filing.h"
#include "layout/Members.h"
#include "layout/RuleLayout.h"
#include "layout/RuleSorter.h"
#include "layout/Whitespace.h"
#include "render/Renderer.h"
#include "rewrite/RewritePass.h"
#include "rewrite/RuleRecord.h"
#include "settings/FormatOptions.h"
#include "settings/Profile.h"
#include "support/OutputText.h"
#include "syntax/Tree.h"

#include <memory_resource>
#include <vector>

class Writer {
public:
    // The renderer is the one the rewriting reads values with.
    Writer(const FormatOptions& options, const DecisionProfile& profile, TokenList& tokens, Renderer& renderer);

    // Whether the items can be written in batches as they are read: the order is the
    // source's and nothing sorts rules, so an item's text depends on no item after it
    // unless that item is joined to it (see MayEndBatch).
    static bool Streams(const FormatOptions& options);
    // Whether a batch may end with the item: when identical rules are joined, a style
    // rule waits for the items after it up to one no rule can be joined to (an at-rule,
    // a rule that holds rules), since the rules next to it may join it.
    bool MayEndBatch(const Item& last) const;

    // Files the style sheet's items: the declaration blocks and the lists of rules the
    // rewriting pass is to work on are then in Filed().
    void Prepare(StyleSheet& sheet);
    const FiledRules& Filed() const { return filing_.Filed(); }

    // Appends the formatted style sheet to out. On a failure (std::length_error for a
    // negative indentation or an oversized run of generated whitespace, std::bad_alloc)
    // out ends with the last item written whole, and the failure is thrown on.
    void Write(OutputText& out);

    // Batches, when the writer Streams: PrepareBatch files a run of top-level items as
    // Prepare does (the comments at its end are the style sheet's
    // end comments unless an item follows them in a later batch, so a batch given
    // before the end of the input must end with a rule); WriteBatch appends them as
    // Write would, committed being the size of out up to the last item written whole
    // (it starts at out's size, and is kept from batch to batch); WriteEnd appends the
    // end comments of the last batch. They throw as Write does. Forget lets go of the
    // batch, whose items may then be given back to the arena.
    void PrepareBatch(Block& items);
    void WriteBatch(OutputText& out, size_t& committed);
    void WriteEnd(OutputText& out, size_t& committed);
    void Forget();
    // The size of out once the batches' first top-level member was written; 0 while it
    // is not, or when it wrote nothing. A part of a style sheet formatted on its own
    // begins with the item before it, whose text is left out when the parts are joined.
    size_t FirstMemberEnd() const { return firstMemberEnd_; }

    // How a style sheet may be split into parts formatted on their own and joined: not
    // at all when something needs the whole sheet (see Streams), after any top-level
    // block when each item's text depends on that item alone, and only after at-rule
    // blocks when neighbouring rules may be joined (see MayEndBatch).
    enum class Splits : uint8_t { None, AfterAtRules, AfterBlocks };
    static Splits SplitsFor(const FormatOptions& options);

private:
    // The first token of the member or of the comments before it.
    static TokenIndex FirstToken(const Member& member);
    // The member's own first token, the comments before it left aside.
    static TokenIndex OwnFirstToken(const Member& member);

    // Comments.
    // The comments of the run that are written, each on a line of its own; the first
    // on the line of the item before it where it stands so in the source
    // (commentsKeepTheirLines), written before the blank lines that separate the items.
    // Whether any was written.
    bool WriteComments(OutputText& out, const CommentRun& run, int level, const Comment* trailing);
    const Comment* TrailingComment(const CommentRun& run, int level) const;
    void WriteTrailingComment(OutputText& out, const Comment& comment);
    // One blank line before the text at offset where the source has one
    // (blankLinesFromSource), unless nothing was written yet.
    void KeepBlankLine(const OutputText& out, uint32_t offset);
    // Whether the source has a blank line before the member's first line of its own
    // (a comment on the line of the member before it aside).
    bool SourceBlankBefore(const Member& member, const Comment* trailing) const;
    // Where the source text of the last member written ends (kNoOffset: unknown).
    void MemberWritten(TokenIndex end);
    // The line end after a member: written at once, or left to the next text where a
    // comment after the member may still join its line.
    void EndLine(OutputText& out);
    void LeadingText(OutputText& out);

    // Order.
    void WriteGroupedSheet(OutputText& out, size_t& committed);
    void WriteMembers(OutputText& out, std::pmr::vector<Member>& members, int level, size_t& committed);
    void WriteMember(OutputText& out, Member& member, int level, bool separated, size_t& committed);
    void WriteGroup(OutputText& out, WriterGroup& group, int level, size_t& committed);
    // Whether a member writes nothing at all: a rule not written, or a condition block
    // (with dropEmptyRules) whose members write nothing, without comments written.
    bool WritesNothing(const Member& member, bool topLevel) const;
    void WriteEndComments(OutputText& out, const CommentRun& run, int level, bool separated, size_t& committed);

    const FormatOptions& options_;
    const DecisionProfile& profile_;
    TokenList& tokens_;
    Arena& arena_;
    Renderer& renderer_;
    CommentWriter comments_;
    const bool grouped_;
    RuleSorter sorter_;
    Filing filing_;
    // How much of the trivia after an item's last token is written: all of it when
    // comments are trivia, otherwise what comes before the comments, which are items.
    const Trailing itemEnd_;
    Whitespace whitespace_;
    RuleLayout rules_;
    // The leading text written ends in a comment, which the next item must not touch.
    bool leadingOpen_ = false;
    static constexpr uint32_t kNoOffset = 0xFFFFFFFFu;
    uint32_t lastEnd_ = kNoOffset;
    // The last member written is a statement or a declaration outside every rule.
    bool lastWasStatement_ = false;
    std::pmr::vector<Member> members_;
    CommentRun endComments_;
    // Batches: how many top-level members have been written.
    size_t membersWritten_ = 0;
    size_t firstMemberEnd_ = 0;
};
