/*
 * Turns the filled model into the result file, item by item, and empties it afterwards whether or
 * not the writing worked. WriteModel sends statements and group heads straight to the renderers,
 * and rule lists through WriteRuleList, which sorts them and has RuleText lay out each rule.
 * RuleText may run LayoutRule twice, first on one line and then as a block. Indentation depends on
 * the shared Nesting() flags, so they must be set before a rule is laid out.
 */
#include "format/Writer.h"

#include "entry/FormatOptions.h"
#include "entry/Messages.h"
#include "entry/RunState.h"
#include "format/Render.h"
#include "format/TextHelpers.h"
#include "lexer/CSSParserTokenTypes.h"
#include "support/TextFile.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>

namespace {

using T = CSSParserTokenTypes;

// The line end survives omitOptionalSpaces, but is left out under keepSourceWhitespace.
void AppendLineEnd(OutputText& out)
{
    out += OptionalText("\n", true);
}

// The selector kind used by the kind sort: element names 1, classes 2, ids 3, and 4 for
// a selector with a pseudo item.
int SelectorKind(const RuleRecord& rule)
{
    // The highest kind in the whole list wins: an element name with a class gives max(1, 2) = 2,
    // and a colon anywhere gives 4 at once. A list with none of these tokens stays 0 and sorts
    // first.
    int kind = 0;
    for (const antlr::RefAST& node : rule.selectors) {
        switch (Pooled(node)->getType()) {
        case T::identifier:
            kind = std::max(kind, 1);
            break;
        case T::CLASSDECL:
            kind = std::max(kind, 2);
            break;
        case T::HASH:
            kind = std::max(kind, 3);
            break;
        case T::COLON:
            return 4;
        default:
            break;
        }
    }
    return kind;
}

// Order 1 sorts by kind and then by selector text, order 3 by text alone; other values keep the
// list as it is. Only the owning pointers move, so pointers to the records stay valid.
void SortRules(RuleList& rules)
{
    const int order = Options().ruleSortOrder;
    if (order != 1 && order != 3)
        return;
    struct Keyed {
        int kind;
        std::string text;
        std::unique_ptr<RuleRecord> rule;
    };
    // The selector text is built once per rule here, not again at each comparison.
    std::vector<Keyed> keyed;
    keyed.reserve(rules.size());
    for (auto& rule : rules) {
        const int kind = order == 1 ? SelectorKind(*rule) : 0;
        OutputText text;
        SelectorText(text, *rule, false);
        keyed.push_back(Keyed{kind, text.ToString(), std::move(rule)});
    }
    // Stable, so rules with equal keys keep their relative order, on which the cascade depends.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return CompareNoCase(a.text, b.text) < 0;
    });
    for (size_t i = 0; i < rules.size(); ++i)
        rules[i] = std::move(keyed[i].rule);
}

void SortDeclarations(RuleRecord& rule)
{
    if (Options().sortDeclarations != 1)
        return;
    // Stable, so repeated declarations of one property keep their order and the later one still
    // wins. Positions stored in longhandSlots no longer hold after this, so the rewriting must be
    // finished. A second layout attempt finds the list already sorted.
    std::stable_sort(rule.declarations.begin(), rule.declarations.end(),
        [](const DeclarationEntry& a, const DeclarationEntry& b) {
            return CompareNoCase(NodeText(a.node), NodeText(b.node)) < 0;
        });
}

constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();

// Appends the rule in the given layout. Gives up and returns false as soon as the text
// grows beyond limit: what is appended is never taken back, so the finished text would
// be longer still. Out then holds a partial text.
bool LayoutRule(OutputText& out, RuleRecord& rule, bool blockLayout, size_t limit)
{
    const size_t start = out.size();
    NestingFlags& nesting = Nesting();
    // The selector is indented at the rule's own level; inBlock is turned on only for the
    // declarations.
    nesting.inBlock = false;
    out += Indent();
    SelectorText(out, rule, true);
    EmitFlags brace;
    brace.withTrailing = true;
    brace.multiline = blockLayout;
    EmitToken(out, Pooled(rule.block), brace);

    nesting.inBlock = true;
    SortDeclarations(rule);
    // The kept entries are counted first, because dropped ones may follow the last kept one, which
    // is where omitLastSemicolon applies.
    size_t count = 0;
    for (const DeclarationEntry& entry : rule.declarations)
        count += entry.keep ? 1 : 0;
    const bool omitLast = Options().omitLastSemicolon != 0;
    size_t written = 0;
    for (const DeclarationEntry& entry : rule.declarations) {
        if (!entry.keep)
            continue;
        // Checked before each declaration, so an overlong rule is abandoned early. The flag is
        // reset because Nesting() outlives this call.
        if (out.size() - start > limit) {
            nesting.inBlock = false;
            return false;
        }
        ++written;
        // The separator goes before each entry but the first, so none trails the last. Between
        // block lines it survives omitOptionalSpaces; the blank of the one-line layout does not.
        if (written != 1)
            out += OptionalText(blockLayout ? "\n" : " ", blockLayout);
        if (blockLayout && written == 1)
            out += OptionalText("\n", true);
        RenderDeclaration(out, entry, blockLayout, omitLast && written == count);
    }
    if (written > 0 && blockLayout)
        out += OptionalText("\n", true);

    // Cleared before Indent, so that the closing brace lines up with the selector.
    nesting.inBlock = false;
    if (blockLayout)
        out += Indent();
    EmitFlags close;
    close.withTrailing = true;
    close.multiline = blockLayout;
    EmitToken(out, Pooled(rule.close), close);
    AppendLineEnd(out);
    // This catches growth from the last declaration, the brace and the line end. With a limit of
    // 80, a text of 80 including its line end fits and 81 does not.
    return out.size() - start <= limit;
}

