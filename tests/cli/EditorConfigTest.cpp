// .editorconfig: indent_style, indent_size, end_of_line and insert_final_newline of the
// sections that match a style sheet, weighing less than a .cssformatrc, which weighs
// less than the command line; a tab indentation is one tab a level. Each case is held
// against the same sheet formatted with the command-line options it amounts to.
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

namespace {

const char* const kSheet = "@media print{a{color:red}}\n";

std::string WithoutFinalLineEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

TEST(EditorConfig, SectionsApplyBelowTheConfigurationFileAndTheCommandLine)
{
    ScratchFolder tree("editorconfig");
    tree.Write(".editorconfig",
        "root = true\n\n[*.css]\nindent_style = tab\nindent_size = 8\nend_of_line = crlf\n"
        "insert_final_newline = false\n\n[wide/**.css]\nindent_style = space\nindent_size = 2\n"
        "end_of_line = lf\ninsert_final_newline = true\n");
    for (const char* name : {"a.css", "wide/b.css", "wide/rc/c.css", "tabbed/d.css"})
        tree.Write(name, kSheet);
    tree.Write("wide/rc/.cssformatrc", "indent-width=3\n");
    tree.Write("tabbed/.cssformatrc", "indent-width=2\n");
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> amountsTo;
        bool finalLineEnd;
    };
    const Case cases[] = {
        {{"a.css"}, {"--indent-char=tab", "--indent-width=1", "--line-endings=crlf"}, false},
        {{"wide/b.css"}, {"--indent-width=2"}, true},
        {{"wide/rc/c.css"}, {"--indent-width=3"}, true},
        {{"--indent-width=5", "wide/rc/c.css"}, {"--indent-width=5"}, true},
        {{"--line-endings=lf", "a.css"}, {"--indent-char=tab", "--indent-width=1"}, false},
        // A width with a tab says how wide the tab looks: still one tab a level.
        {{"--indent-width=2", "a.css"}, {"--indent-char=tab", "--indent-width=1", "--line-endings=crlf"}, false},
        {{"tabbed/d.css"}, {"--indent-char=tab", "--indent-width=1", "--line-endings=crlf"}, false},
        {{"--indent-char=space", "a.css"}, {"--line-endings=crlf"}, false},
        {{"--no-config", "a.css"}, {}, true},
    };
    ProcessSetup setup;
    setup.folder = tree.Path();
    for (const Case& c : cases) {
        const ProcessResult run = RunCssformat(c.arguments, setup);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::string expected = Formatted(kSheet, c.amountsTo);
        EXPECT_EQ(run.out, c.finalLineEnd ? expected : WithoutFinalLineEnd(expected)) << c.arguments.front();
    }
    // Standard input takes the sections that match the path it is named by.
    setup.input = kSheet;
    EXPECT_EQ(RunCssformat({"--stdin-filepath=wide/x.css"}, setup).out, Formatted(kSheet, {"--indent-width=2"}));
}

TEST(EditorConfig, PrintSettingsNamesWhereEachSettingCameFrom)
{
    ScratchFolder tree("editorconfig-origins");
    tree.Write(".editorconfig", "root = true\n\n[*.css]\nindent_style = tab\n");
    tree.Write(".cssformatrc", "indent-width=2\nkeep-comments=off\n");
    tree.Write("a.css", kSheet);
    ProcessSetup setup;
    setup.folder = tree.Path();
    const ProcessResult run = RunCssformat({"--print-settings", "--merge-margin", "a.css"}, setup);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* line : {"# indent-char: from .editorconfig\nindent-char=tab\n",
             "# keep-comments: from ", "/.cssformatrc\nkeep-comments=off\n",
             "# merge-margin: from --merge-margin on the command line\nmerge-margin=on\n",
             "# indent-width: from indent-char=tab, which makes each level one tab (the width 2 from ",
             "\nindent-width=1\n", "\nremove-blank-lines=off\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    EXPECT_EQ(run.out.find("# remove-blank-lines"), std::string::npos) << run.out;
}

TEST(EditorConfig, ATabIsOneTabALevelWhateverTheWidth)
{
    // One blank a level, each blank then made a tab, is one tab a level.
    auto tabbed = [](std::string text, size_t perLevel) {
        std::string out;
        bool lineStart = true;
        for (char c : text) {
            if (lineStart && c == ' ') {
                out += std::string(perLevel, '\t');
                continue;
            }
            lineStart = c == '\n';
            out += c;
        }
        return out;
    };
    const std::string oneBlank = Formatted(kSheet, {"--indent-width=1"});
    ASSERT_NE(oneBlank.find("\n  "), std::string::npos) << "two levels deep: " << oneBlank;
    EXPECT_EQ(Formatted(kSheet, {"--indent-char=tab"}), tabbed(oneBlank, 1));
    // The width says how wide a tab looks, as in .editorconfig; in compatibility mode it
    // counts tabs, as GetFormatedCssText does.
    EXPECT_EQ(Formatted(kSheet, {"--indent-char=tab", "--indent-width=2"}), tabbed(oneBlank, 1));
    EXPECT_EQ(Formatted(kSheet, {"--compat", "--indent-char=tab", "--indent-width=2"}),
        tabbed(Formatted(kSheet, {"--compat", "--indent-width=1"}), 2));
}

} // namespace
