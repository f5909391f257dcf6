// Generates the benchmark harness's style sheets. A SheetWriter writes every statement
// twice, once readable and once minified, so that the two forms always hold the same
// rules; the choices come from a fixed-seed generator, so a size gives the same bytes on
// every run and every machine.
#include "RealisticSheet.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// xorshift64*: small, fast and the same everywhere.
class Random {
public:
    // The seed must not be zero: shifts and exclusive-ors of zero stay zero, so the generator
    // would return 0 forever.
    explicit Random(uint64_t seed) : state_(seed) {}

    uint32_t Next()
    {
        // The three shifts advance the stored state. The multiplication only scrambles the
        // returned value, wraps modulo 2^64 as unsigned arithmetic does, and its upper 32 bits are
        // the result.
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<uint32_t>((state_ * 2685821657736338717ull) >> 32);
    }

    // Gives 0 to n - 1; n must not be 0. The remainder favours small values very slightly, which
    // does not matter for choosing style text.
    unsigned Below(unsigned n) { return Next() % n; }

    // Below(100) gives 0 to 99, so 20 succeeds for 0 to 19, 0 never succeeds and 100 always does.
    // A draw is used up either way, so adding a call shifts the choices after it.
    bool Chance(unsigned percent) { return Below(100) < percent; }

    // The array's length comes from its type, so a list can grow without a count to update, though
    // the generated sheets then change.
    template <size_t N>
    const char* Pick(const char* const (&list)[N]) { return list[Below(N)]; }

private:
    uint64_t state_;
};

// Leaves out the blanks a minifier leaves out: after a comma, a colon, an opening
// parenthesis or a combinator, and before a combinator, a comma or a closing parenthesis.
// Quoted text is copied as it is. The blank before an opening parenthesis stays, since
// "and (" must not become a function call.
std::string Compact(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Only the quote character that opened the text closes it, so the apostrophes inside a
        // double-quoted value pass through. Backslashes get no special treatment, so the text
        // passed in must not contain escaped quotes.
        if (quote != 0) {
            out += c;
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            out += c;
            continue;
        }
        if (c == ' ') {
            // The character before is taken from the output, not the input, so a run of blanks
            // shrinks to one and a leading blank disappears. "a > b, c" becomes "a>b,c".
            const char before = out.empty() ? ' ' : out.back();
            const char after = i + 1 < text.size() ? text[i + 1] : ' ';
            // The colon is only in the first set: the blank after "max-width:" can go, but one
            // before a colon stays, because "@page :first" and a descendant selector need it.
            if (std::strchr(",:(>+~ ", before) != nullptr || std::strchr(">+~),", after) != nullptr)
                continue;
        }
        out += c;
    }
    return out;
}

// Writes statements, groups, rules and comments into both forms of a sheet.
class SheetWriter {
public:
    // Keeps a reference, so the sheet must outlive the writer.
    explicit SheetWriter(RealisticSheet& sheet) : sheet_(sheet) {}

    // The generators measure their target against this form; the minified one comes out smaller.
    size_t ReadableSize() const { return sheet_.readable.size(); }

    // A statement that ends in a semicolon, such as @charset or @import.
    void Statement(const std::string& text)
    {
        // The text brings its own semicolon, which also separates the statement from whatever
        // follows it in the minified form.
        sheet_.readable += text + "\n";
        sheet_.minified += Compact(text);
    }

    // A comment on lines of its own; the minified form has none.
    void Comment(const std::string& text)
    {
        sheet_.readable += Indent() + "/* " + text + " */\n";
    }

    void BlankLine() { sheet_.readable += "\n"; }

    void BeginGroup(const std::string& head)
    {
        // The head is written without indentation, so groups belong at the top level. A matching
        // EndGroup must follow, or the later rules stay indented.
        sheet_.readable += head + " {\n";
        sheet_.minified += Compact(head) + "{";
        ++depth_;
    }

    void EndGroup()
    {
        --depth_;
        sheet_.readable += "}\n\n";
        sheet_.minified += "}";
    }

    void BeginRule(const std::vector<std::string>& selectors)
    {
        const std::string indent = Indent();
        // Up to two selectors share a line, while three or more get a line each. The second
        // character of the separator tells the loop which case it is in, and so whether the next
        // selector needs the indent.
        const char* separator = selectors.size() > 2 ? ",\n" : ", ";
        sheet_.readable += indent;
        for (size_t i = 0; i < selectors.size(); ++i) {
            if (i > 0) {
                sheet_.readable += separator;
                if (separator[1] == '\n')
                    sheet_.readable += indent;
                sheet_.minified += ',';
            }
            sheet_.readable += selectors[i];
            sheet_.minified += Compact(selectors[i]);
        }
        sheet_.readable += " {\n";
        sheet_.minified += '{';
        ++depth_;
        // Reset for each rule, so that its first declaration gets no semicolon in front of it in
        // the minified form.
        firstDeclaration_ = true;
    }

