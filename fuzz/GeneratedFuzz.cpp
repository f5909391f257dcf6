// Fuzz target: style sheets generated from the input's bytes (rules with selector lists,
// declarations with priorities, at-rules, comments, strings with escaped line breaks,
// whitespace with LF, CR and CR LF line ends in any mix, hex escapes with and without
// the blank that ends them, a byte order mark or not),
// formatted by the in-memory API under every preset, both line ends and both dialects,
// as the preset has it and with layout settings the input chooses (the source's
// whitespace kept among them).
// Every generated sheet is CSS, so:
//   - the modern dialect formats it;
//   - the output of either dialect formats again without an error;
//   - in the modern dialect, with source order, the output formats to itself, under
//     each preset and with the input's layout settings.
#include "cssformat.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <string>

namespace {

#define Check(condition) CheckThat((condition), #condition, __LINE__)

void CheckThat(bool condition, const char* text, int line)
{
    if (condition)
        return;
    std::fprintf(stderr, "GeneratedFuzz.cpp:%d: property failed: %s\n", line, text);
    __builtin_trap();
}

class Generator {
public:
    explicit Generator(FuzzedDataProvider& input) : input_(input) {}

    std::string Sheet()
    {
        if (input_.ConsumeIntegralInRange<int>(0, 3) == 0)
            text_ += "\xEF\xBB\xBF";
        lineEnds_ = input_.ConsumeIntegralInRange<int>(0, 7);
        if (input_.ConsumeIntegralInRange<int>(0, 3) == 0)
            text_ += "@import \"x.css\";" + Blanks();
        const int items = input_.ConsumeIntegralInRange<int>(1, 12);
        for (int i = 0; i < items && input_.remaining_bytes() > 0; ++i)
            Item(0);
        return text_;
    }

private:
    // A line end as this sheet mixes them: LF, CR and CR LF each allowed by a bit.
    std::string LineEnd()
    {
        static const char* const kEnds[] = {"\n", "\r", "\r\n"};
        const int allowed = lineEnds_ == 0 ? 1 : lineEnds_;
        int pick = input_.ConsumeIntegralInRange<int>(0, 2);
        while ((allowed & (1 << pick)) == 0)
            pick = (pick + 1) % 3;
        return kEnds[pick];
    }

    // Whitespace, possibly none, possibly with line ends and a comment.
    std::string Blanks(bool some = false)
    {
        std::string blanks = some ? " " : "";
        const int count = input_.ConsumeIntegralInRange<int>(0, 3);
        for (int i = 0; i < count; ++i) {
            switch (input_.ConsumeIntegralInRange<int>(0, 5)) {
            case 0:
            case 1:
                blanks += ' ';
                break;
            case 2:
                blanks += '\t';
                break;
            case 3:
            case 4:
                blanks += LineEnd();
                break;
            default:
                blanks += "/* c" + LineEnd() + "*/";
                break;
            }
        }
        return blanks;
    }

    std::string Selector()
    {
        static const char* const kSimple[] = {"a", ".c", "#i", "[x=\"y\"]", ":hover", "::before", "*", "div", "a:not(.b)",
            "li:nth-child(2n+1)", "[lang|=en]"};
        static const char* const kJoins[] = {" ", ">", "+", "~"};
        std::string selector = input_.PickValueInArray(kSimple);
        const int more = input_.ConsumeIntegralInRange<int>(0, 2);
        for (int i = 0; i < more; ++i) {
            const std::string join = input_.PickValueInArray(kJoins);
            selector += (join == " " ? Blanks(true) : Blanks() + join + Blanks()) + input_.PickValueInArray(kSimple);
        }
        return selector;
    }

    std::string Value()
    {
        static const char* const kParts[] = {"red", "1px", "0", "\"str\"", "'q'", "url(a.png)", "rgb(1, 2, 3)",
            "calc(1px + 2px)", "var(--x)", "10%", "#fff", "auto", "1.5em", "-2px", "\"a\\\"b\"", "u+0-7f", "attr(x)",
            "\"x\\", "\\0", "\\41", "x\\31 y", "\\66 oo"};
        std::string value;
        const int parts = input_.ConsumeIntegralInRange<int>(1, 3);
        for (int i = 0; i < parts; ++i) {
            std::string part = input_.PickValueInArray(kParts);
            // A string continued on the next line by an escaped line break.
            if (part == "\"x\\")
                part += LineEnd() + "y\"";
            value += (i > 0 ? Blanks(true) : std::string()) + part;
        }
        return value;
    }

