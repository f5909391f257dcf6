// The in-memory API: options filled from presets and read by their size, data handles,
// and the result of a call with its status, output, position and message.
#include "cssformat.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the C interface through owning wrappers, so a handle is freed on whichever path a test
// leaves by, a failed ASSERT included. A typical test takes a preset's options, changes a few
// fields, makes the call and compares the output byte for byte. Options and data handles go in as
// plain pointers and must outlive the call they are given to. Pointers read from a result (output,
// message, warnings) are used only while its owner lives, so a test that looks at several of them
// keeps the result in a named variable.
struct ResultDeleter {
    void operator()(cssformat_result* result) const { cssformat_result_free(result); }
};
using Result = std::unique_ptr<cssformat_result, ResultDeleter>;

// unique_ptr skips its deleter when it holds null, so freeing a null handle is not exercised
// through this type; the last test calls the free function with null directly.
struct DataDeleter {
    void operator()(cssformat_data* data) const { cssformat_data_free(data); }
};
using Data = std::unique_ptr<cssformat_data, DataDeleter>;

// Passes the length along with the pointer, so a NUL byte inside the source counts as source.
// Leaving out the options and the data asks for the call's own defaults, the expanded layout in
// the classic dialect with the bundled tables.
Result Format(const std::string& source, const cssformat_options* options = nullptr, const cssformat_data* data = nullptr)
{
    Result result(cssformat_format(source.data(), source.size(), options, data));
    EXPECT_NE(result, nullptr);
    return result;
}

// Copies by length and not up to the first NUL, so an output holding a NUL byte is compared whole.
// The copy is the caller's own, which is why a temporary result can be passed in: it lives until
// the full expression ends.
std::string Output(const Result& result)
{
    return std::string(result->output, result->outputLength);
}

// Returns the options by value, so each test changes its own copy. The fill also sets the size
// field, without which the later fields could not be told from memory beyond the struct.
cssformat_options Preset(const char* name)
{
    cssformat_options options;
    EXPECT_EQ(cssformat_options_init(&options, name), CSSFORMAT_OK) << name;
    return options;
}

TEST(ApiOptions, PresetsFillEveryField)
{
    const cssformat_options expanded = Preset("expanded");
    EXPECT_EQ(expanded.size, sizeof(cssformat_options));
    EXPECT_EQ(expanded.keepComments, 1);
    EXPECT_EQ(expanded.blankLinesBetweenItems, 1);
    EXPECT_EQ(expanded.indentWidth, 4);
    EXPECT_EQ(expanded.indentChar, ' ');
    EXPECT_EQ(expanded.maxSingleLineLength, 80u);
    EXPECT_EQ(expanded.lineEnd, CSSFORMAT_LF);

    const cssformat_options compressed = Preset("compressed");
    EXPECT_EQ(compressed.omitOptionalSpaces, 1);
    EXPECT_EQ(compressed.keepComments, 0);
    EXPECT_EQ(compressed.ruleLayout, 1);
    EXPECT_EQ(compressed.indentWidth, 0);
    EXPECT_EQ(compressed.omitLastSemicolon, 1);
    EXPECT_EQ(Preset("compact").ruleLayout, 1);

    // Left without values on purpose: what the comparison below finds in it can only have come
    // from the fill. A null name means the expanded preset.
    cssformat_options options;
    EXPECT_EQ(cssformat_options_init(&options, nullptr), CSSFORMAT_OK);
    EXPECT_EQ(std::memcmp(&options, &expanded, sizeof options), 0);
    // A prefix of a preset's name is no match. The comparison after it shows that a refused name
    // leaves the struct as the call before filled it.
    EXPECT_EQ(cssformat_options_init(&options, "expand"), CSSFORMAT_INVALID_OPTION);
    EXPECT_EQ(std::memcmp(&options, &expanded, sizeof options), 0);
    EXPECT_EQ(cssformat_options_init(nullptr, "expanded"), CSSFORMAT_INVALID_OPTION);
}