    // One declaration; a trailing comment goes after it in the readable form only.
    void Declaration(const std::string& property, const std::string& value, const char* comment = nullptr)
    {
        sheet_.readable += Indent() + property + ": " + value + ";";
        if (comment != nullptr)
            sheet_.readable += std::string(" /* ") + comment + " */";
        sheet_.readable += "\n";
        // The minified form puts the semicolon before a declaration rather than after it, so the
        // last one has none: "{color:red;margin:0}". The readable form ends each declaration with
        // one.
        if (!firstDeclaration_)
            sheet_.minified += ';';
        sheet_.minified += property + ":" + Compact(value);
        firstDeclaration_ = false;
    }

    void EndRule()
    {
        --depth_;
        sheet_.readable += Indent() + "}\n";
        // The depth is already lowered here, so 0 means a top-level rule, which a blank line
        // follows. Rules inside a group stand close together, and EndGroup adds the blank line
        // after the group.
        if (depth_ == 0)
            sheet_.readable += "\n";
        sheet_.minified += '}';
    }

private:
    // Four blanks per open brace. The depth must not go below 0, since the cast would turn it into
    // a huge length.
    std::string Indent() const { return std::string(static_cast<size_t>(depth_) * 4, ' '); }

    RealisticSheet& sheet_;
    // The number of open groups and rules; it affects only the readable form's layout.
    int depth_ = 0;
    bool firstDeclaration_ = true;
};

const char* const kBlocks[] = {"header", "nav", "menu", "footer", "sidebar", "card", "btn", "modal", "tooltip",
    "tab", "panel", "form", "field", "grid", "col", "row", "list", "item", "badge", "alert", "hero", "banner",
    "table", "cell", "avatar", "media", "figure", "caption", "search", "pager", "crumb", "dropdown", "toast",
    "progress", "spinner", "chip", "drawer", "toolbar", "post", "comment"};
const char* const kParts[] = {"title", "body", "icon", "label", "link", "image", "text", "meta", "close",
    "footer", "header", "content", "action", "input", "value"};
const char* const kModifiers[] = {"active", "disabled", "primary", "secondary", "large", "small", "open",
    "hidden", "selected", "dark", "light", "compact", "wide", "rounded", "flat"};
const char* const kTags[] = {"div", "span", "ul", "li", "a", "p", "h1", "h2", "h3", "section", "article",
    "aside", "img", "button", "label", "table", "td", "th", "nav", "header", "footer", "em", "strong"};
const char* const kPseudoClasses[] = {"hover", "focus", "active", "visited", "first-child", "last-child",
    "checked", "disabled", "empty", "focus-within", "first-of-type", "last-of-type", "only-child", "target",
    "enabled", "required", "invalid"};
// These entries carry their colons, in the single and the double spelling, while kPseudoClasses
// has none, so Selector adds a colon only for the latter.
const char* const kPseudoElements[] = {"::before", "::after", ":before", ":after", "::placeholder",
    "::selection", ":first-line", "::first-letter"};
const char* const kNth[] = {"2n+1", "odd", "even", "3n", "-n+3", "4n+2", "n+5", "2n", "5"};
const char* const kAttributes[] = {"[type=\"text\"]", "[href^=\"https\"]", "[href$=\".pdf\"]",
    "[class*=\"col-\"]", "[lang|=en]", "[rel~=nofollow]", "[disabled]", "[data-state=\"open\"]",
    "[type=checkbox]", "[aria-hidden=\"true\"]"};
// MakeRepeatedRulesSheet indexes this list directly with 0 to 11, so it needs at least twelve
// entries.
const char* const kColourNames[] = {"red", "navy", "teal", "silver", "white", "black", "gray", "orange",
    "purple", "maroon", "olive", "fuchsia", "aqua", "lime", "yellow", "transparent", "darkslategray",
    "cornflowerblue", "WhiteSmoke", "tomato"};
// Names with blanks bring their own quotes, so FontFamilies can join the entries as they are, and
// Compact leaves the blanks inside them alone.
const char* const kFamilies[] = {"\"Helvetica Neue\"", "Helvetica", "Arial", "\"Segoe UI\"", "Roboto",
    "\"Open Sans\"", "Ubuntu", "Cantarell", "\"Noto Sans\"", "-apple-system", "BlinkMacSystemFont",
    "\"Apple Color Emoji\"", "\"Segoe UI Emoji\"", "Georgia", "\"Times New Roman\"", "Verdana", "Tahoma",
    "\"Lucida Grande\"", "\"Fira Sans\"", "\"Droid Sans\""};
const char* const kGenericFamilies[] = {"sans-serif", "serif", "monospace", "cursive"};
const char* const kBorderStyles[] = {"solid", "dashed", "dotted", "double", "none", "groove", "inset"};
// MakeRepeatedRulesSheet indexes this list with a remainder of 10, so it must not become shorter
// than ten entries.
const char* const kDisplays[] = {"block", "inline-block", "inline", "none", "table", "table-cell", "flex",
    "inline-flex", "grid", "list-item"};
