// Token text and spacing: every token the writer outputs passes through EmitToken, and
// every blank, line break and indentation the formatter generates passes through
// OptionalText or Indent, so that keepSourceWhitespace and omitOptionalSpaces can remove
// them in one place. RenderChain lays out statements and declarations, SelectorText
// selector lists, GroupHeadText the heads of at-rule groups; the blank between two of
// their tokens is decided by Spacing.
//
// The renderers append to a buffer the caller owns, so that a rule, a statement or a
// value is built in one piece without a text per token.
#pragma once

#include "render/DeclarationEntry.h"
#include "render/Spacing.h"
#include "render/TokenSequence.h"
#include "settings/FormatOptions.h"
#include "settings/Profile.h"
#include "support/OutputText.h"
#include "syntax/Token.h"
#include "syntax/Tree.h"

#include <string>
#include <string_view>

// How much of the trivia after an item's last token (the trivia before the next item)
// is written: all of it, none (a comment there is written by the writer elsewhere), or
// the whitespace before its first comment (the writer places the comments as items of
// their own).
enum class Trailing : uint8_t {
    All,
    None,
    BeforeComments,
};

struct EmitFlags {
    bool withTrailing = false;
    bool beforeComments = false;  // of the trailing trivia, only what precedes its first comment
    bool omitText = false;
    bool keepAllTrailing = false;
    bool multiline = false;
    bool opensBlock = false;      // the brace that opens a rule's or a group's block
    int caseMode = 0;             // 1 upper case, 2 lower case, other: as written
    const char* suffix = "";
};

struct ChainFlags {
    bool multiline = false;
    // The nesting level a multiline chain's root token is indented to.
    int level = 0;
    bool withTrailing = false;
    bool lastFlag = false;        // leave out the final semicolon
    bool spaced = false;          // generate blanks between tokens
    bool glueFirstTwo = false;    // the first two tokens are one at-keyword ("@" "layer")
    // The chain is an at-keyword and a selector ("@custom-selector :--a :hover"): the
    // tokens after the at-keyword are spaced as a selector's.
    bool selectorAfterName = false;
    // Blanks between tokens written as without keepSourceWhitespace, whose whitespace
    // would come with the trivia (for a text without it).
    bool ownBlanks = false;
    // A declaration's value keeps the source's lines: it begins on a line of its own,
    // and each token the source puts at the start of a line begins one, indented a
    // level deeper than the declaration (multiline chains).
    bool valueLines = false;
    // The value is a list written one item per line: it begins on a line of its own,
    // and each item after a comma at its top level begins one, indented a level deeper
    // than the declaration (multiline chains).
    bool listLines = false;
    // A value in parentheses (a preprocessor's map or list) written one item per line:
    // a line after its "(" and after each comma directly inside it, one level deeper
    // than the declaration, and its ")" on a line of its own.
    bool mapLines = false;
    // How much of the trivia after the chain's last token is written (with withTrailing).
    Trailing lastTrailing = Trailing::All;
};

// Whether an at-rule's prelude is a selector, or holds selectors in parentheses, and
// is spaced as one: @custom-selector, @scope.
bool SelectorPrelude(const TokenList& tokens, const Rule& rule);

// Whether the declaration declares a custom property ("--name"): its value is written
// as the source wrote it.
bool IsCustomProperty(const TokenList& tokens, const Declaration& declaration);

// The longest run of blank lines or of indentation the formatter generates. A setting
// that asks for more is a text too long: the writing fails there, as it does for a
// negative indentWidth, rather than build gigabytes of whitespace.
constexpr long long kLongestGeneratedRun = 1 << 20;

class Renderer {
public:
    Renderer(const FormatOptions& options, const DecisionProfile& profile, const TokenList& tokens);

    const FormatOptions& Options() const { return options_; }
    const DecisionProfile& Profile() const { return profile_; }
    const TokenList& Tokens() const { return tokens_; }

    // The text, or nothing when keepSourceWhitespace is on, or when omitOptionalSpaces
    // is on and the text is not to be kept.
    std::string_view OptionalText(std::string_view text, bool keep) const;

