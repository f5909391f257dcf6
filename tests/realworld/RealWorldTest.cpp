// The modern dialect and the new writer choices on the main style sheets of popular CSS
// packages, fetched into a cache by scripts/fetch-corpus.sh (never committed). The list
// comes from CSSFORMAT_CORPUS_LIST, the file that script prints (name, path, minified
// twin per line, tab-separated); without it the tests are skipped. For every sheet and
// preset: the sheet is accepted, the output means what the source means (the modern
// parser reads the same tree from both, comments included where they are kept), and
// formatting the output again changes nothing.
#include "support/ApiFormatting.h"
#include "support/TestFiles.h"
#include "support/TreeDump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Sheet {
    std::string name;
    std::string path;
};

std::vector<Sheet> CorpusSheets()
{
    std::vector<Sheet> sheets;
    const char* list = std::getenv("CSSFORMAT_CORPUS_LIST");
    if (list == nullptr)
        return sheets;
    std::ifstream in(list);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Sheet sheet;
        if (std::getline(fields, sheet.name, '\t') && std::getline(fields, sheet.path, '\t'))
            sheets.push_back(sheet);
    }
    return sheets;
}

// Where two texts first differ, for a readable failure.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const size_t from = at < 60 ? 0 : at - 60;
    return "at byte " + std::to_string(at) + ":\n  " + a.substr(from, 120) + "\n  " + b.substr(from, 120);
}

TEST(RealWorld, EverySheetIsAcceptedKeepsItsMeaningAndSettles)
{
    const std::vector<Sheet> sheets = CorpusSheets();
    if (sheets.empty())
        GTEST_SKIP() << "no corpus: run scripts/check-real-world.sh";
    size_t bytes = 0;
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        const std::string source = ReadBytes(sheet.path);
        ASSERT_FALSE(source.empty()) << sheet.path;
        bytes += source.size();
        const ParsedStyleSheet before(source, Dialect::Modern);
        ASSERT_TRUE(before.Ok()) << "the modern parser refuses " << sheet.path << ": " << before.Error();
        const std::string meaning = MeaningDump(before.Sheet(), before.Tokens());
        for (const char* preset : {"expanded", "compact", "compressed"}) {
            SCOPED_TRACE(preset);
            const cssformat_options options = ModernOptions(preset);
            const ApiOutcome first = FormatWith(source, options);
            ASSERT_EQ(first.status, CSSFORMAT_OK)
                << first.line << ":" << first.column << " " << first.message;
            const ParsedStyleSheet after(first.output, Dialect::Modern);
            ASSERT_TRUE(after.Ok()) << after.Error();
            const std::string meaningAfter = MeaningDump(after.Sheet(), after.Tokens());
            EXPECT_TRUE(meaning == meaningAfter) << FirstDifference(meaning, meaningAfter);
            if (options.keepComments) {
                EXPECT_EQ(CountComments(before.Tokens()), CountComments(after.Tokens()));
            }
            const ApiOutcome again = FormatWith(first.output, options);
            ASSERT_EQ(again.status, CSSFORMAT_OK);
            EXPECT_TRUE(again.output == first.output) << FirstDifference(first.output, again.output);
        }
        std::printf("  %-22s %9zu bytes: accepted, meaning kept, settled (expanded, compact, compressed)\n",
            sheet.name.c_str(), source.size());
    }
    std::printf("  %zu sheets, %zu bytes\n", sheets.size(), bytes);
}

} // namespace
