#include "layout/Filing.h"

#include "layout/RuleLayout.h"
#include "rewrite/Rewriting.h"

namespace {

using K = TokenKind;

} // namespace

bool HoldsRules(const Rule& rule)
{
    for (const Item* item = rule.body.first; item != nullptr; item = item->next) {
        if (item->kind == ItemKind::Declaration)
            return false;
    }
    switch (rule.atRuleKind) {
    case AtRuleKind::Media:
    case AtRuleKind::Supports:
    case AtRuleKind::Document:
    case AtRuleKind::Keyframes:
    case AtRuleKind::Layer:
    case AtRuleKind::Container:
    case AtRuleKind::Scope:
    case AtRuleKind::StartingStyle:
    case AtRuleKind::FontFeatureValues:
        return true;
    case AtRuleKind::Unknown:
        for (const Item* item = rule.body.first; item != nullptr; item = item->next) {
            if (item->kind == ItemKind::StyleRule || item->kind == ItemKind::AtRule)
                return true;
        }
        return false;
    default:
        return false;
    }
}

RuleRecord* Filing::MakeRecord(Rule& rule)
{
    RuleRecord* record = arena_.MakeHoldingArenaMemory<RuleRecord>(rule, arena_, profile_.commentsAsItems);
    filed_.AddBlock(*record);
    if (!record->hasNested)
        return record;
    size_t count = 0;
    for (const DeclarationEntry& entry : record->entries)
        count += entry.IsNested() ? 1 : 0;
    record->nested = static_cast<RuleRecord**>(arena_.Allocate(count * sizeof(RuleRecord*), alignof(RuleRecord*)));
    count = 0;
    for (const DeclarationEntry& entry : record->entries) {
        if (entry.IsNested())
            record->nested[count++] = entry.AsNested().HasBlock() ? MakeRecord(entry.AsNested()) : nullptr;
    }
    return record;
}

WriterGroup* Filing::MakeGroup(Rule& rule)
{
    WriterGroup* group = arena_.MakeHoldingArenaMemory<WriterGroup>(rule, arena_);
    const int32_t within = group_;
    if (sheetWide_)
        group_ = filed_.AddGroup(rule, within);
    FileBlock(&rule, rule.body, group->members, group->endComments);
    group_ = within;
    if (grouped_)
        ListRules(group->members);
    return group;
}

void Filing::FileBlock(Rule* owner, Block& body, std::pmr::vector<Member>& members, CommentRun& endComments)
{
    // Room for every item at once: the arena never takes back the storage a growing
    // list leaves behind.
    members.reserve(members.size() + body.count);
    CommentRun pending;
    size_t marked = members.size();   // the members before it are marked beforeImport
    for (Item* item = body.first; item != nullptr; item = item->next) {
        if (item->kind == ItemKind::Comment) {
            if (pending.count++ == 0)
                pending.first = &As<Comment>(*item);
            continue;
        }
        if (item->kind == ItemKind::Declaration) {
            Member member;
            member.comments = pending;
            pending = CommentRun();
            member.declaration = &As<Declaration>(*item);
            members.push_back(member);
            continue;
        }
        if (item->kind != ItemKind::StyleRule && item->kind != ItemKind::AtRule)
            continue;
        Rule& rule = As<Rule>(*item);
        Member member;
        member.comments = pending;
        pending = CommentRun();
        if (rule.IsAtRule() && !rule.HasBlock())
            member.statement = &rule;
        else if (rule.IsAtRule() && HoldsRules(rule))
            member.group = MakeGroup(rule);
        else
            member.record = MakeRecord(rule);
        if (sheetWide_ && member.record != nullptr)
            filed_.AddSheetRule(*member.record, group_);
        // An @import or @namespace after rules is invalid: the rules before it stay.
        if (owner == nullptr && member.statement != nullptr
            && (rule.atRuleKind == AtRuleKind::Import || rule.atRuleKind == AtRuleKind::Namespace)) {
            for (; marked < members.size(); ++marked)
                members[marked].beforeImport = true;
            if (sheetWide_)
                filed_.KeepRulesFiledSoFar();
        }
        members.push_back(member);
    }
    endComments = pending;
    if (!grouped_)
        ArrangeRuns(members, owner == nullptr);
}

