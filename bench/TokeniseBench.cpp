// Lexer throughput: tokenises the generated style sheet, and a few inputs of one very
// long construct each (the lexer must stay linear in the input on all of them).
#include "BenchSheet.h"

#include "lexer/CSSLexer.h"
#include "lexer/TextInputBuffer.h"

#include <antlr/TokenStreamException.hpp>

#include <cstdio>
#include <string>

namespace {

// Tokenises source to the end and returns the number of tokens, EOF included.
size_t Tokenise(const std::string& source)
{
    TextInputBuffer input(source);
    CSSLexer lexer(input);
    size_t count = 1;
    while (lexer.nextToken()->getType() != antlr::Token::EOF_TYPE)
        ++count;
    return count;
}

void Measure(const std::string& label, const std::string& source)
{
    const double start = NowSeconds();
    size_t tokens = 0;
    try {
        tokens = Tokenise(source);
    } catch (const antlr::TokenStreamException& error) {
        std::printf("%s: lexical error: %s\n", label.c_str(), error.getMessage().c_str());
        return;
    }
    const double seconds = NowSeconds() - start;
    ReportThroughput(label + " (" + std::to_string(tokens) + " tokens)", source.size(), seconds);
}

} // namespace

int main()
{
    const std::string sheet = MakeBenchStyleSheet(8 << 20);
    Tokenise(sheet.substr(0, 1 << 20)); // warm-up
    Measure("tokenise style sheet", sheet);

    const size_t size = 4 << 20;
    Measure("one long comment", "/*" + std::string(size, 'x') + "*/");
    Measure("one long identifier", "-" + std::string(size, 'a'));
    Measure("one long string", "'" + std::string(size, 'a') + "'");
    Measure("one long number", std::string(size, '7') + "px");
    Measure("digits refused as a number", std::string(size, '7') + ". ");
    Measure("blank lines", std::string(size, '\n'));
    std::printf("peak resident memory: %zu MB\n", PeakResidentBytes() >> 20);
    return 0;
}
