// Calls at once from several threads, with different inputs, settings and data handles,
// give exactly what the same calls give alone. Built under ThreadSanitizer as well.
#include "cssformat.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs a table of calls one after another through the C interface, then repeats them from eight
// threads and counts the results that differ. FormatCall turns each result into an Outcome that
// owns its text, so comparing needs nothing from the library. The calls and their expected
// outcomes share an index; both are complete before the first thread starts and are only read
// after that. The threads also share the data handles, which are freed once all threads have been
// joined.
struct Outcome {
    int32_t status;
    std::string output;
    int32_t line;
    int32_t column;
    std::string message;

    bool operator==(const Outcome& other) const
    {
        return status == other.status && output == other.output && line == other.line && column == other.column
            && message == other.message;
    }
};

// Owns its source and options but only borrows the data handle, which may be null and must stay
// alive for as long as the call is used.
struct Call {
    std::string source;
    cssformat_options options;
    const cssformat_data* data;
};

Outcome FormatCall(const Call& call)
{
    cssformat_result* result = cssformat_format(call.source.data(), call.source.size(), &call.options, call.data);
    // Everything is copied before the result is freed. The output is taken by its length, so a
    // zero byte within it would not cut it short.
    Outcome outcome{result->status, std::string(result->output, result->outputLength), result->errorLine,
        result->errorColumn, result->message};
    cssformat_result_free(result);
    return outcome;
}

std::vector<cssformat_options> SettingSets()
{
    std::vector<cssformat_options> sets;
    for (const char* preset : {"expanded", "compact", "compressed"}) {
        cssformat_options options;
        cssformat_options_init(&options, preset);
        sets.push_back(options);
    }
    cssformat_options rewriting;
    cssformat_options_init(&rewriting, "expanded");
    rewriting.mergeMargin = rewriting.mergePadding = rewriting.mergeBorder = rewriting.mergeFont = 1;
    rewriting.dropRepeatedProperties = rewriting.groupIdenticalRules = 1;
    rewriting.colourNotation = 4;
    rewriting.ruleSortOrder = 1;
    rewriting.sortDeclarations = 1;
    rewriting.lineEnd = CSSFORMAT_CRLF;
    sets.push_back(rewriting);
    cssformat_options automatic;
    cssformat_options_init(&automatic, "expanded");
    automatic.ruleLayout = 2;
    automatic.maxSingleLineLength = 30;
    automatic.colourNotation = 2;
    automatic.indentChar = '\t';
    automatic.indentWidth = 1;
    sets.push_back(automatic);
    return sets;
}

std::vector<std::string> Sources()
{
    std::vector<std::string> sources = {
        ReadBytes(SourcePath("tests/layout/golden/page.css")),
        ReadBytes(SourcePath("examples/sample.css")),
        "a{margin-top:1px;margin-right:2px;margin-bottom:1px;margin-left:2px;color:red}b{color:red}",
        "@media print{a{color:#FF0000}b{color:#f00}}c{font-size:12px;font-family:x;line-height:2}",
        "a{b:c}\n}",          // a syntax error
        "a{b:\"c\n}",          // a lexical error
        "",
    };
    sources.push_back(Repeat(".r{color:blue;padding:0 1px}\n", 200));
    return sources;
}

TEST(ApiThreads, CallsAtOnceGiveWhatEachGivesAlone)
{
    const std::string names = TempPath("names.ini");
    // FF0000 is written back as "crimson", not the usual CSS name "red", so under the colour-name
    // setting a mix-up between handles can show in the output.
    WriteBytes(names, "[NameToColor]\nRed=FF0000\nBlue=0000FF\n[ColorToName]\nFF0000=crimson\n");
    cssformat_data* custom = cssformat_data_load(nullptr, names.c_str());
    cssformat_data* files = cssformat_data_load(SourcePath("data/property-groups.ini").c_str(),
        SourcePath("data/colour-names.ini").c_str());
    const cssformat_data* handles[] = {nullptr, custom, files};

    // Eight sources, five settings and three handles give 120 calls; the check for at least 100
    // near the end keeps the table from shrinking unnoticed.
    std::vector<Call> calls;
    for (const std::string& source : Sources()) {
        for (const cssformat_options& options : SettingSets()) {
            for (const cssformat_data* data : handles)
                calls.push_back(Call{source, options, data});
        }
    }
    std::vector<Outcome> alone;
    for (const Call& call : calls)
        alone.push_back(FormatCall(call));

    constexpr unsigned kThreads = 8;
    constexpr unsigned kRounds = 4;
    std::atomic<unsigned> differences{0};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < kThreads; ++t) {
        // The index t is captured by value because the loop changes it while the threads run. The
        // other captures are references, which hold because this function joins the threads before
        // it returns.
        threads.emplace_back([&, t] {
            // Each thread takes the calls in its own order.
            for (unsigned round = 0; round < kRounds; ++round) {
                for (size_t i = 0; i < calls.size(); ++i) {
                    // Thread 0 starts in plain order; thread 1 takes 1, 4, 7 and so on, and begins
                    // its next round at 8. Different calls therefore overlap in time.
                    const size_t pick = (i * (2 * t + 1) + round * 7 + t) % calls.size();
                    if (!(FormatCall(calls[pick]) == alone[pick]))
                        ++differences;
                }
            }
        });
    }
    // Joining comes before the counter is read and before the handles are freed, as a running
    // thread may still be using them.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(differences.load(), 0u);
    EXPECT_GE(calls.size(), 100u);
    cssformat_data_free(custom);
    cssformat_data_free(files);
}

} // namespace
