// Parser throughput: lexes and parses the generated style sheet in memory into its tree,
// and reports the speed, the number of tokens and items, and the peak memory.
#include "BenchSheet.h"

#include "parser/Parser.h"
#include "support/Arena.h"
#include "syntax/Token.h"

#include <cstdio>
#include <string>

namespace {

size_t CountItems(const Block& block)
{
    size_t count = 0;
    for (const Item* item = block.first; item != nullptr; item = item->next) {
        ++count;
        if (item->kind == ItemKind::StyleRule || item->kind == ItemKind::AtRule)
            count += CountItems(As<Rule>(*item).body);
    }
    return count;
}

} // namespace

int main()
{
    const std::string sheet = MakeBenchStyleSheet(8 << 20);
    for (int round = 0; round < 2; ++round) {
        Arena arena;
        TokenList tokens(sheet, arena);
        const double start = NowSeconds();
        const ParseOutcome outcome = ParseStyleSheet(tokens, Dialect::Classic);
        const double seconds = NowSeconds() - start;
        if (outcome.sheet == nullptr) {
            std::printf("error at %u:%u\n", outcome.error.line, outcome.error.column);
            return 1;
        }
        if (round == 1) {
            ReportThroughput("lex and parse style sheet", sheet.size(), seconds);
            std::printf("tokens: %u\n", tokens.Size());
            std::printf("items: %zu\n", CountItems(outcome.sheet->body));
        }
    }
    std::printf("peak resident memory: %zu MB\n", PeakResidentBytes() >> 20);
    return 0;
}