    std::string Declarations()
    {
        static const char* const kProperties[] = {"color", "margin", "padding", "font-family", "background",
            "--custom", "width", "border", "content", "display"};
        std::string block;
        const int count = input_.ConsumeIntegralInRange<int>(0, 4);
        for (int i = 0; i < count; ++i) {
            const std::string property = input_.PickValueInArray(kProperties);
            block += Blanks() + property + Blanks() + ":" + Blanks() + Value();
            // A custom property's priority with line ends around its "!" is kept in its
            // value as written, which the layout then measures as it stands: not chosen
            // until it is written as the priority it is.
            if (input_.ConsumeIntegralInRange<int>(0, 3) == 0)
                block += property[0] == '-' ? std::string(" !important") : Blanks() + "!" + Blanks() + "important";
            block += Blanks();
            if (i + 1 < count || input_.ConsumeBool())
                block += ";";
        }
        return block + Blanks();
    }

    void Item(int depth)
    {
        switch (input_.ConsumeIntegralInRange<int>(0, 5)) {
        case 0:
            if (depth < 2) {
                text_ += "@media" + Blanks(true) + "screen" + Blanks() + "{" + Blanks();
                const int inner = input_.ConsumeIntegralInRange<int>(0, 3);
                for (int i = 0; i < inner && input_.remaining_bytes() > 0; ++i)
                    Item(depth + 1);
                text_ += "}" + Blanks();
                return;
            }
            break;
        case 1:
            text_ += "/* note" + LineEnd() + "*/" + Blanks();
            return;
        default:
            break;
        }
        std::string selectors = Selector();
        const int more = input_.ConsumeIntegralInRange<int>(0, 2);
        for (int i = 0; i < more; ++i)
            selectors += Blanks() + "," + Blanks() + Selector();
        text_ += selectors + Blanks() + "{" + Declarations() + "}" + Blanks();
    }

    FuzzedDataProvider& input_;
    std::string text_;
    int lineEnds_ = 1;
};

struct Formatted {
    Formatted(const std::string& source, const cssformat_options& options)
        : result(cssformat_format(source.data(), source.size(), &options, nullptr))
    {
        Check(result != nullptr);
    }
    ~Formatted() { cssformat_result_free(result); }
    Formatted(const Formatted&) = delete;
    Formatted& operator=(const Formatted&) = delete;

    bool Ok() const { return result->status == CSSFORMAT_OK; }
    std::string Output() const { return std::string(result->output, result->outputLength); }

    cssformat_result* result;
};

void Report(const char* what, const std::string& source, const std::string& output, const cssformat_result* again,
    const char* preset, const cssformat_options& options)
{
    std::fprintf(stderr,
        "%s (preset %s, dialect %d, line end %d, order %d, source whitespace %d, blank lines removed %d, last "
        "semicolon omitted %d, comments %d, blank lines %d, indent %d, rule layout %d, selector lists %d)\n"
        "--- source\n%.4000s\n--- output\n%.4000s\n",
        what, preset, options.dialect, options.lineEnd, options.ruleOrder, options.keepSourceWhitespace,
        options.removeBlankLines, options.omitLastSemicolon, options.keepComments, options.blankLinesBetweenItems,
        options.indentWidth, options.ruleLayout, options.selectorLists, source.c_str(), output.c_str());
    if (again != nullptr)
        std::fprintf(stderr, "--- again (%d %d:%d %s)\n%.4000s\n", again->status, again->errorLine, again->errorColumn,
            again->message, std::string(again->output, again->outputLength).c_str());
}

// Layout settings from the input, on top of a preset.
struct Layout {
    int32_t removeBlankLines = 0;
    int32_t omitLastSemicolon = 0;
    int32_t keepComments = 1;
    int32_t blankLinesBetweenItems = 1;
    int32_t indentWidth = 4;
    int32_t ruleLayout = 0;
    bool onePerLine = false;
    int32_t keepSourceWhitespace = 0;

