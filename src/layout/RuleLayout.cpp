#include "layout/RuleLayout.h"

#include "DeclarationOrder.h"

#include "support/TextHelpers.h"
#include "syntax/Trivia.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using K = TokenKind;

constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();

} // namespace

bool ContinuesBlockBefore(const DecisionProfile& profile, const FormatOptions& options, const TokenList& tokens,
    TokenIndex first)
{
    if (!profile.chainedAtRulesOnBraceLine || first == kNoToken || first == 0 || IsSynthetic(first))
        return false;
    const std::string_view name = tokens.Text(first);
    const bool chained = tokens.Kind(first) == K::AtKeyword && name.size() == 5 && (name[1] | 0x20) == 'e'
        && (name[2] | 0x20) == 'l' && (name[3] | 0x20) == 's' && (name[4] | 0x20) == 'e';
    return chained && tokens.Kind(first - 1) == K::CloseCurly
        && ((tokens[first].flags & kCommentBefore) == 0 || options.keepComments == 0);
}

TokenIndex DeclarationEnd(const Declaration& declaration)
{
    if (declaration.semicolon != kNoToken)
        return declaration.semicolon;
    if (declaration.value.count != 0)
        return declaration.value.last();
    return declaration.colon != kNoToken ? declaration.colon : declaration.name;
}

std::string_view RuleLayout::PropertyName(const DeclarationEntry& entry) const
{
    return entry.IsOther() ? std::string_view() : tokens_.Text(entry.Root());
}

// The last token of a statement: its semicolon, or the last token before the end of the
// input.
TokenIndex StatementEnd(const Rule& statement)
{
    if (statement.end != kNoToken)
        return statement.end;
    return statement.prelude.count != 0 ? statement.prelude.last() : statement.name + statement.nameTokens - 1;
}

void RuleLayout::WriteStatement(OutputText& out, const Rule& statement, int level)
{
    ChainFlags flags;
    flags.withTrailing = options_.keepSourceWhitespace != 0 || options_.keepComments != 0;
    flags.lastTrailing = profile_.commentsAsItems ? itemEnd_
        : options_.keepSourceWhitespace          ? Trailing::All
                                                 : Trailing::None;
    flags.spaced = true;
    flags.glueFirstTwo = statement.nameTokens == 2;
    flags.selectorAfterName = SelectorPrelude(tokens_, statement);
    const TokenIndex last = StatementEnd(statement);
    flags.level = level;
    // A statement the end of the input ends gets its semicolon from the chain.
    const TokenSequence chain(TokenRange{statement.name, last - statement.name + 1});
    flags.mapLines = options_.ruleLayout == 0 && renderer_.ArgumentLinesAtWidth(statement, chain, flags);
    whitespace_.IndentTo(level);
    whitespace_.Flush(out);
    renderer_.RenderChain(out, chain, false, flags);
}

void RuleLayout::WriteDeclaration(OutputText& out, Declaration& declaration, int level)
{
    DeclarationEntry entry;
    entry.item = &declaration;
    whitespace_.IndentTo(level);
    whitespace_.Flush(out);
    renderer_.RenderDeclaration(out, entry, level, options_.ruleLayout == 0, false, itemEnd_);
}

// The head of a block: a rule's selectors and its opening brace, or an at-rule's head
// up to its brace (@page and @font-face written like selectors, as always).
void RuleLayout::RuleHead(OutputText& out, const Rule& rule, bool blockLayout, int level)
{
    const TokenKind name = rule.IsAtRule() ? tokens_.Kind(rule.name) : K::EndOfFile;
    if (rule.IsAtRule() && name != K::AtPage && name != K::AtFontFace) {
        renderer_.GroupHeadText(out, rule, itemEnd_, blockLayout ? level : -1);
        return;
    }
    const bool linePerSelector = blockLayout && options_.selectorLists == SelectorLists::OnePerLine;
    renderer_.SelectorText(out, rule, true, linePerSelector, level);
    EmitFlags brace;
    brace.multiline = blockLayout;
    brace.opensBlock = true;
    Renderer::SetTrailing(brace, itemEnd_);
    renderer_.EmitToken(out, rule.open, brace);
}

