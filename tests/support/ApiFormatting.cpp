/*
 * Wraps one call of the in-memory API so that a test deals in plain values: the options start from
 * a preset and are then overridden, FormatWith copies the result out before freeing it, and
 * Formatted adds the check for success.
 */
#include "support/ApiFormatting.h"

#include <gtest/gtest.h>

cssformat_options ModernOptions(const char* preset)
{
    cssformat_options options;
    // The options start out uninitialised, so the preset has to fill them before single fields are
    // overridden.
    cssformat_options_init(&options, preset);
    options.dialect = CSSFORMAT_DIALECT_MODERN;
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
    // No result at all shows as the default outcome, with status -1.
    if (result == nullptr)
        return outcome;
    outcome.status = result->status;
    // Copied by length, so a zero byte in the output does not cut it short.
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
    // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_EQ(outcome.status, CSSFORMAT_OK) << outcome.line << ":" << outcome.column << " " << outcome.message
                                            << "\nsource: " << source;
    return outcome.output;
}