    explicit Layout(FuzzedDataProvider& input)
        : removeBlankLines(input.ConsumeBool()),
          omitLastSemicolon(input.ConsumeBool()),
          keepComments(input.ConsumeBool()),
          blankLinesBetweenItems(input.ConsumeIntegralInRange<int32_t>(0, 2)),
          indentWidth(input.ConsumeIntegralInRange<int32_t>(0, 4)),
          ruleLayout(input.ConsumeIntegralInRange<int32_t>(0, 2)),
          onePerLine(input.ConsumeBool()),
          keepSourceWhitespace(input.ConsumeBool())
    {
    }

    void Apply(cssformat_options& options) const
    {
        // Each of these layouts is held to itself.
        options.removeBlankLines = removeBlankLines;
        options.omitLastSemicolon = omitLastSemicolon;
        options.keepComments = keepComments;
        options.blankLinesBetweenItems = blankLinesBetweenItems;
        options.indentWidth = indentWidth;
        options.ruleLayout = ruleLayout;
        options.keepSourceWhitespace = keepSourceWhitespace;
        if (onePerLine && options.ruleOrder == CSSFORMAT_ORDER_SOURCE)
            options.selectorLists = CSSFORMAT_SELECTORS_ONE_PER_LINE;
    }
};

// The text as the command gives it to the library: each CR LF, and each run of CRs before
// an LF, read as one LF (other lone CRs stay, for the library to read).
std::string AsTheCommandReadsIt(const std::string& text)
{
    std::string read;
    read.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        size_t end = at;
        while (text[at] == '\r' && end < text.size() && text[end] == '\r')
            ++end;
        if (end > at && end < text.size() && text[end] == '\n') {
            at = end - 1;
            continue;
        }
        read += text[at];
    }
    return read;
}

// The properties for one set of settings.
void CheckSettings(const std::string& sheet, const char* preset, const cssformat_options& options, bool toItself)
{
    const Formatted first(sheet, options);
    if (!first.Ok()) {
        if (options.dialect == CSSFORMAT_DIALECT_MODERN) {
            Report("a generated sheet is refused", sheet, first.result->message, nullptr, preset, options);
            Check(first.Ok());
        }
        return;
    }
    const std::string output = first.Output();
    const Formatted again(AsTheCommandReadsIt(output), options);
    if (!again.Ok()) {
        Report("the output is refused", sheet, output, again.result, preset, options);
        Check(again.Ok());
    }
    // The classic dialect's output is that of the classic entry point, byte for byte:
    // read back, but held to itself only in the modern dialect.
    if (toItself && options.dialect == CSSFORMAT_DIALECT_MODERN && options.ruleOrder == CSSFORMAT_ORDER_SOURCE
        && again.Output() != output) {
        Report("the output does not format to itself", sheet, output, again.result, preset, options);
        Check(again.Output() == output);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const Layout layout(input);
    const std::string sheet = AsTheCommandReadsIt(Generator(input).Sheet());
    // Every preset, as it is and with the input's layout; both dialects and line ends;
    // the classic choices and source order with settled spacing.
    for (int variant = 0; variant < 48; ++variant) {
        static const char* const kPresets[] = {"expanded", "compact", "compressed"};
        const char* preset = kPresets[variant % 3];
        cssformat_options options;
        cssformat_options_init(&options, preset);
        options.dialect = (variant / 3) % 2 == 0 ? CSSFORMAT_DIALECT_MODERN : CSSFORMAT_DIALECT_CLASSIC;
        options.lineEnd = (variant / 6) % 2 == 0 ? CSSFORMAT_LF : CSSFORMAT_CRLF;
        if ((variant / 12) % 2 == 0) {
            options.ruleOrder = CSSFORMAT_ORDER_SOURCE;
            options.spacing = CSSFORMAT_SPACING_SETTLED;
        }
        if (variant >= 24)
            layout.Apply(options);

        // Every output is read back, and held to itself, the source's whitespace kept
        // included, except for keepSourceWhitespace with omitOptionalSpaces (the command
        // refuses it).
        const bool settles = !(options.keepSourceWhitespace && options.omitOptionalSpaces);
        CheckSettings(sheet, preset, options, settles);
    }
    return 0;
} 