void RuleLayout::SortDeclarations(RuleRecord& rule)
{
    if (options_.sortDeclarations != 1)
        return;
    // Each run of entries between nested rules is sorted on its own: nothing moves across
    // a nested rule. A comment moves with the entry after it; the comments at the end of
    // a run stay at its end. The profile says whether declarations that may set the same
    // longhand keep their order.
    struct Span {
        size_t first;
        size_t count;
        size_t named;   // the entry whose name sorts it
    };
    std::vector<Span> spans;
    std::vector<SortedName> names;
    std::vector<size_t> order;
    std::vector<DeclarationEntry> sorted;
    auto& entries = rule.entries;
    size_t runStart = 0;
    for (size_t i = 0; i <= entries.size(); ++i) {
        if (i != entries.size() && !entries[i].IsNested())
            continue;
        spans.clear();
        size_t spanStart = runStart;
        for (size_t j = runStart; j < i; ++j) {
            if (!entries[j].IsComment()) {
                spans.push_back(Span{spanStart, j + 1 - spanStart, j});
                spanStart = j + 1;
            } else if (spanStart == j && !spans.empty() && TrailsEntry(entries[j - 1], As<Comment>(*entries[j].item))) {
                // A comment on the line of the entry before it goes with that entry.
                ++spans.back().count;
                spanStart = j + 1;
            }
        }
        names.clear();
        for (const Span& span : spans) {
            const DeclarationEntry& entry = entries[span.named];
            names.push_back(SortedName{PropertyName(entry), entry.IsDeclaration()});
        }
        SortNames(names, profile_.sortingKeepsOverlapsInOrder, order);
        if (spanStart != i) {
            order.push_back(spans.size());
            spans.push_back(Span{spanStart, i - spanStart, i - 1});
        }
        sorted.clear();
        for (size_t index : order) {
            const Span& span = spans[index];
            sorted.insert(sorted.end(), entries.begin() + span.first, entries.begin() + span.first + span.count);
        }
        std::copy(sorted.begin(), sorted.end(), entries.begin() + runStart);
        runStart = i + 1;
    }
}

bool RuleLayout::Written(const DeclarationEntry& entry) const
{
    return entry.keep && (entry.item->kind != ItemKind::Semicolon || profile_.straySemicolonsWritten);
}

// The last semicolon is left out only when no nested rule comes after it, and with
// comments as items only when no comment kept stands before it: without it, the comment
// would be read back after the declaration's end, and be written on a line of its own.
bool RuleLayout::OmitsLastSemicolon(const DeclarationEntry* last) const
{
    if (options_.omitLastSemicolon == 0 || last == nullptr || last->IsNested())
        return false;
    if (!profile_.commentsAsItems || !options_.keepComments || !last->IsDeclaration())
        return true;
    const TokenIndex semicolon = last->AsDeclaration().semicolon;
    return semicolon == kNoToken || IsSynthetic(semicolon) || (tokens_[semicolon].flags & kCommentBefore) == 0;
}

uint32_t RuleLayout::StartOffset(TokenIndex token) const
{
    return token == kNoToken || IsSynthetic(token) ? kNoOffset : tokens_[token].offset;
}

uint32_t RuleLayout::EndOffset(TokenIndex token) const
{
    return token == kNoToken || IsSynthetic(token) ? kNoOffset : tokens_[token].offset + tokens_[token].length;
}

bool RuleLayout::TrailsEntry(const DeclarationEntry& entry, const Comment& comment) const
{
    if (!profile_.commentsKeepTheirLines || entry.IsComment())
        return false;
    const TokenIndex end = entry.IsDeclaration() ? DeclarationEnd(entry.AsDeclaration())
        : entry.IsNested()                       ? StatementEnd(entry.AsNested())
                                                 : As<Semicolon>(*entry.item).token;
    const uint32_t endOffset = EndOffset(end);
    return endOffset != kNoOffset && OnLineOfTextEndingAt(tokens_.Source(), endOffset, comment.offset);
}

bool RuleLayout::OnLineOfLast(const Pass& pass, uint32_t offset) const
{
    if (!profile_.commentsKeepTheirLines || !pass.blockLayout || offset == kNoOffset || pass.sourceEnd == kNoOffset
        || whitespace_.LineMustEnd())
        return false;
    return OnLineOfTextEndingAt(tokens_.Source(), pass.sourceEnd, offset);
}

void RuleLayout::KeepBlankLine(const Pass& pass, uint32_t offset)
{
    // Sorted entries no longer stand where the source's blank lines were.
    if (!profile_.blankLinesFromSource || !pass.blockLayout || pass.count == 0 || offset == kNoOffset
        || options_.sortDeclarations == 1)
        return;
    if (GapBefore(tokens_.Source(), offset).lineBreaks >= 2)
        whitespace_.BlankLine();
}

// What stands between two entries: a line break in block layout, a blank on one line.
void RuleLayout::Separate(Pass& pass)
{
    if (pass.blockLayout)
        whitespace_.BreakLine();
    else if (pass.count != 0)
        whitespace_.Blank();
    ++pass.count;
}

// A comment among the entries, indented in block layout.
void RuleLayout::BeginComment(Pass& pass)
{
    Separate(pass);
    if (pass.blockLayout)
        whitespace_.IndentTo(pass.level + 1);
    whitespace_.BeforeComment();
    whitespace_.Flush(pass.out);
}