const char* const kPositions[] = {"relative", "absolute", "fixed", "static", "sticky"};
const char* const kTextAligns[] = {"left", "right", "center", "justify"};
const char* const kWeights[] = {"bold", "normal", "400", "600", "700", "lighter", "bolder"};
const char* const kListTypes[] = {"disc", "circle", "square", "decimal", "lower-alpha", "upper-roman", "none"};
const char* const kRepeats[] = {"no-repeat", "repeat-x", "repeat-y", "repeat"};
const char* const kBackgroundPositions[] = {"0 0", "center center", "left top", "right bottom", "50% 50%",
    "top center", "100% 0"};
const char* const kEasings[] = {"ease", "ease-in", "ease-out", "ease-in-out", "linear",
    "cubic-bezier(.25, .1, .25, 1)"};
const char* const kCursors[] = {"pointer", "default", "text", "move", "not-allowed", "help"};

std::string Number(unsigned n) { return std::to_string(n); }

// Fills the digits from the right with the lowest four bits each time. Higher bits that do not fit
// are dropped and small values are padded with zeros: 0x1a2b in three digits is "a2b", and 5 in
// six digits is "000005".
std::string Hex(uint32_t value, int digits, bool upper)
{
    const char* digitsText = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        out[static_cast<size_t>(i)] = digitsText[value & 15];
    return out;
}

// Six of the eight outcomes are numeric notations and the other two fall to a name, so about a
// quarter of the colours are names. The mix of short and long hex, both letter cases, numbers and
// percentages gives colour conversion varied input.
std::string Colour(Random& random)
{
    switch (random.Below(8)) {
    case 0: return "#" + Hex(random.Next(), 3, false);
    case 1: return "#" + Hex(random.Next(), 6, false);
    case 2: return "#" + Hex(random.Next(), 6, true);
    case 3: return "rgb(" + Number(random.Below(256)) + ", " + Number(random.Below(256)) + ", " +
            Number(random.Below(256)) + ")";
    case 4: return "rgba(" + Number(random.Below(256)) + ", " + Number(random.Below(256)) + ", " +
            Number(random.Below(256)) + ", ." + Number(1 + random.Below(9)) + ")";
    case 5: return "rgb(" + Number(random.Below(101)) + "%, " + Number(random.Below(101)) + "%, " +
            Number(random.Below(101)) + "%)";
    default: return random.Pick(kColourNames);
    }
}

// Made for properties that accept auto and negative values, such as margins and offsets. Zero also
// turns up with a unit, as "0px" or "0.0em". The negative case starts at 1, so "-0px" never
// appears.
std::string Length(Random& random)
{
    switch (random.Below(8)) {
    case 0: return "0";
    case 1: return Number(random.Below(40)) + "px";
    case 2: return Number(random.Below(4)) + "." + Number(random.Below(10)) + "em";
    case 3: return Number(random.Below(101)) + "%";
    case 4: return Number(random.Below(6)) + "rem";
    case 5: return "auto";
    case 6: return "-" + Number(1 + random.Below(20)) + "px";
    default: return Number(random.Below(24)) + "pt";
    }
}

// A length that may not be negative, for padding.
std::string Padding(Random& random)
{
    // Leaves out auto as well, which padding does not accept.
    switch (random.Below(4)) {
    case 0: return "0";
    case 1: return Number(random.Below(40)) + "px";
    case 2: return Number(random.Below(3)) + "." + Number(random.Below(10)) + "em";
    default: return Number(random.Below(20)) + "%";
    }
}

// Pixels run from 10 to 1199 and em from 1 to 60, so only the percentage can be zero.
std::string Size(Random& random)
{
    switch (random.Below(4)) {
    case 0: return Number(10 + random.Below(1190)) + "px";
    case 1: return Number(random.Below(101)) + "%";
    case 2: return Number(1 + random.Below(60)) + "em";
    default: return "auto";
    }
}

// Two to eight names, each followed by a comma, and then a generic family that closes the list.
// The picks are independent, so a name can appear twice.
std::string FontFamilies(Random& random)
{
    std::string out;
    const unsigned count = 2 + random.Below(7);
    for (unsigned i = 0; i < count; ++i)
        out += std::string(random.Pick(kFamilies)) + ", ";
    return out + random.Pick(kGenericFamilies);
}

// Writes the same kind of path bare, in double quotes or in single quotes. The bare form is valid
// because the path has no blanks, quotes or parentheses. For the name card-120 a path could be
// ../img/card-120/icon-57.png.
std::string Url(Random& random, const std::string& name, const char* extension)
{
    const std::string path = "../img/" + name + "/" + random.Pick(kParts) + "-" + Number(random.Below(1000)) + extension;
    switch (random.Below(3)) {
    case 0: return "url(" + path + ")";
    case 1: return "url(\"" + path + "\")";
    default: return "url('" + path + "')";
    }
}

