// The in-memory API as a host calls it through the pointers it was given: the presets,
// formatting with and without options and data handles, each kind of failure.
#include "HostCases.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace {

// The options struct's fields, in order, as report text.
std::string OptionsText(const cssformat_options& options)
{
    // Reads the struct as a row of int32_t, so a field of another size or any padding would garble
    // the text. The count comes from sizeof, so an added int32_t field is reported without a
    // change here.
    const int32_t* fields = reinterpret_cast<const int32_t*>(&options);
    std::string text;
    for (size_t i = 0; i < sizeof options / sizeof(int32_t); ++i)
        text += (i == 0 ? "" : " ") + std::to_string(fields[i]);
    return text;
}

// Carries the run and the library through the groups of cases below. It holds references, so the
// context must outlive it.
class InMemoryCases {
public:
    explicit InMemoryCases(HostContext& context)
        : run_(context.run)
        , library_(context.library)
    {
    }

    HostRun& Run() { return run_; }
    const HostLibrary& Library() const { return library_; }

    cssformat_options Preset(const char* name)
    {
        cssformat_options options;
        // The filler makes a field that optionsInit leaves unset show up the same way in each run,
        // as 0x55555555 (1431655765), instead of as whatever was on the stack.
        std::memset(&options, 0x55, sizeof options);
        library_.optionsInit(&options, name);
        return options;
    }

    // Formats as the case named, reports the result and frees it; the result's status.
    int32_t Format(const std::string& name, const std::string& source, const cssformat_options* options,
        const cssformat_data* data = nullptr, const char* expected = nullptr)
    {
        run_.Case(name);
        cssformat_result* result = library_.format(source.data(), source.size(), options, data);
        // Without a result there is nothing to report or free, so the case ends here with -1 in
        // place of a status.
        if (!run_.Check(result != nullptr, "a result"))
            return -1;
        // Copied by the stated length, so a zero byte inside the output is kept for the file and
        // the comparison.
        const std::string output(result->output, result->outputLength);
        run_.Report("status " + std::to_string(result->status) + ", error at " + std::to_string(result->errorLine) + ":"
            + std::to_string(result->errorColumn) + ", offset " + std::to_string(result->errorOffset) + ", length "
            + std::to_string(result->errorLength) + ", message \"" + Escaped(result->message) + "\", output "
            + std::to_string(output.size()) + " bytes");
        run_.Output(".out", output);
        // strlen stops at the first zero byte, so this holds only when that byte lies exactly at
        // outputLength; an earlier one inside the text fails too.
        run_.Check(std::strlen(result->output) == result->outputLength, "the output ends with its zero byte");
        // Without an expected text the output is only recorded, for comparison with another run.
        if (expected != nullptr)
            run_.Check(output == expected, "the output is \"" + Escaped(expected) + "\"");
        // Taken out before the result is freed, since the struct must not be read afterwards.
        const int32_t status = result->status;
        library_.resultFree(result);
        return status;
    }

private:
    HostRun& run_;
    const HostLibrary& library_;
};

void Presets(InMemoryCases& cases)
{
    struct Case {
        const char* name;
        int32_t returned;
    };
    const Case presets[] = {{"expanded", CSSFORMAT_OK}, {"compact", CSSFORMAT_OK}, {"compressed", CSSFORMAT_OK},
        {nullptr, CSSFORMAT_OK}, {"bogus", CSSFORMAT_INVALID_OPTION}};
    // Each row gets its own case name, with "options-null" for the null name. The unknown name
    // "bogus" must return an error and still leave the struct's size set, as the size check
    // applies to it as well.
    for (const Case& preset : presets) {
        cases.Run().Case(std::string("options-") + (preset.name != nullptr ? preset.name : "null"));
        cssformat_options options;
        // Filled as in Preset, but called directly because the return value is what is checked
        // here.
        std::memset(&options, 0x55, sizeof options);
        const int32_t returned = cases.Library().optionsInit(&options, preset.name);
        cases.Run().Check(returned == preset.returned, "returns " + std::to_string(preset.returned));
        cases.Run().Check(options.size == sizeof options, "the size is the struct's");
        cases.Run().Report("returns " + std::to_string(returned) + ", fields " + OptionsText(options));
    }
}

void Formatting(InMemoryCases& cases)
{
    const std::string sheet = "a{color:red;margin:0}";
    cssformat_options narrow = cases.Preset("expanded");
    narrow.indentWidth = 2;
    cases.Format("memory-indent-2", sheet, &narrow, nullptr, "a{\n  color: red;\n  margin: 0;\n}\n");
    cssformat_options crlf = cases.Preset("compact");
    crlf.lineEnd = CSSFORMAT_CRLF;
    cases.Format("memory-crlf", "a{b:c}\n/* x */\nd{e:f}", &crlf);
    // No options and no data: the "expanded" preset and the bundled tables.
    cases.Format("memory-defaults", sheet, nullptr);
    // The bytes as they are, without text-mode reading: 0x1A is a byte like any other.
    const int32_t raw = cases.Format("memory-raw-bytes", "a{b:c}\r\n\x1A d{e:f}", nullptr);
    // A text-mode reader on Windows would stop at 0x1A and see just the valid first rule; the
    // error shows that the unclosed rule behind it was parsed. The blank after \x1A in the literal
    // keeps the d, a hexadecimal digit, out of the escape.
    cases.Run().Check(raw == CSSFORMAT_SYNTAX_ERROR, "0x1A does not end the source");
    cases.Format("memory-empty", "", nullptr, nullptr, "");
}

