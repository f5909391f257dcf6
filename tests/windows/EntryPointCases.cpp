// GetFormatedCssText as a host calls it: every call with all 40 arguments through the
// pointer GetProcAddress (or the linker) gave, its result, message, error position and
// result file reported, and what the classic library is known to give checked.
#include "EntryCall.h"
#include "HostCases.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace {

constexpr char kSourceNotOpened[] = "DLL inicialization. Could not open source file.";
constexpr char kResultNotOpened[] = "Could not open result file.";
constexpr char kSyntaxError[] = "Incorrect syntax. Possibly caused by omitted or unnecessary language tokens";
constexpr char kLexicalErrorPrefix[] = "TokenStreamRecognitionException. ";
constexpr char kGeneralFailure[] = "General exception in GetFormatedCssText.";

// Every flag off, block layout, four blanks of indentation.
cssformat_options Defaults()
{
    cssformat_options settings = {};
    settings.size = sizeof settings;
    settings.indentWidth = 4;
    settings.indentChar = ' ';
    return settings;
}

// Comments kept, one blank line between items.
cssformat_options Expanded()
{
    cssformat_options settings = Defaults();
    settings.keepComments = 1;
    settings.blankLinesBetweenItems = 1;
    return settings;
}

cssformat_options OneLinePerRule()
{
    cssformat_options settings = Defaults();
    settings.ruleLayout = 1;
    return settings;
}

// No optional blanks, comments, blank lines, indentation or last semicolons.
cssformat_options Compressed()
{
    cssformat_options settings = OneLinePerRule();
    settings.omitOptionalSpaces = 1;
    settings.indentWidth = 0;
    settings.omitLastSemicolon = 1;
    return settings;
}

// What a call left: its outcome and the result file, if there is one.
struct EntryRun {
    EntryOutcome outcome;
    bool resultWritten = false;
    std::string resultBytes;
};

class EntryCases {
public:
    explicit EntryCases(HostContext& context)
        : run_(context.run)
        , context_(context)
        , propertyGroups_(Join(Join(context.repository, "data"), "property-groups.ini"))
        , colourNames_(Join(Join(context.repository, "data"), "colour-names.ini"))
    {
    }

    HostRun& Run() { return run_; }
    ScratchFolder& Scratch() { return context_.scratch; }
    std::string Golden(const std::string& name) const
    {
        return Join(Join(Join(context_.repository, "tests"), "layout"), Join("golden", name));
    }

    // A fresh path in the scratch folder, or in a folder made there.
    std::string FreshFile(const std::string& name) { return FreshFileIn(Scratch().Path(), name); }
    std::string FreshFileIn(const std::string& folder, const std::string& name)
    {
        return Scratch().File(folder, std::to_string(++files_) + "-" + name);
    }

    // A call of source, written into a fresh file as it is, under settings, with the
    // bundled data files of the source tree.
    EntryCall Call(const std::string& source, const cssformat_options& settings)
    {
        EntryCall call = CallOn(FreshFile("source.css"), settings);
        run_.Check(WriteBytes(call.sourcePath, source), "the source file is written");
        return call;
    }
    EntryCall CallOn(const std::string& sourcePath, const cssformat_options& settings)
    {
        EntryCall call;
        call.sourcePath = sourcePath;
        call.resultPath = FreshFile("result.css");
        call.settings = settings;
        call.propertyGroupsPath = propertyGroups_;
        call.colourNamesPath = colourNames_;
        return call;
    }

    // Makes the call as the case named, checks what every call must do and reports it.
    EntryRun Make(const std::string& name, const EntryCall& call)
    {
        run_.Case(name);
        EntryRun made;
        made.outcome = CallEntryPoint(context_.library, call);
        const EntryOutcome& outcome = made.outcome;
#if defined(_WIN32) && defined(__i386__)
        run_.Check(outcome.measured.removedBytes == 160,
            "GetFormatedCssText removes its 160 bytes of arguments, not " + std::to_string(outcome.measured.removedBytes));
        run_.Check(outcome.measured.registersKept, "GetFormatedCssText keeps ebx, esi and edi");
#endif
        const size_t mayWrite = static_cast<size_t>(std::clamp(call.messageBufferSize, 0, kMessageBufferBytes));
        run_.Check(outcome.buffer.find_first_not_of(kUnwritten, mayWrite) == std::string::npos,
            "nothing is written at or past byte " + std::to_string(mayWrite) + " of the message buffer");
        made.resultWritten = ReadBytes(call.resultPath, made.resultBytes);
        run_.Report("result " + std::to_string(outcome.result) + ", error at " + std::to_string(outcome.errorLine) + ":"
            + std::to_string(outcome.errorColumn) + ", message "
            + (outcome.MessageWritten() ? "\"" + Escaped(outcome.Message()) + "\"" : std::string("none"))
            + ", result file " + (made.resultWritten ? std::to_string(made.resultBytes.size()) + " bytes" : "none"));
        if (made.resultWritten)
            run_.Output(".css", made.resultBytes);
        return made;
    }

