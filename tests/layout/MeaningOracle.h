// The meaning oracle of the modern dialect: a style sheet and its formatted text, both
// read by the modern parser, say the same apart from layout; the comments stay when
// they are kept; and formatting the output again gives the same bytes.
#pragma once

#include "support/ApiFormatting.h"
#include "support/TreeDump.h"

#include <gtest/gtest.h>

#include <string>

// For settings that rewrite nothing (no merges, sorting, grouping, case or colour
// changes, no dropped properties).
inline void ExpectMeaningKeptAndStable(const std::string& source, const cssformat_options& options,
    const std::string& label)
{
    const std::string once = Formatted(source, options);
    const ParsedStyleSheet before(source, Dialect::Modern);
    const ParsedStyleSheet after(once, Dialect::Modern);
    ASSERT_TRUE(before.Ok()) << label << ": " << before.Error();
    ASSERT_TRUE(after.Ok()) << label << ": the output reads back as " << after.Error() << "\n" << once;
    EXPECT_EQ(MeaningDump(after.Sheet(), after.Tokens()), MeaningDump(before.Sheet(), before.Tokens()))
        << label << "\n" << once;
    if (options.keepComments != 0) {
        EXPECT_EQ(CountComments(after.Tokens()), CountComments(before.Tokens())) << label << "\n" << once;
    }
    EXPECT_EQ(Formatted(once, options), once) << label;
}
