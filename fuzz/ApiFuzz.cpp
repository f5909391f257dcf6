// Fuzz target: the in-memory API on whatever source and settings the input chooses (the
// settings from the input's first bytes, each in its range; the source the rest), with
// the bundled data. Besides the sanitizers' findings it checks the properties every
// call must have:
//   - the output of a successful call formats again without an error, with the same
//     settings (except keepSourceWhitespace with omitOptionalSpaces, which leaves all
//     whitespace out, and non-blank indentation characters, which are not chosen);
//   - with the classic writer choices, the modern dialect formats what the classic
//     dialect accepts to the same bytes (unless repeated properties are dropped, where
//     each dialect keeps its own winner);
//   - with source order and settled spacing, formatting the output again gives the
//     same bytes (except the classic dialect's nth arguments under omitOptionalSpaces,
//     keepSourceWhitespace with omitOptionalSpaces, and merged shorthands, which the
//     tests check on real style sheets);
//   - with source order and no rewriting, the output means what the source means (the
//     modern parser reads the same tree from both, apart from layout) and, with
//     keepComments, holds every comment of the source;
//   - under every writer choice and rewriting setting, with keepComments, the output
//     holds at least as many comments as the source, as the call's dialect reads them
//     (no comment inside a rewritten item is lost);
//   - with keepSourceWhitespace (omitOptionalSpaces off) and every merge on, the output
//     formats again without an error under the same settings (merged values read back);
//   - with the new writer choices and every merge, drop, grouping and shortest-number
//     setting on (no colour conversion or declaration sorting), every selector's blocks
//     set the same longhands to the same values (numbers compared by value and type) and the other declarations to the same last values
//     (tests/support/LonghandMeaning.h) as with those settings off, whenever the modern
//     parser reads that output;
//   - a call that writes each top-level item as soon as it is read gives the outcome of
//     one that holds the whole tree: status, message, place and bytes;
//   - the Less dialect's output, too, formats again without an error and to itself with
//     source order and settled spacing, and keeps every comment with keepComments;
//   - so does the SCSS dialect's, written alike item by item and whole, and its rewrites
//     (which leave what Sass computes alone) keep the longhands' meaning where CSS reads
//     the output.
#include "cssformat.h"

#include "api/Formatter.h"
#include "api/Presets.h"
#include "api/PublicOptions.h"
#include "layout/Writer.h"
#include "lexer/Lexer.h"
#include "support/LonghandMeaning.h"
#include "support/TreeDump.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>
#include <string>