// The selector of one rule, one of the kinds people write; name makes it unique.
std::string Selector(Random& random, const std::string& name)
{
    const std::string cls = "." + name;
    // Drawn before the switch, so this pick uses up a draw even in the cases that do not use the
    // part.
    const std::string part = cls + "__" + random.Pick(kParts);
    // The fifteen outcomes are equally likely, and each includes the name as a class, a part of
    // one or an id. With the name btn-30, case 10 can give ".btn-30:not(.btn-30--active)".
    switch (random.Below(15)) {
    case 0: return cls;
    case 1: return cls + " " + random.Pick(kTags);
    case 2: return cls + " > " + part;
    case 3: return std::string(random.Pick(kTags)) + cls + " + " + random.Pick(kTags);
    case 4: return part + " ~ " + cls + "__" + random.Pick(kParts);
    case 5: return "#" + name;
    case 6: return cls + " " + random.Pick(kTags) + random.Pick(kAttributes);
    case 7: return cls + ":" + random.Pick(kPseudoClasses);
    case 8: return cls + random.Pick(kPseudoElements);
    case 9: return cls + " li:nth-child(" + random.Pick(kNth) + ")";
    case 10: return cls + ":not(" + cls + "--" + random.Pick(kModifiers) + ")";
    case 11: return random.Chance(50) ? "* html " + cls : cls + " > *";
    case 12: return cls + " ul li a:" + random.Pick(kPseudoClasses);
    case 13: return cls + cls + "--" + random.Pick(kModifiers) + ":" + random.Pick(kPseudoClasses);
    default: return std::string(random.Pick(kTags)) + "#" + name + " tr:nth-of-type(" + random.Pick(kNth) + ") td";
    }
}

std::vector<std::string> Selectors(Random& random, const std::string& name)
{
    std::vector<std::string> selectors;
    // Six rules in ten have one selector and the others have two to four. The extra ones add a
    // number to the name, as in btn-30-1 and btn-30-2, so they stay distinct within the list.
    const unsigned count = random.Chance(60) ? 1 : 2 + random.Below(3);
    for (unsigned i = 0; i < count; ++i)
        selectors.push_back(Selector(random, i == 0 ? name : name + "-" + Number(i)));
    return selectors;
}

// This is the order in which CSS shorthands list their four sides.
const char* const kSides[] = {"top", "right", "bottom", "left"};

// The four longhands of a four-sided family, sometimes one of them missing so that the
// family cannot be merged.
void FourSides(SheetWriter& out, Random& random, const std::string& prefix, const std::string& suffix,
    std::string (*value)(Random&))
{
    // One time in five a side from 0 to 3 is left out; -1 matches no side, so all four are
    // written. With 2, the margin family gets top, right and left only.
    const int missing = random.Chance(20) ? static_cast<int>(random.Below(4)) : -1;
    for (int side = 0; side < 4; ++side) {
        if (side != missing)
            out.Declaration(prefix + kSides[side] + suffix, value(random));
    }
}

// Runs from "0px" to "4px". This function and BorderStyle take just the generator so that
// FourSides can call them through its function pointer.
std::string BorderWidth(Random& random) { return Number(random.Below(5)) + "px"; }
std::string BorderStyle(Random& random) { return random.Pick(kBorderStyles); }

void BoxDeclarations(SheetWriter& out, Random& random)
{
    // Margin, and padding below it, appear as longhands or as a two-value shorthand with equal
    // chance, so that a sheet holds both merged and unmerged forms.
    if (random.Chance(50))
        FourSides(out, random, "margin-", "", Length);
    else
        out.Declaration("margin", Length(random) + " " + Length(random));
    if (random.Chance(50))
        FourSides(out, random, "padding-", "", Padding);
    else
        out.Declaration("padding", Number(random.Below(20)) + "px " + Number(random.Below(40)) + "px");
    out.Declaration("width", Size(random));
    if (random.Chance(40))
        out.Declaration("max-width", Size(random));
    if (random.Chance(40))
        out.Declaration("height", Size(random));
    out.Declaration("display", random.Pick(kDisplays));
    // The offsets and the z-index are written only together with a position.
    if (random.Chance(40)) {
        out.Declaration("position", random.Pick(kPositions));
        out.Declaration("top", Length(random));
        out.Declaration("left", Length(random));
        out.Declaration("z-index", Number(random.Below(1000)));
    }
    // The prefixed spellings come before the standard one, the usual order in style sheets, so the
    // standard property has the last word.
    if (random.Chance(25)) {
        out.Declaration("-webkit-box-sizing", "border-box");
        out.Declaration("-moz-box-sizing", "border-box");
        out.Declaration("box-sizing", "border-box");
    }
    if (random.Chance(20))
        out.Declaration("float", random.Chance(50) ? "left" : "right");
    if (random.Chance(15))
        out.Declaration("overflow", random.Chance(50) ? "hidden" : "auto");
}

