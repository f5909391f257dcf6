/*
 * Decides from the ending of a file name whether a sheet is refused, read in a dialect of its own
 * or taken as CSS. The two path functions cut the ending off with LastEnding and pass it to their
 * counterparts for endings, which look it up in a small constant table. The refusal and the
 * dialect are separate answers: "sass" gives a message from one and -1 from the other, so a caller
 * that needs both has to ask both.
 */
#include "Preprocessors.h"

#include "cssformat.h"

namespace {

struct Preprocessor {
    std::string_view ending;
    const char* name;
};

// Endings in both tables must be written in lower case without a dot, since SameWithoutCase lowers
// only the text it is given.
constexpr Preprocessor kPreprocessors[] = {
    {"sass", "Sass"},
};

// The dialects the command reads by a file's ending, other than CSS.
struct DialectEnding {
    std::string_view ending;
    int dialect;
};

constexpr DialectEnding kDialectEndings[] = {
    {"less", CSSFORMAT_DIALECT_LESS},
    {"scss", CSSFORMAT_DIALECT_SCSS},
};

bool SameWithoutCase(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i])
            return false;
    }
    return true;
}

} // namespace

std::string PreprocessorRefusalForEnding(std::string_view ending)
{
    // Only what follows the last dot counts: "css.sass" and ".sass" both become "sass", and a text
    // without a dot is taken whole.
    const size_t dot = ending.rfind('.');
    const std::string_view last = dot == std::string_view::npos ? ending : ending.substr(dot + 1);
    for (const Preprocessor& known : kPreprocessors) {
        if (SameWithoutCase(last, known.ending)) {
            const std::string name = known.name;
            return name + " is not supported yet: cssformat formats CSS only, and formatting " + name
                + " as CSS could change what it means; name CSS files only (folder walks leave *."
                + std::string(known.ending) + " files out)";
        }
    }
    return std::string();
}

namespace {

// The last ending of a path's file name ("less" of "a/b.css.less"); empty when it has
// none (".less" alone is a hidden file's name, not an ending).
std::string_view LastEnding(std::string_view path)
{
    // Both kinds of slash end a folder name, on every platform, so a dot in a folder such as
    // "a.less/page" is not taken for the file's ending.
    const size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::string_view();
    // A name that ends with a dot gives an empty ending, which the callers treat like having none.
    return name.substr(dot + 1);
}

} // namespace

std::string PreprocessorRefusalFor(std::string_view path)
{
    const std::string_view ending = LastEnding(path);
    return ending.empty() ? std::string() : PreprocessorRefusalForEnding(ending);
}

int DialectForEnding(std::string_view ending)
{
    const size_t dot = ending.rfind('.');
    const std::string_view last = dot == std::string_view::npos ? ending : ending.substr(dot + 1);
    for (const DialectEnding& known : kDialectEndings) {
        if (SameWithoutCase(last, known.ending))
            return known.dialect;
    }
    return -1;
}

int DialectForPath(std::string_view path)
{
    const std::string_view ending = LastEnding(path);
    return ending.empty() ? -1 : DialectForEnding(ending);
}
