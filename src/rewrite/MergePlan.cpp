// Whether a shorthand family's longhands may be written as one shorthand, and where:
// no merge writes a declaration that CSS drops (a CSS-wide keyword beside other values,
// differing priorities, several values where the shorthand takes one) or moves a
// longhand across another declaration of its family; with the new writer choices the
// block must also declare every longhand the shorthand sets.
#include "rewrite/Rewriting.h"

#include "support/TextHelpers.h"

#include <array>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 5> kCssWideKeywords = {"inherit", "initial", "unset", "revert", "revert-layer"};

// The CSS-wide keyword the declaration's value is, or none: one name alone, before any
// priority.
std::string_view CssWideKeyword(const TokenList& tokens, const Declaration& declaration)
{
    const uint32_t count
        = declaration.important != kNoToken ? declaration.important - declaration.value.first : declaration.value.count;
    if (count != 1 || tokens.Kind(declaration.value.first) != TokenKind::Ident)
        return std::string_view();
    const std::string_view name = tokens.Text(declaration.value.first);
    for (std::string_view keyword : kCssWideKeywords) {
        if (EqualNoCase(name, keyword))
            return name;
    }
    return std::string_view();
}

// Whether the value is made only of the component values a shorthand's part can be:
// words, numbers, hashes, strings, urls, functions and their separators; a stray
// character, a colon or a star outside a function is a hack or garbage, which no
// shorthand reads as the longhand did.
bool PlainComponents(const TokenList& tokens, const Declaration& declaration)
{
    for (TokenIndex token = declaration.value.first; token != declaration.value.end(); ++token) {
        if (token == declaration.important)
            break;
        switch (tokens.Kind(token)) {
        case TokenKind::Ident:
        case TokenKind::Number:
        case TokenKind::Percentage:
        case TokenKind::Dimension:
        case TokenKind::Hash:
        case TokenKind::String:
        case TokenKind::Url:
        case TokenKind::Comma:
        case TokenKind::Solidus:
        case TokenKind::PlusSign:
        case TokenKind::HyphenMinus:
        case TokenKind::NotKeyword:
        case TokenKind::AndKeyword:
        case TokenKind::OrKeyword:
        case TokenKind::OnlyKeyword:
        case TokenKind::Semicolon:
        case TokenKind::OpenParen:
        case TokenKind::CloseParen:
            break;
        case TokenKind::Asterisk:
            if ((tokens[token].place & kInParentheses) != 0)
                break;
            return false;
        default:
            return false;
        }
    }
    return true;
}

// Whether the value is one component value: one token, or a function or a bracketed
// block. Tokens that stand together without a blank ("1px+2px", "a.5") are several
// values to CSS although their text has no blank. The value's brackets are balanced
// (FitsShape), so a ")" outside every block closes the one it stands beside.
bool OneComponent(const TokenList& tokens, const Declaration& declaration)
{
    int components = 0;
    TokenKind previous = TokenKind::EndOfFile;
    for (TokenIndex token = declaration.value.first; token != declaration.value.end(); ++token) {
        if (token == declaration.important)
            break;
        const Token& read = tokens[token];
        if (read.kind == TokenKind::Semicolon)
            break;
        // Inside a block (its closing "]" too): part of the component the block is.
        if ((read.place & (kInParentheses | kInSquare)) != 0)
            continue;
        const bool functionOpen = read.kind == TokenKind::OpenParen && previous == TokenKind::Ident
            && (read.flags & kWhitespaceBefore) == 0;
        if (read.kind != TokenKind::CloseParen && !functionOpen)
            ++components;
        previous = read.kind == TokenKind::OpenParen || read.kind == TokenKind::OpenSquare ? TokenKind::EndOfFile : read.kind;
    }
    return components <= 1;
}