TEST(ApiOptions, EachPresetFormats)
{
    const std::string source = ".b,.b:hover{color:#FFF;/* c */padding:4px 8px}@media (max-width:600px){.b{display:block}}";
    // The default layout groups the rules: the @media block is written first although it stands
    // last in the source. The compact and compressed outputs below keep that order.
    EXPECT_EQ(Output(Format(source)),
        "@media (max-width: 600px){\n    .b{\n        display: block;\n    }\n}\n\n"
        ".b,.b:hover{\n    color: #FFF;/* c */\n    padding: 4px 8px;\n}\n");
    const cssformat_options compact = Preset("compact");
    // Compact puts each rule on one line and drops the blank line between items, but keeps the
    // comment.
    EXPECT_EQ(Output(Format(source, &compact)),
        "@media (max-width: 600px){\n    .b{display: block;}\n}\n.b,.b:hover{color: #FFF;/* c */ padding: 4px 8px;}\n");
    const cssformat_options compressed = Preset("compressed");
    // Compressed drops the comment, the optional spaces and the semicolon before a closing brace;
    // line breaks between items and around a nested block stay.
    EXPECT_EQ(Output(Format(source, &compressed)),
        "@media(max-width:600px){\n.b{display:block}\n}\n.b,.b:hover{color:#FFF;padding:4px 8px}\n");
}

// A caller built against a smaller struct gets the defaults for the fields it does not
// know of, whatever lies in memory after its struct.
TEST(ApiOptions, FieldsBeyondTheCallersSizeTakeTheirDefaults)
{
    cssformat_options options = Preset("expanded");
    options.lineEnd = CSSFORMAT_CRLF;
    // The size now ends exactly where lineEnd begins, so that field counts as unknown to the
    // caller. Its CR LF value is still in memory, yet the output has plain LF; with the full size
    // restored the same value takes effect.
    options.size = offsetof(cssformat_options, lineEnd);
    EXPECT_EQ(Output(Format("a{b:c}", &options)), "a{\n    b: c;\n}\n");
    options.size = sizeof options;
    EXPECT_EQ(Output(Format("a{b:c}", &options)), "a{\r\n    b: c;\r\n}\r\n");
}

// CR LF output: each LF of the result gets a CR, except one a CR already stands before
// (kept from the source inside a comment or its own whitespace).
TEST(ApiOptions, CrLfLineEndsAreWrittenOnceEach)
{
    cssformat_options options = Preset("expanded");
    options.lineEnd = CSSFORMAT_CRLF;
    EXPECT_EQ(Output(Format("/* a\r\nb\nc */\nd{e:f}", &options)), "/* a\r\nb\r\nc */\r\nd{\r\n    e: f;\r\n}\r\n");
    // A source of whitespace alone gives an empty output, not a lone line end.
    EXPECT_EQ(Output(Format("\n", &options)), "");
    options.keepSourceWhitespace = 1;
    // With source whitespace kept, a bare LF and a CR LF must come out alike, so the two sources,
    // which differ only in their second line end, give equal outputs.
    EXPECT_EQ(Output(Format("\r\n\na{b:c}\r\n", &options)), Output(Format("\r\n\r\na{b:c}\r\n", &options)));
    // In the modern dialect a one-line rule joins its lines at a CR LF as at a LF, and
    // its output formats to itself.
    options.dialect = CSSFORMAT_DIALECT_MODERN;
    options.ruleLayout = 1;
    for (const char* source : {"a{\r\n  b:c}", "{\r\n{}}"}) {
        const std::string once = Output(Format(source, &options));
        EXPECT_EQ(once.find_first_of("\r\n"), std::string::npos) << source;
        EXPECT_EQ(Output(Format(once.c_str(), &options)), once) << source;
    }
}

TEST(ApiOptions, SettingsThatCannotFormatAreRefused)
{
    // The change is a plain function pointer, which a lambda without captures converts to.
    struct Case {
        const char* what;
        void (*change)(cssformat_options&);
    };
    // Each case spoils one field of an otherwise valid preset, so a refusal can only come from
    // that field. The width and blank line cases sit one above the limit, at 1048577.
    const Case cases[] = {
        {"size below the 32 settings", [](cssformat_options& o) { o.size = offsetof(cssformat_options, propertyCase); }},
        {"negative indent width", [](cssformat_options& o) { o.indentWidth = -1; }},
        {"indent width over 1 MiB", [](cssformat_options& o) { o.indentWidth = (1 << 20) + 1; }},
        {"blank lines over 1 MiB", [](cssformat_options& o) { o.blankLinesBetweenItems = (1 << 20) + 1; }},
        {"line end", [](cssformat_options& o) { o.lineEnd = 2; }},
        {"dialect", [](cssformat_options& o) { o.dialect = -1; }},
        {"rule order", [](cssformat_options& o) { o.ruleOrder = 2; }},
        {"spacing", [](cssformat_options& o) { o.spacing = 7; }},
        {"selector lists", [](cssformat_options& o) { o.selectorLists = 2; }},
    };
    for (const Case& c : cases) {
        cssformat_options options = Preset("expanded");
        c.change(options);
        // A refusal still gives a result object: its message is filled and its output is an empty
        // string, not null, so both can be read without a check.
        const Result result = Format("a{b:c}", &options);
        EXPECT_EQ(result->status, CSSFORMAT_INVALID_OPTION) << c.what;
        EXPECT_STRNE(result->message, "") << c.what;
        EXPECT_EQ(result->outputLength, 0u) << c.what;
        EXPECT_STREQ(result->output, "") << c.what;
    }
}

