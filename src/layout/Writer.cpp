#include "layout/Writer.h"

#include "rewrite/Rewriting.h"
#include "syntax/Trivia.h"

#include <stdexcept>
#include <vector>

Writer::Writer(const FormatOptions& options, const DecisionProfile& profile, TokenList& tokens, Renderer& renderer)
    : options_(options), profile_(profile), tokens_(tokens), arena_(tokens.GetArena()), renderer_(renderer),
      comments_(options, profile, tokens), grouped_(options.ruleOrder == RuleOrder::Grouped),
      sorter_(options, tokens, renderer, !grouped_), filing_(options, profile, tokens, comments_, sorter_),
      itemEnd_(profile.commentsAsItems ? Trailing::BeforeComments : Trailing::All),
      whitespace_(options, renderer), rules_(options, profile, tokens, renderer_, whitespace_, comments_, itemEnd_),
      members_(arena_.Resource())
{
}

TokenIndex Writer::OwnFirstToken(const Member& member)
{
    if (member.declaration != nullptr)
        return member.declaration->name;
    const Rule& rule = member.record != nullptr ? *member.record->rule
        : member.group != nullptr               ? *member.group->rule
                                                : *member.statement;
    return rule.IsAtRule() ? rule.name : rule.prelude.first;
}

TokenIndex Writer::FirstToken(const Member& member)
{
    const TokenIndex own = OwnFirstToken(member);
    if (member.comments.count != 0 && member.comments.first->before < own)
        return member.comments.first->before;
    return own;
}

bool Writer::Streams(const FormatOptions& options)
{
    // A rule left out for a later copy is known only once the whole sheet is read.
    return options.ruleOrder != RuleOrder::Grouped && !options.SortsRules() && options.dropEarlierCopies != 1;
}

Writer::Splits Writer::SplitsFor(const FormatOptions& options)
{
    if (!Streams(options))
        return Splits::None;
    return options.groupIdenticalRules == 1 ? Splits::AfterAtRules : Splits::AfterBlocks;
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
    filing_.FileSheet(sheet, members_, endComments_);
}

// Comments

bool Writer::WriteComments(OutputText& out, const CommentRun& run, int level, const Comment* trailing)
{
    bool written = false;
    ForEachComment(run, [&](const Comment& comment) {
        if (&comment == trailing || !comments_.Writes(comment, level == 0))
            return;
        KeepBlankLine(out, comment.offset);
        whitespace_.IndentTo(level);
        whitespace_.Flush(out);
        if (comments_.Text(out, comment))
            whitespace_.LineCommentWritten();
        whitespace_.BreakLine();
        written = true;
    });
    return written;
}

const Comment* Writer::TrailingComment(const CommentRun& run, int level) const
{
    // Without generated line breaks every comment shares the line of the text before it:
    // none is written apart as the one that stood there in the source.
    if (!profile_.commentsKeepTheirLines || lastEnd_ == kNoOffset || run.count == 0 || whitespace_.LineMustEnd()
        || options_.omitLineBreaks == 1)
        return nullptr;
    const Comment* first = nullptr;
    ForEachComment(run, [&](const Comment& comment) {
        if (first == nullptr)
            first = &comment;
    });
    if (first == nullptr || !comments_.Writes(*first, level == 0))
        return nullptr;
    return OnLineOfTextEndingAt(tokens_.Source(), lastEnd_, first->offset) ? first : nullptr;
}

void Writer::WriteTrailingComment(OutputText& out, const Comment& comment)
{
    whitespace_.SameLine();
    whitespace_.BeforeComment();
    whitespace_.Flush(out);
    if (comments_.Text(out, comment))
        whitespace_.LineCommentWritten();
    whitespace_.BreakLine();
    lastEnd_ = kNoOffset;
}

void Writer::KeepBlankLine(const OutputText& out, uint32_t offset)
{
    if (profile_.blankLinesFromSource && !out.empty() && GapBefore(tokens_.Source(), offset).lineBreaks >= 2)
        whitespace_.BlankLine();
}

