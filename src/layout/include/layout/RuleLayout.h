// The layout of one declaration block (a rule, @page, @font-face, a keyframe, a block
// nested in one) and of a statement: block or one-line layout, the automatic choice
// between them by a fits check, the declarations sorted when asked to, and the comments
// that stand among the declarations.
#pragma once

#include "layout/CommentWriter.h"
#include "layout/Whitespace.h"
#include "render/Renderer.h"
#include "rewrite/RuleRecord.h"
#include "settings/FormatOptions.h"
#include "settings/Profile.h"
#include "support/OutputText.h"
#include "syntax/Tree.h"

#include <cstddef>

// The last token of a statement: its semicolon, or the last token before the end of the
// input.
TokenIndex StatementEnd(const Rule& statement);
// The last token of a declaration: its semicolon, or the last one of its value.
TokenIndex DeclarationEnd(const Declaration& declaration);
// Whether the item that begins at first continues the block that the token before it
// closes, and so is written on that brace's line (with chainedAtRulesOnBraceLine: an
// "@else" right after a "}", with no comment between them unless comments are left out).
bool ContinuesBlockBefore(const DecisionProfile& profile, const FormatOptions& options, const TokenList& tokens,
    TokenIndex first);

class RuleLayout {
public:
    RuleLayout(const FormatOptions& options, const DecisionProfile& profile, const TokenList& tokens,
        Renderer& renderer, Whitespace& whitespace, const CommentWriter& comments, Trailing itemEnd)
        : options_(options), profile_(profile), tokens_(tokens), renderer_(renderer), whitespace_(whitespace),
          comments_(comments), itemEnd_(itemEnd)
    {
    }

    // Appends the rule at the nesting level, in the layout the settings choose; with
    // lineEnd, the line end after it.
    void RuleText(OutputText& out, RuleRecord& rule, int level, bool lineEnd);
    // A statement (@charset, @import, or an at-rule without a block): its tokens on one
    // line. The comments inside it are written where they stand.
    void WriteStatement(OutputText& out, const Rule& statement, int level);
    // A declaration outside every rule (a preprocessor's variable), on a line of its own.
    void WriteDeclaration(OutputText& out, Declaration& declaration, int level);

private:
    // One rule being laid out: where its text starts, and what the next entry needs to
    // know of those written before it.
    struct Pass {
        OutputText& out;
        size_t start;
        int level;
        bool blockLayout;
        size_t count = 0;
        // Where the text last written from the source ends in it (kNoOffset when the
        // last text was not the source's own).
        uint32_t sourceEnd = kNoOffset;
    };
    static constexpr uint32_t kNoOffset = 0xFFFFFFFFu;

    // Where a token's text begins and ends in the source; kNoOffset for none or a
    // synthetic token.
    uint32_t StartOffset(TokenIndex token) const;
    uint32_t EndOffset(TokenIndex token) const;
    // Whether the text at offset stands in the source on the line of the text written
    // last, and only whitespace between them: a comment there stays on that line.
    bool OnLineOfLast(const Pass& pass, uint32_t offset) const;
    // Whether the comment stands in the source on the line of the entry, right after it.
    bool TrailsEntry(const DeclarationEntry& entry, const Comment& comment) const;
    // One blank line before the entry at offset where the source has one.
    void KeepBlankLine(const Pass& pass, uint32_t offset);

    bool LayoutRule(OutputText& out, RuleRecord& rule, int level, bool blockLayout, size_t limit, bool lineEnd);
    void RuleHead(OutputText& out, const Rule& rule, bool blockLayout, int level);
    void SortDeclarations(RuleRecord& rule);
    bool Written(const DeclarationEntry& entry) const;
    // The property name of an entry; none for a nested rule or a comment.
    std::string_view PropertyName(const DeclarationEntry& entry) const;
    // Whether the last declaration written goes without its semicolon.
    bool OmitsLastSemicolon(const DeclarationEntry* last) const;
    void Separate(Pass& pass);
    void BeginComment(Pass& pass);
    // A comment's text, a line comment's line break as the settings write it.
    void WriteComment(OutputText& out, std::string_view text);
    void WriteCommentText(Pass& pass, std::string_view text);
    void WriteCommentItem(Pass& pass, const Comment& comment);
    void WriteApartAfter(Pass& pass, TokenIndex token);
    // The comments rewriting kept (RuleRecord::keptComments): before the rule's head, each
    // on a line of its own in block layout, and before an entry as comment items.
    void WriteKeptBeforeRule(OutputText& out, const RuleRecord& rule, int level, bool blockLayout);
    void WriteKeptBefore(Pass& pass, const RuleRecord& rule, const DeclarationEntry& entry);
    bool WriteNested(Pass& pass, const DeclarationEntry& entry, RuleRecord* record, size_t limit);
    // The end of LayoutRule: the line end and indentation before the closing brace, the
    // brace, the line end after it; whether the rule's text stayed within limit.
    bool CloseRule(Pass& pass, RuleRecord& rule, size_t limit, bool lineEnd);

    const FormatOptions& options_;
    const DecisionProfile& profile_;
    const TokenList& tokens_;
    Renderer& renderer_;
    Whitespace& whitespace_;
    const CommentWriter& comments_;
    const Trailing itemEnd_;
    // The one-line text the automatic layout tries, kept from rule to rule.
    OutputText fitsCheck_;
};
