// Test helpers for the syntax tree: a compact text form of a tree, and a parse of a
// style sheet given as text, with the lexer, hidden-token filter, token buffer, parser
// and node factory set up as the entry point sets them up.
//
// Dump format: every node is written as TYPE[text], TYPE being the token name (LBRACE,
// identifier, EOF, ...) and text the node's text as the source spelt it; a node with
// children is followed by its children in parentheses; siblings are separated by one
// blank. A line feed, carriage return or tab inside a text is written \n, \r, \t. So
//     a { color: red }
// dumps as
//     LBRACE[{](identifier[a] identifier[color](COLON[:] identifier[red]) RBRACE[}]) EOF[]
//
// Error format, when the parse fails:
//     error NoViableAlt at LINE:COLUMN
//     error MismatchedToken(EXPECTED) at LINE:COLUMN      (EXPECTED is a token name)
//     error Lexical at LINE:COLUMN                        (the offending character)
//     error Other: MESSAGE
#pragma once

#include <antlr/AST.hpp>
#include <antlr/Token.hpp>

namespace antlr {
class ASTFactory;
class TokenStreamHiddenTokenFilter;
} // namespace antlr

#include <memory>
#include <string>

// The dump of a node and all its next siblings, with their children.
std::string DumpTree(const antlr::RefAST& first);

// The hidden-token links of a node; none for a node without them.
antlr::RefToken HiddenBefore(const antlr::RefAST& node);
antlr::RefToken HiddenAfter(const antlr::RefAST& node);
// A run of hidden tokens as TYPE[text] items separated by blanks, following the
// hidden-after links from first (forwards) or the hidden-before links from last
// (backwards, listed in the order visited).
std::string DumpHiddenForward(const antlr::RefToken& first);
std::string DumpHiddenBackward(const antlr::RefToken& last);

// One parse of a style sheet; the tree and hidden tokens stay valid while it lives.
// Its node arena is the current one for that time (nodes made with its factory are
// registered there), so several that live at once must end in reverse order.
class ParsedStyleSheet {
public:
    // Parses source after the text-mode input rules (CR LF read as LF, 0x1A ends it).
    explicit ParsedStyleSheet(const std::string& source);
    ~ParsedStyleSheet();
    ParsedStyleSheet(const ParsedStyleSheet&) = delete;
    ParsedStyleSheet& operator=(const ParsedStyleSheet&) = delete;

    bool Ok() const { return error_.empty(); }
    // The error in the format above; empty after a successful parse.
    const std::string& Error() const { return error_; }
    // The first top-level node; none after a failed parse.
    antlr::RefAST Tree() const { return tree_; }
    // The first hidden token before the first real token, or none.
    antlr::RefToken InitialHiddenToken() const;
    // Nodes made so far, partial trees of failed parses included.
    size_t NodeCount() const;
    // The per-call objects a formatter borrows: the node factory and the filter.
    antlr::ASTFactory& Factory() const;
    antlr::TokenStreamHiddenTokenFilter& Filter() const;
    // The dump of the tree, or the error.
    std::string Dump() const;

private:
    struct Objects;
    std::unique_ptr<Objects> objects_;
    antlr::RefAST tree_;
    std::string error_;
};

// The dump of the parsed source, or its error.
std::string ParseDump(const std::string& source);
