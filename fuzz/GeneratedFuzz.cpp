// Fuzz target: style sheets generated from the input's bytes (rules with selector lists,
// declarations with priorities, at-rules, comments, strings with escaped line breaks,
// whitespace with LF, CR and CR LF line ends in any mix, hex escapes with and without
// the blank that ends them, a byte order mark or not),
// formatted by the in-memory API under every preset, both line ends and both dialects.
// Every generated sheet is CSS, so:
//   - the modern dialect formats it;
//   - the output of either dialect formats again without an error;
//   - with source order and settled spacing, the output formats to itself.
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
            block += Blanks() + input_.PickValueInArray(kProperties) + Blanks() + ":" + Blanks() + Value();
            if (input_.ConsumeIntegralInRange<int>(0, 3) == 0)
                block += Blanks() + "!" + Blanks() + "important";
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
    std::fprintf(stderr, "%s (preset %s, dialect %d, line end %d, order %d)\n--- source\n%.4000s\n--- output\n%.4000s\n",
        what, preset, options.dialect, options.lineEnd, options.ruleOrder, source.c_str(), output.c_str());
    if (again != nullptr)
        std::fprintf(stderr, "--- again (%d %d:%d %s)\n%.4000s\n", again->status, again->errorLine, again->errorColumn,
            again->message, std::string(again->output, again->outputLength).c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string sheet = Generator(input).Sheet();
    for (const char* preset : {"expanded", "compact", "compressed"}) {
        for (const int32_t dialect : {CSSFORMAT_DIALECT_MODERN, CSSFORMAT_DIALECT_CLASSIC}) {
            for (const int32_t lineEnd : {CSSFORMAT_LF, CSSFORMAT_CRLF}) {
                for (const bool newChoices : {true, false}) {
                    cssformat_options options;
                    cssformat_options_init(&options, preset);
                    options.dialect = dialect;
                    options.lineEnd = lineEnd;
                    if (newChoices) {
                        options.ruleOrder = CSSFORMAT_ORDER_SOURCE;
                        options.spacing = CSSFORMAT_SPACING_SETTLED;
                    }
                    const Formatted first(sheet, options);
                    if (!first.Ok()) {
                        if (dialect == CSSFORMAT_DIALECT_MODERN) {
                            Report("a generated sheet is refused", sheet, first.result->message, nullptr, preset,
                                options);
                            Check(first.Ok());
                        }
                        continue;
                    }
                    const std::string output = first.Output();
                    const Formatted again(output, options);
                    if (!again.Ok()) {
                        Report("the output is refused", sheet, output, again.result, preset, options);
                        Check(again.Ok());
                    }
                    if (newChoices && again.Output() != output) {
                        Report("the output does not format to itself", sheet, output, again.result, preset, options);
                        Check(again.Output() == output);
                    }
                }
            }
        }
    }
    return 0;
}