    // The checks of a call that wrote its result: result 1, no message, no position.
    void ExpectWritten(const EntryRun& made)
    {
        run_.Check(made.outcome.result == 1, "result 1, not " + std::to_string(made.outcome.result));
        run_.Check(!made.outcome.MessageWritten(), "no message, not \"" + Escaped(made.outcome.Message()) + "\"");
        ExpectPosition(made, -1, -1);
        run_.Check(made.resultWritten, "the result file is written");
    }
    // The checks of a call that failed with the message given (or its beginning).
    void ExpectFailed(const EntryRun& made, const std::string& message, int32_t line, int32_t column, bool wholeMessage = true)
    {
        const std::string written = made.outcome.Message();
        run_.Check(made.outcome.result == 0, "result 0, not " + std::to_string(made.outcome.result));
        run_.Check(wholeMessage ? written == message : written.rfind(message, 0) == 0,
            "the message \"" + Escaped(message) + "\"" + (wholeMessage ? "" : "...") + ", not \"" + Escaped(written) + "\"");
        ExpectPosition(made, line, column);
    }
    void ExpectPosition(const EntryRun& made, int32_t line, int32_t column)
    {
        run_.Check(made.outcome.errorLine == line && made.outcome.errorColumn == column,
            "error at " + std::to_string(line) + ":" + std::to_string(column) + ", not "
                + std::to_string(made.outcome.errorLine) + ":" + std::to_string(made.outcome.errorColumn));
    }

    const std::string& PropertyGroups() const { return propertyGroups_; }
    const std::string& ColourNames() const { return colourNames_; }

private:
    HostRun& run_;
    HostContext& context_;
    std::string propertyGroups_;
    std::string colourNames_;
    unsigned files_ = 0;
};

void GoldenSheets(EntryCases& cases)
{
    struct SettingSet {
        const char* name;
        cssformat_options settings;
    };
    const SettingSet sets[] = {{"expanded", Expanded()}, {"oneline", OneLinePerRule()}, {"compressed", Compressed()}};
    for (const SettingSet& set : sets) {
        const EntryRun made = cases.Make(std::string("golden-") + set.name, cases.CallOn(cases.Golden("page.css"), set.settings));
        cases.ExpectWritten(made);
        std::string expected;
        cases.Run().Check(ReadBytes(cases.Golden(std::string("page.") + set.name + ".css"), expected), "the golden file is read");
        cases.Run().Check(made.resultBytes == expected, "the result file is the golden file byte for byte");
    }
}

