// Writing the completions: one list of options with what each takes, turned into a bash
// function and a zsh _arguments call.
#include "Completions.h"

#include "CommandLine.h"
#include "OptionTable.h"

#include <string_view>
#include <vector>

namespace {

// Decides what follows an option's name in both shells. With other, a value is expected but there
// is nothing to offer for it.
enum class Takes { nothing, file, words, other };

// One spelling of an option: a long name, an alias and a short name each get an entry of their
// own.
struct Completable {
    std::string name;     // with dashes
    Takes takes = Takes::nothing;
    std::string words;    // blank-separated, for Takes::words
    std::string help;
};

// The words of a "a|b|c" value syntax, or empty when it names free text.
std::string WordsOf(std::string_view syntax)
{
    std::string words;
    size_t at = 0;
    // Runs while at equals the size too, where substr still gives an empty word. Since at ends up
    // one past the last bar or the end, "a|b" stops at 4, and empty syntax stops after one round.
    while (at <= syntax.size()) {
        size_t bar = syntax.find('|', at);
        if (bar == std::string_view::npos)
            bar = syntax.size();
        const std::string_view word = syntax.substr(at, bar - at);
        // A capital first letter marks a placeholder, which cannot be typed as it stands: "FILE"
        // gives no words, and "a|N" gives just "a".
        const bool placeholder = !word.empty() && word[0] >= 'A' && word[0] <= 'Z';
        if (!placeholder && !word.empty())
            words += (words.empty() ? "" : " ") + std::string(word);
        at = bar + 1;
    }
    return words;
}

// Keeps the help up to the first ";" or "(", then drops the blanks left before it: "Sorts names
// (slow)" becomes "Sorts names". Without either character, find_first_of gives npos and substr
// takes the whole text.
std::string ShortHelp(std::string_view help)
{
    const size_t end = help.find_first_of(";(");
    std::string text(help.substr(0, end));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Flattens both option tables into one list, command options first. Within an option the same item
// is pushed again with just its name changed, so an alias offers the same values and help as the
// main name.
std::vector<Completable> Everything()
{
    std::vector<Completable> all;
    for (const CommandOptionInfo& option : CommandOptions()) {
        Completable item;
        item.help = ShortHelp(option.help);
        if (!option.valueName.empty()) {
            item.words = WordsOf(option.valueName);
            // Listed words win over a file name. The placeholder must be exactly FILE or PATH for
            // files to be offered; any other free text becomes Takes::other.
            item.takes = !item.words.empty() ? Takes::words
                : option.valueName == "FILE" || option.valueName == "PATH" ? Takes::file
                                                                           : Takes::other;
        }
        item.name = "--" + std::string(option.name);
        all.push_back(item);
        if (!option.alias.empty()) {
            item.name = "--" + std::string(option.alias);
            all.push_back(item);
        }
        if (option.shortName != 0) {
            item.name = std::string("-") + option.shortName;
            all.push_back(item);
        }
    }
    for (const SettingOption& option : SettingOptions()) {
        Completable item;
        item.help = ShortHelp(option.help);
        item.takes = Takes::words;
        item.words = option.kind == ValueKind::flag ? "on off" : WordsOf(ValueSyntax(option));
        // A syntax made of placeholders alone leaves no words, and an empty word list would offer
        // nothing useful.
        if (item.words.empty())
            item.takes = Takes::other;
        item.name = "--" + std::string(option.name);
        all.push_back(item);
        if (option.kind == ValueKind::flag) {
            // The negated form takes no value, so it is built afresh instead of copied from item,
            // whose takes and words are still needed for the alias below.
            Completable off;
            off.name = "--no-" + std::string(option.name);
            off.help = "turn off: " + item.help;
            all.push_back(off);
        }
        if (!option.alias.empty()) {
            item.name = "--" + std::string(option.alias);
            all.push_back(item);
        }
    }
    return all;
}

// Text inside a zsh single-quoted _arguments spec: quotes closed around a quote, and
// the characters _arguments reads escaped.
std::string ZshText(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // A quote cannot stand inside single quotes, so the string is closed, an escaped quote
        // added and the string opened again. The other characters would end the description or
        // split the spec: the colon in "turn off: " comes out with a backslash before it.
        if (c == '\'')
            out += "'\\''";
        else if (c == '[' || c == ']' || c == ':' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out;
}

} // namespace

// Collects two texts in one pass over the list: options, the names offered after a dash, and
// cases, the branches that complete a value. Both are then set into the fixed text of the
// function.
std::string BashCompletion()
{
    const std::vector<Completable> all = Everything();
    std::string options;
    std::string cases;
    for (const Completable& item : all) {
        // Short names are left out of both texts; the fixed text recognises -o and -j itself. Of
        // these -o has a branch for files, and -j matches none, so nothing is offered for its
        // number.
        if (item.name.compare(0, 2, "--") != 0)
            continue;
        // The "=" belongs in the offered name but not in the case label, since the function cuts
        // it off before it compares option.
        options += (options.empty() ? "" : " ") + item.name + (item.takes == Takes::nothing ? "" : "=");
        if (item.takes == Takes::words)
            cases += "        " + item.name + ") COMPREPLY=($(compgen -W \"" + item.words + "\" -- \"$cur\")) ;;\n";
        else if (item.takes == Takes::file)
            cases += "        " + item.name + ") COMPREPLY=($(compgen -f -- \"$cur\")) ;;\n";
    }
    // With "=" as a word break, "--name=va" arrives as three words, so the option is two words
    // back; when the cursor is on the "=" itself, it is one back and cur is emptied to offer every
    // value. The value branches return before the list of names is tried. A single match ending in
    // "=" gets no blank after it, so the value can be typed at once.
    std::string out = "# bash completion for cssformat, written from its option tables.\n"
                      "_cssformat()\n"
                      "{\n"
                      "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" option=\"\"\n"
                      "    # bash splits --name=value at the \"=\" unless COMP_WORDBREAKS says otherwise.\n"
                      "    if [[ \"$cur\" == \"=\" ]]; then\n"
                      "        option=\"${COMP_WORDS[COMP_CWORD-1]}\"; cur=\"\"\n"
                      "    elif [[ $COMP_CWORD -ge 2 && \"${COMP_WORDS[COMP_CWORD-1]}\" == \"=\" ]]; then\n"
                      "        option=\"${COMP_WORDS[COMP_CWORD-2]}\"\n"
                      "    elif [[ \"$cur\" == --*=* ]]; then\n"
                      "        option=\"${cur%%=*}\"; cur=\"${cur#*=}\"\n"
                      "    elif [[ $COMP_CWORD -ge 1 && ( \"${COMP_WORDS[COMP_CWORD-1]}\" == \"-o\" || "
                      "\"${COMP_WORDS[COMP_CWORD-1]}\" == \"-j\" ) ]]; then\n"
                      "        option=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
                      "    fi\n"
                      "    if [[ -n \"$option\" ]]; then\n"
                      "        COMPREPLY=()\n"
                      "        case \"$option\" in\n"
        + cases
        + "        -o) COMPREPLY=($(compgen -f -- \"$cur\")) ;;\n"
          "        esac\n"
          "        return 0\n"
          "    fi\n"
          "    if [[ \"$cur\" == -* ]]; then\n"
          "        COMPREPLY=($(compgen -W \""
        + options
        + "\" -- \"$cur\"))\n"
          "        [[ ${#COMPREPLY[@]} -eq 1 && \"${COMPREPLY[0]}\" == *= ]] && compopt -o nospace 2>/dev/null\n"
          "        return 0\n"
          "    fi\n"
          "    COMPREPLY=($(compgen -d -- \"$cur\") $(compgen -f -X '!*.css' -- \"$cur\"))\n"
          "}\n"
          "complete -F _cssformat cssformat\n";
    return out;
}

std::string ZshCompletion()
{
    // Each spec ends in a backslash that continues the _arguments call onto the next line. The -s
    // lets single-letter options be joined in one word.
    std::string out = "#compdef cssformat\n"
                      "# zsh completion for cssformat, written from its option tables.\n"
                      "_arguments -s \\\n";
    for (const Completable& item : Everything()) {
        const bool isLong = item.name.compare(0, 2, "--") == 0;
        std::string spec = "'" + item.name;
        // To _arguments, "=" means the value may follow an equals sign or be the next word; "+"
        // means it may follow the letter directly or be the next word.
        if (item.takes != Takes::nothing)
            spec += isLong ? "=" : "+";
        spec += "[" + ZshText(item.help) + "]";
        switch (item.takes) {
        case Takes::nothing:
            break;
        case Takes::file:
            spec += ":file:_files";
            break;
        case Takes::words:
            // A list in parentheses is offered as it stands, so a flag ends in ":value:(on off)".
            spec += ":value:(" + ZshText(item.words) + ")";
            break;
        case Takes::other:
            // The action is a single blank, which tells _arguments that a value is due but cannot
            // be completed; the blank is part of the syntax.
            spec += ":value: ";
            break;
        }
        out += "  " + spec + "' \\\n";
    }
    // Last, and without a backslash, so the command ends here. The "(-.)" qualifier limits the
    // match to regular files, links to them included.
    out += "  '*:style sheet or folder:_files -g \"*.css(-.)\"'\n";
    return out;
}
