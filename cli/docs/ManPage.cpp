// Writing the manual page: the sections every manual page has, the command's options,
// then the formatting settings with their values and defaults.
#include "ManPage.h"

#include "CommandLine.h"
#include "OptionTable.h"
#include "Preset.h"

#include <string_view>

namespace {

// Text escaped for man(7): backslashes written as \e, dashes as \-, and a line that
// would start with a control character guarded.
std::string Escaped(std::string_view text)
{
    // One pass over the input, so the backslashes added for a dash or a backslash are not escaped
    // again: "--check" becomes "\-\-check".
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // A line that begins with a dot or an apostrophe is read as a request and would not be
    // printed. The zero-width \& in front prevents that: ".gitignore" becomes "\&.gitignore". Only
    // the start of the text is looked at.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out.insert(0, "\\&");
    return out;
}

std::string Bold(std::string_view text)
{
    // Ends by going back to the roman font, not to the font before it, so Bold and Italic pieces
    // are put side by side and never nested. The text is escaped here; escaping it beforehand
    // would show the backslashes.
    return "\\fB" + Escaped(text) + "\\fR";
}

std::string Italic(std::string_view text)
{
    return "\\fI" + Escaped(text) + "\\fR";
}

} // namespace

std::string ManPage(const std::string& version)
{
    std::string out;
    // The title line has to come before the sections. The version goes through Escaped because it
    // may hold dashes.
    out += ".TH CSSFORMAT 1 \"\" \"cssformat " + Escaped(version) + "\" \"User Commands\"\n";
    // Tools that index manual pages read this section and expect the name, an escaped dash and a
    // short description on one line.
    out += ".SH NAME\ncssformat \\- format CSS style sheets\n";
    out += ".SH SYNOPSIS\n" + Bold("cssformat") + " [" + Italic("OPTIONS") + "] [" + Italic("FILE") + "|"
        + Italic("FOLDER") + "|" + Italic("GLOB") + "...]\n.br\n" + Bold("cssformat --lsp") + "\n";
    // Requests such as .PP count only at the start of a line, so the text before each has to end
    // with a line break. File names that begin with a dot are passed through Bold, which keeps
    // them from being taken for requests wherever the line is broken.
    out += ".SH DESCRIPTION\n"
           "Formats CSS, SCSS and Less style sheets. Without a path, or with the path " + Bold("-")
           + ", it reads standard input and writes standard output. A folder is searched for " + Bold("*.css")
           + ", " + Bold("*.scss") + " and " + Bold("*.less") + " files, skipping "
           + Bold("node_modules") + ", hidden folders and what the " + Bold(".gitignore") + " and "
           + Bold(".cssformatignore") + " files name; a quoted glob such as " + Bold("'src/**/*.css'")
           + " is expanded by the command. A file named on the command line is always formatted. Style sheets "
           "are formatted in parallel, and messages come out in the order of the paths.\n"
           ".PP\n"
           "Settings start from the preset, then come from the " + Bold(".editorconfig") + " sections that match "
           "the style sheet (indent_style, indent_size, tab_width, end_of_line, insert_final_newline), then from "
           "the nearest " + Bold(".cssformatrc") + " (key=value lines whose keys are the long option names), "
           "then from the command line.\n";
    out += ".SH OPTIONS\n";
    // After .TP the next line is the tag and what follows is its indented text. All the spellings
    // of an option therefore have to stay on one line, and the line break before the help ends the
    // tag.
    for (const CommandOptionInfo& option : CommandOptions()) {
        out += ".TP\n";
        if (option.shortName != 0)
            out += Bold(std::string("-") + option.shortName) + ", ";
        out += Bold("--" + std::string(option.name));
        if (!option.valueName.empty())
            out += "=" + Italic(option.valueName);
        if (!option.alias.empty())
            out += ", " + Bold("--" + std::string(option.alias));
        // The full stop is added here, so a help text that had its own would show two.
        out += "\n" + Escaped(option.help) + ".\n";
    }
    out += ".SH FORMATTING SETTINGS\n"
           "A flag is set with " + Bold("--NAME") + " or " + Bold("--NAME=on") + " and cleared with "
           + Bold("--no-NAME") + " or " + Bold("--NAME=off") + ". Defaults are those of the expanded preset.\n";
    // The values follow kDefaultPreset, but the sentence above names the expanded preset in fixed
    // words; another default preset needs that sentence changed as well.
    const FormatSettings defaults = PresetSettings(kDefaultPreset);
    for (const SettingOption& option : SettingOptions()) {
        // The values are shown as a form, so a flag reads "--NAME=on|off" with the part after the
        // equals sign in italics. An alias follows without the form.
        out += ".TP\n" + Bold("--" + std::string(option.name)) + "=" + Italic(ValueSyntax(option));
        if (!option.alias.empty())
            out += ", " + Bold("--" + std::string(option.alias));
        // ValueText turns the stored number into the word a user would type: a flag that is 1 in
        // the preset appears as "(default: on)".
        out += "\n" + Escaped(option.help) + " (default: " + Escaped(ValueText(option, defaults[option.setting]))
            + ").\n";
    }
    out += ".SH ENVIRONMENT\n.TP\n" + Bold("NO_COLOR") + "\nWhen set and not empty, no colour is used unless "
        + Bold("--color=always") + " asks for it.\n";
    // The words ".gitignore syntax" are joined to the "in " before them on the same output line; a
    // line break between the two would turn them into a request.
    out += ".SH FILES\n.TP\n" + Bold(".cssformatrc") + "\nThe configuration of the style sheets in its folder and "
           "below.\n.TP\n" + Bold(".cssformatignore") + "\nPaths that folder walks and globs leave out, in "
           ".gitignore syntax.\n";
    // These codes and their meanings are written out by hand, so a change to what the command
    // returns has to be repeated here.
    out += ".SH EXIT STATUS\n.TP\n0\nEvery style sheet was formatted (with " + Bold("--check") + " or "
        + Bold("--diff") + ": none would change).\n.TP\n1\n" + Bold("--check") + " or " + Bold("--diff")
        + " found style sheets whose formatting would change.\n.TP\n2\nAn error: a bad option or value, a "
          "configuration file, or a style sheet that could not be read, formatted or written.\n"
          ".PP\nThe language server (" + Bold("--lsp") + ") exits with 0 when the editor shut it down before it "
          "asked it to exit, and with 1 otherwise.\n";
    out += ".SH EXAMPLES\n.TP\n" + Bold("cssformat -i src/") + "\nRewrites every style sheet under src/.\n.TP\n"
        + Bold("cssformat --check 'src/**/*.css'") + "\nLists the style sheets that would change.\n.TP\n"
        + Bold("cssformat --diff page.css") + "\nShows what would change.\n.TP\n"
        + Bold("cssformat --lsp") + "\nServes an editor that starts it as its CSS language server.\n";
    return out;
}