void TextDeclarations(SheetWriter& out, Random& random)
{
    // Half the time the six font longhands are written together, a complete set for merging.
    // Otherwise a second draw splits the rest evenly between the shorthand and a bare family and
    // size, so each comes to about a quarter.
    if (random.Chance(50)) {
        out.Declaration("font-style", random.Chance(70) ? "normal" : "italic");
        out.Declaration("font-variant", random.Chance(80) ? "normal" : "small-caps");
        out.Declaration("font-weight", random.Pick(kWeights));
        out.Declaration("font-size", Number(9 + random.Below(30)) + "px");
        out.Declaration("line-height", Number(1 + random.Below(2)) + "." + Number(random.Below(10)));
        out.Declaration("font-family", FontFamilies(random));
    } else if (random.Chance(50)) {
        // The font shorthand needs the size, with its optional line height, directly before the
        // families, as in "bold 14px/20px Arial, serif".
        out.Declaration("font", std::string(random.Pick(kWeights)) + " " + Number(10 + random.Below(20)) + "px/" +
                Number(12 + random.Below(20)) + "px " + FontFamilies(random));
    } else {
        out.Declaration("font-family", FontFamilies(random));
        out.Declaration("font-size", Number(random.Below(3)) + "." + Number(random.Below(10)) + "em");
    }
    // About one colour in twenty gets a trailing comment, which tests that comments beside
    // declarations survive; the minified form leaves it out.
    out.Declaration("color", Colour(random), random.Chance(5) ? "brand colour" : nullptr);
    if (random.Chance(50))
        out.Declaration("text-align", random.Pick(kTextAligns));
    if (random.Chance(30))
        out.Declaration("text-decoration", random.Chance(50) ? "none" : "underline");
    if (random.Chance(20))
        out.Declaration("letter-spacing", "." + Number(1 + random.Below(9)) + "em");
    if (random.Chance(20))
        out.Declaration("text-transform", random.Chance(50) ? "uppercase" : "none");
    if (random.Chance(15))
        out.Declaration("white-space", "nowrap");
}

// Picks one of five ways to write borders: by side, by three shorthands, by colour longhands, by
// width and style longhands, or as a single border. A border radius may follow any of them.
void BorderDeclarations(SheetWriter& out, Random& random)
{
    switch (random.Below(5)) {
    case 0:
        // The sides are drawn independently, so one side, several or none at all may appear. When
        // this is a rule's only aspect and no radius follows, the rule's body can be empty.
        for (const char* side : kSides) {
            if (random.Chance(60)) {
                const std::string prefix = std::string("border-") + side;
                out.Declaration(prefix + "-width", BorderWidth(random));
                out.Declaration(prefix + "-style", BorderStyle(random));
                out.Declaration(prefix + "-color", Colour(random));
            }
        }
        break;
    case 1:
        out.Declaration("border-width", BorderWidth(random));
        out.Declaration("border-style", BorderStyle(random));
        out.Declaration("border-color", Colour(random));
        break;
    case 2:
        FourSides(out, random, "border-", "-color", Colour);
        break;
    case 3:
        FourSides(out, random, "border-", "-width", BorderWidth);
        FourSides(out, random, "border-", "-style", BorderStyle);
        break;
    default:
        out.Declaration("border", BorderWidth(random) + " " + BorderStyle(random) + " " + Colour(random));
        break;
    }
    if (random.Chance(40)) {
        // Drawn once, so the prefixed and standard properties hold the same value.
        const std::string radius = Number(random.Below(12)) + "px";
        out.Declaration("-webkit-border-radius", radius);
        out.Declaration("-moz-border-radius", radius);
        out.Declaration("border-radius", radius);
    }
}

void BackgroundDeclarations(SheetWriter& out, Random& random, const std::string& name)
{
    switch (random.Below(4)) {
    // The five background longhands come together here, a complete set for merging, where the next
    // case writes the shorthand.
    case 0:
        out.Declaration("background-color", Colour(random));
        out.Declaration("background-image", Url(random, name, ".png"));
        out.Declaration("background-repeat", random.Pick(kRepeats));
        out.Declaration("background-attachment", random.Chance(80) ? "scroll" : "fixed");
        out.Declaration("background-position", random.Pick(kBackgroundPositions));
        break;
    case 1:
        out.Declaration("background", Colour(random) + " " + Url(random, name, ".gif") + " " + random.Pick(kRepeats) +
                " " + random.Pick(kBackgroundPositions));
        break;
    // The two colours are kept in variables because both gradient spellings and the plain fallback
    // colour must agree. The two background-image declarations differ in value, and a browser uses
    // the last one it understands, so the earlier one is not a plain repeat.
    case 2: {
        const std::string from = Colour(random);
        const std::string to = Colour(random);
        out.Declaration("background-color", to);
        out.Declaration("background-image", "-webkit-linear-gradient(top, " + from + " 0%, " + to + " 100%)");
        out.Declaration("background-image", "linear-gradient(to bottom, " + from + " 0%, " + to + " 100%)");
        // An old Internet Explorer filter, whose value has colons, dots, equals signs and quoted
        // text. FF before the six digits is the alpha part of an eight-digit colour.
        out.Declaration("filter", "progid:DXImageTransform.Microsoft.gradient(startColorstr='#FF" +
                Hex(random.Next(), 6, true) + "', endColorstr='#FF" + Hex(random.Next(), 6, true) +
                "', GradientType=0)");
        break;
    }
    default:
        out.Declaration("background-color", Colour(random));
        break;
    }
}