TEST(ApiResult, ErrorsCarryStatusPositionOffsetAndMessage)
{
    const Result ok = Format("a{b:c}");
    EXPECT_EQ(ok->status, CSSFORMAT_OK);
    // On success the four place fields are all -1, since 0 is a valid offset.
    EXPECT_EQ(ok->errorLine, -1);
    EXPECT_EQ(ok->errorColumn, -1);
    EXPECT_EQ(ok->errorOffset, -1);
    EXPECT_EQ(ok->errorLength, -1);
    EXPECT_STREQ(ok->message, "");
    EXPECT_EQ(ok->output[ok->outputLength], '\0');

    const Result syntax = Format("a{b:c}\n  }");
    EXPECT_EQ(syntax->status, CSSFORMAT_SYNTAX_ERROR);
    EXPECT_EQ(syntax->errorLine, 2);
    EXPECT_EQ(syntax->errorColumn, 3);
    EXPECT_EQ(syntax->errorOffset, 9);
    EXPECT_EQ(syntax->errorLength, 1);
    EXPECT_STREQ(syntax->message, "Incorrect syntax. Possibly caused by omitted or unnecessary language tokens");
    // The error covers the whole word foo, bytes 7 to 9, and not the brace after it.
    const Result atWord = Format("a{b:c}\nfoo}");
    EXPECT_EQ(atWord->errorOffset, 7);
    EXPECT_EQ(atWord->errorLength, 3);
    // An error at the end of the source has the source's length, 13, as its offset and covers
    // nothing.
    const Result atEnd = Format("@media print{");
    EXPECT_EQ(atEnd->errorOffset, 13);
    EXPECT_EQ(atEnd->errorLength, 0);
    EXPECT_EQ(syntax->outputLength, 0u);

    const Result lexical = Format("a{b:\"c\n}");
    EXPECT_EQ(lexical->status, CSSFORMAT_LEXICAL_ERROR);
    EXPECT_EQ(lexical->errorLine, 1);
    EXPECT_EQ(lexical->errorColumn, 7);
    EXPECT_EQ(lexical->errorOffset, 6);
    EXPECT_EQ(lexical->errorLength, 1);
    EXPECT_STREQ(lexical->message, "TokenStreamRecognitionException. expecting ''\"'', found '0x0A'");
}

// The likely mistakes of a modern style sheet that formats come with the result, in the
// order of their places; the classic dialect and a failure have none.
TEST(ApiResult, WarningsOfTheModernDialect)
{
    cssformat_options modern = Preset("expanded");
    modern.dialect = CSSFORMAT_DIALECT_MODERN;
    const std::string source = "a..b{color:red;\n margin:0\n padding:0}\nc{colr:red!importnt}";
    const Result warned = Format(source, &modern);
    // The rest of the test reads the warnings, so a failed format ends it here and shows the
    // message.
    ASSERT_EQ(warned->status, CSSFORMAT_OK) << warned->message;
    struct Expected {
        int32_t line;
        int32_t column;
        const char* text;
        const char* code;
        const char* message;
    };
    const Expected expected[] = {
        {1, 2, ".", "empty-selector", "'.' with no class name after it"},
        {3, 2, "padding", "missed-semicolon",
            "'padding:' inside the value of 'margin': is a semicolon missing before it?"},
        {4, 3, "colr", "unknown-property", "unknown property 'colr': did you mean 'color'?"},
        {4, 11, "!importnt", "unknown-bang", "unknown '!importnt': did you mean '!important'?"},
    };
    ASSERT_EQ(cssformat_result_warning_count(warned.get()), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const cssformat_warning* warning = cssformat_result_warning(warned.get(), i);
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->line, expected[i].line) << i;
        EXPECT_EQ(warning->column, expected[i].column) << i;
        // Cutting the text out of the source by offset and length checks these two against the
        // line and column, which are given apart.
        EXPECT_EQ(source.substr(static_cast<size_t>(warning->offset), static_cast<size_t>(warning->length)),
            expected[i].text);
        EXPECT_STREQ(warning->code, expected[i].code);
        EXPECT_STREQ(warning->message, expected[i].message);
    }
    // An index one past the last warning gives null, so a loop may also stop on that.
    EXPECT_EQ(cssformat_result_warning(warned.get(), std::size(expected)), nullptr);

    // What is right gives none: a custom property's value, vendor prefixes, !important,
    // a nested rule, a property CSS knows.
    const Result clean = Format("a{--x:a\n b:c;-webkit-foo:1;color:red!important;&:hover{gap:0}}", &modern);
    ASSERT_EQ(clean->status, CSSFORMAT_OK) << clean->message;
    EXPECT_EQ(cssformat_result_warning_count(clean.get()), 0u);
    // No options means the classic dialect, so the same faulty source gives no warnings; the next
    // line shows the same for a call that fails.
    EXPECT_EQ(cssformat_result_warning_count(Format(source).get()), 0u);
    EXPECT_EQ(cssformat_result_warning_count(Format("a{", &modern).get()), 0u);
    EXPECT_EQ(cssformat_result_warning_count(nullptr), 0u);
    EXPECT_EQ(cssformat_result_warning(nullptr, 0), nullptr);
}