void WriteRuleList(RuleList& rules, bool nested, TextOutputFile& file, OutputText& item)
{
    SortRules(rules);
    Nesting().nested = nested;
    const bool somethingWritten = file.HasWritten();
    size_t count = 0;
    for (size_t i = 0; i < rules.size(); ++i) {
        RuleRecord& rule = *rules[i];
        if (!rule.write)
            continue;
        // A list's first record gets blank lines only at top level and only when something was
        // written earlier; in a group it follows the head directly.
        if ((!nested && count == 0 && somethingWritten) || i != 0)
            file.Write(BlankLines());
        item.clear();
        RuleText(item, rule);
        file.Write(item.View());
        ++count;
    }
}

} // namespace

std::string_view BlankLines()
{
    const FormatOptions& options = Options();
    const int32_t lines = options.blankLinesBetweenItems;
    if (lines <= 0 || options.keepSourceWhitespace)
        return std::string_view();
    // Tested before the buffer is built, so an excessive setting costs no memory.
    if (lines > kLongestGeneratedRun)
        throw std::length_error("blank-line run too long");
    const size_t count = static_cast<size_t>(lines);
    static std::string lineFeeds;
    // The buffer only grows: after a call for 3 lines, a call for 1 returns a view of its first
    // line feed.
    if (lineFeeds.size() < count)
        lineFeeds.assign(count, '\n');
    return OptionalText(std::string_view(lineFeeds.data(), count), true);
}

void RuleText(OutputText& out, RuleRecord& rule)
{
    const FormatOptions& options = Options();
    const size_t start = out.size();
    // Layout 0 is block, 2 is automatic, and other values give one line of unlimited length, for
    // which the fallback below is never taken.
    if (options.ruleLayout == 0) {
        LayoutRule(out, rule, true, kNoLimit);
        return;
    }
    // Automatic layout: one line unless that line, line end included, is longer than
    // the limit, which is known as soon as the text passes it.
    const size_t limit = options.ruleLayout == 2 ? options.maxSingleLineLength : kNoLimit;
    if (!LayoutRule(out, rule, false, limit)) {
        // Removes the partial one-line text but keeps what the caller had in the buffer before
        // this rule.
        out.Truncate(start);
        LayoutRule(out, rule, true, kNoLimit);
    }
}

void WriteModel()
{
    RunState& run = CurrentRun();
    StyleSheetModel& model = Model();
    TextOutputFile file;
    if (!file.Open(Options().resultPath)) {
        CopyMessage(messages::kResultNotOpened);
        // The result code is only ever lowered here; success has to be set before the call.
        run.resultCode = 0;
        EmptyModel();
        return;
    }
    try {
        file.Write(model.leadingText);

        // Each item is built whole in one buffer and then written, so that a failure
        // while building it leaves none of it in the file.
        OutputText item;
        ChainFlags statementFlags;
        statementFlags.withTrailing = Options().keepSourceWhitespace != 0;
        statementFlags.spaced = true;
        for (size_t i = 0; i < model.statements.size(); ++i) {
            if (i != 0)
                file.Write(BlankLines());
            item.clear();
            RenderChain(item, Pooled(model.statements[i]), statementFlags);
            AppendLineEnd(item);
            file.Write(item.View());
        }

        for (size_t i = 0; i < model.groups.size(); ++i) {
            RuleGroup& group = *model.groups[i];
            // The first group gets no blank lines when no statement precedes it, even if leading
            // text was written.
            if (i != 0 || !model.statements.empty())
                file.Write(BlankLines());
            item.clear();
            GroupHeadText(item, group);
            AppendLineEnd(item);
            file.Write(item.View());
            WriteRuleList(group.rules, true, file, item);
            EmitFlags close;
            close.withTrailing = true;
            // WriteRuleList used the same buffer for its rules, so it is cleared again before the
            // closing brace.
            item.clear();
            EmitToken(item, Pooled(group.close), close);
            AppendLineEnd(item);
            file.Write(item.View());
        }

        WriteRuleList(model.topLevelRules, false, file, item);
    } catch (const std::exception&) {
        // Writing stops where it is; the file keeps what was written.
        run.resultCode = 0;
    }
    // Closing can fail after successful writes, so its result counts too.
    if (!file.Close())
        run.resultCode = 0;
    EmptyModel();
}
