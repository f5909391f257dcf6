/*
 * Runs the formatter's C call for tests and checks what comes back. FormatWith turns the call's
 * result into an ApiOutcome that owns its text, so nothing of the C result outlives it. Formatted
 * adds the expectation of success, while ExpectRefused compares the failure's place and message.
 */
#include "support/ApiFormatting.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

cssformat_options ModernOptions(const char* preset, int dialect)
{
    cssformat_options options;
    // Fills the struct from the preset first; the assignments below then replace single choices.
    cssformat_options_init(&options, preset);
    options.dialect = dialect;
    options.ruleOrder = CSSFORMAT_ORDER_SOURCE;
    options.spacing = CSSFORMAT_SPACING_SETTLED;
    options.selectorLists = CSSFORMAT_SELECTORS_ONE_PER_LINE;
    return options;
}

cssformat_options ClassicOptions(const char* preset, int dialect)
{
    cssformat_options options;
    cssformat_options_init(&options, preset);
    options.dialect = dialect;
    return options;
}

ApiOutcome FormatWith(const std::string& source, const cssformat_options& options)
{
    ApiOutcome outcome;
    cssformat_result* result = cssformat_format(source.data(), source.size(), &options, nullptr);
    // Without a result the outcome keeps its defaults: status -1, place 0:0, empty texts.
    if (result == nullptr)
        return outcome;
    outcome.status = result->status;
    // Copied by length, so zero bytes survive, and before the result is freed.
    outcome.output.assign(result->output, result->outputLength);
    outcome.line = result->errorLine;
    outcome.column = result->errorColumn;
    outcome.message = result->message != nullptr ? result->message : "";
    cssformat_result_free(result);
    return outcome;
}

std::string Formatted(const std::string& source, const cssformat_options& options)
{
    const ApiOutcome outcome = FormatWith(source, options);
    // EXPECT does not stop the test, so the output is returned even after a failure.
    EXPECT_EQ(outcome.status, CSSFORMAT_OK) << outcome.line << ":" << outcome.column << " " << outcome.message
                                            << "\nsource: " << source;
    return outcome.output;
}

void ExpectRefused(const Refusal& refusal, const cssformat_options& options)
{
    const ApiOutcome outcome = FormatWith(refusal.source, options);
    EXPECT_NE(outcome.status, CSSFORMAT_OK) << refusal.source;
    EXPECT_EQ(outcome.message, refusal.message) << refusal.source;
    EXPECT_EQ(outcome.line, refusal.line) << refusal.source;
    EXPECT_EQ(outcome.column, refusal.column) << refusal.source;
}

void ExpectGoldenOutput(const std::string& source, const cssformat_options& options, const std::string& golden)
{
    const std::string output = Formatted(source, options);
    const std::string path = SourcePath(golden);
    // Only the variable's presence counts, even with an empty value.
    if (std::getenv("CSSFORMAT_UPDATE_GOLDEN") != nullptr)
        WriteBytes(path, output);
    EXPECT_EQ(output, ReadBytes(path)) << golden;
    // Checked in update mode too, where the comparison above reads back what was just written.
    EXPECT_EQ(Formatted(output, options), output) << golden;
}