// Asked to look for no likely mistakes, a call gives none and writes the same text, on
// one thread and on several.
TEST(ApiResult, SkippedWarningsLeaveTheTextAsItIs)
{
    std::string source;
    // Each rule holds two mistakes, the misspelt colr and the semicolon missing before padding,
    // hence the 6000 warnings expected from 3000 rules, whatever the number of threads.
    for (int i = 0; i < 3000; ++i)
        source += "a" + std::to_string(i) + "{colr:red;\n margin:0\n padding:0}\n";
    for (int32_t threads : {1, 4}) {
        cssformat_options looking = Preset("expanded");
        looking.dialect = CSSFORMAT_DIALECT_MODERN;
        looking.threads = threads;
        // Copied after the dialect and threads are set, so the two calls differ in skipWarnings
        // alone.
        cssformat_options skipping = looking;
        skipping.skipWarnings = 1;
        const Result warned = Format(source, &looking);
        const Result quiet = Format(source, &skipping);
        ASSERT_EQ(warned->status, CSSFORMAT_OK) << warned->message;
        ASSERT_EQ(quiet->status, CSSFORMAT_OK) << quiet->message;
        EXPECT_EQ(cssformat_result_warning_count(warned.get()), 6000u) << threads;
        EXPECT_EQ(cssformat_result_warning_count(quiet.get()), 0u) << threads;
        EXPECT_EQ(cssformat_result_warning(quiet.get(), 0), nullptr) << threads;
        EXPECT_EQ(Output(quiet), Output(warned)) << threads;
    }
}

// What stands inside a value's brackets (a ";" or a "{}" block among a function's
// arguments) or in a custom property's value is part of that value: it neither ends the
// declaration nor starts one of its own, and what follows the brackets is still looked at.
TEST(ApiResult, WarningsReadBracketsAsPartOfTheValue)
{
    cssformat_options modern = Preset("expanded");
    modern.dialect = CSSFORMAT_DIALECT_MODERN;
    // In the third case colr and the first q stand inside the brackets and go unreported, while
    // the q on the next line is reported. After a custom property's block even that q belongs to
    // the value. In the last case the quoted brace opens no block, and only the doubled comma is
    // pointed at.
    const struct {
        const char* source;
        std::vector<std::string> warned;   // the text each warning points at, in order
    } cases[] = {
        {"a{b:c(d{e;f}g;h)}", {}},
        {"x{p:c(d{e}q:w;r:s)}", {}},
        {"x{p:c(d{colr:red;q:w})\n q:w}", {"q"}},
        {"x{p:c(d;e)\n q:w}", {"q"}},
        {"x{p:[a;b]\n q:w}", {"q"}},
        {"x{--p:{colr:red}\n q:w}", {}},
        {"a[x=\"{\"],,:is(.,b){c:d}", {","}},
    };
    for (const auto& c : cases) {
        const std::string source = c.source;
        const Result result = Format(source, &modern);
        ASSERT_EQ(result->status, CSSFORMAT_OK) << source << ": " << result->message;
        std::vector<std::string> warned;
        for (size_t i = 0; i < cssformat_result_warning_count(result.get()); ++i) {
            const cssformat_warning* warning = cssformat_result_warning(result.get(), i);
            warned.push_back(source.substr(static_cast<size_t>(warning->offset), static_cast<size_t>(warning->length)));
        }
        // Comparing whole lists checks the number and order of the warnings as well as their
        // texts.
        EXPECT_EQ(warned, c.warned) << source;
    }
}

