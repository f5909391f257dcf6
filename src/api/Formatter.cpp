#include "api/Formatter.h"

#include "api/Messages.h"
#include "api/Profile.h"
#include "api/SheetParts.h"
#include "layout/Writer.h"
#include "rewrite/RewritePass.h"
#include "parser/Parser.h"
#include "support/Arena.h"
#include "syntax/Token.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <cstring>
#include <new>
#include <utility>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using Status = FormatOutcome::Status;

void Fail(FormatOutcome& outcome, Status status, std::string message)
{
    outcome.status = status;
    outcome.message = std::move(message);
    if (status != Status::WriteFailed)
        outcome.output.clear();
}

// Every LF of text that no CR precedes becomes CR LF: a line end already written so
// (inside a comment, in whitespace the source kept) stays one line end. The text grows
// in place, moved from its end backwards, so no second copy of it is made.
bool HasLoneCr(std::string_view text)
{
    for (size_t at = text.find('\r'); at != std::string_view::npos; at = text.find('\r', at + 1)) {
        if (at + 1 == text.size() || text[at + 1] != '\n')
            return true;
    }
    return false;
}

// Makes every CR LF and every lone CR of the text a LF: the line ends the source's own
// whitespace, comments and escaped line breaks bring along, which would otherwise mix
// with the output's. In CSS each of them is one line end, so nothing's meaning changes.
void UseLineFeeds(OutputText& text)
{
    char* const bytes = text.data();
    const size_t size = text.size();
    if (std::memchr(bytes, '\r', size) == nullptr)
        return;
    size_t to = 0;
    for (size_t from = 0; from < size; ++from) {
        if (bytes[from] == '\r') {
            bytes[to++] = '\n';
            if (from + 1 < size && bytes[from + 1] == '\n')
                ++from;
        } else {
            bytes[to++] = bytes[from];
        }
    }
    text.Truncate(to);
}

void ConvertToCrLf(OutputText& text)
{
    const char* const start = text.data();
    const size_t size = text.size();
    size_t lineFeeds = 0;
    for (size_t i = 0; i < size; ++i)
        lineFeeds += start[i] == '\n' && (i == 0 || start[i - 1] != '\r') ? 1 : 0;
    if (lineFeeds == 0)
        return;
    text.AppendRepeated('\n', lineFeeds);
    char* const bytes = text.data();
    size_t to = size + lineFeeds;
    for (size_t from = size; from > 0 && to != from;) {
        const char c = bytes[--from];
        bytes[--to] = c;
        if (c == '\n' && (from == 0 || bytes[from - 1] != '\r'))
            bytes[--to] = '\r';
    }
}

// The parse's failure as the call reports it.
void FailParse(FormatOutcome& outcome, const ParseError& error, Dialect dialect)
{
    outcome.errorLine = error.line;
    outcome.errorColumn = error.column;
    outcome.errorOffset = error.offset;
    outcome.errorLength = error.length;
    outcome.decision = error.decision;
    // The classic dialect's lexical errors begin as they always have; the modern
    // dialect's say what is wrong and nothing else.
    if (error.kind == ParseError::Kind::Lexical && dialect == Dialect::Classic)
        Fail(outcome, Status::LexicalError, messages::kLexerErrorPrefix + error.message);
    else if (error.kind == ParseError::Kind::Lexical)
        Fail(outcome, Status::LexicalError, error.message);
    else
        Fail(outcome, Status::SyntaxError, error.message.empty() ? messages::kSyntaxError : error.message);
}

// A failure of the rewriting or the layout, kept until the parse has ended: a syntax
// error anywhere in the source comes before it.
struct PendingFailure {
    Status status = Status::Ok;
    std::string message;

    bool Failed() const { return status != Status::Ok; }
    void Set(Status failure, std::string text)
    {
        status = failure;
        message = std::move(text);
    }
};

