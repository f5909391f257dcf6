#include "render/Renderer.h"

#include "render/Spacing.h"
#include "support/TextHelpers.h"
#include "syntax/Trivia.h"

#include <cstring>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

using K = TokenKind;

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether the text ends in a hex escape that nothing has ended yet (a backslash and one
// to six hex digits): a blank written next would be read as the escape's own end, and
// the tokens on either side of it would run together.
bool EndsInOpenEscape(std::string_view text)
{
    size_t digits = 0;
    while (digits < 6 && digits < text.size() && IsHexDigit(text[text.size() - 1 - digits]))
        ++digits;
    if (digits == 0 || digits == text.size() || text[text.size() - 1 - digits] != '\\')
        return false;
    size_t backslashes = 0;
    for (size_t at = text.size() - 1 - digits; at < text.size() && text[at] == '\\'; --at)
        ++backslashes;
    return backslashes % 2 == 1;
}

// Writes a blank between two tokens; after an open escape, a second one, which the
// first ends.
void AppendSpace(OutputText& out)
{
    if (EndsInOpenEscape(out.View()))
        out += ' ';
    out += ' ';
}

bool IsCommentKind(TokenKind kind)
{
    return kind == K::Comment || kind == K::LineComment;
}

bool ContainsBlankTabOrLineFeed(std::string_view text)
{
    return text.find_first_of(" \t\n") != std::string_view::npos;
}

// The length of the text's first line. A comment keeps its own line ends, which a CR LF
// output writes as CR LF: a CR ends the line as a LF does, so that the measure is the
// same when the output is formatted again.
size_t FirstLineLength(std::string_view text)
{
    const size_t end = text.find_first_of("\r\n");
    return end == std::string_view::npos ? text.size() : end;
}

// The lines of a group written one entry per line (ChainFlags::mapLines): a line begins
// before each entry, after the "(" and after each comma directly inside, and before the
// group's ")". Only the first group is so: what follows it ("using ($x)") keeps its line.
class EntryLines {
public:
    enum Line { kNone, kEntry, kEnd };

    // The line that begins before a token of the kind, after a token of the kind previous.
    Line Before(TokenKind kind, TokenKind previous)
    {
        Line line = kNone;
        if (!closed_ && depth_ == 1)
            line = kind == K::CloseParen ? kEnd
                : previous == K::OpenParen || previous == K::Comma ? kEntry
                                                                   : kNone;
        if (kind == K::OpenParen)
            ++depth_;
        else if (kind == K::CloseParen && depth_ > 0 && --depth_ == 0)
            closed_ = true;
        return line;
    }

private:
    int depth_ = 0;   // the parentheses open before the token
    bool closed_ = false;
};

bool EmptyWithoutWhitespace(std::string_view text)
{
    return text.find_first_not_of(" \t\n") == std::string_view::npos;
}

// Removes every blank and tab from the end of out, from position from on.
void RemoveBlanksFrom(OutputText& out, size_t from)
{
    char* text = out.data();
    size_t kept = from;
    for (size_t i = from; i < out.size(); ++i) {
        if (text[i] != ' ' && text[i] != '\t')
            text[kept++] = text[i];
    }
    out.Truncate(kept);
}

// How the line breaks of the trivia written after a token are folded: as they are;
// each run of line feeds joined into one blank (the one-line layout), but for the line
// feeds that end line comments; or blank lines stepped over, the first line feed of a
// run and the blanks after its last one kept.
enum class LineFold : uint8_t { AsWritten, JoinLines, JoinLinesKeepingEnds, StepBlankLines };

// The trivia after a token, written as it is given: each byte of whitespace is decided
// when it comes (with dropCr, the CR of a CR LF is left out first) and written once.
// Blanks after a line feed wait for what follows them when blank lines are stepped
// over: another line feed leaves them out.
class TrailingWhitespace {
public:
    TrailingWhitespace(OutputText& out, LineFold fold, bool dropCr) : out_(out), fold_(fold), dropCr_(dropCr) {}

    // A piece of the trivia; with lineEndKept, the line feed it ends with is never
    // joined. The byte keptFirst counts from the first piece (for the line break that
    // follows a lone quote) is kept so too.
    void Write(std::string_view piece, bool lineEndKept = false)
    {
        given_ = true;
        const size_t start = raw_;
        raw_ += piece.size();
        if (fold_ == LineFold::AsWritten || (NothingWaits() && !HoldsLineEnd(piece))) {
            out_ += piece;
            return;
        }
        for (size_t i = 0; i < piece.size(); ++i)
            Take(piece, i, (lineEndKept && i + 1 == piece.size()) || start + i == keptFirst_);
    }
    void KeepAt(size_t rawPosition) { keptFirst_ = rawPosition; }
    // Whether any piece was given (whatever the fold wrote of it).
    bool Given() const { return given_; }
    // Writes what still waits: a CR, blanks after a line feed.
    void Finish()
    {
        if (heldCr_)
            Fold('\r', false, std::string_view());
        out_ += pending_;
    }

private:
    bool NothingWaits() const { return !heldCr_ && !afterLineFeed_; }
    bool HoldsLineEnd(std::string_view piece) const
    {
        return std::memchr(piece.data(), '\n', piece.size()) != nullptr
            || (dropCr_ && std::memchr(piece.data(), '\r', piece.size()) != nullptr);
    }
    void Take(std::string_view piece, size_t i, bool kept)
    {
        const char c = piece[i];
        if (dropCr_) {
            if (heldCr_) {
                heldCr_ = false;
                if (c != '\n')
                    Fold('\r', false, std::string_view());
            }
            if (c == '\r') {
                heldCr_ = true;
                return;
            }
        }
        Fold(c, kept, piece.substr(i, 1));
    }
    void Fold(char c, bool kept, std::string_view at)
    {
        if (fold_ == LineFold::StepBlankLines) {
            StepBlankLines(c, at);
            return;
        }
        // Joining: a run of line feeds not kept is one blank.
        if (c == '\n' && !(kept && fold_ == LineFold::JoinLinesKeepingEnds)) {
            if (!afterLineFeed_)
                out_ += ' ';
            afterLineFeed_ = true;
            return;
        }
        out_ += c;
        afterLineFeed_ = false;
    }
    void StepBlankLines(char c, std::string_view at)
    {
        if (c == '\n') {
            if (!afterLineFeed_)
                out_ += '\n';
            afterLineFeed_ = true;
            pending_ = std::string_view();
            return;
        }
        if (afterLineFeed_ && (c == ' ' || c == '\t') && !at.empty()) {
            // The blanks of one run stand side by side in the source.
            if (!pending_.empty() && pending_.data() + pending_.size() != at.data())
                out_ += pending_, pending_ = std::string_view();
            pending_ = pending_.empty() ? at : std::string_view(pending_.data(), pending_.size() + 1);
            return;
        }
        out_ += pending_;
        pending_ = std::string_view();
        afterLineFeed_ = false;
        out_ += c;
    }

    OutputText& out_;
    const LineFold fold_;
    const bool dropCr_;
    bool given_ = false;
    bool heldCr_ = false;
    // After a line feed written or joined, with no other byte since.
    bool afterLineFeed_ = false;
    std::string_view pending_;
    size_t raw_ = 0;
    size_t keptFirst_ = ~size_t{0};
};

bool IsHexByte(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The pseudo-classes and pseudo-elements whose parentheses hold selectors, where the
// letter case of element and pseudo names may change as elsewhere; in the others
// (:lang(), :dir(), ::part(), :state()...) everything is written as the source has it.
bool TakesSelectors(std::string_view name)
{
    static constexpr const char* kNames[] = {"is", "where", "not", "has", "matches", "any", "-webkit-any",
        "-moz-any", "host", "host-context", "slotted", "cue", "current", "past", "future", "global", "local"};
    for (const char* pseudo : kNames) {
        if (EqualNoCase(name, pseudo))
            return true;
    }
    return false;
}

// Which tokens of a selector list CSS reads without regard to letter case, so that
// selectorCase may change them with the new writer choices: element names, pseudo-class
// and pseudo-element names, attribute names, and the at-keyword of @page and
// @font-face; never class names, ids, attribute values, namespace prefixes or the
// arguments of pseudo-classes that take no selectors. Shown the tokens in order.
class SelectorCase {
public:
    explicit SelectorCase(const TokenList& tokens) : tokens_(tokens) {}

    bool Changes(TokenIndex previous, TokenIndex token)
    {
        const TokenKind kind = tokens_.Kind(token);
        const TokenKind before = previous == kNoToken ? K::EndOfFile : tokens_.Kind(previous);
        if (kind == K::OpenParen) {
            const bool selectors = before == K::NthName
                || ((before == K::Ident || before == K::NotKeyword) && previous != 0
                    && !IsSynthetic(previous) && tokens_.Kind(previous - 1) == K::Colon
                    && TakesSelectors(tokens_.Text(previous)));
            open_.push_back(!selectors);
            verbatim_ += selectors ? 0 : 1;
            return false;
        }
        if (kind == K::CloseParen) {
            if (!open_.empty()) {
                verbatim_ -= open_.back() ? 1 : 0;
                open_.pop_back();
            }
            return false;
        }
        if (verbatim_ > 0)
            return false;
        if (kind == K::OpenSquare) {
            attribute_ = true;
            attributeName_ = true;
            return false;
        }
        if (kind == K::CloseSquare) {
            attribute_ = false;
            return false;
        }
        const bool namespaceFollows = !IsSynthetic(token) && token + 1 < tokens_.Size()
            && tokens_.Kind(token + 1) == K::Delim && tokens_.Text(token + 1) == "|";
        if (attribute_) {
            // The name, up to the operator; a namespace before it stays.
            const bool name = attributeName_ && kind == K::Ident && !namespaceFollows;
            if (kind != K::Ident && kind != K::Asterisk && !(kind == K::Delim && tokens_.Text(token) == "|"))
                attributeName_ = false;
            return name;
        }
        if (kind == K::NthName || kind == K::AtPage || kind == K::AtFontFace || kind == K::NotKeyword
            || kind == K::AndKeyword || kind == K::OrKeyword || kind == K::OnlyKeyword)
            return true;
        return kind == K::Ident && !namespaceFollows;
    }

private:
    const TokenList& tokens_;
    bool attribute_ = false;
    bool attributeName_ = false;
    // For each open parenthesis, whether its contents are written as they are.
    std::vector<bool> open_;
    int verbatim_ = 0;
};

} // namespace

// Where a hex escape that ends a name ends, its whitespace left out; 0 when the text
// ends in none (or is a string, whose escapes take no whitespace).
size_t HexEscapeAtEnd(std::string_view text)
{
    if (text.empty() || text[0] == '"' || text[0] == '\'')
        return 0;
    size_t end = text.size();
    if (text.size() >= 2 && text[end - 2] == '\r' && text[end - 1] == '\n')
        end -= 2;
    else if (IsWhitespaceByte(text[end - 1]))
        end -= 1;
    size_t digits = 0;
    while (digits < 6 && digits < end && IsHexByte(text[end - 1 - digits]))
        ++digits;
    if (digits == 0 || digits == end || text[end - 1 - digits] != '\\')
        return 0;
    // The backslash must itself be no escaped one.
    size_t backslashes = 0;
    for (size_t i = end - digits; i > 0 && text[i - 1] == '\\'; --i)
        ++backslashes;
    return backslashes % 2 == 1 ? end : 0;
}

Renderer::Renderer(const FormatOptions& options, const DecisionProfile& profile, const TokenList& tokens)
    : options_(options), profile_(profile), tokens_(tokens)
{
}

std::string_view Renderer::OptionalText(std::string_view text, bool keep) const
{
    if (options_.keepSourceWhitespace)
        return std::string_view();
    if (options_.omitOptionalSpaces && !keep)
        return std::string_view();
    return text;
}

std::string_view Renderer::Indent(int atLevel)
{
    const long long count = static_cast<long long>(options_.indentWidth) * atLevel;
    if (count < 0)
        throw std::length_error("negative indentation");
    if (options_.keepSourceWhitespace)
        return std::string_view();
    if (count > kLongestGeneratedRun)
        throw std::length_error("indentation too long");
    const size_t length = static_cast<size_t>(count);
    if (indentation_.size() < length)
        indentation_.assign(length, options_.indentChar);
    return OptionalText(std::string_view(indentation_.data(), length), true);
}

template <typename Visit>
void Renderer::VisitHiddenTextBefore(TokenIndex token, bool always, bool skipBlanks, Visit&& visit) const
{
    if (token == kNoToken || IsSynthetic(token))
        return;
    if (!options_.keepSourceWhitespace && !options_.keepComments && !always)
        return;
    if ((tokens_[token].flags & (kWhitespaceBefore | kCommentBefore)) == 0)
        return;
    const bool dropBlanks = skipBlanks && (options_.omitOptionalSpaces || (!options_.keepSourceWhitespace && !always));
    TriviaReader reader(tokens_.TriviaBefore(token));
    HiddenToken hidden;
    while (reader.Next(hidden)) {
        if (IsCommentKind(hidden.kind) && !options_.keepComments)
            continue;
        if (hidden.kind == K::Whitespace && dropBlanks)
            continue;
        if (!visit(hidden.text))
            return;
    }
}

void Renderer::HiddenTextBefore(OutputText& out, TokenIndex token, bool always, bool skipBlanks) const
{
    VisitHiddenTextBefore(token, always, skipBlanks, [&out](std::string_view text) {
        out += text;
        return true;
    });
}

bool Renderer::HiddenTextBeforeIsEmpty(TokenIndex token, bool always, bool skipBlanks) const
{
    bool empty = true;
    VisitHiddenTextBefore(token, always, skipBlanks, [&empty](std::string_view text) {
        empty = text.empty();
        return empty;
    });
    return empty;
}

bool Renderer::SourceHadWhitespaceBefore(TokenIndex token) const
{
    return token != kNoToken && !IsSynthetic(token) && (tokens_[token].flags & kWhitespaceBefore) != 0;
}

void Renderer::AppendCase(OutputText& out, std::string_view text, int caseMode) const
{
    const size_t start = out.size();
    out += text;
    if (caseMode == 1) {
        for (size_t i = start; i < out.size(); ++i)
            out.data()[i] = UpperByte(out.data()[i]);
    } else if (caseMode == 2) {
        for (size_t i = start; i < out.size(); ++i)
            out.data()[i] = LowerByte(out.data()[i]);
    }
}

void Renderer::EmitText(OutputText& out, TokenIndex token, const EmitFlags& flags) const
{
    const TokenKind kind = tokens_.Kind(token);
    if (kind == K::OpenCurly && !options_.keepSourceWhitespace) {
        if (profile_.settledSpacing) {
            // Settled: one optional blank before the brace that opens a block.
            if (flags.opensBlock)
                out += OptionalText(" ", false);
        } else {
            bool gap = false;
            VisitHiddenTextBefore(token, true, true, [&gap](std::string_view text) {
                gap = ContainsBlankTabOrLineFeed(text);
                return !gap;
            });
            if (gap)
                out += ' ';
        }
    }
    const std::string_view text = tokens_.Text(token);
    // Only a text that ends in a hex digit, or in whitespace, may end in a hex escape.
    const bool mayEndInEscape = text.size() >= 2 && (IsHexByte(text.back()) || IsWhitespaceByte(text.back()));
    const size_t escapeEnd = profile_.settledSpacing && mayEndInEscape ? HexEscapeAtEnd(text) : 0;
    if (escapeEnd != 0) {
        // Settled: a name that ends in a hex escape ends it with one blank, whatever
        // whitespace (or none) the source ended it with, so that the whitespace
        // written after it is never taken into it when read again.
        AppendCase(out, text.substr(0, escapeEnd), flags.caseMode);
        out += ' ';
    } else if (flags.caseMode == 1 || flags.caseMode == 2) {
        AppendCase(out, text, flags.caseMode);
    } else {
        out += text;
    }
    // A quote that opens no string stands before a line break (or the end of the
    // input) in the source; only a line break keeps it from opening one when read.
    if (kind == K::Delim && IsLoneQuote(token) && !TrailingLineBreakKept(token, flags))
        out += '\n';
    if (flags.suffix[0] != '\0')
        out += flags.suffix;
}

void Renderer::EmitTrailing(OutputText& out, TokenIndex token, const EmitFlags& flags) const
{
    const std::string_view trivia = tokens_.TriviaAfter(token);
    if (trivia.empty())
        return;
    const bool loneQuoteEnd = !flags.omitText && IsLoneQuote(token) && TrailingLineBreakKept(token, flags);
    // How its lines are folded, decided before any of it is written: joined with the
    // one-line layout but for the line breaks that end line comments (or follow a lone
    // quote), which stay; past eight of those, blank lines stepped over instead.
    LineFold fold = LineFold::AsWritten;
    bool dropCr = false;
    if (options_.ruleLayout == 1) {
        const size_t kept = (loneQuoteEnd ? 1 : 0) + WrittenLineComments(trivia, flags);
        fold = kept == 0 ? LineFold::JoinLines : kept <= 8 ? LineFold::JoinLinesKeepingEnds : LineFold::StepBlankLines;
        dropCr = kept == 0 && profile_.crLfJoinedAsOneLineEnd;
    } else if (options_.removeBlankLines || !flags.multiline) {
        fold = LineFold::StepBlankLines;
        dropCr = profile_.crLfJoinedAsOneLineEnd;
    }
    TrailingWhitespace written(out, fold, dropCr);
    if (loneQuoteEnd)
        written.KeepAt(trivia.size() > 1 && trivia[0] == '\r' && trivia[1] == '\n' ? 1 : 0);
    TriviaReader reader(trivia);
    HiddenToken hidden;
    bool more = reader.Next(hidden);
    while (more) {
        const HiddenToken current = hidden;
        if (flags.beforeComments && IsCommentKind(current.kind))
            break;
        more = reader.Next(hidden) && !(flags.beforeComments && IsCommentKind(hidden.kind));
        const bool comment = IsCommentKind(current.kind);
        // A token ending in "/" directly before a comment would be read as part of it.
        if ((flags.keepAllTrailing || (comment && options_.keepComments)) && comment && !written.Given()
            && out.data()[out.size() - 1] == '/')
            written.Write(" ");
        // A line comment the end of the input ended gets its line break, for what may
        // be written after it; both end their line.
        const bool unended = current.kind == K::LineComment && current.text.back() != '\n' && current.text.back() != '\r';
        if (flags.keepAllTrailing || (comment && options_.keepComments)) {
            written.Write(current.text, current.kind == K::LineComment && !unended);
            if (unended)
                written.Write("\n", true);
        } else if (comment) {
            if (profile_.settledSpacing && options_.keepSourceWhitespace && !options_.omitOptionalSpaces
                && !written.Given() && !more
                && (current.kind == K::LineComment
                    || (token + 1 < tokens_.Size() && NeedApart(tokens_.Text(token), tokens_.Text(token + 1), profile_.lineComments)))) {
                // A comment left out that alone kept two tokens apart leaves a blank where
                // they would otherwise be read as others (a line comment its line break);
                // elsewhere a blank could make a descendant combinator of it ("a/**/.b").
                // In CSS, where a blank means what a comment does not ("a/**/b"), an
                // empty comment.
                if (current.kind == K::LineComment)
                    written.Write("\n");
                else
                    written.Write(profile_.lineComments ? " " : "/**/");
            }
        } else if (options_.keepSourceWhitespace && !options_.omitOptionalSpaces) {
            // Between a priority's "!" and its name, a comment left out leaves no blank:
            // read again, "! important" is one priority, which is written "!important".
            if (options_.keepComments || tokens_.Kind(token) != K::Delim || tokens_[token].role != Role::Priority)
                written.Write(current.text);
        } else if (more && current.text.find('\n') != std::string_view::npos && !EmptyWithoutWhitespace(hidden.text)) {
            written.Write("\n");
        } else if (more && profile_.settledSpacing && !EmptyWithoutWhitespace(hidden.text)) {
            // Settled: whitespace before a comment written here is one blank, as the
            // line break above becomes one when lines are joined.
            written.Write(" ");
        }
    }
    written.Finish();
}

// The line comments of the trivia after a token that EmitTrailing writes, each with the
// line break that ends it.
size_t Renderer::WrittenLineComments(std::string_view trivia, const EmitFlags& flags) const
{
    // Every comment begins with "/".
    if (trivia.find('/') == std::string_view::npos || !(flags.keepAllTrailing || options_.keepComments))
        return 0;
    size_t count = 0;
    TriviaReader reader(trivia);
    HiddenToken hidden;
    while (reader.Next(hidden)) {
        if (flags.beforeComments && IsCommentKind(hidden.kind))
            break;
        count += hidden.kind == K::LineComment && hidden.text.back() != '\r' ? 1 : 0;
    }
    return count;
}

// Whether the trivia written after the token begins with the source's line break:
// with keepSourceWhitespace, when nothing comes between.
bool Renderer::TrailingLineBreakKept(TokenIndex token, const EmitFlags& flags) const
{
    if (!options_.keepSourceWhitespace || options_.omitOptionalSpaces || !flags.withTrailing
        || flags.suffix[0] != '\0')
        return false;
    const std::string_view after = tokens_.TriviaAfter(token);
    return !after.empty() && (after[0] == '\n' || after[0] == '\r');
}

void Renderer::SetTrailing(EmitFlags& flags, Trailing trailing)
{
    flags.withTrailing = trailing != Trailing::None;
    flags.beforeComments = trailing == Trailing::BeforeComments;
}

void Renderer::AppendBlank(OutputText& out, Blank blank) const
{
    if (blank == Blank::None)
        return;
    if (blank == Blank::EmptyComment) {
        out += "/**/";
        return;
    }
    // keepSourceWhitespace with omitOptionalSpaces leaves all of the source's whitespace
    // out; a blank the tokens cannot do without is written all the same, and with
    // settled spacing every blank the tokens need.
    const bool stripped = options_.keepSourceWhitespace && options_.omitOptionalSpaces;
    if (stripped && (blank == Blank::Required || (blank == Blank::Kept && profile_.settledSpacing))) {
        AppendSpace(out);
        return;
    }
    if (!OptionalText(" ", blank != Blank::Optional).empty())
        AppendSpace(out);
}

// With keepSourceWhitespace, where the trivia is not written with the chain: the blank
// before the token.
void Renderer::AppendBlankWithoutTrivia(
    OutputText& out, const ChainFlags& flags, Blank blank, TokenIndex previous, TokenIndex token) const
{
    if (flags.ownBlanks) {
        if (blank != Blank::None && !(blank == Blank::Optional && options_.omitOptionalSpaces))
            AppendSpace(out);
    } else if (blank != Blank::None
        && (blank == Blank::Required
            || (!options_.omitOptionalSpaces && !tokens_.TriviaBefore(token).empty()
                && NeedApart(tokens_.Text(previous), tokens_.Text(token), false)))) {
        // The source's whitespace stands in the trivia, which is not written here: a
        // blank keeps apart the tokens the source kept apart that would run together
        // (a value text that rewriting reads must not make "080%" of "0 80%"), and a
        // blank the tokens cannot do without is written all the same.
        AppendSpace(out);
    } else {
        AppendBlank(out, blank);
    }
}

// A priority in a spaced chain: "! important" is written "!important"; with settled
// spacing the whitespace after it is the trivia's affair.
void Renderer::EmitPriority(OutputText& out, TokenIndex token, const EmitFlags& emit) const
{
    const size_t ownStart = out.size();
    if (profile_.settledSpacing) {
        EmitFlags text = emit;
        text.withTrailing = false;
        EmitToken(out, token, text);
        RemoveBlanksFrom(out, ownStart);
        EmitFlags trailing = emit;
        trailing.omitText = true;
        EmitToken(out, token, trailing);
    } else {
        EmitToken(out, token, emit);
        RemoveBlanksFrom(out, ownStart);
    }
}

// The trivia of a last semicolon left out. With the source's whitespace where blank lines
// are cut, the line ends before and after it meet: they make no blank line either.
void Renderer::EmitLeftOutSemicolon(OutputText& out, TokenIndex token, const EmitFlags& emit, bool multiline) const
{
    size_t joined = out.size();
    while (joined > 0 && std::string_view(" \t\r\n").find(out.data()[joined - 1]) != std::string_view::npos)
        --joined;
    EmitToken(out, token, emit);
    if (options_.keepSourceWhitespace && options_.ruleLayout != 1 && (options_.removeBlankLines || !multiline))
        out.Truncate(BlankLineStepFrom(out.data(), joined, out.size()));
}

void Renderer::RenderChain(OutputText& out, const TokenSequence& chain, bool rootIsParent, const ChainFlags& flags)
{
    if (chain.Empty())
        return;
    const uint32_t size = chain.Size();
    TokenSequence::Cursor cursor(chain);
    Spacing spacing(tokens_, options_, profile_,
        flags.selectorAfterName                   ? SpacingContext::Selector
            : tokens_.Kind(cursor.Token()) == K::AtImport ? SpacingContext::ImportQuery
                                                          : SpacingContext::Value);

    TokenIndex previous = kNoToken;
    EntryLines entryLines;
    for (uint32_t position = 0; position < size; ++position) {
        const TokenIndex token = cursor.Token();
        cursor.Advance();
        const TokenKind kind = tokens_.Kind(token);
        const bool parent = position == 0 && rootIsParent;
        // The root of a parent has no next sibling; the others follow each other.
        const bool last = parent || position + 1 == size;
        const EntryLines::Line entryLine = flags.mapLines
            ? entryLines.Before(kind, previous != kNoToken ? tokens_.Kind(previous) : K::EndOfFile)
            : EntryLines::kNone;
        if (entryLine != EntryLines::kNone) {
            BeginEntryLine(out, entryLine == EntryLines::kEnd ? flags.level : flags.level + 1);
        } else if ((flags.listLines || flags.valueLines) && BeginsValueLine(flags, position, previous, token)) {
            out += OptionalText("\n", true);
            out += Indent(flags.level + 1);
        } else if (!(position == 1 && (rootIsParent || flags.glueFirstTwo))) {
            // (The first two tokens glued: no blank between them, and no question asked.)
            // Settled: the value begins one optional blank after the declaration's colon.
            // A selector begins after its at-keyword as the source has it, with a blank or
            // none. Otherwise a parent's children follow it with no blank between, as do
            // the two tokens of an at-keyword the lexer reads apart. Spacing is asked only
            // where its answer counts.
            Blank blank = Blank::None;
            if (position == 2 && rootIsParent && profile_.settledSpacing && tokens_.Kind(previous) == K::Colon
                && kind != K::Semicolon)
                blank = Blank::Optional;
            else if (flags.selectorAfterName && position == 1)
                blank = tokens_.TriviaBefore(token).empty() ? Blank::None : Blank::Kept;
            else if (flags.spaced && previous != kNoToken)
                blank = spacing.Before(previous, token);
            if (options_.keepSourceWhitespace && !flags.withTrailing)
                AppendBlankWithoutTrivia(out, flags, blank, previous, token);
            else
                AppendBlank(out, blank);
        }

        EmitFlags emit;
        emit.withTrailing = flags.withTrailing;
        if (position + 1 == size && flags.withTrailing)
            SetTrailing(emit, flags.lastTrailing);
        emit.multiline = flags.multiline;
        if (parent) {
            emit.caseMode = options_.propertyCase;
            if (flags.multiline)
                out += Indent(flags.level);
            EmitToken(out, token, emit);
        } else if (kind == K::Semicolon && last && flags.lastFlag) {
            emit.omitText = true;
            emit.keepAllTrailing = !flags.spaced && !last;
            EmitLeftOutSemicolon(out, token, emit, flags.multiline);
        } else {
            emit.keepAllTrailing = !flags.spaced && !last;
            if (last && kind != K::Semicolon && !flags.lastFlag)
                emit.suffix = ";";
            if (kind == K::Important && flags.spaced)
                EmitPriority(out, token, emit);
            else
                EmitToken(out, token, emit);
        }
        previous = token;
    }
}

// A line comment's own line end ends the line before already.
void Renderer::BeginEntryLine(OutputText& out, int level)
{
    if (out.size() == 0 || out.data()[out.size() - 1] != '\n')
        out += OptionalText("\n", true);
    out += Indent(level);
}

bool Renderer::PlainValue(const TokenSequence& chain) const
{
    for (TokenSequence::Cursor cursor(chain); !cursor.AtEnd(); cursor.Advance()) {
        switch (tokens_.Kind(cursor.Token())) {
        case K::String:
        case K::Number:
    case K::Percentage:
    case K::Dimension:
        case K::Url:
        case K::Ident:
        case K::Hash:
        case K::OpenParen:
        case K::CloseParen:
        case K::Solidus:
        case K::Comma:
        case K::Semicolon:
            break;
        default:
            return false;
        }
    }
    return true;
}

TokenSequence Renderer::EntryChain(const DeclarationEntry& entry)
{
    TokenSequence chain;
    if (entry.IsDeclaration()) {
        const Declaration& declaration = entry.AsDeclaration();
        chain.Add(declaration.name);
        chain.Add(declaration.colon);
        chain.Add(declaration.value);
        chain.Add(declaration.semicolon);
    } else {
        chain.Add(As<Semicolon>(*entry.item).token);
        if (entry.absorbed != kNoToken)
            chain.Add(entry.absorbed);
    }
    return chain;
}

bool IsCustomProperty(const TokenList& tokens, const Declaration& declaration)
{
    const std::string_view name = tokens.Text(declaration.name);
    return name.size() >= 2 && name[0] == '-' && name[1] == '-';
}

// A custom property's value, and the tokens of a declaration without a colon (which CSS
// drops), are written as the source holds them.
namespace {

bool WrittenAsRead(const TokenList& tokens, const Declaration& declaration)
{
    return declaration.colon == kNoToken || IsCustomProperty(tokens, declaration);
}

// A legacy filter's value, "progid:" and what follows: Sass passes it on as it is.
bool IsLegacyFilter(const TokenList& tokens, const Declaration& declaration)
{
    return declaration.value.count >= 2 && EqualNoCase(tokens.Text(declaration.value.first), "progid")
        && tokens.Kind(declaration.value.first + 1) == K::Colon;
}

} // namespace

void Renderer::RenderCustomProperty(OutputText& out, const Declaration& declaration, int level, bool multiline,
    bool lastFlag, Trailing itemTrailing)
{
    EmitFlags emit;
    emit.withTrailing = true;
    emit.multiline = multiline;
    if (multiline)
        out += Indent(level);
    // The last token before a missing semicolon ends its trivia as the item does: a
    // comment there is the block's, written after the item.
    EmitFlags ending = emit;
    if (declaration.semicolon == kNoToken)
        SetTrailing(ending, itemTrailing);
    const bool unread = declaration.colon == kNoToken;
    EmitFlags nameFlags = unread && declaration.value.empty() ? ending : emit;
    // Between the tokens of an unread declaration the trivia is written below.
    if (unread && !declaration.value.empty())
        nameFlags.withTrailing = false;
    EmitToken(out, declaration.name, nameFlags);
    EmitToken(out, declaration.colon, declaration.value.empty() ? ending : emit);
    if (declaration.value.empty() && !unread && profile_.emptyCustomValueBlank)
        AppendBlank(out, Blank::Optional);
    if (!declaration.value.empty()) {
        if (unread) {
            UnreadTokensText(out, declaration);
        } else {
            if (profile_.customValueGapFromSource && IsCustomProperty(tokens_, declaration)) {
                // What stands between the colon and the value is part of the value.
                const std::string_view gap = tokens_.TriviaBefore(declaration.value.first);
                out += gap.find_first_not_of(" \t") == std::string_view::npos ? gap : std::string_view(" ");
            } else {
                AppendBlank(out, Blank::Optional);
            }
            const Token& first = tokens_[declaration.value.first];
            const Token& last = tokens_[declaration.value.last()];
            const std::string_view text
                = tokens_.Source().substr(first.offset, size_t{last.offset} + last.length - first.offset);
            // Settled: a hex escape that ends the value, with no semicolon written after it,
            // ends with one blank, or the line end written after it would be taken into it
            // when read again, and another line end written after that.
            const size_t escapeEnd = profile_.settledSpacing && lastFlag
                ? HexEscapeAtEnd(tokens_.Text(declaration.value.last())) : 0;
            if (escapeEnd != 0) {
                out += text.substr(0, text.size() - tokens_.Text(declaration.value.last()).size() + escapeEnd);
                out += ' ';
            } else {
                out += text;
            }
        }
        EmitFlags trailing = ending;
        trailing.omitText = true;
        EmitToken(out, declaration.value.last(), trailing);
    }
    EmitFlags semicolon = emit;
    semicolon.omitText = lastFlag;
    SetTrailing(semicolon, itemTrailing);
    if (declaration.semicolon != kNoToken && lastFlag)
        EmitLeftOutSemicolon(out, declaration.semicolon, semicolon, multiline);
    else if (declaration.semicolon != kNoToken)
        EmitToken(out, declaration.semicolon, semicolon);
    else if (!lastFlag)
        out += ';';
}

void Renderer::UnreadTokensText(OutputText& out, const Declaration& declaration) const
{
    // Each token as the source has it; between two, one blank where the source has
    // whitespace, and the comments when they are kept; where only a comment left out
    // kept two tokens apart that would run together, an empty comment.
    for (TokenIndex token = declaration.value.first; token != declaration.value.end(); ++token) {
        const std::string_view trivia = tokens_.TriviaBefore(token);
        bool blank = false;
        bool apart = false;
        TriviaReader reader(trivia);
        HiddenToken hidden;
        while (reader.Next(hidden)) {
            if (!IsCommentKind(hidden.kind)) {
                blank = true;
                continue;
            }
            if (!options_.keepComments)
                continue;
            if (blank || (out.size() != 0 && out.data()[out.size() - 1] == '/'))
                out += ' ';
            out += hidden.text;
            blank = false;
            apart = true;
        }
        const bool afterBreak = token != declaration.value.first && IsLoneQuote(token - 1);
        if (blank && !afterBreak)
            out += ' ';
        else if (!apart && !blank && !trivia.empty() && NeedApart(tokens_.Text(token - 1), tokens_.Text(token), false))
            out += "/**/";
        out += tokens_.Text(token);
        // A lone quote or backslash keeps the line break after it.
        if (IsLoneQuote(token))
            out += '\n';
    }
}

void Renderer::RenderDeclaration(
    OutputText& out, const DeclarationEntry& entry, int level, bool multiline, bool lastFlag, Trailing itemTrailing)
{
    if (!entry.keep)
        return;
    // A value that ends in a "!" keeps its semicolon: "!" before whitespace is read as
    // the start of a priority.
    if (lastFlag && entry.IsDeclaration() && !entry.AsDeclaration().value.empty()) {
        const std::string_view end = tokens_.Text(entry.AsDeclaration().value.last());
        if (!end.empty() && end.back() == '!')
            lastFlag = false;
    }
    if (entry.IsDeclaration()
        && (WrittenAsRead(tokens_, entry.AsDeclaration())
            || (profile_.legacyFiltersAsWritten && IsLegacyFilter(tokens_, entry.AsDeclaration())))) {
        RenderCustomProperty(out, entry.AsDeclaration(), level, multiline, lastFlag, itemTrailing);
        return;
    }
    TokenSequence valueAndSemicolon;
    if (entry.IsDeclaration()) {
        const Declaration& declaration = entry.AsDeclaration();
        valueAndSemicolon.Add(declaration.value);
        valueAndSemicolon.Add(declaration.semicolon);
    }
    const TokenSequence chain = EntryChain(entry);
    ChainFlags flags;
    flags.multiline = multiline;
    flags.level = level;
    flags.lastFlag = lastFlag;
    flags.withTrailing = true;
    flags.lastTrailing = itemTrailing;
    // Settled spacing decides the blanks of every value; the source's own spacing leads
    // only for values of the plain kinds.
    flags.spaced = profile_.settledSpacing || PlainValue(valueAndSemicolon);
    flags.valueLines = multiline && profile_.gridValueLinesKept && entry.IsDeclaration()
        && ValueHasLines(entry.AsDeclaration());
    // The print width: a list whose line would pass it is written one item per line. The
    // fits check writes the line apart and measures it; the declaration is then written
    // once, in the layout chosen.
    if (multiline && !flags.valueLines && profile_.listsBreakAtWidth && entry.IsDeclaration()
        && ValueIsList(entry.AsDeclaration())) {
        fitsCheck_.clear();
        RenderChain(fitsCheck_, chain, chain.Size() > 1, flags);
        flags.listLines = FirstLineLength(fitsCheck_.View()) > size_t(options_.printWidth);
    } else if (multiline && !flags.valueLines && profile_.listsBreakAtWidth && profile_.mapsBreakAtWidth
        && entry.IsDeclaration() && ValueIsMap(entry.AsDeclaration())) {
        fitsCheck_.clear();
        RenderChain(fitsCheck_, chain, chain.Size() > 1, flags);
        flags.mapLines = FirstLineLength(fitsCheck_.View()) > size_t(options_.printWidth);
    }
    RenderChain(out, chain, chain.Size() > 1, flags);
}

bool Renderer::BeginsValueLine(const ChainFlags& flags, uint32_t position, TokenIndex previous, TokenIndex token) const
{
    if (position < 2 || tokens_.Kind(token) == K::Semicolon)
        return false;
    if (flags.listLines) {
        if (position == 2)
            return true;
        const Token& before = tokens_[previous];
        return !IsSynthetic(previous) && before.kind == K::Comma && (before.place & (kInParentheses | kInSquare)) == 0;
    }
    return flags.valueLines
        && (position == 2 || (!IsSynthetic(token) && (tokens_[token].flags & kLineBreakBefore) != 0));
}

bool Renderer::ValueIsList(const Declaration& declaration) const
{
    if (declaration.valueReplaced || declaration.colon == kNoToken || OptionalText("\n", true).empty())
        return false;
    for (TokenIndex token = declaration.value.first; token != declaration.value.end(); ++token) {
        const Token& value = tokens_[token];
        if (value.kind == K::Comma && (value.place & (kInParentheses | kInSquare)) == 0)
            return true;
    }
    return false;
}

bool Renderer::ValueIsMap(const Declaration& declaration) const
{
    if (declaration.valueReplaced || declaration.colon == kNoToken)
        return false;
    // A grid template's lines are the source's (ValueHasLines): a call there keeps its line.
    const std::string_view name = tokens_.Text(declaration.name);
    if (tokens_.Kind(declaration.value.first) != K::OpenParen && name.size() >= 4
        && EqualNoCase(name.substr(0, 4), "grid"))
        return false;
    return OneGroupWithCommas(declaration.value.first, declaration.value.end());
}

// Functions whose arguments Sass passes on as text, and vendors' ones, keep their line.
bool Renderer::ArgumentsBreak(TokenIndex first) const
{
    const std::string_view name = tokens_.Text(first);
    if (name.empty() || name[0] == '-')
        return false;
    for (const std::string_view text : {"url", "element", "expression", "calc", "var", "env", "progid"}) {
        if (EqualNoCase(name, text))
            return false;
    }
    return true;
}

// An @include's, @mixin's or @function's prelude is one call or one head with a comma
// directly inside, but for a content block's "using ($x)" after it.
bool Renderer::ArgumentsMayBreak(const Rule& rule) const
{
    if (!profile_.listsBreakAtWidth || !profile_.mapsBreakAtWidth || !rule.IsAtRule() || rule.prelude.count == 0)
        return false;
    const std::string_view name = tokens_.Text(rule.name);
    if (!EqualNoCase(name, "@include") && !EqualNoCase(name, "@mixin") && !EqualNoCase(name, "@function"))
        return false;
    TokenIndex end = rule.prelude.first;
    for (int depth = 0; end < rule.prelude.end(); ++end) {
        const TokenKind kind = tokens_.Kind(end);
        if (kind == K::OpenParen)
            ++depth;
        else if (kind == K::CloseParen)
            --depth;
        else if (depth == 0 && kind == K::Ident && EqualNoCase(tokens_.Text(end), "using"))
            break;
    }
    return OneGroupWithCommas(rule.prelude.first, end);
}

bool Renderer::ArgumentLinesAtWidth(const Rule& statement, const TokenSequence& chain, const ChainFlags& flags)
{
    if (!ArgumentsMayBreak(statement))
        return false;
    fitsCheck_.clear();
    RenderChain(fitsCheck_, chain, false, flags);
    return Indent(flags.level).size() + FirstLineLength(fitsCheck_.View()) > size_t(options_.printWidth);
}

bool Renderer::OneGroupWithCommas(TokenIndex first, TokenIndex end) const
{
    if (end - first < 3 || OptionalText("\n", true).empty())
        return false;
    // A function's name stands directly before its "(": a module's "map.get" is read
    // "map" "." "get" (a class's name before "(" is not one), "a.b.c" "a" ".b" "." "c".
    TokenIndex open = first;
    while (open < end
        && (open == first ? tokens_.Kind(open) == K::Ident
                          : tokens_.TriviaBefore(open).empty()
                    && (tokens_.Kind(open) == K::Ident || tokens_.Kind(open) == K::ClassName
                        || (tokens_.Kind(open) == K::Delim && tokens_.Text(open) == "."))))
        ++open;
    if (open >= end || tokens_.Kind(open) != K::OpenParen || (open != first && !tokens_.TriviaBefore(open).empty())
        || (open != first && !ArgumentsBreak(first)))
        return false;
    int depth = 0;
    bool comma = false;
    for (TokenIndex token = open; token != end; ++token) {
        const TokenKind kind = tokens_.Kind(token);
        if (depth == 0 && token != open) {
            // After the group only flags: "!default", "!global".
            if (kind != K::Ident && tokens_.Text(token) != "!")
                return false;
            continue;
        }
        if (kind == K::OpenParen)
            ++depth;
        else if (kind == K::CloseParen)
            --depth;
        else if (kind == K::Comma && depth == 1)
            comma = true;
    }
    return comma && depth == 0;
}

// A grid template value written over several lines: a line break in the source between
// two of its tokens.
bool Renderer::ValueHasLines(const Declaration& declaration) const
{
    if (declaration.valueReplaced || declaration.value.count < 2 || declaration.colon == kNoToken
        || OptionalText("\n", true).empty())
        return false;
    const std::string_view name = tokens_.Text(declaration.name);
    const auto is = [&](std::string_view text) {
        return name.size() >= text.size() && EqualNoCase(name.substr(0, text.size()), text);
    };
    if (!(name.size() == 4 ? is("grid") : is("grid-template")) || (name.size() > 13 && name[13] != '-'))
        return false;
    for (TokenIndex token = declaration.value.first + 1; token != declaration.value.end(); ++token) {
        if ((tokens_[token].flags & kLineBreakBefore) != 0)
            return true;
    }
    return false;
}

void Renderer::ValueText(OutputText& out, const Declaration& declaration)
{
    if (declaration.value.empty())
        return;
    if (WrittenAsRead(tokens_, declaration)
        || (profile_.legacyFiltersAsWritten && IsLegacyFilter(tokens_, declaration))) {
        const Token& first = tokens_[declaration.value.first];
        const Token& last = tokens_[declaration.value.last()];
        out += tokens_.Source().substr(first.offset, size_t{last.offset} + last.length - first.offset);
        return;
    }
    TokenSequence chain(declaration.value);
    chain.Add(declaration.semicolon);
    ChainFlags flags;
    flags.lastFlag = true;
    flags.spaced = true;
    // Where the profile says so, the text keeps its tokens apart where the source's
    // whitespace did, so that rewriting never joins two words into one.
    flags.ownBlanks = profile_.valueBlanksFromSource;
    RenderChain(out, chain, false, flags);
}

void Renderer::SelectorText(OutputText& out, const Rule& rule, bool withTrailing, bool linePerSelector, int lineLevel)
{
    Spacing spacing(tokens_, options_, profile_, SpacingContext::Selector);
    TokenIndex previous = kNoToken;
    EmitFlags emit;
    emit.withTrailing = withTrailing;
    emit.caseMode = options_.selectorCase;
    // Every token takes the case where the profile says so; otherwise only those CSS reads
    // without regard to it.
    const bool everyToken = profile_.caseOnEveryToken;
    SelectorCase selectorCase(tokens_);
    const auto write = [&](TokenIndex token) {
        if (!everyToken && options_.selectorCase != 0)
            emit.caseMode = selectorCase.Changes(previous, token) ? options_.selectorCase : 0;
        // A comma outside parentheses separates the list's selectors, as does the one
        // the joining of rules put between them.
        const bool listComma = previous != kNoToken && tokens_[previous].role == Role::ListComma;
        // With selectorLinesFromSource, after any comma the source ends a line at, one
        // inside parentheses too, a level deeper.
        const bool lineInSource = previous != kNoToken && tokens_.Kind(previous) == K::Comma && !IsSynthetic(token)
            && (tokens_[token].flags & kLineBreakBefore) != 0;
        if (linePerSelector && (profile_.selectorLinesFromSource ? lineInSource : listComma)) {
            // (A line comment after the comma has ended the line already.)
            const char last = out.data()[out.size() - 1];
            if (last != '\n' && last != '\r')
                out += OptionalText("\n", true);
            out += Indent(listComma ? lineLevel : lineLevel + 1);
        } else {
            AppendBlank(out, spacing.Before(previous, token));
        }
        EmitToken(out, token, emit);
        previous = token;
    };
    const TokenRange head = rule.HeadTokens();
    for (TokenIndex token = head.first; token != head.end(); ++token)
        write(token);
    for (const SelectorPiece* piece = rule.joinedSelectors; piece != nullptr; piece = piece->next) {
        for (TokenIndex token = piece->tokens.first; token != piece->tokens.end(); ++token)
            write(token);
    }
}

bool SelectorPrelude(const TokenList& tokens, const Rule& rule)
{
    return rule.IsAtRule()
        && (rule.atRuleKind == AtRuleKind::Scope || EqualNoCase(tokens.Text(rule.name), "@custom-selector"));
}

void Renderer::GroupHeadText(OutputText& out, const Rule& rule, Trailing braceTrailing, int level)
{
    bool breaks = false;
    bool argumentLines = false;
    if (level >= 0 && profile_.listsBreakAtWidth && OptionalText("\n", true).size() != 0
        && (rule.atRuleKind == AtRuleKind::Media || rule.atRuleKind == AtRuleKind::Supports)) {
        bool breakable = false;
        for (TokenIndex token = rule.prelude.first + 1; token < rule.prelude.end() && !breakable; ++token)
            breakable = BreaksGroupHeadBefore(rule, token - 1, token);
        if (breakable) {
            // The fits check: the head's line written apart and measured, from its
            // indentation to its brace.
            fitsCheck_.clear();
            GroupHead(fitsCheck_, rule, Trailing::None, level, false, false);
            breaks = Indent(level).size() + fitsCheck_.size() > size_t(options_.printWidth);
        }
    } else if (level >= 0 && ArgumentsMayBreak(rule)) {
        // An @include with a content block, a @mixin's or a @function's head: the
        // arguments or parameters one per line, as an @include statement's.
        fitsCheck_.clear();
        GroupHead(fitsCheck_, rule, Trailing::None, level, false, false);
        argumentLines = Indent(level).size() + FirstLineLength(fitsCheck_.View()) > size_t(options_.printWidth);
    }
    GroupHead(out, rule, braceTrailing, level, breaks, argumentLines);
}

// A query after a top-level comma, and a top-level "and" or "or" of a condition, begin
// a line of a broken head; nothing inside parentheses does.
bool Renderer::BreaksGroupHeadBefore(const Rule& rule, TokenIndex previous, TokenIndex token) const
{
    if (IsSynthetic(token) || IsSynthetic(previous) || token <= rule.prelude.first || token >= rule.prelude.end())
        return false;
    const Token& own = tokens_[token];
    if ((own.place & (kInParentheses | kInSquare)) != 0)
        return false;
    if (own.kind == K::AndKeyword || own.kind == K::OrKeyword)
        return true;
    const Token& before = tokens_[previous];
    return before.kind == K::Comma && (before.place & (kInParentheses | kInSquare)) == 0;
}

void Renderer::GroupHead(
    OutputText& out, const Rule& rule, Trailing braceTrailing, int level, bool breaks, bool argumentLines)
{
    Spacing spacing(tokens_, options_, profile_, SpacingContext::GroupHead);
    // A prelude of selectors is spaced as a selector, from its second token on.
    const bool selectorPrelude = SelectorPrelude(tokens_, rule);
    Spacing selectorSpacing(tokens_, options_, profile_, SpacingContext::Selector);
    const bool functionPrelude = rule.IsAtRule() && EqualNoCase(tokens_.Text(rule.name), "@function");
    TokenIndex previous = kNoToken;
    EmitFlags emit;
    emit.withTrailing = true;
    emit.caseMode = options_.selectorCase;
    // The whole head takes the case where the profile says so; otherwise the at-keyword,
    // the keywords of conditions, and a media query's names, which CSS reads without
    // regard to case (layer, container, keyframes and font names keep theirs).
    const bool everyToken = profile_.caseOnEveryToken;
    const bool mediaQuery = rule.atRuleKind == AtRuleKind::Media || rule.atRuleKind == AtRuleKind::Import;
    const TokenIndex last = rule.open != kNoToken ? rule.open : rule.prelude.end() - 1;
    EntryLines entryLines;
    for (TokenIndex token = rule.name; token <= last; ++token) {
        if (!everyToken && options_.selectorCase != 0) {
            const TokenKind kind = tokens_.Kind(token);
            const bool keyword = kind == K::NotKeyword || kind == K::AndKeyword || kind == K::OrKeyword || kind == K::OnlyKeyword;
            const bool changes = token < rule.name + rule.nameTokens || keyword
                || (mediaQuery && kind == K::Ident);
            emit.caseMode = changes ? options_.selectorCase : 0;
        }
        const bool inPrelude = token > rule.prelude.first && token < rule.prelude.end();
        Blank blank = selectorPrelude && inPrelude ? selectorSpacing.Before(previous, token)
                                                   : spacing.Before(previous, token);
        // A function's parameters and result types ("<length>") keep the source's blanks.
        if (inPrelude && functionPrelude)
            blank = tokens_.TriviaBefore(token).empty() ? Blank::None : Blank::Kept;
        // The two tokens of an at-keyword the lexer reads apart ("@" "layer") are one.
        const EntryLines::Line entryLine = argumentLines
            ? entryLines.Before(tokens_.Kind(token), previous != kNoToken ? tokens_.Kind(previous) : K::EndOfFile)
            : EntryLines::kNone;
        if (breaks && (token == rule.prelude.first || BreaksGroupHeadBefore(rule, previous, token))) {
            out += OptionalText("\n", true);
            out += Indent(level + 1);
        } else if (entryLine != EntryLines::kNone) {
            BeginEntryLine(out, entryLine == EntryLines::kEnd ? level : level + 1);
        } else if (!(rule.nameTokens == 2 && token == rule.name + 1)) {
            AppendBlank(out, blank);
        }
        if (token == rule.open) {
            SetTrailing(emit, braceTrailing);
            emit.opensBlock = true;
        }
        EmitToken(out, token, emit);
        previous = token;
    }
}
