#include "layout/ClassicWriter.h"

#include "rewrite/Rewriting.h"
#include "support/TextHelpers.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

using K = TokenKind;

constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();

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

ClassicWriter::ClassicWriter(const FormatOptions& options, const DataTables& data, TokenList& tokens, StyleSheet& sheet)
    : options_(options), tokens_(tokens), sheet_(sheet), arena_(tokens.GetArena()), renderer_(options, tokens),
      rewriting_(options, data, tokens, renderer_), statements_(arena_.Resource()), groups_(arena_.Resource()),
      topLevelRules_(arena_.Resource())
{
}

RuleRecord* ClassicWriter::MakeRecord(Rule& rule)
{
    RuleRecord* record = arena_.MakeHoldingArenaMemory<RuleRecord>(rule, arena_);
    RewriteRule(rewriting_, *record);
    DropRepeatedProperties(rewriting_, *record);
    for (const DeclarationEntry& entry : record->entries) {
        if (entry.IsNested())
            record->nested.push_back(entry.AsNested().HasBlock() ? MakeRecord(entry.AsNested()) : nullptr);
    }
    return record;
}

ClassicGroup* ClassicWriter::MakeGroup(Rule& rule)
{
    ClassicGroup* group = arena_.MakeHoldingArenaMemory<ClassicGroup>(rule, arena_);
    for (Item* item = rule.body.first; item != nullptr; item = item->next) {
        if (item->kind != ItemKind::StyleRule && item->kind != ItemKind::AtRule)
            continue;
        Rule& inner = As<Rule>(*item);
        GroupMember member;
        if (inner.IsAtRule() && !inner.HasBlock()) {
            member.statement = &inner;
        } else if (inner.IsAtRule() && HoldsRules(inner)) {
            member.group = MakeGroup(inner);
        } else {
            member.record = MakeRecord(inner);
            group->rules.push_back(member.record);
        }
        group->members.push_back(member);
    }
    GroupIdenticalRules(rewriting_, group->rules);
    return group;
}

void ClassicWriter::Prepare()
{
    // The leading text is the trivia before the first token when the style sheet starts
    // with a declaration block, or holds no token at all; before a statement, a group or
    // a comment delimiter it is not written.
    const Item* first = sheet_.body.first;
    while (first != nullptr && first->kind == ItemKind::Comment)
        first = first->next;
    const TokenKind firstKind = tokens_.Size() > 0 ? tokens_.Kind(0) : K::EOF_;
    if (firstKind == K::EOF_) {
        leadingToken_ = 0;
    } else if (firstKind != K::CDO && firstKind != K::CDC && first != nullptr) {
        const Rule& rule = As<Rule>(*first);
        if (rule.kind == ItemKind::StyleRule || (rule.HasBlock() && !HoldsRules(rule)))
            leadingToken_ = 0;
    }

    for (Item* item = sheet_.body.first; item != nullptr; item = item->next) {
        if (item->kind != ItemKind::StyleRule && item->kind != ItemKind::AtRule)
            continue;
        Rule& rule = As<Rule>(*item);
        if (rule.IsAtRule() && !rule.HasBlock())
            statements_.push_back(&rule);
        else if (rule.IsAtRule() && HoldsRules(rule))
            groups_.push_back(MakeGroup(rule));
        else
            topLevelRules_.push_back(MakeRecord(rule));
    }
    GroupIdenticalRules(rewriting_, topLevelRules_);
}

void ClassicWriter::AppendLineEnd(OutputText& out)
{
    out += renderer_.OptionalText("\n", true);
}

void ClassicWriter::AppendBlankLines(OutputText& out)
{
    const int32_t lines = options_.blankLinesBetweenItems;
    if (lines <= 0 || options_.keepSourceWhitespace)
        return;
    if (lines > kLongestGeneratedRun)
        throw std::length_error("blank-line run too long");
    if (!renderer_.OptionalText("\n", true).empty())
        out.AppendRepeated('\n', static_cast<size_t>(lines));
}

