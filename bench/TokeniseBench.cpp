// Lexer throughput: tokenises the generated style sheet, and a few inputs of one very
// long construct each (the lexer must stay linear in the input on all of them).
#include "BenchSheet.h"

#include "lexer/Lexer.h"
#include "support/Arena.h"
#include "syntax/Token.h"

#include <cstdio>
#include <string>

namespace {

// Tokenises source to the end and returns the number of real tokens, EOF included, or
// 0 after a lexical error.
size_t Tokenise(const std::string& source)
{
    Arena arena;
    TokenList tokens(source, arena);
    Lexer lexer(source, tokens, Dialect::Classic);
    do {
        if (!lexer.Next()) {
            std::printf("lexical error: %s\n", lexer.Error().message.c_str());
            return 0;
        }
    } while (tokens.Kind(tokens.Size() - 1) != TokenKind::EndOfFile);
    return tokens.Size();
}

void Measure(const std::string& label, const std::string& source)
{
    const double start = NowSeconds();
    const size_t tokens = Tokenise(source);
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