void RuleLayout::WriteComment(OutputText& out, std::string_view text)
{
    if (comments_.TriviaText(out, text))
        whitespace_.LineCommentWritten();
}

void RuleLayout::WriteCommentText(Pass& pass, std::string_view text)
{
    BeginComment(pass);
    WriteComment(pass.out, text);
}

void RuleLayout::WriteCommentItem(Pass& pass, const Comment& comment)
{
    if (!comments_.Writes(comment, false))
        return;
    // Without generated line breaks every comment is on the line of the text before it.
    if (options_.omitLineBreaks == 1 || OnLineOfLast(pass, comment.offset)) {
        ++pass.count;
        whitespace_.SameLine();
        whitespace_.BeforeComment();
        whitespace_.Flush(pass.out);
    } else {
        KeepBlankLine(pass, comment.offset);
        BeginComment(pass);
    }
    if (comments_.Text(pass.out, comment))
        whitespace_.LineCommentWritten();
    pass.sourceEnd = comment.offset + comment.length;
}

namespace {

// The comments kept before item, in source order (rule's kept comments are sorted).
std::pair<const KeptComment*, const KeptComment*> KeptBefore(const RuleRecord& rule, const Item* item)
{
    const KeptComment* begin = rule.keptComments.data();
    const KeptComment* end = begin + rule.keptComments.size();
    if ((item->flags & kHasKeptComments) == 0)
        return {end, end};
    const auto less = [](const KeptComment& kept, const Item* before) { return std::less<>()(kept.before, before); };
    const KeptComment* first = std::lower_bound(begin, end, item, less);
    const KeptComment* last = first;
    while (last != end && last->before == item)
        ++last;
    return {first, last};
}

} // namespace

void RuleLayout::WriteKeptBeforeRule(OutputText& out, const RuleRecord& rule, int level, bool blockLayout)
{
    const auto [first, last] = KeptBefore(rule, rule.rule);
    if (first == last)
        return;
    for (const KeptComment* kept = first; kept != last; ++kept) {
        whitespace_.BeforeComment();
        whitespace_.Flush(out);
        WriteComment(out, kept->text);
        if (blockLayout) {
            whitespace_.BreakLine();
            whitespace_.IndentTo(level);
        } else {
            whitespace_.Blank();
        }
    }
    whitespace_.Flush(out);
}

void RuleLayout::WriteKeptBefore(Pass& pass, const RuleRecord& rule, const DeclarationEntry& entry)
{
    const auto [first, last] = KeptBefore(rule, entry.item);
    for (const KeptComment* kept = first; kept != last; ++kept) {
        WriteCommentText(pass, kept->text);
        pass.sourceEnd = kNoOffset;
    }
}

// With comments as trivia, the comments after an entry that is not written, or after a
// statement, whose trivia is not written, come as items of their own.
void RuleLayout::WriteApartAfter(Pass& pass, TokenIndex token)
{
    if (profile_.commentsAsItems || !options_.keepComments)
        return;
    TriviaReader reader(tokens_.TriviaAfter(token));
    HiddenToken hidden;
    while (reader.Next(hidden)) {
        if (hidden.kind != K::Whitespace)
            WriteCommentText(pass, hidden.text);
    }
}

// A rule or statement nested in the block; false when a one-line text grew beyond limit.
bool RuleLayout::WriteNested(Pass& pass, const DeclarationEntry& entry, RuleRecord* record, size_t limit)
{
    if (record != nullptr) {
        if (pass.blockLayout)
            RuleText(pass.out, *record, pass.level + 1, false);
        else if (!LayoutRule(pass.out, *record, 0, false, limit, false))
            return false;
        return true;
    }
    const Rule& inner = entry.AsNested();
    WriteStatement(pass.out, inner, pass.blockLayout ? pass.level + 1 : 0);
    if (!options_.keepSourceWhitespace)
        WriteApartAfter(pass, StatementEnd(inner));
    return true;
}

