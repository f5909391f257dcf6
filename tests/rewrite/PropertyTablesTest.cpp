// Repeated properties: later declarations of a property already declared in the block
// are left out when dropRepeatedProperties is 1.
#include "RewriteFormatting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The body "p0:0;p1:1;...", count declarations with distinct names.
std::string DistinctDeclarations(int count)
{
    std::string body;
    for (int i = 0; i < count; ++i)
        body += "p" + std::to_string(i) + ":" + std::to_string(i) + ";";
    return body;
}

TEST(RepeatedProperties, LaterDeclarationsOfANameAreDropped)
{
    const Settings drop = With(&Settings::dropRepeatedProperties, 1);
    struct Case {
        std::string body;
        std::string written;
    };
    const std::string many = DistinctDeclarations(40);
    std::string manyWritten;
    for (int i = 0; i < 40; ++i)
        manyWritten += (i != 0 ? " p" : "p") + std::to_string(i) + ": " + std::to_string(i) + ";";
    const Case cases[] = {
        {"x:1;y:2;x:3", "x: 1; y: 2;"},
        // Names are compared with their letter case.
        {"x:1;X:2", "x: 1; X: 2;"},
        // Rules with many declarations: repeats of early and of late names.
        {many + "p0:9;p39:9;p20:9", manyWritten},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Declarations(c.body, drop), c.written) << c.body;

    // Grouping alone drops nothing.
    EXPECT_EQ(Declarations("x:1;x:2", With(&Settings::groupIdenticalRules, 1)), "x: 1; x: 2;");
}

} // namespace