void ListDeclarations(SheetWriter& out, Random& random, const std::string& name)
{
    // The three list-style longhands are written every time, so this family is always complete;
    // the image is "none" in about three cases of ten.
    out.Declaration("list-style-type", random.Pick(kListTypes));
    out.Declaration("list-style-position", random.Chance(50) ? "inside" : "outside");
    out.Declaration("list-style-image", random.Chance(70) ? Url(random, name, ".svg") : "none");
}

void OutlineDeclarations(SheetWriter& out, Random& random)
{
    // Like the list properties, the outline longhands always come as a full set of three; the
    // values come from the border helpers.
    out.Declaration("outline-color", Colour(random));
    out.Declaration("outline-style", BorderStyle(random));
    out.Declaration("outline-width", BorderWidth(random));
}

void EffectDeclarations(SheetWriter& out, Random& random)
{
    switch (random.Below(4)) {
    case 0: {
        // Built once and written twice, so that the prefixed and standard declarations match. The
        // transition and transform cases below do the same.
        const std::string shadow = "0 " + Number(random.Below(4)) + "px " + Number(random.Below(12)) + "px " +
            Colour(random);
        out.Declaration("-webkit-box-shadow", shadow);
        out.Declaration("box-shadow", shadow);
        break;
    }
    case 1: {
        const std::string transition = std::string(random.Chance(50) ? "opacity" : "all") + " ." +
            Number(1 + random.Below(9)) + "s " + random.Pick(kEasings);
        out.Declaration("-webkit-transition", transition);
        out.Declaration("transition", transition);
        break;
    }
    case 2: {
        const std::string transform = "translate(" + Length(random) + ", " + Length(random) + ") rotate(" +
            Number(random.Below(360)) + "deg)";
        out.Declaration("-ms-transform", transform);
        out.Declaration("transform", transform);
        break;
    }
    default: {
        // One number feeds three notations, with opacity keeping only the tens: 57 gives ".5"
        // beside Opacity=57 and opacity=57.
        const unsigned percent = random.Below(100);
        out.Declaration("opacity", "." + Number(percent / 10));
        out.Declaration("-ms-filter", "\"progid:DXImageTransform.Microsoft.Alpha(Opacity=" + Number(percent) + ")\"");
        out.Declaration("filter", "alpha(opacity=" + Number(percent) + ")");
        break;
    }
    }
    if (random.Chance(30))
        out.Declaration("cursor", random.Pick(kCursors));
}

// The legacy hacks of older style sheets: star and underscore properties.
void HackDeclarations(SheetWriter& out, Random& random)
{
    // The star and underscore are part of the property name passed in. Compact is applied to
    // values only, so both forms carry the name unchanged.
    out.Declaration("*zoom", "1");
    if (random.Chance(50))
        out.Declaration("*display", "inline");
    if (random.Chance(50))
        out.Declaration("_height", Number(1 + random.Below(100)) + "%");
}

void FlexDeclarations(SheetWriter& out, Random& random)
{
    // Three values of one property, from the oldest syntax to the standard one. A browser keeps
    // the last value it understands, so their order matters.
    out.Declaration("display", "-webkit-box");
    out.Declaration("display", "-ms-flexbox");
    out.Declaration("display", "flex");
    // The parts are grow, shrink and basis, as in "1 0 50%".
    out.Declaration("flex", Number(random.Below(3)) + " " + Number(random.Below(3)) + " " + Size(random));
    out.Declaration("justify-content", random.Chance(50) ? "space-between" : "center");
    out.Declaration("align-items", random.Chance(50) ? "center" : "flex-start");
}

// The declarations of one rule: a few aspects of styling, now and then a property
// declared twice or marked important.
void RuleDeclarations(SheetWriter& out, Random& random, const std::string& name)
{
    // One to three aspects, drawn independently. The same aspect can come up twice, and box and
    // flex both write display, so repeated properties arise here as well as from the two extra
    // declarations below.
    const unsigned aspects = 1 + random.Below(3);
    for (unsigned i = 0; i < aspects; ++i) {
        switch (random.Below(9)) {
        case 0: BoxDeclarations(out, random); break;
        case 1: TextDeclarations(out, random); break;
        case 2: BorderDeclarations(out, random); break;
        case 3: BackgroundDeclarations(out, random, name); break;
        case 4: ListDeclarations(out, random, name); break;
        case 5: OutlineDeclarations(out, random); break;
        case 6: EffectDeclarations(out, random); break;
        case 7: HackDeclarations(out, random); break;
        default: FlexDeclarations(out, random); break;
        }
    }
    if (random.Chance(10))
        out.Declaration("color", Colour(random));
    // An important value placed last overrides any display written earlier in the rule. The blank
    // before the exclamation mark stays in the minified form.
    if (random.Chance(6))
        out.Declaration("display", std::string(random.Pick(kDisplays)) + " !important");
}

