#include "layout/Writer.h"

#include "rewrite/Rewriting.h"
#include "support/TextHelpers.h"
#include "syntax/Trivia.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace {

using K = TokenKind;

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

Writer::Writer(const FormatOptions& options, const DecisionProfile& profile, TokenList& tokens, Renderer& renderer)
    : options_(options), profile_(profile), tokens_(tokens), arena_(tokens.GetArena()), renderer_(renderer),
      comments_(options, profile, tokens), grouped_(options.ruleOrder == RuleOrder::Grouped),
      itemEnd_(profile.commentsAsItems ? Trailing::BeforeComments : Trailing::All),
      rules_(options, profile, tokens, renderer_, comments_, itemEnd_),
      members_(arena_.Resource())
{
}

// Filing

RuleRecord* Writer::MakeRecord(Rule& rule)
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

WriterGroup* Writer::MakeGroup(Rule& rule)
{
    WriterGroup* group = arena_.MakeHoldingArenaMemory<WriterGroup>(rule, arena_);
    FileBlock(&rule, rule.body, group->members, group->endComments);
    if (grouped_)
        ListRules(group->members);
    return group;
}

void Writer::FileBlock(Rule* owner, Block& body, std::pmr::vector<Member>& members, CommentRun& endComments)
{
    // Room for every item at once: the arena never takes back the storage a growing
    // list leaves behind.
    members.reserve(members.size() + body.count);
    CommentRun pending;
    for (Item* item = body.first; item != nullptr; item = item->next) {
        if (item->kind == ItemKind::Comment) {
            if (pending.count++ == 0)
                pending.first = &As<Comment>(*item);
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
void Writer::ArrangeRuns(std::pmr::vector<Member>& members, bool topLevel)
{
    std::vector<Member*> run;
    std::vector<Member> sorted;
    const auto arrange = [&](size_t begin, size_t end) {
        if (options_.SortsRules()) {
            run.clear();
            for (size_t i = begin; i < end; ++i)
                run.push_back(&members[i]);
            if (SortRules(run)) {
                sorted.clear();
                for (Member* member : run)
                    sorted.push_back(*member);
                std::copy(sorted.begin(), sorted.end(), members.begin() + static_cast<std::ptrdiff_t>(begin));
            }
        }
        if (options_.groupIdenticalRules != 1)
            return;
        filed_.StartList();
        // A comment written before a rule keeps it apart from the one before.
        for (size_t i = begin; i < end; ++i)
            filed_.AddToList(*members[i].record, WritesAny(members[i].comments, topLevel));
    };
    size_t runStart = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].record == nullptr) {
            if (runStart < i)
                arrange(runStart, i);
            runStart = i + 1;
        }
    }
    if (runStart < members.size())
        arrange(runStart, members.size());
}

// Grouped order: the rules of a block are one list, in which the rewriting merges
// every rule into an earlier identical one.
void Writer::ListRules(std::pmr::vector<Member>& members)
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
bool Writer::WritesTrivia(const Rule* owner, const Member* previous, TokenIndex tokenBefore) const
{
    if (tokenBefore == kNoToken)
        return leadingToken_ == 0;
    if (previous == nullptr)
        return owner != nullptr && tokenBefore == owner->open;
    const TokenIndex end = previous->statement != nullptr ? StatementEnd(*previous->statement)
        : previous->record != nullptr                     ? previous->record->rule->end
                                                          : previous->group->rule->end;
    // Otherwise a comment delimiter or a semicolon stands between, which is not written.
    if (tokenBefore != end)
        return false;
    if (previous->statement != nullptr)
        return options_.keepSourceWhitespace != 0;
    if (previous->record != nullptr)
        return previous->record->write;
    return true;
}

void Writer::MarkWrittenApart(const Rule* owner, std::pmr::vector<Member>& members, CommentRun& endComments)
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

void Writer::MarkGroupsWrittenApart(std::pmr::vector<Member>& members)
{
    for (Member& member : members) {
        if (member.group == nullptr)
            continue;
        MarkGroupsWrittenApart(member.group->members);
        MarkWrittenApart(member.group->rule, member.group->members, member.group->endComments);
    }
}