// Sheets that are formatted; where the expected bytes are given they are checked, the
// others are compared with the other build's.
void WrittenSheets(EntryCases& cases)
{
    cssformat_options dropping = Defaults();
    dropping.dropRepeatedProperties = 0x101;
    cssformat_options notDropping = Defaults();
    notDropping.dropRepeatedProperties = 0x100;
    cssformat_options notOne = Defaults();
    notOne.dropRepeatedProperties = 2;
    cssformat_options flat = OneLinePerRule();
    flat.omitOptionalSpaces = 1;
    const size_t depth = 100000;
    struct Case {
        const char* name;
        std::string source;
        cssformat_options settings;
        const char* written;      // nullptr: as the other build writes it
    };
    const Case sheets[] = {
        {"empty", "", Defaults(), ""},
        {"blanks-only", "  \n", Defaults(), nullptr},
        {"comment-only", "/* nothing but a comment */\n", Expanded(), nullptr},
        // Text mode: CR LF is read as LF and every LF is written as CR LF; a lone CR stays.
        {"crlf-in", "a{b:c}\r\nd{e:f}\r\n", Defaults(), "a{\r\n    b: c;\r\n}\r\nd{\r\n    e: f;\r\n}\r\n"},
        {"lone-cr", "a{b:c}\rd{e:f}", Defaults(), nullptr},
        {"crlf-kept-whitespace", "a {\r\n  b: c;\r\n\r\n  d: e;\r\n}\r\n", [] {
             cssformat_options kept = Defaults();
             kept.keepSourceWhitespace = 1;
             return kept;
         }(), nullptr},
        // A byte 0x1A ends the input: what follows it is never read.
        {"end-of-text", "a{b:c}\x1A\x01\x02{{{ \xFF", Defaults(), "a{\r\n    b: c;\r\n}\r\n"},
        {"end-of-text-first", std::string("\x1A\0", 2), Defaults(), ""},
        // Only the low byte of a flag counts, and only 1 is on.
        {"flag-low-byte-on", "a{x:1;x:2}", dropping, "a{\r\n    x: 1;\r\n}\r\n"},
        {"flag-low-byte-off", "a{x:1;x:2}", notDropping, "a{\r\n    x: 1;\r\n    x: 2;\r\n}\r\n"},
        {"flag-two", "a{x:1;x:2}", notOne, "a{\r\n    x: 1;\r\n    x: 2;\r\n}\r\n"},
        {"nul-in-value", std::string("a{b:\0}", 6), Defaults(), nullptr},
        {"byte-ff-name", "\xFF{b:c}", Defaults(), "\xFF{\r\n    b: c;\r\n}\r\n"},
        {"colours", "a{color:red;background:#00ff00 url(x.png)}b{border:1px solid rgb(0,0,255)}", [] {
             cssformat_options converting = Defaults();
             converting.colourNotation = 1;
             return converting;
         }(), nullptr},
        // Deep nesting in values passes, on the host's stack of 1 MiB.
        {"nested-functions", "a{b:" + Repeat("f(", depth) + "x" + Repeat(")", depth) + "}", flat, nullptr},
        {"nested-brackets", "a{b:" + Repeat("[", depth) + "x" + Repeat("]", depth) + "}", flat, nullptr},
        {"two-million-tokens", "a { b:" + Repeat(" x", 2000000) + " }", Defaults(), nullptr},
    };
    for (const Case& sheet : sheets) {
        const EntryRun made = cases.Make(sheet.name, cases.Call(sheet.source, sheet.settings));
        cases.ExpectWritten(made);
        if (sheet.written != nullptr)
            cases.Run().Check(made.resultBytes == sheet.written, "the result file is \"" + Escaped(sheet.written) + "\"");
    }
}

// Sheets with a syntax or lexical error: the message, the position, no result file.
void FailingSheets(EntryCases& cases)
{
    const size_t depth = 100000;
    struct Case {
        const char* name;
        std::string source;
        const char* message;
        bool wholeMessage;        // false: the message begins so
        int32_t line;
        int32_t column;
    };
    const Case sheets[] = {
        {"syntax-extra-brace", "a { color: red }\n}", kSyntaxError, true, 2, 1},
        {"syntax-group-unclosed", "@media print {\n  a { color: red }\n", kSyntaxError, true, 3, 1},
        {"syntax-crlf-position", "a {\r\n  b: 1 - 2\r\n}", kSyntaxError, true, 2, 6},
        {"syntax-tab", "\ta { b: c d", kSyntaxError, true, 1, 18},
        {"syntax-nul-between-rules", std::string("a{b:c}\0d{}", 10), kSyntaxError, true, 1, 7},
        {"syntax-bytes-ff", std::string(1 << 20, '\xFF'), kSyntaxError, true, 1, 1},
        {"lexical-open-string", "a { b: \"open\n}", kLexicalErrorPrefix, false, 1, 13},
        {"lexical-open-comment", "a {}\n/* never closed", kLexicalErrorPrefix, false, 2, 16},
        // Nesting beyond what the grammar allows fails at the first level too deep, on
        // the host's stack of 1 MiB.
        {"nested-supports", "@supports " + Repeat("(", depth), kSyntaxError, true, 1, 267},
        {"nested-negation", "a" + Repeat(":not(", depth), kSyntaxError, true, 1, 1283},
        {"nested-supports-not", "@supports " + Repeat("not ", depth) + "(a:b){}", kSyntaxError, true, 1, 15},
        {"nested-media-query", "@media " + Repeat("(", depth) + "x" + Repeat(")", depth) + "{}", kSyntaxError, true, 1, 9},
        {"nested-blocks", Repeat("{", depth) + Repeat("}", depth), kSyntaxError, true, 1, 1},
        {"nested-groups", Repeat("@media print{", depth), kSyntaxError, true, 1, 14},
        {"two-million-tokens-unclosed", "a { b:" + Repeat(" x", 2000000), kSyntaxError, true, 1, 7 + 2 * 2000000 - 1},
    };
    for (const Case& sheet : sheets) {
        const EntryRun made = cases.Make(sheet.name, cases.Call(sheet.source, Defaults()));
        cases.ExpectFailed(made, sheet.message, sheet.line, sheet.column, sheet.wholeMessage);
        cases.Run().Check(!made.resultWritten, "no result file");
    }
}

