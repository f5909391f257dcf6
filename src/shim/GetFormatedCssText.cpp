// The exported entry point of the classic library: reads the source file and the two
// data files in text mode, formats in memory with the classic choices (the classic
// dialect, grouped order, source-led spacing, selector lists on one line), and writes
// the result file in text mode; every outcome becomes the result code, the message in
// the caller's buffer and the error position the classic library has always given.
#include "cssformat.h"

#include "ResultFile.h"

#include "api/Formatter.h"
#include "api/Messages.h"
#include "data/DataTables.h"
#include "settings/FormatOptions.h"
#include "support/TextFile.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

namespace {

std::string PathText(const char* path)
{
    return path != nullptr ? std::string(path) : std::string();
}

// Where the call's messages go: the caller's buffer and its size, read when a message
// is copied.
struct MessageBuffer {
    char* buffer;
    int32_t* size;

    // Copies a message, bounded by the buffer size as it stands now: at most size - 1
    // bytes and a terminating zero byte; nothing when size < 1.
    void Copy(const std::string& text) const
    {
        if (buffer == nullptr || size == nullptr)
            return;
        const int32_t bufferSize = *size;
        if (bufferSize < 1)
            return;
        const int64_t length = static_cast<int64_t>(text.size());
        const int64_t n = std::min<int64_t>(static_cast<int64_t>(bufferSize) - 1, length);
        if (n > 0)
            std::memcpy(buffer, text.data(), static_cast<size_t>(n));
        buffer[n > 0 ? n : 0] = '\0';
    }
};

void SetPosition(int32_t* line, int32_t* column, int64_t lineValue, int64_t columnValue)
{
    if (line != nullptr)
        *line = static_cast<int32_t>(lineValue);
    if (column != nullptr)
        *column = static_cast<int32_t>(columnValue);
}

// The texts of the data files as the formatter takes them: a file that cannot be read
// is none.
struct DataFileTexts {
    bool hasPropertyGroups = false;
    bool hasColourNames = false;
    std::string propertyGroups;
    std::string colourNames;

    // Colours are the only thing the tables serve: without a conversion the files are
    // only checked.
    DataTables Tables(bool convertsColours) const
    {
        const std::string_view groups = propertyGroups;
        const std::string_view names = colourNames;
        if (!convertsColours)
            return DataTables::CheckedOnly(hasPropertyGroups ? &groups : nullptr);
        return DataTables::FromTexts(hasPropertyGroups ? &groups : nullptr, hasColourNames ? &names : nullptr);
    }
};

// Writes text into the result file, which it replaces only when the text is all
// there; false with the message copied when the file cannot be made or written.
bool WriteResult(const std::string& path, std::string_view text, const MessageBuffer& messages)
{
    ResultFile file;
    if (!file.Open(path)) {
        messages.Copy(messages::kResultNotOpened);
        return false;
    }
    file.Write(text);
    if (file.Commit())
        return true;
    messages.Copy(messages::kResultNotWritten + file.Failure() + ".");
    return false;
}

int32_t Run(const std::string& sourceText, const std::string& resultPath, const FormatOptions& options,
    const DataFileTexts& data, const MessageBuffer& messages, int32_t* errorLine, int32_t* errorColumn)
{
    const DataTables tables = data.Tables(options.colourNotation != 0);
    FormatOutcome outcome = Format(sourceText, options, tables);
    switch (outcome.status) {
    case FormatOutcome::Status::Ok:
        return WriteResult(resultPath, outcome.output.View(), messages) ? 1 : 0;
    case FormatOutcome::Status::SyntaxError:
        messages.Copy(messages::kSyntaxError);
        SetPosition(errorLine, errorColumn, outcome.errorLine, outcome.errorColumn);
        return 0;
    case FormatOutcome::Status::LexicalError:
        messages.Copy(outcome.message);
        SetPosition(errorLine, errorColumn, outcome.errorLine, outcome.errorColumn);
        return 0;
    case FormatOutcome::Status::WriteFailed:
        // The layout stopped part way: the file keeps what was written whole.
        WriteResult(resultPath, outcome.output.View(), messages);
        return 0;
    default:
        messages.Copy(messages::kGeneralFailure);
        return 0;
    }
}

} // namespace

// The 32 settings are the parameters of settings/Options.def's classic rows, in their
// order; a parameter list that differs from the one cssformat.h declares does not
// compile.
extern "C" CSSFORMAT_EXPORT int32_t CSSFORMAT_CALL GetFormatedCssText(const char* sourcePath, const char* resultPath,
#define CSSFORMAT_CLASSIC_SETTING(field, store, ...) public_store::store field,
#include "settings/Options.def"
    const char* propertyGroupsPath, const char* colourNamesPath,
    char* messageBuffer, int32_t* messageBufferSize, int32_t* errorLine, int32_t* errorColumn)
{
    FormatOptions options;
#define CSSFORMAT_CLASSIC_SETTING(field, store, ...) options.field = FromPublic##store(field);
#include "settings/Options.def"
    const MessageBuffer messages{messageBuffer, messageBufferSize};

    try {
        // The whole source is read here; one too large for the memory the call can get
        // is a failure like any other, not an exception out of the library.
        std::string sourceText;
        bool sourceRead = false;
        bool sourceTooLarge = false;
        try {
            sourceRead = ReadTextFile(PathText(sourcePath), sourceText);
        } catch (const std::exception&) {
            sourceTooLarge = true;
        }
        SetPosition(errorLine, errorColumn, -1, -1);
        if (sourceTooLarge) {
            messages.Copy(messages::kGeneralFailure);
            return 0;
        }
        if (!sourceRead) {
            messages.Copy(messages::kSourceNotOpened);
            return 0;
        }

        DataFileTexts data;
        data.hasPropertyGroups = ReadTextFile(PathText(propertyGroupsPath), data.propertyGroups);
        if (options.colourNotation != 0)
            data.hasColourNames = ReadTextFile(PathText(colourNamesPath), data.colourNames);
        return Run(sourceText, PathText(resultPath), options, data, messages, errorLine, errorColumn);
    } catch (...) {
        messages.Copy(messages::kGeneralFailure);
        return 0;
    }
}
