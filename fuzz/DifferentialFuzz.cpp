// Fuzz target: every input formatted twice, through GetFormatedCssText and through the
// in-memory API with the classic choices and the same settings and data, must give the
// same outcome: the same result, message and error position, and the same bytes (the
// result file's CR LF line ends read as LF). Settings the in-memory API refuses before
// it starts (a negative indentation, runs of more than a megabyte) and data files it
// cannot use are left out.
#include "FuzzInput.h"

#include "cssformat.h"

#include <fstream>
#include <iterator>

using namespace fuzzing;

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// The bytes as text-mode reading gives them: CR LF as LF, nothing from a byte 0x1A on
// (unless wholeFile: a result file holds a 0x1A its settings wrote, an indentation of
// that byte among them).
std::string TextMode(const std::string& bytes, bool wholeFile = false)
{
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\x1A' && !wholeFile)
            break;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text.push_back(bytes[i]);
    }
    return text;
}

cssformat_options ClassicOptions(const int32_t* s)
{
    cssformat_options options;
    cssformat_options_init(&options, "expanded");
    // The 32 settings in the entry point's order, that of settings/Options.def.
    size_t i = 0;
#define CSSFORMAT_CLASSIC_SETTING(field, ...) options.field = static_cast<decltype(options.field)>(s[i++]);
#include "settings/Options.def"
    options.lineEnd = CSSFORMAT_LF;
    options.dialect = CSSFORMAT_DIALECT_CLASSIC;
    options.ruleOrder = CSSFORMAT_ORDER_GROUPED;
    options.spacing = CSSFORMAT_SPACING_SOURCE_LED;
    options.selectorLists = CSSFORMAT_SELECTORS_ONE_LINE;
    return options;
}

// A data file as the in-memory API takes it: a file there is none of is an empty one,
// which gives the same tables.
std::string DataPath(const std::string& path, const std::string& empty)
{
    if (Exists(path))
        return path;
    WriteFile(empty, std::string());
    return empty;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const Call call = MakeCall(input);
    const int32_t* s = call.settings;

    const cssformat_options options = ClassicOptions(s);
    const std::string& folder = WorkFolder();
    cssformat_data* tables = cssformat_data_load(DataPath(call.propertyGroups, folder + "/empty-groups.ini").c_str(),
        DataPath(call.colourNames, folder + "/empty-names.ini").c_str());
    Check(tables != nullptr);
    const std::string source = TextMode(ReadFile(call.source));
    cssformat_result* api = cssformat_format(source.data(), source.size(), &options, tables);
    Check(api != nullptr);

    char message[256];
    std::memset(message, 0, sizeof message);
    int32_t bufferSize = sizeof message;
    int32_t line = 0;
    int32_t column = 0;
    std::remove(call.result.c_str());
    const int32_t result = GetFormatedCssText(call.source.c_str(), call.result.c_str(),
        s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8],
        s[9], s[10], s[11], s[12], s[13], s[14], s[15], s[16], s[17], s[18], s[19], s[20], s[21], s[22],
        s[23], s[24], static_cast<uint32_t>(s[25]), s[26], s[27], s[28], s[29], s[30], s[31],
        call.propertyGroups.c_str(), call.colourNames.c_str(), message, &bufferSize, &line, &column);

    // A data file the in-memory API cannot use fails every call made with it, where
    // GetFormatedCssText only fails a call that reaches the file: those are not compared.
    if (api->status != CSSFORMAT_INVALID_OPTION && cssformat_data_error(tables) == nullptr) {
        switch (api->status) {
        case CSSFORMAT_OK:
            Check(result == 1);
            Check(TextMode(ReadFile(call.result), true) == std::string(api->output, api->outputLength));
            break;
        case CSSFORMAT_SYNTAX_ERROR:
        case CSSFORMAT_LEXICAL_ERROR:
            Check(result == 0);
            Check(std::string(message) == api->message);
            Check(line == api->errorLine && column == api->errorColumn);
            Check(!Exists(call.result));
            break;
        default:
            Check(result == 0);
            Check(std::strcmp(message, "General exception in GetFormatedCssText.") == 0);
            Check(line == -1 && column == -1);
            Check(!Exists(call.result));
            break;
        }
    }
    cssformat_result_free(api);
    cssformat_data_free(tables);
    return 0;
}