// Runs the filing and the rewriting pass (or a batch of them) and keeps their failure.
template <typename Step>
void Prepare(const DataTables& data, PendingFailure& failure, Step&& step)
{
    try {
        step();
    } catch (const ColourNamesUnreadable&) {
        failure.Set(Status::DataError, messages::kColourNamesUnusable + data.ColourNamesFailure());
    } catch (const std::out_of_range&) {
        failure.Set(Status::DataError, messages::kColourValueTooShort);
    } catch (const std::bad_alloc&) {
        failure.Set(Status::OutOfMemory, messages::kOutOfMemory);
    }
}

// Runs the writer's Write step (or a batch of it) and keeps its failure; the output
// then holds the items written whole.
template <typename Step>
void Write(PendingFailure& failure, Step&& step)
{
    try {
        step();
    } catch (const std::length_error&) {
        failure.Set(Status::WriteFailed, messages::kLayoutTooLong);
    } catch (const std::bad_alloc&) {
        failure.Set(Status::WriteFailed, messages::kOutOfMemory);
    }
}

// The top-level items written in batches as the parse reads them. After each batch the
// arena goes back to where it was before the first, and the tokens before the next item
// are given back, so the memory of one batch is that of the next. The failures come
// out as the whole tree's would: after the first failure of the rewriting nothing more
// is rewritten, after the first of the layout nothing more is written, and the parse
// goes on to the end in case it meets a syntax error.
class StreamedWriting final : public TopLevelReader {
public:
    StreamedWriting(Writer& writer, RewriteContext& rewriting, TokenList& tokens, const DataTables& data,
        OutputText& out, LikelyMistakeFinder* mistakes)
        : writer_(writer), rewriting_(rewriting), tokens_(tokens), data_(data), out_(out), committed_(out.size()),
          mistakes_(mistakes)
    {
    }

    void ItemsRead(Block& body, TokenIndex next) override
    {
        // The tokens read so far, before they are rewritten or given back.
        if (mistakes_ != nullptr)
            mistakes_->ReadTo(next);
        // The mark is set once the parse has made the style sheet: what comes before it
        // lives as long as the call.
        if (!marked_) {
            mark_ = tokens_.GetArena().Here();
            marked_ = true;
        }
        // Comments belong to the item after them, across a stray semicolon too (which
        // writes nothing): a batch ends with a rule, and with one no later rule may be
        // joined to.
        if (body.last == nullptr || body.last->kind == ItemKind::Comment || body.last->kind == ItemKind::Semicolon
            || !writer_.MayEndBatch(*body.last))
            return;
        Batch(body);
        body = Block();
        tokens_.GetArena().Rewind(mark_);
        tokens_.ReleaseBefore(next == 0 ? 0 : next - 1);
    }

    // The items the parse left in the style sheet's block, and with end the end
    // comments (a part of a sheet that another follows has none of its own).
    void Finish(Block& body, bool end = true)
    {
        if (mistakes_ != nullptr)
            mistakes_->ReadTo(tokens_.Size());
        Batch(body, end);
    }

    const PendingFailure& Failure() const { return prepareFailure_.Failed() ? prepareFailure_ : writeFailure_; }

private:
    void Batch(Block& items, bool last = false)
    {
        if (!prepareFailure_.Failed()) {
            Prepare(data_, prepareFailure_, [&] {
                writer_.PrepareBatch(items);
                RunRewritePass(rewriting_, writer_.Filed());
            });
            if (!prepareFailure_.Failed() && !writeFailure_.Failed()) {
                Write(writeFailure_, [&] {
                    writer_.WriteBatch(out_, committed_);
                    if (last)
                        writer_.WriteEnd(out_, committed_);
                });
            }
        }
        writer_.Forget();
        tokens_.ForgetRewrites();
    }