// Writes a complete rule at the writer's current depth, so the same code serves the top level and
// the inside of a group. The name goes into the selectors and also into the paths of any images.
void Rule(SheetWriter& out, Random& random, const std::string& name)
{
    out.BeginRule(Selectors(random, name));
    RuleDeclarations(out, random, name);
    out.EndRule();
}

std::string MediaQuery(Random& random)
{
    // Gives 320 to 1584 in steps of 16. It is drawn for the queries without a width too. The range
    // query adds 200 for its upper bound, so that bound is always above the lower one.
    const unsigned width = 320 + 16 * random.Below(80);
    switch (random.Below(8)) {
    case 0: return "screen and (max-width: " + Number(width) + "px)";
    case 1: return "only screen and (min-width: " + Number(width) + "px) and (max-width: " + Number(width + 200) + "px)";
    case 2: return "print";
    case 3: return "print, screen and (orientation: landscape)";
    case 4: return "only screen and (-webkit-min-device-pixel-ratio: 2)";
    case 5: return "(min-width: " + Number(width) + "px)";
    case 6: return "(prefers-reduced-motion: reduce)";
    default: return "screen, print and (min-resolution: 192dpi)";
    }
}

std::string SupportsCondition(Random& random)
{
    // Covers a single test, a negation, "and" and "or". The blank in "not (" must survive
    // minifying, and Compact keeps it.
    switch (random.Below(4)) {
    case 0: return "(display: grid)";
    case 1: return "not (display: grid)";
    case 2: return "(display: flex) and (flex-wrap: wrap)";
    default: return "(position: sticky) or (position: -webkit-sticky)";
    }
}

// Goes through BeginRule with the at-rule's name as the only selector, because its braces hold
// declarations and not rules.
void FontFace(SheetWriter& out, Random& random, unsigned index)
{
    const std::string face = std::string(random.Pick(kBlocks)) + " Sans " + Number(index);
    // The three sources share one base name and differ in extension and in quoting: double quotes,
    // none and single quotes.
    const std::string file = "../fonts/" + std::string(random.Pick(kBlocks)) + "-" + Number(index);
    out.BeginRule({"@font-face"});
    out.Declaration("font-family", "\"" + face + "\"");
    out.Declaration("src", "url(\"" + file + ".woff2\") format(\"woff2\"), url(" + file + ".woff) format(\"woff\"), url('" +
            file + ".ttf') format(\"truetype\")");
    out.Declaration("font-weight", random.Pick(kWeights));
    out.Declaration("font-style", random.Chance(70) ? "normal" : "italic");
    out.Declaration("font-display", "swap");
    out.EndRule();
}

// The frames are rules inside a group, so they are indented one level and EndGroup closes the
// animation.
void Keyframes(SheetWriter& out, Random& random, unsigned index)
{
    const std::string name = std::string(random.Pick(kBlocks)) + "-in-" + Number(index);
    const bool prefixed = random.Chance(30);
    out.BeginGroup(std::string(prefixed ? "@-webkit-keyframes " : "@keyframes ") + name);
    // The property's prefix follows the at-rule's, so a prefixed animation moves the prefixed
    // transform in both its first and last frame.
    const char* transform = prefixed ? "-webkit-transform" : "transform";
    out.BeginRule({"from"});
    out.Declaration("opacity", "0");
    out.Declaration(transform, "translateY(" + Number(random.Below(40)) + "px)");
    out.EndRule();
    if (random.Chance(50)) {
        // The first percentage is 20 to 49 and the second 60 to 89, so they never meet each other
        // or the from and to frames.
        out.BeginRule({Number(20 + random.Below(30)) + "%", Number(60 + random.Below(30)) + "%"});
        out.Declaration("opacity", "." + Number(1 + random.Below(9)));
        out.EndRule();
    }
    out.BeginRule({"to"});
    out.Declaration("opacity", "1");
    out.Declaration(transform, "none");
    out.EndRule();
    out.EndGroup();
}

void Page(SheetWriter& out, Random& random)
{
    // Like @font-face, a page rule holds declarations directly, so it is written as a rule with
    // the at-rule as its selector.
    out.BeginRule({random.Chance(50) ? "@page :first" : "@page"});
    out.Declaration("margin", Number(1 + random.Below(3)) + "cm");
    out.EndRule();
}

// The index alone makes the name unique, since the block word repeats; index 120 may give
// "card-120". Callers must not use an index for two rules.
std::string RuleName(Random& random, unsigned index)
{
    return std::string(random.Pick(kBlocks)) + "-" + Number(index);
}

} // namespace