TokenIndex Writer::FirstToken(const Member& member)
{
    const Rule& rule = member.record != nullptr ? *member.record->rule
        : member.group != nullptr               ? *member.group->rule
                                                : *member.statement;
    const TokenIndex own = rule.IsAtRule() ? rule.name : rule.prelude.first;
    if (member.comments.count != 0 && member.comments.first->before < own)
        return member.comments.first->before;
    return own;
}

bool Writer::Streams(const FormatOptions& options)
{
    return options.ruleOrder != RuleOrder::Grouped && !options.SortsRules();
}

bool Writer::MayEndBatch(const Item& last) const
{
    // Only a style rule without rules of its own can take in the rule after it.
    if (options_.groupIdenticalRules != 1 || last.kind != ItemKind::StyleRule)
        return true;
    for (const Item* item = As<Rule>(last).body.first; item != nullptr; item = item->next) {
        if (item->kind == ItemKind::StyleRule || item->kind == ItemKind::AtRule)
            return true;
    }
    return false;
}

void Writer::Prepare(StyleSheet& sheet)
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
        } else if (firstKind != K::Cdo && firstKind != K::Cdc && first != nullptr) {
            const Rule& rule = As<Rule>(*first);
            if (rule.kind == ItemKind::StyleRule || (rule.HasBlock() && !HoldsRules(rule)))
                leadingToken_ = 0;
        }
    }

    FileBlock(nullptr, sheet.body, members_, endComments_);
    if (grouped_)
        ListRules(members_);
}

// Comments

bool Writer::WritesAny(const CommentRun& run, bool topLevel) const
{
    bool any = false;
    ForEachComment(run, [&](const Comment& comment) { any = any || comments_.Writes(comment, topLevel); });
    return any;
}

// Each comment of the run that is written, on a line of its own.
void Writer::WriteComments(OutputText& out, const CommentRun& run, int level)
{
    ForEachComment(run, [&](const Comment& comment) {
        if (!comments_.Writes(comment, level == 0))
            return;
        out += renderer_.Indent(level);
        comments_.Text(out, comment);
        AppendLineEnd(out);
    });
}

void Writer::LeadingText(OutputText& out)
{
    const size_t start = out.size();
    if (!profile_.commentsAsItems) {
        renderer_.HiddenTextBefore(out, leadingToken_, false, true);
        // A comment there is never glued to the item after it.
        leadingOpen_ = out.size() > start && out.data()[out.size() - 1] != '\n' && !options_.keepSourceWhitespace;
        return;
    }
    // The comments are items; with keepSourceWhitespace the whitespace before the first
    // of them leads.
    if (!options_.keepSourceWhitespace || tokens_.Size() == 0)
        return;
    const std::string_view trivia = tokens_.TriviaBefore(0);
    size_t length = 0;
    while (length < trivia.size() && IsWhitespaceByte(trivia[length]))
        ++length;
    out += trivia.substr(0, length);
}

// Order

void Writer::AppendLineEnd(OutputText& out)
{
    out += renderer_.OptionalText("\n", true);
}

void Writer::AppendBlankLines(OutputText& out)
{
    const int32_t lines = options_.blankLinesBetweenItems;
    if (lines <= 0 || options_.keepSourceWhitespace)
        return;
    if (lines > kLongestGeneratedRun)
        throw std::length_error("blank-line run too long");
    if (!renderer_.OptionalText("\n", true).empty())
        out.AppendRepeated('\n', static_cast<size_t>(lines));
}