// Source order: each run of rules between other members is sorted on its own (when
// rules are sorted), and becomes a list in which the rewriting joins rules next to each
// other where they may be. Both are done once, so that the text written is already in
// its final order and form: formatting it again sorts and joins nothing more.
void Filing::ArrangeRuns(std::pmr::vector<Member>& members, bool topLevel)
{
    std::vector<Member*> run;
    std::vector<Member> sorted;
    // The groups between the run last listed and the next one, while only groups that
    // may write nothing stand between.
    std::vector<const Rule*> groupsBefore;
    bool continuable = false;
    const auto arrange = [&](size_t begin, size_t end) {
        if (options_.SortsRules()) {
            run.clear();
            for (size_t i = begin; i < end; ++i)
                run.push_back(&members[i]);
            if (sorter_.Sort(run)) {
                sorted.clear();
                for (Member* member : run)
                    sorted.push_back(*member);
                std::copy(sorted.begin(), sorted.end(), members.begin() + static_cast<std::ptrdiff_t>(begin));
            }
        }
        if (options_.groupIdenticalRules != 1)
            return;
        filed_.StartList(continuable ? groupsBefore.data() : nullptr, continuable ? groupsBefore.size() : 0);
        continuable = true;
        groupsBefore.clear();
        // A comment written before a rule keeps it apart from the one before.
        for (size_t i = begin; i < end; ++i)
            filed_.AddToList(*members[i].record, comments_.WritesAny(members[i].comments, topLevel));
    };
    size_t runStart = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].record == nullptr) {
            if (runStart < i)
                arrange(runStart, i);
            runStart = i + 1;
            // Where empty blocks are left out and the whole sheet is held, a run goes on
            // across condition blocks that the rewriting leaves empty (nothing else
            // between, no comment written before them): the rewriting tells which.
            const Member& member = members[i];
            const bool mayVanish = sheetWide_ && options_.dropEmptyRules == 1 && member.group != nullptr
                && !comments_.WritesAny(member.comments, topLevel) && IsConditionBlock(*member.group->rule);
            if (mayVanish) {
                groupsBefore.push_back(member.group->rule);
            } else {
                continuable = false;
                groupsBefore.clear();
            }
        }
    }
    if (runStart < members.size())
        arrange(runStart, members.size());
}

// Grouped order: the rules of a block are one list, in which the rewriting merges
// every rule into an earlier identical one.
void Filing::ListRules(std::pmr::vector<Member>& members)
{
    filed_.StartList();
    for (const Member& member : members) {
        if (member.record != nullptr)
            filed_.AddToList(*member.record, false);
    }
}

// Whether the trivia after tokenBefore is written, comments being trivia (kNoToken: the trivia
// at the start of the style sheet), previous being the member before it in the block
// of owner (none: the style sheet).
bool Filing::WritesTrivia(const Rule* owner, const Member* previous, TokenIndex tokenBefore) const
{
    if (tokenBefore == kNoToken)
        return leadingToken_ == 0;
    if (previous == nullptr)
        return owner != nullptr && tokenBefore == owner->open;
    const TokenIndex end = previous->statement != nullptr ? StatementEnd(*previous->statement)
        : previous->declaration != nullptr                ? DeclarationEnd(*previous->declaration)
        : previous->record != nullptr                     ? previous->record->rule->end
                                                          : previous->group->rule->end;
    // Otherwise a comment delimiter or a semicolon stands between, which is not written.
    if (tokenBefore != end)
        return false;
    if (previous->statement != nullptr || previous->declaration != nullptr)
        return options_.keepSourceWhitespace != 0;
    if (previous->record != nullptr)
        return previous->record->write;
    return true;
}

void Filing::MarkWrittenApart(const Rule* owner, std::pmr::vector<Member>& members, CommentRun& endComments)
{
    const auto mark = [&](const CommentRun& run, const Member* previous) {
        ForEachComment(run, [&](Comment& comment) {
            const TokenIndex tokenBefore = comment.before == 0 ? kNoToken : comment.before - 1;
            if (!WritesTrivia(owner, previous, tokenBefore))
                comment.flags |= kWrittenApart;
        });
    };
    for (size_t i = 0; i < members.size(); ++i)
        mark(members[i].comments, i == 0 ? nullptr : &members[i - 1]);
    mark(endComments, members.empty() ? nullptr : &members.back());
}

void Filing::MarkGroupsWrittenApart(std::pmr::vector<Member>& members)
{
    for (Member& member : members) {
        if (member.group == nullptr)
            continue;
        MarkGroupsWrittenApart(member.group->members);
        MarkWrittenApart(member.group->rule, member.group->members, member.group->endComments);
    }
}

void Filing::FileSheet(StyleSheet& sheet, std::pmr::vector<Member>& members, CommentRun& endComments)
{
    if (!profile_.commentsAsItems) {
        // The leading text is the trivia before the first token when the style sheet
        // starts with a declaration block, or holds no token at all; before a
        // statement, a group or a comment delimiter it is not written.
        const Item* first = sheet.body.first;
        while (first != nullptr && first->kind == ItemKind::Comment)
            first = first->next;
        const TokenKind firstKind = tokens_.Size() > 0 ? tokens_.Kind(0) : K::EndOfFile;
        if (firstKind == K::EndOfFile) {
            leadingToken_ = 0;
        } else if (firstKind != K::Cdo && firstKind != K::Cdc && first != nullptr
            && (first->kind == ItemKind::StyleRule || first->kind == ItemKind::AtRule)) {
            // (A top-level declaration or semicolon of a preprocessor dialect is a
            // statement too.)
            const Rule& rule = As<Rule>(*first);
            if (rule.kind == ItemKind::StyleRule || (rule.HasBlock() && !HoldsRules(rule)))
                leadingToken_ = 0;
        }
    }

    FileBlock(nullptr, sheet.body, members, endComments);
    if (grouped_)
        ListRules(members);
}

void Filing::FileBatch(Block& items, std::pmr::vector<Member>& members, CommentRun& endComments)
{
    filed_.Clear();
    FileBlock(nullptr, items, members, endComments);
}
