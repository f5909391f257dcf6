/*
 * Builds a pull chain, each stage over the one before it: the parser draws tokens through the
 * buffer and the filter from the lexer, which reads the input.
 */
#include "parser/ParsePipeline.h"

#include "lexer/CSSLexer.h"
#include "lexer/TextInputBuffer.h"
#include "parser/CSSParser.h"
#include "parser/CSSTokenBuffer.h"
#include "parser/CSSTokenFilter.h"
#include "support/TextFile.h"

#include <antlr/ASTFactory.hpp>
#include <antlr/CharBuffer.hpp>

ParsePipeline::ParsePipeline(std::istream& source)
{
    factory_.reset(new CSSNodeFactory(arena_));
    // A source read whole in text mode is scanned in place; any other stream through the
    // runtime's character buffer.
    if (auto* text = dynamic_cast<TextInputStream*>(&source))
        input_.reset(new TextInputBuffer(text->Text()));
    else
        input_.reset(new antlr::CharBuffer(source));
    lexer_.reset(new CSSLexer(*input_));
    lexer_->setTokenObjectFactory(&MakeArenaToken);
    lexer_->setNodeArena(&arena_);
    filter_.reset(new CSSTokenFilter(*lexer_));
    // Set before the first token is pulled, when the filter fixes its types.
    filter_->hide(CSSParserTokenTypes::Ws);
    filter_->hide(CSSParserTokenTypes::Sl_comment);
    filter_->hide(CSSParserTokenTypes::Comment);
    tokens_.reset(new CSSTokenBuffer(*filter_, &arena_));
    parser_.reset(new CSSParser(*tokens_, 2));
    CSSParser::initializeASTFactory(*factory_);
    parser_->setNodeFactory(*factory_);
}

ParsePipeline::~ParsePipeline()
{
    DestroyParseObjects();
}

// The returned tree keeps its links only while the pipeline lives, because the arena cuts them on
// release. Not to be called after DestroyParseObjects.
antlr::RefAST ParsePipeline::Parse()
{
    parser_->stylesheet();
    return parser_->getAST();
}

// Resetting an empty pointer does nothing, so the destructor may repeat an earlier call; Factory
// and Filter must not be used afterwards.
void ParsePipeline::DestroyParseObjects()
{
    parser_.reset();
    tokens_.reset();
    filter_.reset();
    lexer_.reset();
    input_.reset();
    factory_.reset();
}
