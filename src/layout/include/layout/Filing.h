// The filing of a style sheet's items: each block's items become members (statements,
// groups with members of their own, and declaration blocks with their records), and
// the declaration blocks and the lists of rules that the rewriting pass works on are
// noted in FiledRules. In source order each run of rules is sorted here, once, so that
// the joining of neighbours sees them in their final order. After the rewriting, with
// comments as trivia, the comments whose trivia is not written are marked to stand
// apart.
#pragma once

#include "layout/CommentWriter.h"
#include "layout/Members.h"
#include "layout/RuleSorter.h"
#include "rewrite/RewritePass.h"
#include "settings/FormatOptions.h"
#include "settings/Profile.h"
#include "syntax/Tree.h"

#include <memory_resource>

// Whether the at-rule's block holds rules (a group, in the writer's terms) rather than
// declarations.
bool HoldsRules(const Rule& rule);

class Filing {
public:
    Filing(const FormatOptions& options, const DecisionProfile& profile, TokenList& tokens,
        const CommentWriter& comments, RuleSorter& sorter)
        : options_(options), profile_(profile), tokens_(tokens), arena_(tokens.GetArena()), comments_(comments),
          sorter_(sorter), grouped_(options.ruleOrder == RuleOrder::Grouped),
          sheetWide_(!grouped_ && options.dropEarlierCopies == 1)
    {
    }

    // Files the style sheet's items into members (and, with comments as trivia, finds
    // the token whose trivia leads the text).
    void FileSheet(StyleSheet& sheet, std::pmr::vector<Member>& members, CommentRun& endComments);
    // Files a batch of top-level items, forgetting what the last batch filed.
    void FileBatch(Block& items, std::pmr::vector<Member>& members, CommentRun& endComments);
    const FiledRules& Filed() const { return filed_; }
    void Forget() { filed_.Clear(); }

    // The token whose trivia is the text before the first item, when it is written;
    // kNoToken otherwise.
    TokenIndex LeadingToken() const { return leadingToken_; }

    // After the rewriting: which comments of the block stand apart, and of the groups
    // among its members.
    void MarkWrittenApart(const Rule* owner, std::pmr::vector<Member>& members, CommentRun& endComments);
    void MarkGroupsWrittenApart(std::pmr::vector<Member>& members);

private:
    void FileBlock(Rule* owner, Block& body, std::pmr::vector<Member>& members, CommentRun& endComments);
    RuleRecord* MakeRecord(Rule& rule);
    WriterGroup* MakeGroup(Rule& rule);
    void ListRules(std::pmr::vector<Member>& members);
    void ArrangeRuns(std::pmr::vector<Member>& members, bool topLevel);
    bool WritesTrivia(const Rule* owner, const Member* previous, TokenIndex tokenBefore) const;

    const FormatOptions& options_;
    const DecisionProfile& profile_;
    TokenList& tokens_;
    Arena& arena_;
    const CommentWriter& comments_;
    RuleSorter& sorter_;
    const bool grouped_;
    // Whether the rules are filed for the rewrites across the whole style sheet, and the
    // number of the group being filed (-1: the style sheet).
    const bool sheetWide_;
    int32_t group_ = -1;
    TokenIndex leadingToken_ = kNoToken;
    FiledRules filed_;
};