namespace {

// A failed property is named on the standard error before the input stops the run.
#define Check(condition) CheckThat((condition), #condition, __LINE__)

// With CSSFORMAT_FUZZ_DUMP set to a folder, each input's source and first output are
// written there (source.css, output.css), for replaying a failure with other tools.
void Dump(const std::string& source, const std::string& output)
{
    const char* folder = std::getenv("CSSFORMAT_FUZZ_DUMP");
    if (folder == nullptr)
        return;
    for (const auto& [name, text] : {std::pair{"/source.css", &source}, std::pair{"/output.css", &output}}) {
        if (std::FILE* file = std::fopen((std::string(folder) + name).c_str(), "wb")) {
            std::fwrite(text->data(), 1, text->size(), file);
            std::fclose(file);
        }
    }
}

void CheckThat(bool condition, const char* text, int line)
{
    if (condition)
        return;
    std::fprintf(stderr, "ApiFuzz.cpp:%d: property failed: %s\n", line, text);
    __builtin_trap();
}

cssformat_options Options(FuzzedDataProvider& input)
{
    static const char* const kPresets[] = {"expanded", "compact", "compressed", "minified"};
    cssformat_options options;
    cssformat_options_init(&options, kPresets[input.ConsumeIntegralInRange<int>(0, 3)]);
    if (input.ConsumeBool()) {
        int32_t* flags[] = {&options.keepSourceWhitespace, &options.removeBlankLines,
            &options.dropRepeatedProperties, &options.groupIdenticalRules, &options.omitLastSemicolon,
            &options.omitOptionalSpaces, &options.keepComments, &options.fourSideCollapse, &options.mergeFont,
            &options.mergeBackground, &options.mergeMargin, &options.mergePadding, &options.mergeBorder,
            &options.mergeBorderTop, &options.mergeBorderRight, &options.mergeBorderBottom,
            &options.mergeBorderLeft, &options.mergeBorderColor, &options.mergeBorderWidth,
            &options.mergeBorderStyle, &options.mergeListStyle, &options.mergeOutline, &options.shortestNumbers,
            &options.dropEmptyRules, &options.dropZeroUnits, &options.unquoteUrls,
            &options.shortestHexColours, &options.dropEarlierCopies, &options.dropRepeatedSelectors,
            &options.keepLicenceComments, &options.shortestColours, &options.shortestKeywords,
            &options.shortestStrings, &options.unquoteAttributeValues,
            &options.joinAcrossRules, &options.unquoteFontFamilies};
        // Rewriting settings are on rarely, so that the properties that need none are
        // checked often.
        const bool rewriting = input.ConsumeIntegralInRange<int>(0, 3) == 0;
        for (size_t i = 0; i < sizeof flags / sizeof flags[0]; ++i) {
            const bool layout = i < 2 || (i >= 4 && i <= 6);
            *flags[i] = (layout || rewriting) && input.ConsumeIntegralInRange<int>(0, 3) == 0 ? 1 : 0;
        }
        options.blankLinesBetweenItems = input.ConsumeIntegralInRange<int32_t>(0, 2);
        options.indentWidth = input.ConsumeIntegralInRange<int32_t>(0, 4);
        options.indentChar = input.ConsumeBool() ? ' ' : '\t';
        options.maxSingleLineLength = input.PickValueInArray({0u, 20u, 80u});
        options.ruleLayout = input.ConsumeIntegralInRange<int32_t>(0, 2);
        options.keepBlankLines = input.ConsumeBool() ? 1 : 0;
        if (rewriting) {
            options.colourNotation = input.ConsumeIntegralInRange<int32_t>(0, 5);
            options.ruleSortOrder = input.ConsumeIntegralInRange<int32_t>(0, 3);
            options.selectorCase = input.ConsumeIntegralInRange<int32_t>(0, 2);
            options.sortDeclarations = input.ConsumeIntegralInRange<int32_t>(0, 1);
            options.propertyCase = input.ConsumeIntegralInRange<int32_t>(0, 2);
        }
    }
    options.lineEnd = input.ConsumeBool() ? CSSFORMAT_CRLF : CSSFORMAT_LF;
    options.dialect = input.PickValueInArray(
        {CSSFORMAT_DIALECT_MODERN, CSSFORMAT_DIALECT_CLASSIC, CSSFORMAT_DIALECT_LESS, CSSFORMAT_DIALECT_SCSS});
    const bool newChoices = input.ConsumeBool();
    options.ruleOrder = newChoices ? CSSFORMAT_ORDER_SOURCE : CSSFORMAT_ORDER_GROUPED;
    options.spacing = newChoices ? CSSFORMAT_SPACING_SETTLED : CSSFORMAT_SPACING_SOURCE_LED;
    options.selectorLists = newChoices && input.ConsumeBool() ? CSSFORMAT_SELECTORS_ONE_PER_LINE
                                                              : CSSFORMAT_SELECTORS_ONE_LINE;
    return options;
}

// The settings of a failing input, for whoever replays it.
void PrintOptions(const cssformat_options& o)
{
    const int32_t* fields = &o.keepSourceWhitespace;
    std::fprintf(stderr, "settings:");
    for (size_t i = 0; i < (sizeof o - sizeof o.size) / sizeof(int32_t); ++i)
        std::fprintf(stderr, " %d", static_cast<int>(fields[i]));
    std::fprintf(stderr, "\n");
}

// Two texts that must be equal; when they are not, the settings are printed with the
// first difference: its line and column and a stretch of each text around it.
void CheckSame(const std::string& expected, const std::string& actual, const cssformat_options& options,
    const char* what)
{
    if (expected == actual)
        return;
    PrintOptions(options);
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < at; ++i)
        if (expected[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    constexpr size_t kBefore = 300;
    constexpr size_t kAfter = 600;
    const size_t from = at > kBefore ? at - kBefore : 0;
    const auto stretch = [&](const std::string& text) {
        return from >= text.size() ? std::string() : text.substr(from, at - from + kAfter);
    };
    std::fprintf(stderr,
        "--- first difference at byte %zu (line %zu, column %zu) of %zu expected, %zu actual bytes\n"
        "--- expected from byte %zu\n%s\n--- actual from byte %zu\n%s\n",
        at, line, at - lineStart + 1, expected.size(), actual.size(), from, stretch(expected).c_str(), from,
        stretch(actual).c_str());
    CheckThat(false, what, __LINE__);
}

// Whether a shorthand family is merged.
bool Merges(const cssformat_options& o)
{
    return o.mergeFont || o.mergeBackground || o.mergeMargin || o.mergePadding || o.mergeBorder || o.mergeBorderTop
        || o.mergeBorderRight || o.mergeBorderBottom || o.mergeBorderLeft || o.mergeBorderColor
        || o.mergeBorderWidth || o.mergeBorderStyle || o.mergeListStyle || o.mergeOutline;
}

bool Rewrites(const cssformat_options& o)
{
    return Merges(o) || o.dropRepeatedProperties || o.groupIdenticalRules || o.fourSideCollapse || o.colourNotation
        || o.ruleSortOrder || o.selectorCase || o.sortDeclarations || o.propertyCase || o.shortestNumbers
        || o.dropEmptyRules || o.dropZeroUnits || o.unquoteUrls || o.shortestHexColours || o.dropEarlierCopies
        || o.dropRepeatedSelectors || o.shortestColours || o.shortestKeywords || o.shortestStrings
        || o.unquoteAttributeValues || o.joinAcrossRules || o.unquoteFontFamilies;
}

struct Formatted {
    explicit Formatted(const std::string& source, const cssformat_options& options)
        : result(cssformat_format(source.data(), source.size(), &options, nullptr))
    {
        Check(result != nullptr);
        Check(result->output != nullptr && result->output[result->outputLength] == '\0');
    }
    ~Formatted() { cssformat_result_free(result); }
    Formatted(const Formatted&) = delete;
    Formatted& operator=(const Formatted&) = delete;

    bool Ok() const { return result->status == CSSFORMAT_OK; }
    std::string Output() const { return std::string(result->output, result->outputLength); }

    cssformat_result* result;
};

// The text as a call reads it: a byte order mark at its start is no part of the sheet.
std::string WithoutByteOrderMark(const std::string& text)
{
    return text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
}

// The meaning dump of a modern parse, and the number of comments; false when the
// modern parser refuses the text.
bool Meaning(const std::string& text, std::string& meaning, size_t& comments)
{
    const ParsedStyleSheet parsed(WithoutByteOrderMark(text), Dialect::Modern);
    if (!parsed.Ok())
        return false;
    meaning = MeaningDump(parsed.Sheet(), parsed.Tokens());
    comments = CountComments(parsed.Tokens());
    return true;
}

// Whether both dialects read the text as the same tokens. Where they do not, the classic
// reading is not CSS's: a line comment (CSS reads two solidi and the tokens after them),
// a number with an exponent or a unit of any name, NUL or a byte of no name character,
// the parts of a url or a string the classic vocabulary splits otherwise; a CR.
bool ReadAlike(const std::string& text)
{
    // A CR, alone or before LF, is a line end the modern dialect writes as the output's
    // own where it keeps the source's whitespace; the classic one writes it as it stands.
    if (text.find('\r') != std::string::npos)
        return false;
    std::vector<LexedToken> classic;
    std::vector<LexedToken> modern;
    LexicalError error;
    if (!LexAll(text, Dialect::Classic, classic, error) || !LexAll(text, Dialect::Modern, modern, error)
        || classic.size() != modern.size())
        return false;
    for (size_t i = 0; i < classic.size(); ++i)
        if (classic[i].kind != modern[i].kind || classic[i].text != modern[i].text)
            return false;
    return true;
}

// The number of comments the dialect reads in text; false when it refuses the text.
bool CommentCount(const std::string& text, int dialect, size_t& comments)
{
    const Dialect read = dialect == CSSFORMAT_DIALECT_MODERN ? Dialect::Modern
        : dialect == CSSFORMAT_DIALECT_LESS                ? Dialect::Less
        : dialect == CSSFORMAT_DIALECT_SCSS                ? Dialect::Scss
                                                           : Dialect::Classic;
    const ParsedStyleSheet parsed(WithoutByteOrderMark(text), read);
    if (!parsed.Ok())
        return false;
    comments = CountComments(parsed.Tokens());
    return true;
}

// With comments kept, every comment of the source is in the output, whatever rewriting
// the settings ask for.
void CheckCommentsKept(const std::string& source, const std::string& output, const cssformat_options& options)
{
    if (!options.keepComments)
        return;
    size_t before = 0;
    size_t after = 0;
    if (!CommentCount(source, options.dialect, before))
        return;
    Check(CommentCount(output, options.dialect, after));
    if (after < before) {
        Dump(source, output);
        PrintOptions(options);
        std::fprintf(stderr, "--- %zu comments in the source, %zu in the output\n%.4000s\n", before, after,
            output.c_str());
        Check(after >= before);
    }
}

// With the source's whitespace kept and every merge on, what a call writes formats
// again: a merged value reads back.
void CheckMergedValuesReadBack(const std::string& source, cssformat_options options)
{
    options.keepSourceWhitespace = 1;
    options.omitOptionalSpaces = 0;
    for (int32_t* merge : {&options.mergeFont, &options.mergeBackground, &options.mergeMargin, &options.mergePadding,
             &options.mergeBorder, &options.mergeBorderTop, &options.mergeBorderRight, &options.mergeBorderBottom,
             &options.mergeBorderLeft, &options.mergeBorderColor, &options.mergeBorderWidth,
             &options.mergeBorderStyle, &options.mergeListStyle, &options.mergeOutline})
        *merge = 1;
    const Formatted merged(source, options);
    if (!merged.Ok())
        return;
    const std::string output = merged.Output();
    const Formatted again(output, options);
    if (!again.Ok()) {
        Dump(source, output);
        PrintOptions(options);
        std::fprintf(stderr, "--- output\n%.4000s\n--- error %d:%d %s\n", output.c_str(), again.result->errorLine,
            again.result->errorColumn, again.result->message);
        Check(again.Ok());
    }
}

// The same call streamed and with the whole tree, where the settings let it stream.
void CheckStreamedAsWhole(const std::string& source, const cssformat_options& options)
{
    FormatOptions internal = PresetOptions(Preset::Expanded);
    if (!FromPublic(options, internal).empty() || !Writer::Streams(internal))
        return;
    const FormatOutcome whole = Format(source, internal, DataTables::Bundled(), Holding::Whole);
    const FormatOutcome streamed = Format(source, internal, DataTables::Bundled(), Holding::Streamed);
    if (streamed.status != whole.status || streamed.message != whole.message
        || streamed.errorOffset != whole.errorOffset || streamed.errorLine != whole.errorLine
        || streamed.errorColumn != whole.errorColumn) {
        PrintOptions(options);
        std::fprintf(stderr, "--- whole %d %s\n--- streamed %d %s\n", static_cast<int>(whole.status),
            whole.message.c_str(), static_cast<int>(streamed.status), streamed.message.c_str());
        Check(false);
    }
    CheckSame(whole.output.ToString(), streamed.output.ToString(), options, "streaming writes what the whole tree writes");
}

// The same call on several threads, the sheet split into parts, gives the one-thread
// call's outcome to the byte: output, failure and its place, warnings and theirs.
void CheckPartsAsOneThread(const std::string& source, const cssformat_options& options)
{
    FormatOptions internal = PresetOptions(Preset::Expanded);
    if (!FromPublic(options, internal).empty() || Writer::SplitsFor(internal) == Writer::Splits::None)
        return;
    internal.threads = 1;
    const FormatOutcome one = Format(source, internal, DataTables::Bundled());
    for (const int32_t threads : {2, 3}) {
        internal.threads = threads;
        const FormatOutcome parts = Format(source, internal, DataTables::Bundled());
        bool sameWarnings = parts.warnings.size() == one.warnings.size();
        for (size_t i = 0; sameWarnings && i < one.warnings.size(); ++i) {
            const LikelyMistake& a = one.warnings[i];
            const LikelyMistake& b = parts.warnings[i];
            sameWarnings = a.offset == b.offset && a.length == b.length && a.line == b.line && a.column == b.column
                && a.message == b.message;
        }
        if (parts.status != one.status || parts.message != one.message || parts.errorOffset != one.errorOffset
            || parts.errorLine != one.errorLine || parts.errorColumn != one.errorColumn || !sameWarnings) {
            PrintOptions(options);
            std::fprintf(stderr, "--- one thread %d %s, %zu warnings\n--- %d threads %d %s, %zu warnings\n",
                static_cast<int>(one.status), one.message.c_str(), one.warnings.size(), threads,
                static_cast<int>(parts.status), parts.message.c_str(), parts.warnings.size());
            Check(false);
        }
        CheckSame(one.output.ToString(), parts.output.ToString(), options,
            "the sheet formatted in parts on several threads is what one thread writes");
    }
}

// The settings that rewrite declarations without changing what a block means: every
// merge, the dropping of repeats, the grouping of identical rules and the shortest
// numbers.
constexpr int32_t cssformat_options::*kMeaningKeepingRewrites[] = {&cssformat_options::dropRepeatedProperties,
    &cssformat_options::groupIdenticalRules, &cssformat_options::mergeFont, &cssformat_options::mergeBackground,
    &cssformat_options::mergeMargin, &cssformat_options::mergePadding, &cssformat_options::mergeBorder,
    &cssformat_options::mergeBorderTop, &cssformat_options::mergeBorderRight, &cssformat_options::mergeBorderBottom,
    &cssformat_options::mergeBorderLeft, &cssformat_options::mergeBorderColor, &cssformat_options::mergeBorderWidth,
    &cssformat_options::mergeBorderStyle, &cssformat_options::mergeListStyle, &cssformat_options::mergeOutline,
    &cssformat_options::shortestNumbers, &cssformat_options::dropEmptyRules, &cssformat_options::dropZeroUnits,
    &cssformat_options::unquoteUrls, &cssformat_options::shortestHexColours, &cssformat_options::dropEarlierCopies,
    &cssformat_options::dropRepeatedSelectors, &cssformat_options::shortestColours,
    &cssformat_options::shortestKeywords, &cssformat_options::shortestStrings,
    &cssformat_options::unquoteAttributeValues, &cssformat_options::joinAcrossRules,
    &cssformat_options::unquoteFontFamilies};

// The settings with those rewrites on (or off), and no colour conversion or sorting of
// declarations.
cssformat_options WithMeaningKeepingRewrites(cssformat_options options, int32_t on)
{
    for (int32_t cssformat_options::*setting : kMeaningKeepingRewrites)
        options.*setting = on;
    options.colourNotation = 0;
    options.sortDeclarations = 0;
    return options;
}

// With the new choices and every merge, drop and grouping on, the longhands of every
// selector keep the values they have in the output of the same settings without them
// (which the check above holds to the source where nothing is rewritten).
void CheckLonghandMeaning(const std::string& source, const cssformat_options& choices)
{
    cssformat_options options = WithMeaningKeepingRewrites(choices, 1);
    // The classic dialect's dropping keeps the first of a property's declarations.
    if (options.dialect == CSSFORMAT_DIALECT_CLASSIC)
        options.dropRepeatedProperties = 0;
    // Nothing rewrites a Less sheet; its longhands are Less's to read.
    if ((options.keepSourceWhitespace && options.omitOptionalSpaces) || options.dialect == CSSFORMAT_DIALECT_LESS)
        return;
    // The longhands are read as CSS reads them: the classic dialect rewrites the tokens it
    // reads, which are CSS's only where both dialects read the sheet alike.
    if (options.dialect == CSSFORMAT_DIALECT_CLASSIC && !ReadAlike(source))
        return;
    const cssformat_options plain = WithMeaningKeepingRewrites(choices, 0);
    const Formatted unrewritten(source, plain);
    const Formatted rewritten(source, options);
    Check(unrewritten.Ok() == rewritten.Ok());
    if (!rewritten.Ok())
        return;
    const std::string before = LonghandMeaning(unrewritten.Output(), Reading::ByValue);
    if (before.rfind("error", 0) == 0)
        return;
    const std::string output = rewritten.Output();
    Dump(source, output);
    CheckSame(before, LonghandMeaning(output, Reading::ByValue), options,
        "every selector's longhands keep their values (numbers by value and type)");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const cssformat_options options = Options(input);
    const std::string source = input.ConsumeRemainingBytesAsString();

    CheckStreamedAsWhole(source, options);
    CheckPartsAsOneThread(source, options);
    const Formatted first(source, options);
    if (!first.Ok())
        return 0;
    const std::string output = first.Output();
    Dump(source, output);

    // keepSourceWhitespace with omitOptionalSpaces leaves all whitespace out, as
    // documented, which may make tokens run into others.
    const bool unreadable = options.keepSourceWhitespace && options.omitOptionalSpaces;
    const Formatted again(output, options);
    if (!unreadable && !again.Ok()) {
        PrintOptions(options);
        std::fprintf(stderr, "--- output\n%.4000s\n--- error %d:%d %s\n", output.c_str(), again.result->errorLine,
            again.result->errorColumn, again.result->message);
        Check(again.Ok());
    }

    CheckCommentsKept(source, output, options);
    CheckMergedValuesReadBack(source, options);

    const bool classicChoices = options.ruleOrder == CSSFORMAT_ORDER_GROUPED;
    if (classicChoices && options.dialect == CSSFORMAT_DIALECT_CLASSIC && options.dropRepeatedProperties != 1
        && ReadAlike(source)) {
        cssformat_options modern = options;
        modern.dialect = CSSFORMAT_DIALECT_MODERN;
        const Formatted other(source, modern);
        // A bracket, string or url the classic grammar lets stand open to the end of the
        // input, or a bad url, is one CSS cannot read as the source means it.
        const std::string_view message = other.Ok() ? "" : other.result->message;
        const bool cssRefuses = message.rfind("unclosed", 0) == 0 || message.rfind("bad url", 0) == 0
            || message.rfind("expected '{' after the selector", 0) == 0;
        if (!other.Ok() && !cssRefuses) {
            PrintOptions(options);
            std::fprintf(stderr, "--- modern error %d:%d %s\n", other.result->errorLine, other.result->errorColumn,
                other.result->message);
            Check(false);
        }
        if (other.Ok())
            CheckSame(output, other.Output(), options, "the modern dialect writes what the classic one writes");
    }

    if (classicChoices)
        return 0;
    // keepSourceWhitespace with omitOptionalSpaces writes the source with all of its
    // whitespace left out (the blanks the tokens need aside), which is no layout of its
    // own to come back to.
    const bool stripped = options.keepSourceWhitespace && options.omitOptionalSpaces;
    const bool nthMayChange = options.dialect == CSSFORMAT_DIALECT_CLASSIC && options.omitOptionalSpaces;
    // A merged shorthand's value is its longhands' values joined with blanks, which a
    // value that ends in a bracket (no value of a real style sheet) may not keep.
    if (again.Ok() && !nthMayChange && !stripped && !Merges(options))
        CheckSame(output, again.Output(), options, "formatting the output again changes nothing");

    CheckLonghandMeaning(source, options);

    if (!Rewrites(options) && options.dialect == CSSFORMAT_DIALECT_MODERN) {
        std::string before;
        std::string after;
        size_t commentsBefore = 0;
        size_t commentsAfter = 0;
        Check(Meaning(source, before, commentsBefore));
        Check(Meaning(output, after, commentsAfter));
        CheckSame(before, after, options, "the output means what the source means");
        if (options.keepComments)
            Check(commentsBefore == commentsAfter);
    }
    return 0;
}
