// .editorconfig: indent_style, indent_size, end_of_line and insert_final_newline of the
// sections that match a style sheet, weighing less than a .cssformatrc, which weighs
// less than the command line; a tab indentation is one tab a level.
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorConfig, SectionsApplyBelowTheConfigurationFileAndTheCommandLine)
{
    ScratchFolder tree("editorconfig");
    tree.Write(".editorconfig",
        "root = true\n\n[*.css]\nindent_style = tab\nindent_size = 8\nend_of_line = crlf\n"
        "insert_final_newline = false\n\n[wide/**.css]\nindent_style = space\nindent_size = 2\n"
        "end_of_line = lf\ninsert_final_newline = true\n");
    tree.Write("a.css", "a{color:red}\n");
    tree.Write("wide/b.css", "a{color:red}\n");
    tree.Write("wide/rc/c.css", "a{color:red}\n");
    tree.Write("wide/rc/.cssformatrc", "indent-width=3\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    const Case cases[] = {
        {{"a.css"}, "a{\r\n\tcolor: red;\r\n}"},
        {{"wide/b.css"}, "a{\n  color: red;\n}\n"},
        {{"wide/rc/c.css"}, "a{\n   color: red;\n}\n"},
        {{"--indent-width=5", "wide/rc/c.css"}, "a{\n     color: red;\n}\n"},
        {{"--line-endings=lf", "a.css"}, "a{\n\tcolor: red;\n}"},
        {{"--indent-char=space", "a.css"}, "a{\r\n    color: red;\r\n}"},
        {{"--no-config", "a.css"}, "a{\n    color: red;\n}\n"},
    };
    ProcessSetup setup;
    setup.folder = tree.Path();
    for (const Case& c : cases) {
        const ProcessResult run = RunCssformat(c.arguments, setup);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.expected) << c.arguments.front();
    }
    // Standard input takes the sections that match the path it is named by.
    setup.input = "a{color:red}\n";
    EXPECT_EQ(RunCssformat({"--stdin-filepath=wide/x.css"}, setup).out, "a{\n  color: red;\n}\n");
}

TEST(EditorConfig, ATabIsOneTabALevelUnlessAWidthIsGiven)
{
    ScratchFolder tree("tabs");
    ProcessSetup setup;
    setup.folder = tree.Path();
    setup.input = "@media print{a{color:red}}\n";
    EXPECT_EQ(RunCssformat({"--no-config", "--indent-char=tab"}, setup).out,
        "@media print{\n\ta{\n\t\tcolor: red;\n\t}\n}\n");
    EXPECT_EQ(RunCssformat({"--no-config", "--indent-char=tab", "--indent-width=2"}, setup).out,
        "@media print{\n\t\ta{\n\t\t\t\tcolor: red;\n\t\t}\n}\n");
}

} // namespace
