// The objects that turn a character stream into a syntax tree, made in the order the
// parse needs them: node factory, character buffer, lexer, hidden-token filter (hiding
// whitespace and both kinds of comment), token buffer and parser with two tokens of
// lookahead. They are destroyed parser first and factory last; the node arena, which
// owns every node and hidden token made meanwhile, goes after all of them.
#pragma once

#include "parser/CSSNodeFactory.h"
#include "parser/CSSTokenFilter.h"
#include "parser/NodeArena.h"

#include <antlr/AST.hpp>

#include <istream>
#include <memory>

namespace antlr {
class ASTFactory;
class InputBuffer;
} // namespace antlr

class CSSLexer;
class CSSParser;
class CSSTokenBuffer;

class ParsePipeline {
public:
    // Builds the objects over the source; the arena becomes the current one until the
    // pipeline ends.
    explicit ParsePipeline(std::istream& source);
    ~ParsePipeline();
    ParsePipeline(const ParsePipeline&) = delete;
    ParsePipeline& operator=(const ParsePipeline&) = delete;

    // Runs the start rule and returns the first top-level node.
    antlr::RefAST Parse();

    // Destroys parser, filter, lexer and factory, in that order; the arena stays.
    void DestroyParseObjects();

    antlr::ASTFactory& Factory() const { return *factory_; }
    antlr::TokenStreamHiddenTokenFilter& Filter() const { return *filter_; }
    NodeArena& Arena() { return arena_; }

private:
    NodeArena arena_;
    ScopedNodeArena arenaScope_{arena_};
    std::unique_ptr<CSSNodeFactory> factory_;
    std::unique_ptr<antlr::InputBuffer> input_;
    std::unique_ptr<CSSLexer> lexer_;
    std::unique_ptr<CSSTokenFilter> filter_;
    std::unique_ptr<CSSTokenBuffer> tokens_;
    std::unique_ptr<CSSParser> parser_;
};
