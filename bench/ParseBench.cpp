// Parser throughput: lexes and parses the generated style sheet in memory, through the
// hidden-token filter and token buffer as a formatting call does, and reports the
// speed, the number of tree nodes and the peak memory. The release of the tree and the
// hidden tokens is timed separately.
#include "BenchSheet.h"

#include "lexer/CSSLexer.h"
#include "parser/CSSParser.h"
#include "parser/NodeArena.h"

#include <antlr/ASTFactory.hpp>
#include <antlr/CharBuffer.hpp>
#include <antlr/CommonHiddenStreamToken.hpp>
#include <antlr/RecognitionException.hpp>
#include <antlr/TokenBuffer.hpp>
#include <antlr/TokenStreamException.hpp>
#include <antlr/TokenStreamHiddenTokenFilter.hpp>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace {

struct Outcome {
    size_t nodes = 0;
    double parseSeconds = 0;
    double releaseSeconds = 0;
};

Outcome Parse(const std::string& source)
{
    Outcome outcome;
    const double start = NowSeconds();
    double parsed = start;
    {
        NodeArena arena;
        ScopedNodeArena arenaScope(arena);
        {
            std::istringstream stream(source);
            antlr::ASTFactory factory;
            antlr::CharBuffer input(stream);
            CSSLexer lexer(input);
            lexer.setTokenObjectFactory(&antlr::CommonHiddenStreamToken::factory);
            lexer.setNodeArena(&arena);
            antlr::TokenStreamHiddenTokenFilter filter(lexer);
            filter.hide(CSSParserTokenTypes::Ws);
            filter.hide(CSSParserTokenTypes::Sl_comment);
            filter.hide(CSSParserTokenTypes::Comment);
            antlr::TokenBuffer tokens(filter);
            CSSParser parser(tokens, 2);
            CSSParser::initializeASTFactory(factory);
            parser.setASTFactory(&factory);
            parser.stylesheet();
            antlr::RefAST tree = parser.getAST();
            parsed = NowSeconds();
            outcome.nodes = arena.NodeCount();
        }
    }
    outcome.parseSeconds = parsed - start;
    outcome.releaseSeconds = NowSeconds() - parsed;
    return outcome;
}

} // namespace

int main()
{
    const std::string sheet = MakeBenchStyleSheet(8 << 20);
    try {
        Parse(MakeBenchStyleSheet(1 << 20)); // warm-up
        const Outcome outcome = Parse(sheet);
        ReportThroughput("lex and parse style sheet", sheet.size(), outcome.parseSeconds);
        std::printf("tree nodes: %zu\n", outcome.nodes);
        std::printf("release of tree and hidden tokens: %.3f s\n", outcome.releaseSeconds);
    } catch (const antlr::RecognitionException& error) {
        std::printf("syntax error at %d:%d\n", error.getLine(), error.getColumn());
        return 1;
    } catch (const antlr::TokenStreamException& error) {
        std::printf("token stream error: %s\n", error.getMessage().c_str());
        return 1;
    }
    std::printf("peak resident memory: %zu MB\n", PeakResidentBytes() >> 20);
    return 0;
}