    Writer& writer_;
    RewriteContext& rewriting_;
    TokenList& tokens_;
    const DataTables& data_;
    OutputText& out_;
    size_t committed_;
    LikelyMistakeFinder* mistakes_;
    bool marked_ = false;
    Arena::Mark mark_;
    PendingFailure prepareFailure_;
    PendingFailure writeFailure_;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The source as the stages read it: without a byte order mark (which is written to the
// output first: it is no part of the first token, and goes ahead of whatever the layout
// puts at the front), and in the modern dialect with each lone CR read as a LF, so that
// every step that counts or rewrites line ends (comments laid out again, blank lines)
// sees one kind; the text keeps its length, and so every offset. lineFeedSource holds
// the text when it had to be changed. True when there was a byte order mark.
bool ReadableSource(std::string_view& source, const FormatOptions& options, std::string& lineFeedSource,
    FormatOutcome& outcome)
{
    const bool byteOrderMark = source.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    if (byteOrderMark) {
        outcome.output.Append(kByteOrderMark);
        source.remove_prefix(kByteOrderMark.size());
    }
    if (options.dialect != Dialect::Classic && HasLoneCr(source)) {
        lineFeedSource.assign(source.data(), source.size());
        for (size_t at = 0; at < lineFeedSource.size(); ++at) {
            if (lineFeedSource[at] == '\r' && (at + 1 == lineFeedSource.size() || lineFeedSource[at + 1] != '\n'))
                lineFeedSource[at] = '\n';
        }
        source = lineFeedSource;
    }
    return byteOrderMark;
}

// A U+FEFF that the layout writes first (a comment before it left out) would read back
// as a byte order mark, which is no part of the sheet: a mark ahead of it keeps it the
// character it was.
void KeepLeadingFeffACharacter(OutputText& output)
{
    if (output.View().substr(0, kByteOrderMark.size()) != kByteOrderMark)
        return;
    OutputText marked;
    marked.Reserve(output.size() + kByteOrderMark.size());
    marked.Append(kByteOrderMark);
    marked.Append(output.View());
    output = std::move(marked);
}

// What one call's stages share: the tokens, the renderer (the rewriting reads values as
// the layout writes them), the rewriting's context and the writer, all asking the one
// decision profile.
struct Stages {
    Stages(const FormatOptions& callOptions, const DataTables& data, TokenList& tokenList)
        : options(callOptions), profile(ProfileFor(callOptions)), tokens(tokenList),
          renderer(callOptions, profile, tokenList), rewriting(callOptions, profile, data, tokenList, renderer),
          writer(callOptions, profile, tokenList, renderer)
    {
    }

    const FormatOptions& options;
    const DecisionProfile profile;
    TokenList& tokens;
    Renderer renderer;
    RewriteContext rewriting;
    Writer writer;
};

// Parses and writes the top-level items batch by batch; false after a failure, which
// is in outcome.
bool RunStreamed(Stages& stages, const DataTables& data, LikelyMistakeFinder* mistakes, FormatOutcome& outcome)
{
    StreamedWriting streamed(stages.writer, stages.rewriting, stages.tokens, data, outcome.output, mistakes);
    const ParseOutcome parsed = ParseStyleSheet(stages.tokens, stages.options.dialect, &streamed);
    if (parsed.sheet == nullptr) {
        FailParse(outcome, parsed.error, stages.options.dialect);
        return false;
    }
    streamed.Finish(parsed.sheet->body);
    const PendingFailure& failure = streamed.Failure();
    if (failure.Failed()) {
        Fail(outcome, failure.status, failure.message);
        return false;
    }
    return true;
}

// Parses the whole style sheet, then files, rewrites and writes it; false after a
// failure, which is in outcome.
bool RunWhole(Stages& stages, const DataTables& data, LikelyMistakeFinder* mistakes, FormatOutcome& outcome)
{
    const ParseOutcome parsed = ParseStyleSheet(stages.tokens, stages.options.dialect);
    if (parsed.sheet == nullptr) {
        FailParse(outcome, parsed.error, stages.options.dialect);
        return false;
    }
    if (!data.PropertyGroupsFailure().empty()) {
        Fail(outcome, Status::DataError, messages::kPropertyGroupsUnusable + data.PropertyGroupsFailure());
        return false;
    }
    if (mistakes != nullptr)
        mistakes->ReadTo(stages.tokens.Size());
    PendingFailure failure;
    Prepare(data, failure, [&] {
        stages.writer.Prepare(*parsed.sheet);
        RunRewritePass(stages.rewriting, stages.writer.Filed());
    });
    if (!failure.Failed())
        Write(failure, [&] { stages.writer.Write(outcome.output); });
    if (failure.Failed()) {
        Fail(outcome, failure.status, failure.message);
        return false;
    }
    return true;
}

// The formatted text's last steps: its first character and its line ends; and the
// warnings' offsets, which are the caller's, byte order mark included.
void FinishOutput(const FormatOptions& options, bool byteOrderMark, FormatOutcome& outcome)
{
    if (options.dialect != Dialect::Classic && !byteOrderMark)
        KeepLeadingFeffACharacter(outcome.output);
    if (options.dialect != Dialect::Classic)
        UseLineFeeds(outcome.output);
    if (options.lineEnd == LineEnd::CrLf)
        ConvertToCrLf(outcome.output);
    if (byteOrderMark) {
        for (LikelyMistake& mistake : outcome.warnings)
            mistake.offset += static_cast<uint32_t>(kByteOrderMark.size());
    }
}

// One part of a style sheet formatted on its own (see SheetParts.h): where its text
// joins the others' in its output, and its warnings.
struct PartRun {
    OutputText output;   // for the first part, the call's output is written to instead
    size_t from = 0;     // after its lead's text
    size_t to = 0;
    std::vector<LikelyMistake> warnings;
    bool formatted = false;
    bool done = false;
};

// Formats one part into out; false when it could not be formatted as a part (any
// failure, or a lead that writes nothing), for the whole sheet to be formatted at once.
bool FormatPart(std::string_view source, const SheetPart& part, bool first, bool last, const FormatOptions& options,
    const DataTables& data, OutputText& out, PartRun& run)
{
    Arena arena;
    TokenList tokens(source.substr(0, part.end), arena, part.Start());
    std::optional<LikelyMistakeFinder> mistakes;
    if (options.dialect == Dialect::Modern && !options.skipWarnings)
        mistakes.emplace(tokens);
    Stages stages(options, data, tokens);
    const size_t length = part.end - part.begin;
    out.Reserve(length + length / 4);
    const size_t start = out.size();
    StreamedWriting streamed(stages.writer, stages.rewriting, tokens, data, out, mistakes ? &*mistakes : nullptr);
    const ParseOutcome parsed = ParseStyleSheet(tokens, options.dialect, &streamed);
    if (parsed.sheet == nullptr)
        return false;
    streamed.Finish(parsed.sheet->body, last);
    if (streamed.Failure().Failed())
        return false;
    run.from = first ? start : stages.writer.FirstMemberEnd();
    if (run.from == 0 && !first)
        return false;
    run.to = out.size();
    if (mistakes) {
        for (LikelyMistake& mistake : mistakes->Take()) {
            if (first || mistake.offset >= part.ownFrom)
                run.warnings.push_back(std::move(mistake));
        }
    }
    return true;
}

// The parts of one style sheet formatted on several threads at once: the scan hands each
// part out as soon as it is known, every thread formats the parts it takes, and the parts
// are joined in order as they are finished, each given back once it is copied, so that
// the texts of all of them are never held besides the output.
class PartsAtOnce {
public:
    PartsAtOnce(std::string_view source, size_t wanted, const FormatOptions& options, const DataTables& data,
        FormatOutcome& outcome)
        : source_(source), options_(options), data_(data), outcome_(outcome), parts_(wanted), lastPart_(wanted, 0),
          runs_(wanted)
    {
    }

    // Formats the parts handed out until the scan is over and none is left.
    void Work()
    {
        for (;;) {
            size_t i = 0;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                arrived_.wait(lock, [&] { return next_ < known_ || scanned_; });
                if (next_ >= known_)
                    return;
                i = next_++;
            }
            OutputText& out = i == 0 ? outcome_.output : runs_[i].output;
            bool formatted = false;
            try {
                formatted = FormatPart(source_, parts_[i], i == 0, lastPart_[i] != 0, options_, data_, out, runs_[i]);
            } catch (...) {
                formatted = false;
            }
            JoinFinished(i, formatted);
        }
    }

    // Scans the sheet for its parts, handing each out as it is found: their count, 0 when
    // the sheet was not split.
    size_t Scan(bool atRulesOnly)
    {
        size_t count = 0;
        try {
            count = SplitIntoParts(source_, parts_.size(), atRulesOnly, [&](const SheetPart& part, bool last) {
                std::lock_guard<std::mutex> lock(mutex_);
                parts_[known_] = part;
                lastPart_[known_] = last ? 1 : 0;
                ++known_;
                arrived_.notify_one();
            });
        } catch (const std::bad_alloc&) {
            count = 0;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            scanned_ = true;
            // A scan that failed part way gave parts without the last: none counts.
            if (count == 0)
                known_ = std::min(known_, next_);
        }
        arrived_.notify_all();
        return count;
    }

    // Whether the count parts were all formatted and joined; their warnings then go to
    // the outcome.
    bool JoinedWhole(size_t count)
    {
        bool whole = count > 0 && !failed_ && joined_ == count;
        if (whole) {
            try {
                for (size_t i = 0; i < count; ++i) {
                    for (LikelyMistake& mistake : runs_[i].warnings)
                        outcome_.warnings.push_back(std::move(mistake));
                }
            } catch (const std::bad_alloc&) {
                whole = false;
            }
        }
        return whole;
    }

private:
    void JoinFinished(size_t finished, bool formatted)
    {
        std::lock_guard<std::mutex> lock(joining_);
        runs_[finished].formatted = formatted;
        runs_[finished].done = true;
        failed_ = failed_ || !formatted;
        for (; !failed_ && joined_ < runs_.size() && runs_[joined_].done; ++joined_) {
            PartRun& run = runs_[joined_];
            if (joined_ == 0) {
                outcome_.output.Truncate(run.to);
                continue;
            }
            try {
                outcome_.output.Append(run.output.View().substr(run.from, run.to - run.from));
            } catch (const std::bad_alloc&) {
                failed_ = true;
            }
            run.output.Release();
        }
    }

    std::string_view source_;
    const FormatOptions& options_;
    const DataTables& data_;
    FormatOutcome& outcome_;
    std::vector<SheetPart> parts_;
    std::vector<char> lastPart_;
    std::vector<PartRun> runs_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    size_t known_ = 0;
    size_t next_ = 0;
    bool scanned_ = false;
    std::mutex joining_;
    size_t joined_ = 0;
    bool failed_ = false;
};

// Splits source into parts and formats them on up to threads threads: the calling one
// scans the sheet for the parts and gives each to the others as soon as it is known,
// then formats parts too; then joins them into outcome. False, with outcome as it was,
// when the sheet was not split or any part could not be formatted so.
bool FormatInParts(std::string_view source, size_t threads, bool atRulesOnly, const FormatOptions& options,
    const DataTables& data, FormatOutcome& outcome)
{
    const size_t start = outcome.output.size();
    // Room for the whole output at once, as for a call on one thread (see Run).
    try {
        outcome.output.Reserve(source.size() + source.size() / 4);
    } catch (const std::bad_alloc&) {
    }
    // More parts than threads, so that a thread whose parts are quick takes another.
    PartsAtOnce parts(source, 2 * threads, options, data, outcome);
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back([&parts] { parts.Work(); });
        } catch (const std::system_error&) {
            break;  // the threads there are do the rest
        }
    }
    const size_t count = parts.Scan(atRulesOnly);
    parts.Work();
    for (std::thread& helper : helpers)
        helper.join();
    // Every part was joined, or the sheet is formatted at once.
    const bool whole = parts.JoinedWhole(count);
    if (!whole) {
        outcome.output.Truncate(start);
        outcome.warnings.clear();
    }
    return whole;
}