// Appends the rule in the given layout. Gives up and returns false as soon as the text
// grows beyond limit: the finished text would be longer still. Out then holds a partial
// text, which RuleText never passes on.
bool RuleLayout::LayoutRule(OutputText& out, RuleRecord& rule, int level, bool blockLayout, size_t limit, bool lineEnd)
{
    // What the caller asked for before the rule is not the rule's own text.
    whitespace_.Flush(out);
    Pass pass{out, out.size(), level, blockLayout};
    whitespace_.IndentTo(level);
    whitespace_.Flush(out);
    // The comments of what rewriting left out or replaced, before what remains.
    std::stable_sort(rule.keptComments.begin(), rule.keptComments.end(), [](const KeptComment& x, const KeptComment& y) {
        return x.before != y.before ? std::less<>()(x.before, y.before) : std::less<>()(x.text.data(), y.text.data());
    });
    WriteKeptBeforeRule(out, rule, level, blockLayout);
    RuleHead(out, *rule.rule, blockLayout, level);
    pass.sourceEnd = rule.rule->joinedSelectors != nullptr ? kNoOffset : EndOffset(rule.rule->open);

    SortDeclarations(rule);
    const DeclarationEntry* last = nullptr;
    for (const DeclarationEntry& entry : rule.entries) {
        if (Written(entry) && !entry.IsComment())
            last = &entry;
    }
    const bool omitLast = OmitsLastSemicolon(last);
    size_t nested = 0;
    for (const DeclarationEntry& entry : rule.entries) {
        if (entry.IsNested() && !entry.keep)
            ++nested;
        if (!Written(entry)) {
            if (entry.IsDeclaration()) {
                WriteApartAfter(pass, DeclarationEnd(entry.AsDeclaration()));
            } else if (entry.item->kind == ItemKind::Semicolon) {
                WriteApartAfter(pass, As<Semicolon>(*entry.item).token);
                if (entry.absorbed != kNoToken)
                    WriteApartAfter(pass, entry.absorbed);
            }
            continue;
        }
        if (out.size() - pass.start > limit)
            return false;
        if (entry.IsComment()) {
            WriteCommentItem(pass, As<Comment>(*entry.item));
            continue;
        }
        WriteKeptBefore(pass, rule, entry);
        if (pass.count != 0 && !whitespace_.LineMustEnd() && ContinuesBlockBefore(profile_, options_, tokens_, entry.Root())) {
            whitespace_.JoinLine();
            ++pass.count;
        } else {
            KeepBlankLine(pass, StartOffset(entry.Root()));
            Separate(pass);
        }
        if (entry.IsNested()) {
            if (!WriteNested(pass, entry, rule.nested[nested++], limit))
                return false;
            pass.sourceEnd = EndOffset(StatementEnd(entry.AsNested()));
            continue;
        }
        whitespace_.Flush(out);
        renderer_.RenderDeclaration(out, entry, level + 1, blockLayout, omitLast && &entry == last, itemEnd_);
        pass.sourceEnd = entry.IsDeclaration() ? EndOffset(DeclarationEnd(entry.AsDeclaration())) : kNoOffset;
    }
    return CloseRule(pass, rule, limit, lineEnd);
}

bool RuleLayout::CloseRule(Pass& pass, RuleRecord& rule, size_t limit, bool lineEnd)
{
    OutputText& out = pass.out;
    const bool lineEnds = whitespace_.LineMustEnd() || (pass.count > 0 && pass.blockLayout);
    if (lineEnds)
        whitespace_.BreakLine();
    if (pass.blockLayout && (lineEnds || !profile_.emptyBlocksCloseAtOnce))
        whitespace_.IndentTo(pass.level);
    whitespace_.Flush(out);
    EmitFlags close;
    close.multiline = pass.blockLayout;
    Renderer::SetTrailing(close, itemEnd_);
    renderer_.EmitToken(out, rule.rule->end, close);
    // The line end is measured with the line. Where a comment after the rule may still
    // join its line, the line end is left to the next text, and asked for only when the
    // rule is written so.
    if (lineEnd && !profile_.commentsKeepTheirLines) {
        whitespace_.BreakLine();
        whitespace_.Flush(out);
    }
    const bool lineEndOwed = lineEnd && profile_.commentsKeepTheirLines;
    const bool fits = out.size() - pass.start + (lineEndOwed ? 1 : 0) <= limit || limit == kNoLimit;
    if (fits && lineEndOwed)
        whitespace_.BreakLine();
    return fits;
}

void RuleLayout::RuleText(OutputText& out, RuleRecord& rule, int level, bool lineEnd)
{
    const size_t limit = options_.ruleLayout == 2 ? options_.maxSingleLineLength : kNoLimit;
    if (options_.ruleLayout == 0 || limit == kNoLimit) {
        LayoutRule(out, rule, level, options_.ruleLayout == 0, kNoLimit, lineEnd);
        return;
    }
    // Automatic layout: one line unless that line, line end included, is longer than
    // the limit. The fits check makes the line apart (and stops as soon as it passes
    // the limit); out gets either that line or the block, never a text taken back. A
    // one-line text never holds a rule laid out by RuleText, so one buffer serves.
    whitespace_.Flush(out);
    OutputText& line = fitsCheck_;
    line.clear();
    if (LayoutRule(line, rule, level, false, limit, lineEnd))
        out += line.View();
    else
        LayoutRule(out, rule, level, true, kNoLimit, lineEnd);
}