// Whether the value text fits the shape: outside parentheses and strings, One allows
// no blank, comma or slash, NoLayers no comma; and whether every bracket it opens it
// closes, since a shorthand made of a value that leaves one open would take the values
// after it into the bracket.
bool FitsShape(std::string_view value, ValueShape shape)
{
    std::string open;   // the closing brackets awaited, innermost last
    char quote = '\0';
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (quote != '\0') {
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = '\0';
            continue;
        }
        if (c == '\\') {
            ++i;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(' || c == '[') {
            open += c == '(' ? ')' : ']';
        } else if (c == ')' || c == ']') {
            if (open.empty() || open.back() != c)
                return false;
            open.pop_back();
        } else if (open.empty() && shape != ValueShape::Any
            && (c == ',' || (shape == ValueShape::One && (c == ' ' || c == '/' || c == '\t')))) {
            return false;
        }
    }
    return open.empty() && quote == '\0';
}

// Whether a declaration of that name sets the family's longhand: its own name or the
// shorthand's; when merges need whole families also any other property of the family's
// stem (and "all") that is not another of its longhands.
bool Sets(std::string_view name, const FamilyShape& family, int longhand, bool wholeFamilies)
{
    if (EqualNoCase(name, family.shorthand) || EqualNoCase(name, family.longhands[longhand]))
        return true;
    if (!wholeFamilies)
        return false;
    for (int i = 0; i < family.count; ++i) {
        if (EqualNoCase(name, family.longhands[i]))
            return false;
    }
    return EqualNoCase(name, "all")
        || (name.size() >= family.stem.size() && EqualNoCase(name.substr(0, family.stem.size()), family.stem));
}

// What a longhand's value must read as inside its shorthand, where the shorthand tells
// its parts apart by their kind rather than by their place.
enum class Reading : uint8_t {
    Any,
    Width,
    Style,
    OutlineStyle,
    Colour,
    ListType,
    ListPosition,
    ListImage,
    FontStyle,
    FontVariant,
    FontWeight,
    FontSize,
    LineHeight,
    BackgroundColour,
    BackgroundImage,
    BackgroundRepeat,
    BackgroundAttachment,
    BackgroundPosition,
};

struct LonghandReading {
    std::string_view longhand;
    Reading reading;
};

using R = Reading;

constexpr LonghandReading kReadings[] = {
    {"border-width", R::Width}, {"border-style", R::Style}, {"border-color", R::Colour},
    {"border-top-width", R::Width}, {"border-top-style", R::Style}, {"border-top-color", R::Colour},
    {"border-right-width", R::Width}, {"border-right-style", R::Style}, {"border-right-color", R::Colour},
    {"border-bottom-width", R::Width}, {"border-bottom-style", R::Style}, {"border-bottom-color", R::Colour},
    {"border-left-width", R::Width}, {"border-left-style", R::Style}, {"border-left-color", R::Colour},
    {"outline-width", R::Width}, {"outline-style", R::OutlineStyle}, {"outline-color", R::Colour},
    {"list-style-type", R::ListType}, {"list-style-position", R::ListPosition}, {"list-style-image", R::ListImage},
    {"font-style", R::FontStyle}, {"font-variant", R::FontVariant}, {"font-weight", R::FontWeight},
    {"font-size", R::FontSize}, {"line-height", R::LineHeight}, {"background-color", R::BackgroundColour},
    {"background-image", R::BackgroundImage}, {"background-repeat", R::BackgroundRepeat},
    {"background-attachment", R::BackgroundAttachment}, {"background-position", R::BackgroundPosition},
};

bool WordIn(std::string_view word, std::initializer_list<std::string_view> words)
{
    for (std::string_view candidate : words) {
        if (EqualNoCase(word, candidate))
            return true;
    }
    return false;
}

bool NumberLike(std::string_view word)
{
    const size_t at = !word.empty() && (word[0] == '+' || word[0] == '-') ? 1 : 0;
    return at < word.size() && ((word[at] >= '0' && word[at] <= '9') || word[at] == '.');
}

bool FunctionNamed(std::string_view word, std::initializer_list<std::string_view> names)
{
    const size_t open = word.find('(');
    return open != std::string_view::npos && open != 0 && WordIn(word.substr(0, open), names);
}

bool IsImage(std::string_view word)
{
    return FunctionNamed(word, {"url", "linear-gradient", "radial-gradient", "conic-gradient",
               "repeating-linear-gradient", "repeating-radial-gradient", "repeating-conic-gradient", "image",
               "image-set", "cross-fade", "element", "paint", "-webkit-gradient", "-webkit-linear-gradient",
               "-webkit-radial-gradient", "-moz-linear-gradient", "-moz-radial-gradient", "-o-linear-gradient"})
        || WordIn(word, {"none"});
}

bool IsLength(std::string_view word)
{
    return NumberLike(word) || FunctionNamed(word, {"calc", "min", "max", "clamp"});
}

bool IsBorderStyle(std::string_view word)
{
    return WordIn(word, {"none", "hidden", "dotted", "dashed", "solid", "double", "groove", "ridge", "inset", "outset"});
}

bool IsWidth(std::string_view word)
{
    return WordIn(word, {"thin", "medium", "thick"}) || IsLength(word);
}

bool IsPosition(std::string_view word)
{
    return WordIn(word, {"top", "bottom", "left", "right", "center"}) || IsLength(word);
}

bool IsBackgroundWord(std::string_view word)
{
    return IsImage(word) || IsPosition(word)
        || WordIn(word, {"repeat", "repeat-x", "repeat-y", "no-repeat", "space", "round", "scroll", "fixed", "local",
               "border-box", "padding-box", "content-box", "text"});
}

// Whether one word of the value reads as the longhand in its shorthand.
bool WordReadsAs(Reading reading, std::string_view word)
{
    switch (reading) {
    case R::Any:
        return true;
    case R::Width:
        return IsWidth(word);
    case R::Style:
        return IsBorderStyle(word);
    case R::OutlineStyle:
        return IsBorderStyle(word) || WordIn(word, {"auto"});
    case R::Colour:
        return !IsWidth(word) && !IsBorderStyle(word) && !WordIn(word, {"auto"});
    case R::ListType:
        return !WordIn(word, {"inside", "outside"}) && !IsImage(word);
    case R::ListPosition:
        return WordIn(word, {"inside", "outside"});
    case R::ListImage:
        return IsImage(word);
    case R::FontStyle:
        return WordIn(word, {"normal", "italic", "oblique"});
    case R::FontVariant:
        return WordIn(word, {"normal", "small-caps"});
    case R::FontWeight:
        return WordIn(word, {"normal", "bold", "bolder", "lighter"})
            || (!word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos && word != "0");
    case R::FontSize:
        return IsLength(word)
            || WordIn(word, {"xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large", "xxx-large",
                   "larger", "smaller"});
    case R::LineHeight:
        return WordIn(word, {"normal"}) || IsLength(word);
    case R::BackgroundColour:
        return !IsBackgroundWord(word);
    case R::BackgroundImage:
        return IsImage(word);
    case R::BackgroundRepeat:
        return WordIn(word, {"repeat", "repeat-x", "repeat-y", "no-repeat", "space", "round"});
    case R::BackgroundAttachment:
        return WordIn(word, {"scroll", "fixed", "local"});
    case R::BackgroundPosition:
        return IsPosition(word);
    }
    return false;
}

// Whether the longhand's value, every word of it, reads as that longhand inside its
// shorthand (so that the shorthand sets what the longhands set).
bool ReadsAs(std::string_view longhand, std::string_view value)
{
    Reading reading = R::Any;
    for (const LonghandReading& row : kReadings) {
        if (EqualNoCase(row.longhand, longhand))
            reading = row.reading;
    }
    if (reading == R::Any)
        return true;
    // A slash would start the background's size.
    if (reading == R::BackgroundPosition && value.find('/') != std::string_view::npos)
        return false;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= value.size(); ++i) {
        const char c = i < value.size() ? value[i] : ' ';
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        if ((c != ' ' || depth != 0) && i < value.size())
            continue;
        if (i > start && !WordReadsAs(reading, value.substr(start, i - start)))
            return false;
        start = i + 1;
    }
    return true;
}