// Formats source in parts at once when the call asks for threads and the sheet can be
// split; false when it was not (outcome is then as it was).
bool FormatOnThreads(std::string_view source, const FormatOptions& options, const DataTables& data,
    Holding holding, FormatOutcome& outcome)
{
    if (options.threads < 2 || holding != Holding::Streamed || !data.PropertyGroupsFailure().empty()
        || !(options.dialect == Dialect::Classic || options.dialect == Dialect::Modern))
        return false;
    const Writer::Splits splits = Writer::SplitsFor(options);
    if (splits == Writer::Splits::None)
        return false;
    return FormatInParts(source, static_cast<size_t>(options.threads), splits == Writer::Splits::AfterAtRules,
        options, data, outcome);
}

// The settings a Less style sheet is written with: the layout's as asked, and of those
// that rewrite, the ones that leave alone every block holding what Less computes
// (atNamesComputed): shorthand merges, repeated properties and copies dropped,
// identical rules grouped, numbers, units, colours, keywords and strings shortened, a
// list's repeated selectors left out. Those that reorder, recase, unquote or drop an
// empty rule stay off, chosen by name so that a rewriting setting added later is left
// off for Less too: they would change what Less makes of the sheet (a mixin's name, a
// mixin no rule defines, a declaration moved past a mixin call). The semicolon after a block's last item stays: it ends a mixin call.
FormatOptions LessOptions(const FormatOptions& asked)
{
    FormatOptions options;
    options.keepSourceWhitespace = asked.keepSourceWhitespace;
    options.removeBlankLines = asked.removeBlankLines;
    options.blankLinesBetweenItems = asked.blankLinesBetweenItems;
    options.omitOptionalSpaces = asked.omitOptionalSpaces;
    options.keepComments = asked.keepComments;
    options.keepLicenceComments = asked.keepLicenceComments;
    options.indentWidth = asked.indentWidth;
    options.indentChar = asked.indentChar;
    options.maxSingleLineLength = asked.maxSingleLineLength;
    options.ruleLayout = asked.ruleLayout;
    options.keepBlankLines = asked.keepBlankLines;
    options.printWidth = asked.printWidth;
    options.omitLineBreaks = asked.omitLineBreaks;
    options.threads = asked.threads;
    options.lineEnd = asked.lineEnd;
    options.dialect = asked.dialect;
    options.spacing = asked.spacing;
    options.selectorLists = asked.selectorLists;
    options.ruleOrder = RuleOrder::Source;
    options.dropRepeatedProperties = asked.dropRepeatedProperties;
    options.groupIdenticalRules = asked.groupIdenticalRules;
    options.fourSideCollapse = asked.fourSideCollapse;
    options.mergeFont = asked.mergeFont;
    options.mergeBackground = asked.mergeBackground;
    options.mergeMargin = asked.mergeMargin;
    options.mergePadding = asked.mergePadding;
    options.mergeBorder = asked.mergeBorder;
    options.mergeBorderTop = asked.mergeBorderTop;
    options.mergeBorderRight = asked.mergeBorderRight;
    options.mergeBorderBottom = asked.mergeBorderBottom;
    options.mergeBorderLeft = asked.mergeBorderLeft;
    options.mergeBorderColor = asked.mergeBorderColor;
    options.mergeBorderWidth = asked.mergeBorderWidth;
    options.mergeBorderStyle = asked.mergeBorderStyle;
    options.mergeListStyle = asked.mergeListStyle;
    options.mergeOutline = asked.mergeOutline;
    options.colourNotation = asked.colourNotation;
    options.shortestNumbers = asked.shortestNumbers;
    options.dropZeroUnits = asked.dropZeroUnits;
    options.shortestHexColours = asked.shortestHexColours;
    options.shortestColours = asked.shortestColours;
    options.dropEarlierCopies = asked.dropEarlierCopies;
    options.shortestKeywords = asked.shortestKeywords;
    options.shortestStrings = asked.shortestStrings;
    options.dropRepeatedSelectors = asked.dropRepeatedSelectors;
    return options;
}

