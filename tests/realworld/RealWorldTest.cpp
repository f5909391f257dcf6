// The modern dialect and the new writer choices on the main style sheets of popular CSS
// packages, fetched into a cache by scripts/fetch-corpus.sh (never committed). The list
// comes from CSSFORMAT_CORPUS_LIST, the file that script prints (name, path, minified
// twin per line, tab-separated); without it the tests are skipped. For every sheet and
// preset: the sheet is accepted, the output means what the source means (the modern
// parser reads the same tree from both, comments included where they are kept), and
// formatting the output again changes nothing.
#include "support/ApiFormatting.h"
#include "support/TreeDump.h"

#include "parser/Parser.h"
#include "support/Arena.h"
#include "syntax/Token.h"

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

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Reading {
    bool ok = false;
    std::string meaning;
    size_t comments = 0;
};

Reading ReadModern(const std::string& text)
{
    Reading reading;
    Arena arena;
    TokenList tokens(text, arena);
    const ParseOutcome parsed = ParseStyleSheet(tokens, Dialect::Modern);
    if (parsed.sheet == nullptr)
        return reading;
    reading.ok = true;
    reading.meaning = MeaningDump(*parsed.sheet, tokens);
    reading.comments = CountComments(tokens);
    return reading;
}

// The first line where two texts differ, for a readable failure.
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
        const std::string source = ReadWhole(sheet.path);
        ASSERT_FALSE(source.empty()) << sheet.path;
        bytes += source.size();
        const Reading before = ReadModern(source);
        ASSERT_TRUE(before.ok) << "the modern parser refuses " << sheet.path;
        for (const char* preset : {"expanded", "compact", "compressed"}) {
            SCOPED_TRACE(preset);
            const cssformat_options options = ModernOptions(preset);
            const ApiOutcome first = FormatWith(source, options);
            ASSERT_EQ(first.status, CSSFORMAT_OK)
                << first.line << ":" << first.column << " " << first.message;
            const Reading after = ReadModern(first.output);
            ASSERT_TRUE(after.ok);
            EXPECT_TRUE(before.meaning == after.meaning) << FirstDifference(before.meaning, after.meaning);
            if (options.keepComments) {
                EXPECT_EQ(before.comments, after.comments);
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