    // indentWidth copies of indentChar per nesting level. Fails with std::length_error
    // when the width is negative and the level is not 0, or when the indentation is
    // longer than kLongestGeneratedRun and keepSourceWhitespace is off.
    std::string_view Indent(int atLevel);

    // Appends the text of the trivia before the token that the settings keep.
    void HiddenTextBefore(OutputText& out, TokenIndex token, bool always, bool skipBlanks) const;
    // Whether that text would be empty, found without building it.
    bool HiddenTextBeforeIsEmpty(TokenIndex token, bool always, bool skipBlanks) const;
    // True when whitespace (not comments alone) stood directly before the token.
    bool SourceHadWhitespaceBefore(TokenIndex token) const;

    // Appends the token's text with its case, the gap before an opening brace, and the
    // trivia kept after it. Nothing for kNoToken. Inline: the writer's step for every token.
    void EmitToken(OutputText& out, TokenIndex token, const EmitFlags& flags) const
    {
        if (token == kNoToken)
            return;
        if (!flags.omitText)
            EmitText(out, token, flags);
        if (TrailingMayWrite(token, flags))
            EmitTrailing(out, token, flags);
    }

    // Appends the text of a chain of tokens: with rootIsParent, the first token is a
    // node whose children are the others (a declaration or a semicolon entry);
    // otherwise they are siblings (a statement, a value).
    void RenderChain(OutputText& out, const TokenSequence& chain, bool rootIsParent, const ChainFlags& flags);

    // True when the value tokens (and the semicolon after them) are all of the kinds
    // written with generated blanks (strings, numbers, urls, names, hashes,
    // parentheses, slashes, commas, semicolons).
    bool PlainValue(const TokenSequence& tokens) const;

    // Appends the text of one declaration entry; nothing when it is not kept. Multiline,
    // it begins a line indented to level (the block's level and one). The trivia after
    // its last token is written as itemTrailing says.
    // Whether the declaration is a grid template value that the source writes over
    // several lines (kept so where the profile says).
    bool ValueHasLines(const Declaration& declaration) const;
    // Whether the declaration's value has a comma outside every bracket.
    bool ValueIsList(const Declaration& declaration) const;
    // Whether a declaration's value is one parenthesized group or one function call (but
    // for flags after it: "!default") with a comma directly inside.
    bool ValueIsMap(const Declaration& declaration) const;
    // Whether the tokens from first to end are so.
    bool OneGroupWithCommas(TokenIndex first, TokenIndex end) const;
    // Whether the arguments of the function whose name begins at first may be written
    // one per line.
    bool ArgumentsBreak(TokenIndex first) const;
    // Whether an @include's arguments (its statement's or its content block's head), or
    // a @mixin's or @function's parameters, may be written one per line.
    bool ArgumentsMayBreak(const Rule& rule) const;
    // Whether an @include statement's arguments are written one per line (mapLines): its
    // line, the chain written with flags at flags.level, would pass the print width.
    bool ArgumentLinesAtWidth(const Rule& statement, const TokenSequence& chain, const ChainFlags& flags);
    // Whether the token begins a line of a value written over several lines: never unless
    // flags.listLines or flags.valueLines is set, which the writer tests first.
    bool BeginsValueLine(const ChainFlags& flags, uint32_t position, TokenIndex previous, TokenIndex token) const;
    void RenderDeclaration(OutputText& out, const DeclarationEntry& entry, int level, bool multiline, bool lastFlag,
        Trailing itemTrailing = Trailing::All);

    // Appends the text of a rule's selector list: its head tokens and the selectors
    // joined to it. With a line per selector (the one-per-line choice in block layout),
    // each selector of the list after the first begins a line indented to lineLevel.
    void SelectorText(OutputText& out, const Rule& rule, bool withTrailing, bool linePerSelector = false,
        int lineLevel = 0);

    // Appends the text of an at-rule's head, from its at-keyword up to and including its
    // opening brace (or its last prelude token, for a statement). The trivia after the
    // brace is written as braceTrailing says.
    // Given the nesting level of a head in block layout, a @media or @supports prelude
    // whose line would pass the print width breaks before each of its queries and
    // conditions, one a line a level deeper, where the profile says so.
    void GroupHeadText(OutputText& out, const Rule& rule, Trailing braceTrailing = Trailing::All, int level = -1);