void MissingAndUnwritableFiles(EntryCases& cases)
{
    // A source that does not exist, or is a folder: no result file is made or touched.
    EntryCall missing = cases.CallOn(cases.FreshFile("does-not-exist.css"), Defaults());
    EntryRun made = cases.Make("source-missing", missing);
    cases.ExpectFailed(made, kSourceNotOpened, -1, -1);
    cases.Run().Check(!made.resultWritten, "no result file");

    cases.Run().Case("source-is-a-folder");
    const std::string folder = cases.Scratch().Folder("a folder.css");
    cases.Run().Check(!folder.empty(), "the folder is made");
    made = cases.Make("source-is-a-folder", cases.CallOn(folder, Defaults()));
    cases.ExpectFailed(made, kSourceNotOpened, -1, -1);

    // A result file in a folder that does not exist cannot be opened.
    cases.Run().Case("result-not-opened");
    EntryCall unwritable = cases.Call("a{b:c}", Defaults());
    unwritable.resultPath = Join(Join(cases.Scratch().Path(), "no such folder"), "result.css");
    made = cases.Make("result-not-opened", unwritable);
    cases.ExpectFailed(made, kResultNotOpened, -1, -1);

    // An existing, longer result file is truncated.
    cases.Run().Case("result-truncated");
    EntryCall over = cases.Call("a{b:c}", Defaults());
    cases.Run().Check(WriteBytes(over.resultPath, Repeat("old text\r\n", 1000)), "the old result file is written");
    made = cases.Make("result-truncated", over);
    cases.ExpectWritten(made);
    cases.Run().Check(made.resultBytes == "a{\r\n    b: c;\r\n}\r\n", "the result file holds the new text alone");

    // A result file with a second name is rewritten where it is: both names hold the new
    // text alone.
    cases.Run().Case("result-with-two-names");
    EntryCall linked = cases.Call("a{b:c}", Defaults());
    const std::string second = cases.FreshFile("second.css");
    cases.Run().Check(WriteBytes(linked.resultPath, Repeat("old text\r\n", 10)), "the old result file is written");
    cases.Run().Check(MakeHardLink(linked.resultPath, second), "the result file gets a second name");
    made = cases.Make("result-with-two-names", linked);
    cases.ExpectWritten(made);
    std::string seen;
    cases.Run().Check(ReadBytes(second, seen) && seen == "a{\r\n    b: c;\r\n}\r\n",
        "the second name holds the new text alone, not \"" + Escaped(seen) + "\"");
}

// The message is cut to the buffer's size, zero byte included; a size below 1 writes
// nothing.
void MessageBufferSizes(EntryCases& cases)
{
    struct Case {
        int32_t size;
        const char* stored;       // nullptr: nothing written
    };
    const Case sizes[] = {
        {1, ""},
        {10, "DLL inici"},
        {47, "DLL inicialization. Could not open source file"},
        {48, kSourceNotOpened},
        {256, kSourceNotOpened},
        {0, nullptr},
        {-5, nullptr},
        {INT32_MIN, nullptr},
    };
    for (const Case& size : sizes) {
        EntryCall call = cases.CallOn(cases.FreshFile("does-not-exist.css"), Defaults());
        call.messageBufferSize = size.size;
        const EntryRun made = cases.Make("message-buffer-size-" + std::to_string(size.size), call);
        cases.Run().Check(made.outcome.result == 0, "result 0");
        cases.ExpectPosition(made, -1, -1);
        if (size.stored == nullptr) {
            cases.Run().Check(!made.outcome.MessageWritten(), "nothing written");
        } else {
            const std::string stored = std::string(size.stored) + '\0';
            cases.Run().Check(made.outcome.buffer.compare(0, stored.size(), stored) == 0,
                "the buffer holds \"" + Escaped(stored) + "\"");
        }
    }
}

