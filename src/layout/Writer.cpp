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
    return record;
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
        if (rule.IsAtRule() && !rule.HasBlock()) {
            statements_.push_back(&rule);
        } else if (rule.IsAtRule() && HoldsRules(rule)) {
            ClassicGroup* group = arena_.MakeHoldingArenaMemory<ClassicGroup>(ClassicGroup{&rule, std::pmr::vector<RuleRecord*>(arena_.Resource())});
            for (Item* inner = rule.body.first; inner != nullptr; inner = inner->next) {
                if (inner->kind == ItemKind::StyleRule || inner->kind == ItemKind::AtRule)
                    group->rules.push_back(MakeRecord(As<Rule>(*inner)));
            }
            GroupIdenticalRules(rewriting_, group->rules);
            groups_.push_back(group);
        } else {
            topLevelRules_.push_back(MakeRecord(rule));
        }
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
    std::stable_sort(rule.entries.begin(), rule.entries.end(),
        [this](const DeclarationEntry& a, const DeclarationEntry& b) {
            return CompareNoCase(rewriting_.PropertyName(a), rewriting_.PropertyName(b)) < 0;
        });
}

// Appends the rule in the given layout. Gives up and returns false as soon as the text
// grows beyond limit: what is appended is never taken back, so the finished text would
// be longer still. Out then holds a partial text.
bool ClassicWriter::LayoutRule(OutputText& out, RuleRecord& rule, bool blockLayout, size_t limit)
{
    const size_t start = out.size();
    renderer_.inBlock = false;
    out += renderer_.Indent();
    renderer_.SelectorText(out, *rule.rule, true);
    EmitFlags brace;
    brace.withTrailing = true;
    brace.multiline = blockLayout;
    renderer_.EmitToken(out, rule.rule->open, brace);

    renderer_.inBlock = true;
    SortDeclarations(rule);
    size_t count = 0;
    for (const DeclarationEntry& entry : rule.entries)
        count += entry.keep ? 1 : 0;
    const bool omitLast = options_.omitLastSemicolon != 0;
    size_t written = 0;
    for (const DeclarationEntry& entry : rule.entries) {
        if (!entry.keep)
            continue;
        if (out.size() - start > limit) {
            renderer_.inBlock = false;
            return false;
        }
        ++written;
        if (written != 1)
            out += renderer_.OptionalText(blockLayout ? "\n" : " ", blockLayout);
        if (blockLayout && written == 1)
            out += renderer_.OptionalText("\n", true);
        renderer_.RenderDeclaration(out, entry, blockLayout, omitLast && written == count);
    }
    if (written > 0 && blockLayout)
        out += renderer_.OptionalText("\n", true);

    renderer_.inBlock = false;
    if (blockLayout)
        out += renderer_.Indent();
    EmitFlags close;
    close.withTrailing = true;
    close.multiline = blockLayout;
    renderer_.EmitToken(out, rule.rule->end, close);
    AppendLineEnd(out);
    return out.size() - start <= limit;
}

void ClassicWriter::RuleText(OutputText& out, RuleRecord& rule)
{
    const size_t start = out.size();
    if (options_.ruleLayout == 0) {
        LayoutRule(out, rule, true, kNoLimit);
        return;
    }
    // Automatic layout: one line unless that line, line end included, is longer than
    // the limit, which is known as soon as the text passes it.
    const size_t limit = options_.ruleLayout == 2 ? options_.maxSingleLineLength : kNoLimit;
    if (!LayoutRule(out, rule, false, limit)) {
        out.Truncate(start);
        LayoutRule(out, rule, true, kNoLimit);
    }
}

void ClassicWriter::WriteRuleList(OutputText& out, std::pmr::vector<RuleRecord*>& rules, bool nested, size_t& committed)
{
    SortRules(rules);
    renderer_.nested = nested;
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
        RuleText(out, rule);
        committed = out.size();
        ++count;
    }
}

void ClassicWriter::Write(OutputText& out)
{
    // Each item is appended whole; a failure while one is made leaves none of it.
    size_t committed = out.size();
    try {
        renderer_.HiddenTextBefore(out, leadingToken_, false, true);
        committed = out.size();

        ChainFlags statementFlags;
        statementFlags.withTrailing = options_.keepSourceWhitespace != 0;
        statementFlags.spaced = true;
        for (size_t i = 0; i < statements_.size(); ++i) {
            const Rule& statement = *statements_[i];
            if (i != 0) {
                AppendBlankLines(out);
                committed = out.size();
            }
            const TokenIndex last = statement.end != kNoToken ? statement.end : statement.prelude.end() - 1;
            renderer_.RenderChain(out, TokenSequence(TokenRange{statement.name, last - statement.name + 1}), false,
                statementFlags);
            AppendLineEnd(out);
            committed = out.size();
        }

        for (size_t i = 0; i < groups_.size(); ++i) {
            ClassicGroup& group = *groups_[i];
            if (i != 0 || !statements_.empty()) {
                AppendBlankLines(out);
                committed = out.size();
            }
            renderer_.GroupHeadText(out, *group.rule);
            AppendLineEnd(out);
            committed = out.size();
            WriteRuleList(out, group.rules, true, committed);
            EmitFlags close;
            close.withTrailing = true;
            renderer_.EmitToken(out, group.rule->end, close);
            AppendLineEnd(out);
            committed = out.size();
        }

        WriteRuleList(out, topLevelRules_, false, committed);
    } catch (...) {
        out.Truncate(committed);
        throw;
    }
}