    // Appends the value text of a declaration as the rewriting reads it: the value
    // tokens separated by generated blanks, without trivia and without the closing
    // semicolon; a priority marker is part of it, written without blanks. Nothing for
    // an empty value.
    void ValueText(OutputText& out, const Declaration& declaration);

    // The tokens of a declaration entry in chain order: root, then colon, value and
    // semicolon (or the absorbed semicolon).
    static TokenSequence EntryChain(const DeclarationEntry& entry);

    // Appends the blank Spacing decided: nothing, or one blank that OptionalText keeps or
    // leaves out.
    void AppendBlank(OutputText& out, Blank blank) const;

    // Sets flags to write the trivia after a token as trailing says.
    static void SetTrailing(EmitFlags& flags, Trailing trailing);

private:
    template <typename Visit>
    void VisitHiddenTextBefore(TokenIndex token, bool always, bool skipBlanks, Visit&& visit) const;
    void AppendCase(OutputText& out, std::string_view text, int caseMode) const;
    // EmitToken's two halves: the token's text (the gap before a brace, its case, a
    // lone quote's line break, the suffix), and the trivia kept after it.
    void EmitText(OutputText& out, TokenIndex token, const EmitFlags& flags) const;
    void EmitTrailing(OutputText& out, TokenIndex token, const EmitFlags& flags) const;
    size_t WrittenLineComments(std::string_view trivia, const EmitFlags& flags) const;
    void EmitLeftOutSemicolon(OutputText& out, TokenIndex token, const EmitFlags& emit, bool multiline) const;
    // Whether the trivia after a token may write anything, asked before EmitTrailing for
    // every token (inline): without the source's whitespace, trivia without a comment
    // writes nothing, and the next token's flags say so without the trivia being read.
    bool TrailingMayWrite(TokenIndex token, const EmitFlags& flags) const
    {
        if (!flags.withTrailing || !(options_.keepSourceWhitespace || options_.keepComments || flags.keepAllTrailing))
            return false;
        return flags.keepAllTrailing || options_.keepSourceWhitespace
            || (!IsSynthetic(token) && (token + 1 >= tokens_.Size() || (tokens_[token + 1].flags & kCommentBefore) != 0));
    }
    // A quote that opens no string, or a backslash that escapes nothing: it stands
    // before a line break or the end. Inline: asked for every token written.
    bool IsLoneQuote(TokenIndex token) const
    {
        if (tokens_.Kind(token) != TokenKind::Delim)
            return false;
        const std::string_view text = tokens_.Text(token);
        return text.size() == 1 && (text[0] == '"' || text[0] == '\'' || text[0] == '\\');
    }
    // The value of a declaration without a colon (tokens CSS drops), on one line.
    void UnreadTokensText(OutputText& out, const Declaration& declaration) const;
    bool TrailingLineBreakKept(TokenIndex token, const EmitFlags& flags) const;
    void AppendBlankWithoutTrivia(
        OutputText& out, const ChainFlags& flags, Blank blank, TokenIndex previous, TokenIndex token) const;
    void EmitPriority(OutputText& out, TokenIndex token, const EmitFlags& emit) const;
    // A custom property's declaration: its name as written, the colon, the value as the
    // source has it from its first token to its last, and the semicolon.
    void RenderCustomProperty(OutputText& out, const Declaration& declaration, int level, bool multiline,
        bool lastFlag, Trailing itemTrailing);

    const FormatOptions& options_;
    const DecisionProfile& profile_;
    const TokenList& tokens_;
    // One text of indentation characters, long enough for the deepest level met so far.
    std::string indentation_;
    // A group head, broken or on one line (breaks: at its queries and conditions;
    // argumentLines: an @include's arguments one per line, as mapLines writes them);
    // whether a broken head's line begins before token.
    void GroupHead(
        OutputText& out, const Rule& rule, Trailing braceTrailing, int level, bool breaks, bool argumentLines);
    // Begins the line of an entry of a group written one entry per line, or of its ")".
    void BeginEntryLine(OutputText& out, int level);
    bool BreaksGroupHeadBefore(const Rule& rule, TokenIndex previous, TokenIndex token) const;
    // The one-line text of a declaration that the print width's fits check measures.
    OutputText fitsCheck_;
};
