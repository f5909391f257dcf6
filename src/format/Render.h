// Token text and spacing: every token the writer outputs passes through EmitToken, and
// every blank, line break and indentation the formatter generates passes through
// OptionalText or Indent, so that keepSourceWhitespace and omitOptionalSpaces can remove
// them in one place. RenderChain lays out statements and declarations, SelectorText
// selector lists, GroupHeadText the heads of at-rule groups.
#pragma once

#include "format/StyleSheetModel.h"

#include <antlr/AST.hpp>

#include <string>

// The writer's nesting, read by Indent: inside a group's rule list, inside a block.
struct NestingFlags {
    bool nested = false;
    bool inBlock = false;
};
NestingFlags& Nesting();

// The text, or nothing when keepSourceWhitespace is on, or when omitOptionalSpaces is
// on and the text is not to be kept.
std::string OptionalText(const std::string& text, bool keep);

// The longest run of blank lines or of indentation the formatter generates. A setting
// that asks for more is a text too long: the writing fails there, as it does for a
// negative indentWidth, rather than build and write gigabytes of whitespace.
constexpr long long kLongestGeneratedRun = 1 << 20;

// indentWidth copies of indentChar per nesting level. Fails with std::length_error when
// the width is negative and the level is not 0, or when the indentation is longer than
// kLongestGeneratedRun and keepSourceWhitespace is off.
std::string Indent();

// The text of the hidden run (whitespace and comments) before the node.
std::string HiddenTextBefore(const antlr::RefAST& node, bool always, bool skipBlanks);

struct EmitFlags {
    bool withTrailing = false;
    bool omitText = false;
    bool keepAllTrailing = false;
    bool multiline = false;
    int caseMode = 0;             // 1 upper case, 2 lower case, other: as written
    const char* suffix = "";
};

// The token's text with its case, the gap before an opening brace, and the hidden text
// kept after it.
std::string EmitToken(const antlr::RefAST& node, const EmitFlags& flags);

struct ChainFlags {
    bool multiline = false;
    bool withTrailing = false;
    bool lastFlag = false;        // leave out the final semicolon
    bool spaced = false;          // generate blanks between tokens
};

// The text of the node, its children and its following siblings, in tree order.
std::string RenderChain(const antlr::RefAST& node, const ChainFlags& flags);

// True when the value tokens from the node on are all of the kinds written with
// generated blanks (strings, numbers, urls, names, hashes, parentheses, slashes,
// commas, semicolons).
bool PlainValue(const antlr::RefAST& node);

// The text of one declaration entry; empty when it is not kept.
std::string RenderDeclaration(const DeclarationEntry& entry, bool multiline, bool lastFlag);

// The text of the rule's selector list.
std::string SelectorText(const RuleRecord& rule, bool withTrailing);

// The text of the group's head, up to and including its opening brace.
std::string GroupHeadText(const RuleGroup& group);

// True when whitespace (blanks, tabs or line breaks, not comments) stood directly
// before the node in the source.
bool SourceHadWhitespaceBefore(const antlr::RefAST& node);