// The data files: missing ones are no failure (colours are then left as they are), a
// malformed one is a general failure, and their paths are read like the source's.
void DataFiles(EntryCases& cases)
{
    cssformat_options converting = Defaults();
    converting.colourNotation = 1;
    const std::string sheet = "a{color:red;background:#00ff00}";
    const EntryRun bundled = cases.Make("data-bundled", cases.Call(sheet, converting));
    cases.ExpectWritten(bundled);

    EntryCall missing = cases.Call(sheet, converting);
    missing.propertyGroupsPath = cases.FreshFile("no-groups.ini");
    missing.colourNamesPath = cases.FreshFile("no-names.ini");
    const EntryRun unconverted = cases.Make("data-missing", missing);
    cases.ExpectWritten(unconverted);
    cases.Run().Check(unconverted.resultBytes != bundled.resultBytes, "without the data files colours stay as they are");

    cases.Run().Case("data-malformed");
    EntryCall malformed = cases.Call(sheet, converting);
    malformed.propertyGroupsPath = cases.FreshFile("groups.ini");
    cases.Run().Check(WriteBytes(malformed.propertyGroupsPath, "[color]\nvalues=color\n[unclosed\n"), "the data file is written");
    const EntryRun failed = cases.Make("data-malformed", malformed);
    cases.ExpectFailed(failed, kGeneralFailure, -1, -1);
    cases.Run().Check(!failed.resultWritten, "no result file");

    // Copies of the data files with CR LF line ends, in a folder whose name has blanks
    // and a non-ASCII character (e acute, 0xE9 in code page 1252).
    cases.Run().Case("data-crlf-non-ascii-paths");
    const std::string folder = cases.Scratch().Folder("data files \xE9t\xE9");
    cases.Run().Check(!folder.empty(), "the folder is made");
    EntryCall moved = cases.Call(sheet, converting);
    moved.propertyGroupsPath = cases.FreshFileIn(folder, "property groups \xE9.ini");
    moved.colourNamesPath = cases.FreshFileIn(folder, "colour names \xE9.ini");
    for (const auto& [from, to] : {std::pair{cases.PropertyGroups(), moved.propertyGroupsPath},
             std::pair{cases.ColourNames(), moved.colourNamesPath}}) {
        std::string text;
        std::string crlf;
        cases.Run().Check(ReadBytes(from, text), "the data file is read");
        for (const char c : text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cases.Run().Check(WriteBytes(to, crlf), "the data file's copy is written");
    }
    const EntryRun copied = cases.Make("data-crlf-non-ascii-paths", moved);
    cases.ExpectWritten(copied);
    cases.Run().Check(copied.resultBytes == bundled.resultBytes, "the copies convert colours as the bundled files do");
}

// A source and a result path with blanks and non-ASCII characters, as the host's ANSI
// code page spells them.
void NonAsciiPaths(EntryCases& cases)
{
    cases.Run().Case("paths-blanks-non-ascii");
    const std::string folder = cases.Scratch().Folder("style sheets \xE9t\xE9");
    cases.Run().Check(!folder.empty(), "the folder is made");
    std::string page;
    cases.Run().Check(ReadBytes(cases.Golden("page.css"), page), "the golden sheet is read");
    EntryCall call = cases.CallOn(cases.FreshFileIn(folder, "page caf\xE9.css"), Expanded());
    call.resultPath = cases.FreshFileIn(folder, "r\xE9sultat page.css");
    cases.Run().Check(WriteBytes(call.sourcePath, page), "the source file is written");
    const EntryRun made = cases.Make("paths-blanks-non-ascii", call);
    cases.ExpectWritten(made);
    std::string expected;
    cases.Run().Check(ReadBytes(cases.Golden("page.expanded.css"), expected), "the golden file is read");
    cases.Run().Check(made.resultBytes == expected, "the result file is the golden file byte for byte");
    cases.Run().Check(FileExistsByWideName(call.resultPath), "the result file has the name the ANSI code page gives its path");
}

} // namespace

void RunEntryPointCases(HostContext& context)
{
    EntryCases cases(context);
    GoldenSheets(cases);
    WrittenSheets(cases);
    FailingSheets(cases);
    MissingAndUnwritableFiles(cases);
    MessageBufferSizes(cases);
    DataFiles(cases);
    NonAsciiPaths(cases);
}