void Failures(InMemoryCases& cases)
{
    // The first line is a complete rule; the stray brace on the second is the error.
    const int32_t syntax = cases.Format("memory-syntax-error", "a{b:c}\n}", nullptr);
    cases.Run().Check(syntax == CSSFORMAT_SYNTAX_ERROR, "a syntax error");
    // The quote is still open when the line ends, so the failure lies in reading the string,
    // before any grammar applies.
    const int32_t lexical = cases.Format("memory-lexical-error", "a { b: \"open\n}", nullptr);
    cases.Run().Check(lexical == CSSFORMAT_LEXICAL_ERROR, "a lexical error");
    // Starting from a preset leaves one field wrong, so the refusal can be put down to that field.
    cssformat_options negative = cases.Preset("expanded");
    negative.indentWidth = -1;
    const int32_t invalid = cases.Format("memory-negative-indent", "a{}", &negative);
    cases.Run().Check(invalid == CSSFORMAT_INVALID_OPTION, "an invalid option");
    cssformat_options small = cases.Preset("expanded");
    // Less than the struct's real size, which Presets expects optionsInit to store; the other
    // fields stay valid.
    small.size = 4;
    const int32_t tooSmall = cases.Format("memory-options-too-small", "a{}", &small);
    cases.Run().Check(tooSmall == CSSFORMAT_INVALID_OPTION, "an invalid option");
    cases.Run().Case("memory-null-source");
    // Calls the library directly because Format takes its pointer from a std::string and so cannot
    // pass null with a length of 3.
    cssformat_result* result = cases.Library().format(nullptr, 3, nullptr, nullptr);
    cases.Run().Check(result != nullptr && result->status == CSSFORMAT_INVALID_OPTION, "a null source of 3 bytes is refused");
    cases.Library().resultFree(result);
    // Freeing null must be harmless; the case has no check for it, the program simply has to carry
    // on.
    cases.Library().resultFree(nullptr);
}

void DataHandles(InMemoryCases& cases, HostContext& context)
{
    // Copies of the data files under names with blanks and a non-ASCII character.
    const std::string data = Join(context.repository, "data");
    const std::string groups = context.scratch.File("property groups \xE9.ini");
    const std::string names = context.scratch.File("colour names \xE9.ini");
    std::string text;
    cases.Run().Case("memory-data");
    // The copy is written only if the original was read; ReadBytes clears the text, so it can be
    // reused for the second file.
    cases.Run().Check(ReadBytes(Join(data, "property-groups.ini"), text) && WriteBytes(groups, text), "the data file is copied");
    cases.Run().Check(ReadBytes(Join(data, "colour-names.ini"), text) && WriteBytes(names, text), "the data file is copied");
    cssformat_data* loaded = cases.Library().dataLoad(groups.c_str(), names.c_str());
    // A null handle has to be caught here: Format would take it as no data and use the bundled
    // tables, hiding the failed load.
    cases.Run().Check(loaded != nullptr && cases.Library().dataError(loaded) == nullptr, "the copies load");
    cssformat_options converting = cases.Preset("compact");
    converting.colourNotation = 1;
    const std::string sheet = "a{color:red;border:1px solid rgb(0,255,0)}";
    // The same sheet and options go through the copied tables and then the bundled ones, so the
    // two outputs differ only if the data does.
    cases.Format("memory-data-copies", sheet, &converting, loaded);
    cases.Format("memory-data-bundled", sheet, &converting, nullptr);
    // Freed after the last formatting that uses it.
    cases.Library().dataFree(loaded);

    // A file that cannot be read: the handle says so, and formatting with it fails. The
    // name has no folder, so that the message is the same on every system.
    cases.Run().Case("memory-data-missing");
    cssformat_data* missing = cases.Library().dataLoad("no such groups.ini", nullptr);
    // The handle is tested first, so that a null one becomes a failed check and not a call on
    // null.
    const char* error = missing != nullptr ? cases.Library().dataError(missing) : nullptr;
    cases.Run().Check(error != nullptr, "the handle has an error");
    cases.Run().Report(std::string("error \"") + Escaped(error != nullptr ? error : "") + "\"");
    const int32_t status = cases.Format("memory-data-missing-format", sheet, &converting, missing);
    cases.Run().Check(status == CSSFORMAT_DATA_ERROR, "a data error");
    // A load that failed still gives a handle, which has to be freed like any other, and only
    // after the formatting that was given it.
    cases.Library().dataFree(missing);
    cases.Library().dataFree(nullptr);
}

} // namespace

void RunInMemoryCases(HostContext& context)
{
    // DataHandles also takes the context itself, for the repository path and the scratch folder,
    // which the helper does not keep.
    InMemoryCases cases(context);
    Presets(cases);
    Formatting(cases);
    Failures(cases);
    DataHandles(cases, context);
}