namespace {

// The selector kind used by the kind sort: element names 1, classes 2, ids 3, and 4 for
// a selector with a pseudo item.
int SelectorKind(const TokenList& tokens, const Rule& rule)
{
    int kind = 0;
    const auto visit = [&](TokenIndex token) {
        switch (tokens.Kind(token)) {
        case K::identifier:
            kind = std::max(kind, 1);
            break;
        case K::CLASSDECL:
            kind = std::max(kind, 2);
            break;
        case K::HASH:
            kind = std::max(kind, 3);
            break;
        case K::COLON:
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

} // namespace

void ClassicWriter::SortRules(std::pmr::vector<RuleRecord*>& rules)
{
    const int order = options_.ruleSortOrder;
    if (order != 1 && order != 3)
        return;
    struct Keyed {
        int kind;
        std::string text;
        RuleRecord* rule;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rules.size());
    OutputText text;
    for (RuleRecord* rule : rules) {
        const int kind = order == 1 ? SelectorKind(tokens_, *rule->rule) : 0;
        text.clear();
        renderer_.SelectorText(text, *rule->rule, false);
        keyed.push_back(Keyed{kind, text.ToString(), rule});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return CompareNoCase(a.text, b.text) < 0;
    });
    for (size_t i = 0; i < rules.size(); ++i)
        rules[i] = keyed[i].rule;
}

void ClassicWriter::SortDeclarations(RuleRecord& rule)
{
    if (options_.sortDeclarations != 1)
        return;
    // Each run of declarations between nested rules is sorted on its own: nothing moves
    // across a nested rule.
    const auto byName = [this](const DeclarationEntry& a, const DeclarationEntry& b) {
        return CompareNoCase(rewriting_.PropertyName(a), rewriting_.PropertyName(b)) < 0;
    };
    auto runStart = rule.entries.begin();
    for (auto entry = rule.entries.begin();; ++entry) {
        if (entry == rule.entries.end() || entry->IsNested()) {
            std::stable_sort(runStart, entry, byName);
            if (entry == rule.entries.end())
                break;
            runStart = entry + 1;
        }
    }
}

// The head of a block: a rule's selectors and its opening brace, or an at-rule's head
// up to its brace (@page and @font-face written like selectors, as always).
void ClassicWriter::RuleHead(OutputText& out, const Rule& rule, bool blockLayout)
{
    const TokenKind name = rule.IsAtRule() ? tokens_.Kind(rule.name) : K::EOF_;
    if (rule.IsAtRule() && name != K::PAGE_SYM && name != K::FONTFACE_SYM) {
        renderer_.GroupHeadText(out, rule);
        return;
    }
    renderer_.SelectorText(out, rule, true);
    EmitFlags brace;
    brace.withTrailing = true;
    brace.multiline = blockLayout;
    renderer_.EmitToken(out, rule.open, brace);
}

// Appends the rule in the given layout. Gives up and returns false as soon as the text
// grows beyond limit: what is appended is never taken back, so the finished text would
// be longer still. Out then holds a partial text.
bool ClassicWriter::LayoutRule(
    OutputText& out, RuleRecord& rule, int level, bool blockLayout, size_t limit, bool lineEnd)
{
    const size_t start = out.size();
    out += renderer_.Indent(level);
    RuleHead(out, *rule.rule, blockLayout);

    SortDeclarations(rule);
    size_t count = 0;
    size_t lastDeclaration = 0;   // the position of the last kept entry, when a declaration
    bool lastIsDeclaration = false;
    for (size_t i = 0; i < rule.entries.size(); ++i) {
        if (!rule.entries[i].keep)
            continue;
        ++count;
        lastDeclaration = count;
        lastIsDeclaration = !rule.entries[i].IsNested();
    }
    // The last semicolon is left out only when no nested rule comes after it.
    const bool omitLast = options_.omitLastSemicolon != 0 && lastIsDeclaration;
    size_t written = 0;
    size_t nested = 0;
    for (const DeclarationEntry& entry : rule.entries) {
        if (entry.IsNested() && !entry.keep)
            ++nested;
        if (!entry.keep)
            continue;
        if (out.size() - start > limit)
            return false;
        ++written;
        if (written != 1)
            out += renderer_.OptionalText(blockLayout ? "\n" : " ", blockLayout);
        if (blockLayout && written == 1)
            out += renderer_.OptionalText("\n", true);
        if (entry.IsNested()) {
            Rule& inner = entry.AsNested();
            RuleRecord* record = rule.nested[nested++];
            if (record != nullptr) {
                if (blockLayout)
                    RuleText(out, *record, level + 1, false);
                else if (!LayoutRule(out, *record, 0, false, limit, false))
                    return false;
            } else {
                renderer_.level = blockLayout ? level + 1 : 0;
                WriteStatement(out, inner, renderer_.level);
            }
            continue;
        }
        renderer_.level = level + 1;
        renderer_.RenderDeclaration(out, entry, blockLayout, omitLast && written == lastDeclaration);
    }
    if (written > 0 && blockLayout)
        out += renderer_.OptionalText("\n", true);

    if (blockLayout)
        out += renderer_.Indent(level);
    EmitFlags close;
    close.withTrailing = true;
    close.multiline = blockLayout;
    renderer_.EmitToken(out, rule.rule->end, close);
    if (lineEnd)
        AppendLineEnd(out);
    return out.size() - start <= limit;
}

void ClassicWriter::RuleText(OutputText& out, RuleRecord& rule, int level, bool lineEnd)
{
    const size_t start = out.size();
    if (options_.ruleLayout == 0) {
        LayoutRule(out, rule, level, true, kNoLimit, lineEnd);
        return;
    }
    // Automatic layout: one line unless that line, line end included, is longer than
    // the limit, which is known as soon as the text passes it.
    const size_t limit = options_.ruleLayout == 2 ? options_.maxSingleLineLength : kNoLimit;
    if (!LayoutRule(out, rule, level, false, limit, lineEnd)) {
        out.Truncate(start);
        LayoutRule(out, rule, level, true, kNoLimit, lineEnd);
    }
}

// A statement (@charset, @import, or an at-rule without a block): its tokens on one
// line.
void ClassicWriter::WriteStatement(OutputText& out, const Rule& statement, int level)
{
    ChainFlags flags;
    flags.withTrailing = options_.keepSourceWhitespace != 0;
    flags.spaced = true;
    flags.glueFirstTwo = statement.nameTokens == 2;
    const TokenIndex last = statement.end != kNoToken ? statement.end
        : statement.prelude.count != 0                ? statement.prelude.last()
                                                      : statement.name + statement.nameTokens - 1;
    out += renderer_.Indent(level);
    renderer_.RenderChain(out, TokenSequence(TokenRange{statement.name, last - statement.name + 1}), false, flags);
    if (statement.end == kNoToken)
        out += ';';
}

void ClassicWriter::WriteRuleList(OutputText& out, std::pmr::vector<RuleRecord*>& rules, bool nested, size_t& committed)
{
    SortRules(rules);
    const int level = nested ? 1 : 0;
    const bool somethingWritten = !out.empty();
    size_t count = 0;
    for (size_t i = 0; i < rules.size(); ++i) {
        RuleRecord& rule = *rules[i];
        if (!rule.write)
            continue;
        if ((!nested && count == 0 && somethingWritten) || i != 0) {
            AppendBlankLines(out);
            committed = out.size();
        }
        RuleText(out, rule, level, true);
        committed = out.size();
        ++count;
    }
}

void ClassicWriter::WriteGroup(OutputText& out, ClassicGroup& group, int level, size_t& committed)
{
    out += renderer_.Indent(level);
    renderer_.GroupHeadText(out, *group.rule);
    AppendLineEnd(out);
    committed = out.size();

    // The rules of a group are sorted as a list; with groups or statements among them,
    // each run of rules between those is.
    bool onlyRules = true;
    for (const GroupMember& member : group.members)
        onlyRules = onlyRules && member.record != nullptr;
    if (onlyRules && level == 0) {
        WriteRuleList(out, group.rules, true, committed);
    } else {
        std::pmr::vector<RuleRecord*> run(arena_.Resource());
        size_t index = 0;
        const auto flushRun = [&] {
            SortRules(run);
            for (RuleRecord* record : run) {
                if (record->write) {
                    if (index != 0) {
                        AppendBlankLines(out);
                        committed = out.size();
                    }
                    RuleText(out, *record, level + 1, true);
                    committed = out.size();
                }
                ++index;
            }
            run.clear();
        };
        for (GroupMember& member : group.members) {
            if (member.record != nullptr) {
                run.push_back(member.record);
                continue;
            }
            flushRun();
            if (index != 0) {
                AppendBlankLines(out);
                committed = out.size();
            }
            if (member.group != nullptr) {
                WriteGroup(out, *member.group, level + 1, committed);
            } else {
                renderer_.level = level + 1;
                WriteStatement(out, *member.statement, level + 1);
                AppendLineEnd(out);
            }
            committed = out.size();
            ++index;
        }
        flushRun();
    }

    out += renderer_.Indent(level);
    EmitFlags close;
    close.withTrailing = true;
    renderer_.EmitToken(out, group.rule->end, close);
    AppendLineEnd(out);
    committed = out.size();
}

void ClassicWriter::Write(OutputText& out)
{
    // Each item is appended whole; a failure while one is made leaves none of it.
    size_t committed = out.size();
    try {
        renderer_.HiddenTextBefore(out, leadingToken_, false, true);
        committed = out.size();

        for (size_t i = 0; i < statements_.size(); ++i) {
            if (i != 0) {
                AppendBlankLines(out);
                committed = out.size();
            }
            WriteStatement(out, *statements_[i], 0);
            AppendLineEnd(out);
            committed = out.size();
        }

        for (size_t i = 0; i < groups_.size(); ++i) {
            if (i != 0 || !statements_.empty()) {
                AppendBlankLines(out);
                committed = out.size();
            }
            WriteGroup(out, *groups_[i], 0, committed);
        }

        WriteRuleList(out, topLevelRules_, false, committed);
    } catch (...) {
        out.Truncate(committed);
        throw;
    }
}