// The source is taken byte for byte: no text-mode reading, so a CR LF stays two bytes of
// whitespace and a byte 0x1A is a character like any other.
TEST(ApiResult, SourceBytesAreTakenAsTheyAre)
{
    // The space after 1A ends the hex escape; without it the d, a hex digit too, would be read as
    // part of the same escape.
    const std::string source = "a{b:c\x1A d}\r\n/* x */";
    const Result result = Format(source);
    ASSERT_EQ(result->status, CSSFORMAT_OK) << result->message;
    EXPECT_EQ(Output(result), "a{\n    b:c\x1A d;\n}\n/* x */\n");
    // The explicit length of 8 is needed because a string built from the literal alone would stop
    // at the NUL. The expected output below gives its 16 bytes for the same reason.
    const Result nul = Format(std::string("a{b:c\0d}", 8));
    ASSERT_EQ(nul->status, CSSFORMAT_OK) << nul->message;
    EXPECT_EQ(Output(nul), std::string("a{\n    b:c\0d;\n}\n", 16));
    EXPECT_EQ(Format("")->status, CSSFORMAT_OK);
    // A null source is accepted with length 0, and gives the same status as an empty string.
    EXPECT_EQ(Result(cssformat_format(nullptr, 0, nullptr, nullptr))->status, CSSFORMAT_OK);
}

TEST(ApiData, BundledTablesWhenNoHandleIsGiven)
{
    cssformat_options options = Preset("expanded");
    // Turns colour names into hex, but only where the tables say that the property takes a colour:
    // red after width stays a word.
    options.colourNotation = 1;
    EXPECT_EQ(Output(Format("a{color:red;width:red}", &options)), "a{\n    color: #FF0000;\n    width: red;\n}\n");
}

TEST(ApiData, LoadedFilesAndTheirFailures)
{
    const std::string groups = TempPath("groups.ini");
    // These groups reverse the bundled ones for the two properties used: width takes a colour and
    // color, not listed, does not. The output can then only have come from this file.
    WriteBytes(groups, "[width]\ngroup=x\nvalues=color\n");
    const std::string names = TempPath("names.ini");
    // The key Red serves the lower-case red of the source, and the output puts the # before the
    // value.
    WriteBytes(names, "[NameToColor]\nRed=123456\n");
    cssformat_options options = Preset("expanded");
    options.colourNotation = 1;

    const Data custom(cssformat_data_load(groups.c_str(), names.c_str()));
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(cssformat_data_error(custom.get()), nullptr);
    EXPECT_EQ(Output(Format("a{color:red;width:red}", &options, custom.get())),
        "a{\n    color: red;\n    width: #123456;\n}\n");

    // A file not named is the bundled one.
    const Data groupsOnly(cssformat_data_load(nullptr, names.c_str()));
    // Here color is a colour property again, from the bundled groups, while its hex value comes
    // from the named file.
    EXPECT_EQ(Output(Format("a{color:red;width:red}", &options, groupsOnly.get())),
        "a{\n    color: #123456;\n    width: red;\n}\n");

    // A failed load still gives a handle, which carries the error text and has to be freed like
    // one that loaded.
    const Data missing(cssformat_data_load(TempPath("missing.ini").c_str(), nullptr));
    ASSERT_NE(cssformat_data_error(missing.get()), nullptr);
    EXPECT_NE(std::string(cssformat_data_error(missing.get())).find("cannot be read"), std::string::npos);
    // Formatting with such a handle fails with the load's own message and does not fall back on
    // the bundled tables.
    const Result unusable = Format("a{color:red}", &options, missing.get());
    EXPECT_EQ(unusable->status, CSSFORMAT_DATA_ERROR);
    EXPECT_STREQ(unusable->message, cssformat_data_error(missing.get()));

    const std::string malformed = TempPath("malformed.ini");
    // A section header without its closing bracket makes the file malformed. One bad file is
    // enough to make the handle unusable, though the groups are the bundled ones.
    WriteBytes(malformed, "[open\n");
    const Data broken(cssformat_data_load(nullptr, malformed.c_str()));
    ASSERT_NE(cssformat_data_error(broken.get()), nullptr);
    EXPECT_EQ(Format("a{color:red}", &options, broken.get())->status, CSSFORMAT_DATA_ERROR);
    cssformat_data_free(nullptr);
}

} // namespace