// Writes one member with the comments before it; separated: blank lines go before it.
// A rule merged into another is not written, but the comments before it are.
void Writer::WriteMember(OutputText& out, Member& member, int level, bool separated, size_t& committed)
{
    const bool merged = member.record != nullptr && !member.record->write;
    if (merged && !WritesAny(member.comments, level == 0))
        return;
    if (leadingOpen_) {
        leadingOpen_ = false;
        if (!(separated && options_.blankLinesBetweenItems > 0))
            AppendLineEnd(out);
    }
    if (separated) {
        AppendBlankLines(out);
        committed = out.size();
    }
    WriteComments(out, member.comments, level);
    if (member.record != nullptr) {
        if (!merged)
            rules_.RuleText(out, *member.record, level, true);
    } else if (member.group != nullptr) {
        WriteGroup(out, *member.group, level, committed);
    } else {
        renderer_.level = level;
        rules_.WriteStatement(out, *member.statement, level);
        AppendLineEnd(out);
    }
    committed = out.size();
}

void Writer::WriteEndComments(OutputText& out, const CommentRun& run, int level, bool separated, size_t& committed)
{
    if (!WritesAny(run, level == 0))
        return;
    if (leadingOpen_) {
        leadingOpen_ = false;
        AppendLineEnd(out);
    }
    if (separated)
        AppendBlankLines(out);
    WriteComments(out, run, level);
    committed = out.size();
}

// The classic order: all statements, then all groups, then all rules, sorted as one
// list.
void Writer::WriteGroupedSheet(OutputText& out, size_t& committed)
{
    std::vector<Member*> statements;
    std::vector<Member*> groups;
    std::vector<Member*> rules;
    for (Member& member : members_) {
        if (member.statement != nullptr)
            statements.push_back(&member);
        else if (member.group != nullptr)
            groups.push_back(&member);
        else
            rules.push_back(&member);
    }
    for (size_t i = 0; i < statements.size(); ++i)
        WriteMember(out, *statements[i], 0, i != 0, committed);
    for (size_t i = 0; i < groups.size(); ++i)
        WriteMember(out, *groups[i], 0, i != 0 || !statements.empty(), committed);
    SortRules(rules);
    const bool somethingWritten = !out.empty();
    for (size_t i = 0; i < rules.size(); ++i)
        WriteMember(out, *rules[i], 0, i != 0 || somethingWritten, committed);
}

// The members of a block in source order; in the grouped order each run of rules
// between other members is sorted on its own (in source order the runs are sorted
// already).
void Writer::WriteMembers(OutputText& out, std::pmr::vector<Member>& members, int level, size_t& committed)
{
    std::vector<Member*> run;
    size_t index = 0;
    const auto flushRun = [&] {
        if (grouped_)
            SortRules(run);
        for (Member* member : run)
            WriteMember(out, *member, level, index++ != 0, committed);
        run.clear();
    };
    for (Member& member : members) {
        if (member.record != nullptr) {
            run.push_back(&member);
            continue;
        }
        flushRun();
        WriteMember(out, member, level, index++ != 0, committed);
    }
    flushRun();
}

void Writer::WriteGroup(OutputText& out, WriterGroup& group, int level, size_t& committed)
{
    out += renderer_.Indent(level);
    renderer_.GroupHeadText(out, *group.rule, itemEnd_);
    AppendLineEnd(out);
    committed = out.size();

    WriteMembers(out, group.members, level + 1, committed);
    WriteEndComments(out, group.endComments, level + 1, !group.members.empty(), committed);

    out += renderer_.Indent(level);
    EmitFlags close;
    Renderer::SetTrailing(close, itemEnd_);
    renderer_.EmitToken(out, group.rule->end, close);
    AppendLineEnd(out);
    committed = out.size();
}

