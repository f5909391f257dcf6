// Parser throughput: lexes and parses the generated style sheet in memory, through the
// hidden-token filter and token buffer as a formatting call does, and reports the
// speed, the number of tree nodes and the peak memory. The release of the tree and the
// hidden tokens is timed separately.
#include "BenchSheet.h"

#include "parser/ParsePipeline.h"

#include <antlr/RecognitionException.hpp>
#include <antlr/TokenStreamException.hpp>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

struct Outcome {
    size_t nodes = 0;
    size_t tokens = 0;
    double parseSeconds = 0;
    double releaseSeconds = 0;
};

Outcome Parse(const std::string& source)
{
    Outcome outcome;
    const double start = NowSeconds();
    double parsed = start;
    {
        std::istringstream stream(source);
        ParsePipeline pipeline(stream);
        {
            antlr::RefAST tree = pipeline.Parse();
            parsed = NowSeconds();
            outcome.nodes = pipeline.Arena().NodeCount();
            outcome.tokens = pipeline.Arena().TokenCount();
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
        std::printf("hidden tokens kept: %zu\n", outcome.tokens);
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
