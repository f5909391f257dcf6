// Token text and spacing: every token the writer outputs passes through EmitToken, and
// every blank, line break and indentation the formatter generates passes through
// OptionalText or Indent, so that keepSourceWhitespace and omitOptionalSpaces can remove
// them in one place. RenderChain lays out statements and declarations, SelectorText
// selector lists, GroupHeadText the heads of at-rule groups.
//
// The renderers append to a buffer the caller owns, so that a rule, a statement or a
// value is built in one piece without a text per token; they follow the tree's links
// without counted copies.
#pragma once

#include "format/OutputText.h"
#include "format/StyleSheetModel.h"
#include "parser/NodeArena.h"

#include <antlr/AST.hpp>

#include <string>
#include <string_view>

// The writer's nesting, read by Indent: inside a group's rule list, inside a block.
struct NestingFlags {
    bool nested = false;
    bool inBlock = false;
};
NestingFlags& Nesting();

// The text, or nothing when keepSourceWhitespace is on, or when omitOptionalSpaces is
// on and the text is not to be kept.
std::string_view OptionalText(std::string_view text, bool keep);

// The longest run of blank lines or of indentation the formatter generates. A setting
// that asks for more is a text too long: the writing fails there, as it does for a
// negative indentWidth, rather than build and write gigabytes of whitespace.
constexpr long long kLongestGeneratedRun = 1 << 20;

// indentWidth copies of indentChar per nesting level. Fails with std::length_error when
// the width is negative and the level is not 0, or when the indentation is longer than
// kLongestGeneratedRun and keepSourceWhitespace is off. Valid until the next call.
std::string_view Indent();

// Appends the text of the hidden run (whitespace and comments) before the node.
void HiddenTextBefore(OutputText& out, const PooledNode* node, bool always, bool skipBlanks);
std::string HiddenTextBefore(const antlr::RefAST& node, bool always, bool skipBlanks);
// Whether that text would be empty, found without building it.
bool HiddenTextBeforeIsEmpty(const PooledNode* node, bool always, bool skipBlanks);

struct EmitFlags {
    bool withTrailing = false;
    bool omitText = false;
    bool keepAllTrailing = false;
    bool multiline = false;
    int caseMode = 0;             // 1 upper case, 2 lower case, other: as written
    const char* suffix = "";
};

// Appends the token's text with its case, the gap before an opening brace, and the
// hidden text kept after it. Nothing for no node.
void EmitToken(OutputText& out, const PooledNode* node, const EmitFlags& flags);

struct ChainFlags {
    bool multiline = false;
    bool withTrailing = false;
    bool lastFlag = false;        // leave out the final semicolon
    bool spaced = false;          // generate blanks between tokens
};

// Appends the text of the node, its children and its following siblings, in tree order.
void RenderChain(OutputText& out, const PooledNode* node, const ChainFlags& flags);

// True when the value tokens from the node on are all of the kinds written with
// generated blanks (strings, numbers, urls, names, hashes, parentheses, slashes,
// commas, semicolons).
bool PlainValue(const PooledNode* node);

// Appends the text of one declaration entry; nothing when it is not kept.
void RenderDeclaration(OutputText& out, const DeclarationEntry& entry, bool multiline, bool lastFlag);

// Appends the text of the rule's selector list.
void SelectorText(OutputText& out, const RuleRecord& rule, bool withTrailing);

// Appends the text of the group's head, up to and including its opening brace.
void GroupHeadText(OutputText& out, const RuleGroup& group);

// True when whitespace (blanks, tabs or line breaks, not comments) stood directly
// before the node in the source.
bool SourceHadWhitespaceBefore(const PooledNode* node);