bool Writer::SourceBlankBefore(const Member& member, const Comment* trailing) const
{
    TokenIndex first = OwnFirstToken(member);
    uint32_t offset = first == kNoToken || IsSynthetic(first) ? kNoOffset : tokens_[first].offset;
    bool found = false;
    ForEachComment(member.comments, [&](const Comment& comment) {
        if (!found && &comment != trailing) {
            offset = comment.offset;
            found = true;
        }
    });
    return offset != kNoOffset && GapBefore(tokens_.Source(), offset).lineBreaks >= 2;
}

void Writer::MemberWritten(TokenIndex end)
{
    lastEnd_ = end == kNoToken || IsSynthetic(end) ? kNoOffset : tokens_[end].offset + tokens_[end].length;
}

void Writer::EndLine(OutputText& out)
{
    whitespace_.BreakLine();
    if (!profile_.commentsKeepTheirLines)
        whitespace_.Flush(out);
}

void Writer::LeadingText(OutputText& out)
{
    const size_t start = out.size();
    if (!profile_.commentsAsItems) {
        renderer_.HiddenTextBefore(out, filing_.LeadingToken(), false, true);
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

// Writes one member with the comments before it; separated: blank lines go before it.
// A rule merged into another is not written, but the comments before it are.
bool Writer::WritesNothing(const Member& member, bool topLevel) const
{
    if (comments_.WritesAny(member.comments, topLevel))
        return false;
    if (member.record != nullptr)
        return !member.record->write;
    if (member.group == nullptr || options_.dropEmptyRules != 1 || member.beforeImport)
        return false;
    // Only a block that applies its rules under a condition sets nothing when it holds
    // none: a layer block still places its layer, a keyframes rule its animation.
    if (!IsConditionBlock(*member.group->rule))
        return false;
    if (comments_.WritesAny(member.group->endComments, false))
        return false;
    for (const Member& inner : member.group->members) {
        if (!WritesNothing(inner, false))
            return false;
    }
    return true;
}

void Writer::WriteMember(OutputText& out, Member& member, int level, bool separated, size_t& committed)
{
    const bool merged = member.record != nullptr && !member.record->write;
    if ((merged || member.group != nullptr) && WritesNothing(member, level == 0))
        return;
    const bool statement = member.statement != nullptr || member.declaration != nullptr;
    const bool afterStatement = lastWasStatement_;
    lastWasStatement_ = statement;
    // The leading text's line ends with the blank lines before the member, when there
    // are any.
    if (leadingOpen_) {
        leadingOpen_ = false;
        if (!(separated && options_.blankLinesBetweenItems > 0))
            whitespace_.BreakLine();
    }
    const Comment* trailing = TrailingComment(member.comments, level);
    if (trailing != nullptr)
        WriteTrailingComment(out, *trailing);
    // A run of statements keeps the author's grouping.
    if (separated && statement && afterStatement && profile_.statementRunsFromSource
        && !SourceBlankBefore(member, trailing))
        separated = false;
    if (separated && !whitespace_.LineMustEnd() && !comments_.WritesAny(member.comments, level == 0)
        && ContinuesBlockBefore(profile_, options_, tokens_, OwnFirstToken(member))) {
        // The line end after the brace, where it is written already, is taken back.
        if (out.size() > 0 && out.data()[out.size() - 1] == '\n')
            out.Truncate(out.size() - 1);
        whitespace_.JoinLine();
        separated = false;
    }
    if (separated) {
        whitespace_.BlankLines();
        if (!profile_.commentsKeepTheirLines)
            whitespace_.Flush(out);
        committed = out.size();
    }
    // Between two items the settings alone decide; after a comment, the source.
    if (WriteComments(out, member.comments, level, trailing)) {
        const TokenIndex first = OwnFirstToken(member);
        if (first != kNoToken && !IsSynthetic(first))
            KeepBlankLine(out, tokens_[first].offset);
    }
    if (member.record != nullptr) {
        if (!merged) {
            rules_.RuleText(out, *member.record, level, true);
            MemberWritten(member.record->rule->joinedSelectors != nullptr ? kNoToken : member.record->rule->end);
        } else {
            MemberWritten(kNoToken);
        }
    } else if (member.group != nullptr) {
        WriteGroup(out, *member.group, level, committed);
    } else if (member.declaration != nullptr) {
        rules_.WriteDeclaration(out, *member.declaration, level);
        MemberWritten(DeclarationEnd(*member.declaration));
        whitespace_.BreakLine();
    } else {
        rules_.WriteStatement(out, *member.statement, level);
        MemberWritten(StatementEnd(*member.statement));
        whitespace_.BreakLine();
    }
    if (!profile_.commentsKeepTheirLines)
        whitespace_.Flush(out);
    committed = out.size();
}

void Writer::WriteEndComments(OutputText& out, const CommentRun& run, int level, bool separated, size_t& committed)
{
    if (!comments_.WritesAny(run, level == 0))
        return;
    if (leadingOpen_) {
        leadingOpen_ = false;
        whitespace_.BreakLine();
    }
    const Comment* trailing = TrailingComment(run, level);
    if (trailing != nullptr)
        WriteTrailingComment(out, *trailing);
    bool more = false;
    ForEachComment(run, [&](const Comment& comment) { more = more || (&comment != trailing && comments_.Writes(comment, level == 0)); });
    if (separated && more)
        whitespace_.BlankLines();
    WriteComments(out, run, level, trailing);
    if (!profile_.commentsKeepTheirLines)
        whitespace_.Flush(out);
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
        if (member.statement != nullptr || member.declaration != nullptr)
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
    sorter_.Sort(rules);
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
            sorter_.Sort(run);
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
    whitespace_.IndentTo(level);
    whitespace_.Flush(out);
    renderer_.GroupHeadText(out, *group.rule, itemEnd_, level);
    MemberWritten(group.rule->open);
    EndLine(out);
    committed = out.size();

    WriteMembers(out, group.members, level + 1, committed);
    WriteEndComments(out, group.endComments, level + 1, !group.members.empty(), committed);

    whitespace_.IndentTo(level);
    whitespace_.Flush(out);
    EmitFlags close;
    Renderer::SetTrailing(close, itemEnd_);
    renderer_.EmitToken(out, group.rule->end, close);
    MemberWritten(group.rule->end);
    EndLine(out);
    committed = out.size();
}

void Writer::Write(OutputText& out)
{
    // Each item is appended whole; a failure while one is made leaves none of it.
    size_t committed = out.size();
    if (!profile_.commentsAsItems) {
        filing_.MarkGroupsWrittenApart(members_);
        filing_.MarkWrittenApart(nullptr, members_, endComments_);
    }
    try {
        LeadingText(out);
        committed = out.size();
        if (grouped_)
            WriteGroupedSheet(out, committed);
        else
            WriteMembers(out, members_, 0, committed);
        WriteEndComments(out, endComments_, 0, !out.empty(), committed);
        whitespace_.Flush(out);
        committed = out.size();
    } catch (...) {
        out.Truncate(committed);
        throw;
    }
}

// Batches

void Writer::PrepareBatch(Block& items)
{
    members_.clear();
    filing_.FileBatch(items, members_, endComments_);
}

void Writer::WriteBatch(OutputText& out, size_t& committed)
{
    if (!profile_.commentsAsItems)
        filing_.MarkGroupsWrittenApart(members_);
    try {
        if (membersWritten_ == 0 && !members_.empty()) {
            LeadingText(out);
            committed = out.size();
        }
        for (Member& member : members_) {
            const size_t before = membersWritten_ == 0 ? out.size() : 0;
            WriteMember(out, member, 0, membersWritten_++ != 0, committed);
            if (membersWritten_ == 1 && out.size() > before)
                firstMemberEnd_ = out.size();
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
        whitespace_.Flush(out);
        committed = out.size();
    } catch (...) {
        out.Truncate(committed);
        throw;
    }
}

void Writer::Forget()
{
    std::pmr::vector<Member>(arena_.Resource()).swap(members_);
    endComments_ = CommentRun();
    filing_.Forget();
}