namespace {

// The selector kind used by the kind sort: element names 1, classes 2, ids 3, and 4 for
// a selector with a pseudo item.
int SelectorKind(const TokenList& tokens, const Rule& rule)
{
    int kind = 0;
    const auto visit = [&](TokenIndex token) {
        switch (tokens.Kind(token)) {
        case K::Ident:
            kind = std::max(kind, 1);
            break;
        case K::ClassName:
            kind = std::max(kind, 2);
            break;
        case K::Hash:
            kind = std::max(kind, 3);
            break;
        case K::Colon:
            return true;
        default:
            break;
        }
        return false;
    };
    const TokenRange head = rule.HeadTokens();
    for (TokenIndex token = head.first; token != head.end(); ++token) {
        if (visit(token))
            return 4;
    }
    for (const SelectorPiece* piece = rule.joinedSelectors; piece != nullptr; piece = piece->next) {
        for (TokenIndex token = piece->tokens.first; token != piece->tokens.end(); ++token) {
            if (visit(token))
                return 4;
        }
    }
    return kind;
}

// The number of prelude tokens of a rule's first selector: those before its first comma
// outside brackets.
uint32_t FirstSelectorLength(const TokenList& tokens, const Rule& rule)
{
    int depth = 0;
    for (uint32_t i = 0; i < rule.prelude.count; ++i) {
        const TokenKind kind = tokens.Kind(rule.prelude.first + i);
        if (kind == K::OpenParen || kind == K::OpenSquare)
            ++depth;
        else if ((kind == K::CloseParen || kind == K::CloseSquare) && depth > 0)
            --depth;
        else if (kind == K::Comma && depth == 0)
            return i;
    }
    return rule.prelude.count;
}

} // namespace

bool Writer::SortRules(std::vector<Member*>& rules)
{
    if (!options_.SortsRules())
        return false;
    const int order = options_.ruleSortOrder;
    struct Keyed {
        int kind;
        std::string text;
        Member* member;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rules.size());
    OutputText text;
    for (Member* member : rules) {
        const Rule& rule = *member->record->rule;
        // In source order the key is that of the first selector of the list, which
        // joining other rules to this one leaves as it is.
        Rule first = rule;
        if (!grouped_) {
            first.joinedSelectors = nullptr;
            first.prelude.count = FirstSelectorLength(tokens_, rule);
        }
        const int kind = order == 1 ? SelectorKind(tokens_, first) : 0;
        text.clear();
        renderer_.SelectorText(text, first, false);
        keyed.push_back(Keyed{kind, text.ToString(), member});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return CompareNoCase(a.text, b.text) < 0;
    });
    for (size_t i = 0; i < rules.size(); ++i)
        rules[i] = keyed[i].member;
    return true;
}

void Writer::Write(OutputText& out)
{
    // Each item is appended whole; a failure while one is made leaves none of it.
    size_t committed = out.size();
    if (!profile_.commentsAsItems) {
        MarkGroupsWrittenApart(members_);
        MarkWrittenApart(nullptr, members_, endComments_);
    }
    try {
        LeadingText(out);
        committed = out.size();
        if (grouped_)
            WriteGroupedSheet(out, committed);
        else
            WriteMembers(out, members_, 0, committed);
        WriteEndComments(out, endComments_, 0, !out.empty(), committed);
    } catch (...) {
        out.Truncate(committed);
        throw;
    }
}

// Batches

void Writer::PrepareBatch(Block& items)
{
    members_.clear();
    filed_.Clear();
    FileBlock(nullptr, items, members_, endComments_);
}

void Writer::WriteBatch(OutputText& out, size_t& committed)
{
    if (!profile_.commentsAsItems)
        MarkGroupsWrittenApart(members_);
    try {
        if (membersWritten_ == 0 && !members_.empty()) {
            LeadingText(out);
            committed = out.size();
        }
        for (Member& member : members_) {
            WriteMember(out, member, 0, membersWritten_++ != 0, committed);
            // What the items after it write comes from their own tokens and the later
            // ones joined to them, so a long batch lets go of its tokens as it goes.
            tokens_.ReleaseBefore(FirstToken(member));
        }
    } catch (...) {
        out.Truncate(committed);
        throw;
    }
}

void Writer::WriteEnd(OutputText& out, size_t& committed)
{
    try {
        if (membersWritten_ == 0) {
            LeadingText(out);
            committed = out.size();
        }
        WriteEndComments(out, endComments_, 0, !out.empty(), committed);
    } catch (...) {
        out.Truncate(committed);
        throw;
    }
}

void Writer::Forget()
{
    std::pmr::vector<Member>(arena_.Resource()).swap(members_);
    endComments_ = CommentRun();
    filed_.Clear();
}
