/*
 * Turns the style-sheet model into the result file. WriteModel writes the leading text, the
 * statements, the groups and last the top-level rules. Both kinds of rule list go through
 * WriteRuleList, which sorts them and gets the text of each rule to be written from RuleText.
 * LayoutRule builds that text and sets the shared Nesting flags that Indent reads, so its steps
 * depend on their order.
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
#include <stdexcept>

namespace {

using T = CSSParserTokenTypes;

std::string LineEnd()
{
    return OptionalText("\n", true);
}

// The selector kind used by the kind sort: element names 1, classes 2, ids 3, and 4 for
// a selector with a pseudo item.
int SelectorKind(const RuleRecord& rule)
{
    int kind = 0;
    for (const antlr::RefAST& node : rule.selectors) {
        switch (node->getType()) {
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
            // No kind is higher than 4, so the scan can stop here. Otherwise the highest kind
            // wins: an element name with a class gives max(1, 2) = 2.
            return 4;
        default:
            break;
        }
    }
    return kind;
}

// Order 1 sorts by kind and then by selector text, order 3 by text alone, as the kind is then 0
// throughout; other values leave the list as it is. The sort is stable, so rules with equal
// selectors keep their order, on which the cascade depends.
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
    std::vector<Keyed> keyed;
    keyed.reserve(rules.size());
    for (auto& rule : rules) {
        const int kind = order == 1 ? SelectorKind(*rule) : 0;
        // The text has to be made before the next line moves the rule away and leaves the list's
        // pointer null.
        std::string text = SelectorText(*rule, false);
        keyed.push_back(Keyed{kind, std::move(text), std::move(rule)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return CompareNoCase(a.text, b.text) < 0;
    });
    for (size_t i = 0; i < rules.size(); ++i)
        rules[i] = std::move(keyed[i].rule);
}

// Entries that compare equal keep their order, so sorting again when RuleText lays the rule out a
// second time changes nothing.
void SortDeclarations(RuleRecord& rule)
{
    if (Options().sortDeclarations != 1)
        return;
    std::stable_sort(rule.declarations.begin(), rule.declarations.end(),
        [](const DeclarationEntry& a, const DeclarationEntry& b) {
            return CompareNoCase(a.node->getText(), b.node->getText()) < 0;
        });
}

std::string LayoutRule(RuleRecord& rule, bool blockLayout)
{
    NestingFlags& nesting = Nesting();
    nesting.inBlock = false;
    std::string text = Indent();
    text += SelectorText(rule, true);
    EmitFlags brace;
    brace.withTrailing = true;
    brace.multiline = blockLayout;
    text += EmitToken(rule.block, brace);

    nesting.inBlock = true;
    SortDeclarations(rule);
    size_t count = 0;
    // Counts kept entries only, so that the last one written is recognized: with three entries and
    // the third not kept, the second is the one that can lose its semicolon.
    for (const DeclarationEntry& entry : rule.declarations)
        count += entry.keep ? 1 : 0;
    const bool omitLast = Options().omitLastSemicolon != 0;
    size_t written = 0;
    for (const DeclarationEntry& entry : rule.declarations) {
        if (!entry.keep)
            continue;
        ++written;
        if (written != 1)
            text += OptionalText(blockLayout ? "\n" : " ", blockLayout);
        if (blockLayout && written == 1)
            text += OptionalText("\n", true);
        text += RenderDeclaration(entry, blockLayout, omitLast && written == count);
    }
    if (written > 0 && blockLayout)
        text += OptionalText("\n", true);

    // Cleared before Indent is called, so that the closing brace is indented like the selector and
    // not like a declaration.
    nesting.inBlock = false;
    if (blockLayout)
        text += Indent();
    EmitFlags close;
    close.withTrailing = true;
    close.multiline = blockLayout;
    text += EmitToken(rule.close, close);
    text += LineEnd();
    return text;
}

void WriteRuleList(RuleList& rules, bool nested, TextOutputFile& file)
{
    SortRules(rules);
    Nesting().nested = nested;
    // Read before the loop, whose own writes would change the answer. A top-level rule at index 0
    // gets blank lines when the file already has text; one at index 0 in a group follows the head
    // directly.
    const bool somethingWritten = file.HasWritten();
    size_t count = 0;
    for (size_t i = 0; i < rules.size(); ++i) {
        RuleRecord& rule = *rules[i];
        if (!rule.write)
            continue;
        if ((!nested && count == 0 && somethingWritten) || i != 0)
            file.Write(BlankLines());
        file.Write(RuleText(rule));
        ++count;
    }
}

} // namespace

std::string BlankLines()
{
    const FormatOptions& options = Options();
    const int32_t lines = options.blankLinesBetweenItems;
    if (lines <= 0 || options.keepSourceWhitespace)
        return std::string();
    // Tested after keepSourceWhitespace, under which no blank lines are generated and so no
    // setting is too long.
    if (lines > kLongestGeneratedRun)
        throw std::length_error("blank-line run too long");
    return OptionalText(std::string(static_cast<size_t>(lines), '\n'), true);
}

std::string RuleText(RuleRecord& rule)
{
    const FormatOptions& options = Options();
    const bool firstBlock = options.ruleLayout == 0;
    std::string text = LayoutRule(rule, firstBlock);
    // The length includes the line end: with a limit of 80, a one-line text of 80 bytes stays, and
    // one of 81 is laid out again as a block.
    if (!firstBlock && options.ruleLayout == 2 && text.size() > options.maxSingleLineLength)
        text = LayoutRule(rule, true);
    return text;
}

void WriteModel()
{
    RunState& run = CurrentRun();
    StyleSheetModel& model = Model();
    TextOutputFile file;
    if (!file.Open(Options().resultPath)) {
        CopyMessage(messages::kResultNotOpened);
        run.resultCode = 0;
        EmptyModel();
        return;
    }
    try {
        file.Write(model.leadingText);

        ChainFlags statementFlags;
        statementFlags.withTrailing = Options().keepSourceWhitespace != 0;
        statementFlags.spaced = true;
        for (size_t i = 0; i < model.statements.size(); ++i) {
            if (i != 0)
                file.Write(BlankLines());
            file.Write(RenderChain(model.statements[i], statementFlags) + LineEnd());
        }

        for (size_t i = 0; i < model.groups.size(); ++i) {
            RuleGroup& group = *model.groups[i];
            if (i != 0 || !model.statements.empty())
                file.Write(BlankLines());
            file.Write(GroupHeadText(group) + LineEnd());
            WriteRuleList(group.rules, true, file);
            EmitFlags close;
            close.withTrailing = true;
            file.Write(EmitToken(group.close, close) + LineEnd());
        }

        WriteRuleList(model.topLevelRules, false, file);
    } catch (const std::exception&) {
        // Writing stops where it is; the file keeps what was written.
        run.resultCode = 0;
    }
    // The file is closed after a failed write too. This function only ever lowers the result code
    // to 0, so success has to be set before it is called.
    if (!file.Close())
        run.resultCode = 0;
    EmptyModel();
}