bool Important(const Declaration& declaration)
{
    return declaration.important != kNoToken;
}

// Every longhand the shorthand resets beyond its own slots is declared after the place
// of the shorthand, with at least its priority, so the reset never shows.
bool ResetsAreOverridden(
    const RewriteContext& context, const RuleRecord& rule, const FamilyShape& family, int32_t place, bool important)
{
    for (const char* const* reset = family.resetAlso; reset != nullptr && *reset != nullptr; ++reset) {
        bool declared = false;
        for (size_t i = static_cast<size_t>(place) + 1; i < rule.entries.size() && !declared; ++i) {
            const DeclarationEntry& entry = rule.entries[i];
            declared = entry.keep && entry.IsDeclaration() && EqualNoCase(context.PropertyName(entry), *reset)
                && (!important || Important(entry.AsDeclaration()));
        }
        if (!declared)
            return false;
    }
    return true;
}

} // namespace

MergePlan PlanMerge(RewriteContext& context, const RuleRecord& rule, const FamilyShape& family, const int32_t* slots)
{
    MergePlan plan;
    const bool wholeFamilies = context.profile.mergesNeedWholeFamilies;
    int32_t high = -1;
    int present = 0;
    int priorities = 0;
    std::string_view keyword;   // the first CSS-wide keyword met
    int keywords = 0;
    bool sameKeyword = true;
    for (int i = 0; i < family.count; ++i) {
        const int32_t position = slots[i];
        if (position == -1)
            continue;
        ++present;
        if (plan.carrier == -1)
            plan.carrier = position;
        high = position > high ? position : high;
        const Declaration& declaration = rule.entries[static_cast<size_t>(position)].AsDeclaration();
        priorities |= Important(declaration) ? 2 : 1;
        const std::string value(context.PlainValueView(declaration));
        if (!FitsShape(value, family.shapes[i]))
            return MergePlan();
        const std::string_view wideKeyword = CssWideKeyword(context.tokens, declaration);
        // A whole family's shorthand must set what the longhands set.
        if (wholeFamilies && (value.empty() || !PlainComponents(context.tokens, declaration)
                            || (family.shapes[i] == ValueShape::One && !OneComponent(context.tokens, declaration))
                            || (wideKeyword.empty() && !ReadsAs(family.longhands[i], value))))
            return MergePlan();
        if (!wideKeyword.empty()) {
            if (keywords++ == 0)
                keyword = wideKeyword;
            sameKeyword = sameKeyword && EqualNoCase(keyword, wideKeyword);
        }
    }
    if (present == 0 || priorities == 3)
        return MergePlan();
    // A CSS-wide keyword makes a valid shorthand only on its own.
    if (keywords != 0 && (keywords != present || !sameKeyword))
        return MergePlan();
    if (wholeFamilies && present != family.count)
        return MergePlan();
    plan.important = priorities == 2;
    if (context.profile.shorthandAtLastLonghand)
        plan.carrier = high;

    // Each longhand moves to the carrier's place: no declaration that sets it may stand
    // between, or the two would override each other in a new order.
    for (int i = 0; i < family.count; ++i) {
        const int32_t from = slots[i];
        if (from == -1 || from == plan.carrier)
            continue;
        const int32_t first = from < plan.carrier ? from : plan.carrier;
        const int32_t last = from < plan.carrier ? plan.carrier : from;
        for (int32_t position = first + 1; position < last; ++position) {
            const DeclarationEntry& entry = rule.entries[static_cast<size_t>(position)];
            if (entry.keep && entry.IsDeclaration() && Sets(context.PropertyName(entry), family, i, wholeFamilies))
                return MergePlan();
        }
    }
    // The shorthand resets the absent longhands: an earlier one set them.
    if (present != family.count) {
        for (int32_t position = 0; position < plan.carrier; ++position) {
            const DeclarationEntry& entry = rule.entries[static_cast<size_t>(position)];
            if (entry.keep && entry.IsDeclaration() && EqualNoCase(context.PropertyName(entry), family.shorthand))
                return MergePlan();
        }
    }
    if (wholeFamilies && !ResetsAreOverridden(context, rule, family, plan.carrier, plan.important))
        return MergePlan();
    plan.keywordAlone = keywords != 0;
    plan.merge = true;
    return plan;
}