// Writes a fixed preamble and then numbered items until the readable form reaches the target. The
// item number chooses the kind of item and the generator fills it in.
RealisticSheet MakeRealisticSheet(size_t targetBytes)
{
    RealisticSheet sheet;
    // The extra room is for the last item, which may run past the target. The minified form is
    // smaller, so it needs no extra.
    sheet.readable.reserve(targetBytes + 8192);
    sheet.minified.reserve(targetBytes);
    SheetWriter out(sheet);
    Random random(0x5eed5eedcafef00dull);
    // CSS requires @charset to come first and @import to come before ordinary rules, so these
    // statements must stay ahead of the loop.
    out.Statement("@charset \"utf-8\";");
    out.Comment("Site style sheet: base, layout, components, utilities");
    out.Statement("@import url(\"base.css\");");
    out.Statement("@import \"print.css\" print;");
    out.Statement("@import url(theme.css) screen and (min-width: 768px);");
    out.BlankLine();
    // The size is checked before each item, so an item is never cut short and the sheet ends with
    // the first one that reaches the target. A target of 0 gives only the preamble.
    for (unsigned i = 0; out.ReadableSize() < targetBytes; ++i) {
        // A section heading comes before items 0, 40, 80 and so on, in addition to the item
        // itself.
        if (i % 40 == 0) {
            out.Comment("==========================================================================");
            out.Comment("Section " + Number(i / 40) + ": " + random.Pick(kBlocks) + " and " + random.Pick(kBlocks) +
                " components, states and responsive overrides");
            out.Comment("==========================================================================");
            out.BlankLine();
        }
        // The first matching test wins, so the order of the chain matters: item 207 fits both the
        // @media and the @supports test and becomes @media.
        if (i % 25 == 7) {
            out.BeginGroup("@media " + MediaQuery(random));
            // At most six rules, and three under @supports, so i * 10 + k stays below the next
            // item's numbers. Item 7 uses 70 to 75 at most, and item 8 starts at 80.
            const unsigned rules = 2 + random.Below(5);
            for (unsigned k = 0; k < rules; ++k)
                Rule(out, random, RuleName(random, i * 10 + k));
            out.EndGroup();
        } else if (i % 97 == 13) {
            out.BeginGroup("@supports " + SupportsCondition(random));
            const unsigned rules = 1 + random.Below(3);
            for (unsigned k = 0; k < rules; ++k)
                Rule(out, random, RuleName(random, i * 10 + k));
            out.EndGroup();
        } else if (i % 61 == 5) {
            FontFace(out, random, i);
        } else if (i % 53 == 11) {
            Keyframes(out, random, i);
        } else if (i % 331 == 17) {
            Page(out, random);
        } else {
            if (random.Chance(4))
                out.Comment(std::string("Overrides for the ") + random.Pick(kBlocks) + " " + random.Pick(kModifiers) +
                    " state");
            // Uses the first of the ten numbers set aside for this item, so it cannot clash with
            // the rules of a group.
            Rule(out, random, RuleName(random, i * 10));
        }
    }
    return sheet;
}

// Makes a sheet in which many rules have different selectors but equal bodies, the input that
// grouping identical rules works on. The writer fills both forms, but only the readable one is
// returned.
std::string MakeRepeatedRulesSheet(size_t targetBytes)
{
    RealisticSheet sheet;
    sheet.readable.reserve(targetBytes + 4096);
    SheetWriter out(sheet);
    Random random(0x9e3779b97f4a7c15ull);
    // About one rule per 110 bytes; half of them share a pool of a fourth as many blocks.
    const unsigned pool = static_cast<unsigned>(targetBytes / 880) + 1;
    // With 880 bytes of target for each pool entry and about 110 bytes a rule, eight rules share
    // an entry's space and four of them draw from the pool, so a block is used about four times on
    // average.
    for (unsigned i = 0; out.ReadableSize() < targetBytes; ++i) {
        const std::string name = RuleName(random, i);
        out.BeginRule({i % 3 == 0 ? "#" + name + " a" : "." + name});
        // Even rules choose among just twelve bodies, so these repeat very often. Odd rules have
        // different properties, so equal bodies are never neighbours and can be found only by
        // looking further through the sheet.
        if (i % 2 == 0) {
            const unsigned block = random.Below(12);
            out.Declaration("margin", Number(block) + "px auto");
            out.Declaration("color", kColourNames[block]);
            out.Declaration("display", kDisplays[block % 10]);
        } else {
            // The colour holds the whole block number, so different blocks differ in text and the
            // same block always gives the same three declarations. Block 2000 has width 6px,
            // colour #0007d0 and padding 2px.
            const unsigned block = random.Below(pool);
            out.Declaration("width", Number(block % 997) + "px");
            out.Declaration("color", "#" + Hex(block, 6, false));
            out.Declaration("padding", Number(block / 997 % 50) + "px");
        }
        out.EndRule();
    }
    return sheet.readable;
}