void Run(std::string_view source, const FormatOptions& asked, const DataTables& data, Holding holding,
    FormatOutcome& outcome)
{
    const FormatOptions lessOptions = asked.dialect == Dialect::Less ? LessOptions(asked) : FormatOptions();
    const FormatOptions& options = asked.dialect == Dialect::Less ? lessOptions : asked;
    if (source.size() > kLongestSource) {
        Fail(outcome, Status::OutOfMemory, messages::kSourceTooLarge);
        return;
    }
    std::string lineFeedSource;
    const bool byteOrderMark = ReadableSource(source, options, lineFeedSource, outcome);
    if (FormatOnThreads(source, options, data, holding, outcome)) {
        FinishOutput(options, byteOrderMark, outcome);
        return;
    }
    Arena arena;
    TokenList tokens(source, arena);
    // The likely mistakes are the modern dialect's: a pass of their own over the tokens.
    std::optional<LikelyMistakeFinder> mistakes;
    if (options.dialect == Dialect::Modern && !options.skipWarnings)
        mistakes.emplace(tokens);
    Stages stages(options, data, tokens);
    // Most layouts write about as many bytes as they read: room for that is taken at
    // once, and only the pages written to are ever touched. Where that much cannot be
    // had, the output grows as it is written, as it would without the estimate.
    try {
        outcome.output.Reserve(source.size() + source.size() / 4);
    } catch (const std::bad_alloc&) {
    }
    // A property-group file that cannot be used is reported only after a whole parse.
    const bool streams
        = holding == Holding::Streamed && Writer::Streams(options) && data.PropertyGroupsFailure().empty();
    LikelyMistakeFinder* const finder = mistakes ? &*mistakes : nullptr;
    if (!(streams ? RunStreamed(stages, data, finder, outcome) : RunWhole(stages, data, finder, outcome)))
        return;
    if (mistakes)
        outcome.warnings = mistakes->Take();
    FinishOutput(options, byteOrderMark, outcome);
}

} // namespace

FormatOutcome Format(std::string_view source, const FormatOptions& options, const DataTables& data, Holding holding)
{
    FormatOutcome outcome;
    try {
        Run(source, options, data, holding, outcome);
        // The places of a failure count from the source's first byte, mark included.
        if (source.substr(0, kByteOrderMark.size()) == kByteOrderMark && outcome.errorOffset >= 0) {
            outcome.errorOffset += static_cast<int64_t>(kByteOrderMark.size());
            if (outcome.errorLine == 1)
                outcome.errorColumn += static_cast<int64_t>(kByteOrderMark.size());
        }
    } catch (const std::bad_alloc&) {
        Fail(outcome, Status::OutOfMemory, messages::kOutOfMemory);
    } catch (...) {
        Fail(outcome, Status::InternalError, messages::kInternalError);
    }
    return outcome;
}

std::string ValidateOptions(const FormatOptions& options)
{
    if (options.indentWidth < 0)
        return "indentWidth is negative.";
    if (options.indentWidth > kLongestGeneratedRun)
        return "indentWidth is larger than 1 MiB.";
    if (options.blankLinesBetweenItems > kLongestGeneratedRun)
        return "blankLinesBetweenItems is larger than 1 MiB.";
    return std::string();
}
