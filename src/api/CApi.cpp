// The in-memory C API: options in and out of the public struct, data handles, and the
// format call with its result. Nothing thrown inside ever leaves a function here.
#include "cssformat.h"

#include "api/Formatter.h"
#include "api/Messages.h"
#include "api/Presets.h"
#include "api/PublicOptions.h"
#include "data/DataTables.h"
#include "support/TextFile.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

// Turns public C structs into formatter options and a format outcome into a result the C caller
// owns. A format call starts from the Expanded preset, lays the caller's options over it, picks
// its data tables, runs the formatter and packs output, message and warnings into one storage
// block. A data handle keeps its load error, and a format call given that handle reports the error
// instead of formatting. Result memory comes from the C allocator and goes back through
// cssformat_result_free, while data handles are made with new and go back through
// cssformat_data_free.
struct cssformat_data {
    DataTables tables;
    // Empty while the tables are usable; otherwise the first problem found, which every format
    // call given this handle answers with.
    std::string error;
};

namespace {

// The options struct as the first version of the API knows it: a caller's struct must
// reach at least to the 32 settings of GetFormatedCssText.
constexpr size_t kSmallestOptions = offsetof(cssformat_options, propertyCase) + sizeof(int32_t);

// The public struct is the list of settings/Options.def: after size, one 32-bit field
// per row, in its order, of the row's public type.
constexpr size_t kListedFields = 0
#define CSSFORMAT_CLASSIC_SETTING(field, ...) +1
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#define CSSFORMAT_CHOICE CSSFORMAT_CLASSIC_SETTING
#include "settings/Options.def"
    ;
static_assert(sizeof(cssformat_options) == sizeof(uint32_t) + kListedFields * sizeof(int32_t),
    "cssformat_options has a field for each row of settings/Options.def and nothing else");
// Each include of the list gives the row macros a new body, so the list itself has to undefine
// them at its end.
constexpr size_t kFieldOffsets[] = {
#define CSSFORMAT_CLASSIC_SETTING(field, ...) offsetof(cssformat_options, field),
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#define CSSFORMAT_CHOICE CSSFORMAT_CLASSIC_SETTING
#include "settings/Options.def"
};
constexpr bool InListOrder()
{
    for (size_t i = 0; i < kListedFields; ++i) {
        // Row i has to start at 4 + 4 * i, so the third row (i = 2) sits at offset 12. Two swapped
        // fields keep the total size and would pass the size check above; only this one finds
        // them.
        if (kFieldOffsets[i] != sizeof(uint32_t) + i * sizeof(int32_t))
            return false;
    }
    return true;
}
static_assert(InListOrder(), "the fields of cssformat_options are in the order of settings/Options.def");
// Assignments between integer types convert silently, so a field declared with another type than
// its store would still compile in ToPublic and FromPublic. This stops the build instead.
#define CSSFORMAT_CLASSIC_SETTING(field, store, ...)                                                             \
    static_assert(std::is_same_v<decltype(cssformat_options::field), public_store::store>,                       \
        "cssformat_options::" #field " has the public type of its store");
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#define CSSFORMAT_CHOICE(field, ...)                                                                             \
    static_assert(std::is_same_v<decltype(cssformat_options::field), int32_t>, #field " is an int32_t");
#include "settings/Options.def"

void ToPublic(const FormatOptions& from, cssformat_options& to)
{
    std::memset(&to, 0, sizeof to);
    // With its own size filled in, the struct passes the size test of FromPublic and holds every
    // listed field.
    to.size = sizeof to;
#define CSSFORMAT_CLASSIC_SETTING(field, ...) to.field = ToPublicValue(from.field);
#define CSSFORMAT_SETTING CSSFORMAT_CLASSIC_SETTING
#define CSSFORMAT_CHOICE(field, ...) to.field = static_cast<int32_t>(from.field);
#include "settings/Options.def"
}

// Whether the caller's struct, of its own size, holds the field at that offset.
bool Holds(const cssformat_options& options, size_t offset)
{
    // The whole field must fit: a size of 132 holds the field at offset 128 (128 + 4 = 132) but
    // not the one at 132.
    return options.size >= offset + sizeof(int32_t);
}

// A choice field: its value when the struct holds it, else the default; false for a
// value that names no choice.
template <typename Choice>
bool ReadChoice(const cssformat_options& from, size_t offset, int32_t value, int32_t last, Choice& to)
{
    // An older, shorter struct is no error: the target keeps the value it had.
    if (!Holds(from, offset))
        return true;
    // The last choice is itself allowed: with last = 2 the values 0, 1 and 2 pass, and -1 and 3
    // are refused before the cast could make an enum value without a name.
    if (value < 0 || value > last)
        return false;
    to = static_cast<Choice>(value);
    return true;
}

} // namespace

// Returns an empty string on success, else the problem. Fields are taken in list order and the
// first bad choice ends the call, so the target may be partly changed by then. Fields the struct
// does not reach keep what the target held, so the caller must fill it with defaults first.
std::string FromPublic(const cssformat_options& from, FormatOptions& to)
{
    if (from.size < kSmallestOptions)
        return "The options struct is smaller than the 32 settings (its size field must be sizeof(cssformat_options)).";
// Classic rows are read without asking Holds, because the size test above covers them. A field
// added at the end of the struct therefore must not be listed as a classic row.
#define CSSFORMAT_CLASSIC_SETTING(field, store, ...) to.field = FromPublic##store(from.field);
#define CSSFORMAT_SETTING(field, store, ...)                                                                     \
    if (Holds(from, offsetof(cssformat_options, field)))                                                         \
        to.field = FromPublic##store(from.field);
#define CSSFORMAT_CHOICE(field, type, last, command, what)                                                       \
    if (!ReadChoice(from, offsetof(cssformat_options, field), from.field, last, to.field))                      \
        return what;
#include "settings/Options.def"
    return ValidateOptions(to);
}

namespace {

int32_t PublicStatus(FormatOutcome::Status status)
{
    switch (status) {
    case FormatOutcome::Status::Ok:
        return CSSFORMAT_OK;
    case FormatOutcome::Status::SyntaxError:
        return CSSFORMAT_SYNTAX_ERROR;
    case FormatOutcome::Status::LexicalError:
        return CSSFORMAT_LEXICAL_ERROR;
    case FormatOutcome::Status::DataError:
        return CSSFORMAT_DATA_ERROR;
    case FormatOutcome::Status::OutOfMemory:
        return CSSFORMAT_OUT_OF_MEMORY;
    case FormatOutcome::Status::InvalidOption:
    // A failed write has no public code of its own; the message tells it from a bad option.
    case FormatOutcome::Status::WriteFailed:
        return CSSFORMAT_INVALID_OPTION;
    // Reported as out of memory, by the return after the switch. With no default label, a compiler
    // that checks enum switches can point out a status added later.
    case FormatOutcome::Status::InternalError:
        break;
    }
    return CSSFORMAT_OUT_OF_MEMORY;
}

// The tables of a call that converts no colours: it reads none, so the bundled ones
// need not be made for it.
const DataTables& NoTables()
{
    static const DataTables none = DataTables::CheckedOnly(nullptr);
    return none;
}

// A result with its storage: the struct the caller sees comes first.
struct ResultStorage {
    cssformat_result result;
    char* output;
    char* message;
    cssformat_warning* warnings;  // each message its own allocation
    size_t warningCount;
};

void FreeWarnings(ResultStorage& storage)
{
    for (size_t i = 0; i < storage.warningCount; ++i)
        std::free(const_cast<char*>(storage.warnings[i].message));
    std::free(storage.warnings);
    storage.warnings = nullptr;
    storage.warningCount = 0;
}

// Uses malloc because the copy is released with std::free, and returns null rather than throwing.
// Even an empty text takes one byte for its terminator, so null can only mean failure.
char* CopyText(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// The result to give when not even a message can be made.
cssformat_result* OutOfMemoryResult()
{
    ResultStorage* storage = static_cast<ResultStorage*>(std::calloc(1, sizeof(ResultStorage)));
    if (storage == nullptr)
        return nullptr;
    storage->result.status = CSSFORMAT_OUT_OF_MEMORY;
    // The literal goes only into the public field. The owning pointers output and message of the
    // storage stay null, so freeing this result does not touch static text.
    storage->result.output = "";
    storage->result.message = messages::kOutOfMemory;
    storage->result.errorLine = -1;
    storage->result.errorColumn = -1;
    storage->result.errorOffset = -1;
    storage->result.errorLength = -1;
    return &storage->result;
}

char* CopyText(const std::string& text);

// The warnings into the storage; false when memory runs out.
bool StoreWarnings(const std::vector<LikelyMistake>& mistakes, ResultStorage& storage)
{
    // Leaves the array null and the count zero; calloc for zero elements may return null, which
    // would look like a failure.
    if (mistakes.empty())
        return true;
    storage.warnings = static_cast<cssformat_warning*>(std::calloc(mistakes.size(), sizeof(cssformat_warning)));
    if (storage.warnings == nullptr)
        return false;
    for (const LikelyMistake& mistake : mistakes) {
        cssformat_warning& warning = storage.warnings[storage.warningCount];
        warning.line = static_cast<int32_t>(mistake.line);
        warning.column = static_cast<int32_t>(mistake.column);
        warning.offset = mistake.offset;
        warning.length = mistake.length;
        warning.code = mistake.code;
        warning.message = CopyText(mistake.message);
        if (warning.message == nullptr)
            return false;
        // Counted only once its message exists, so FreeWarnings sees just the finished entries. If
        // the second of three copies fails, the count is 1: one message and the array are freed.
        ++storage.warningCount;
    }
    return true;
}

cssformat_result* MakeResult(FormatOutcome& outcome)
{
    ResultStorage* storage = static_cast<ResultStorage*>(std::calloc(1, sizeof(ResultStorage)));
    if (storage == nullptr)
        return nullptr;
    cssformat_result& result = storage->result;
    result.status = PublicStatus(outcome.status);
    result.errorLine = static_cast<int32_t>(outcome.errorLine);
    result.errorColumn = static_cast<int32_t>(outcome.errorColumn);
    result.errorOffset = outcome.errorOffset;
    result.errorLength = outcome.errorLength;
    if (result.status == CSSFORMAT_OK) {
        // The length is read before TakeStorage hands the buffer over to the storage, which later
        // frees it with std::free.
        result.outputLength = outcome.output.size();
        storage->output = outcome.output.TakeStorage();
    }
    storage->message = CopyText(outcome.message);
    // A failed outcome gives no warnings, and its output stays null, which the test below accepts
    // for any status but OK.
    const bool warned = result.status != CSSFORMAT_OK || StoreWarnings(outcome.warnings, *storage);
    if ((result.status == CSSFORMAT_OK && storage->output == nullptr) || storage->message == nullptr || !warned) {
        // Everything is given back first, which leaves the small fallback result a better chance
        // of being allocated.
        FreeWarnings(*storage);
        std::free(storage->output);
        std::free(storage->message);
        std::free(storage);
        return OutOfMemoryResult();
    }
    result.output = storage->output != nullptr ? storage->output : "";
    result.message = storage->message;
    return &result;
}

} // namespace

extern "C" CSSFORMAT_EXPORT int32_t cssformat_options_init(cssformat_options* options, const char* preset)
{
    if (options == nullptr)
        return CSSFORMAT_INVALID_OPTION;
    const std::optional<Preset> named = preset == nullptr ? std::optional<Preset>(Preset::Expanded) : PresetNamed(preset);
    // An unknown preset name still fills the struct, with Expanded, so it is usable although the
    // call returns CSSFORMAT_INVALID_OPTION. The caller's size field is not read: the memory must
    // have room for the whole struct.
    ToPublic(PresetOptions(named.value_or(Preset::Expanded)), *options);
    return named ? CSSFORMAT_OK : CSSFORMAT_INVALID_OPTION;
}

// A file that cannot be read or used still gives a handle, whose error cssformat_data_error tells;
// null is returned only when something was thrown.
extern "C" CSSFORMAT_EXPORT cssformat_data* cssformat_data_load(const char* propertyGroupsPath, const char* colourNamesPath)
{
    try {
        std::string error;
        // A file named is read; one not named is the bundled file.
        const auto read = [&error](const char* path, const char* what, std::string_view bundled, std::string& text) {
            if (path == nullptr) {
                text.assign(bundled);
            } else if (!ReadTextFile(path, text) && error.empty()) {
                error = std::string("The ") + what + " file " + path + " cannot be read.";
            }
        };
        std::string propertyGroups;
        std::string colourNames;
        read(propertyGroupsPath, "property-group", DataTables::BundledPropertyGroupsText(), propertyGroups);
        read(colourNamesPath, "colour-name", DataTables::BundledColourNamesText(), colourNames);
        const std::string_view groupsText = propertyGroups;
        const std::string_view namesText = colourNames;
        auto* data = new cssformat_data{DataTables::FromTexts(&groupsText, &namesText), error};
        // The first problem wins: an unreadable file, then unusable property groups, then unusable
        // colour names. A failure that merely follows from an unread file so does not hide its
        // cause.
        if (data->error.empty() && !data->tables.PropertyGroupsFailure().empty())
            data->error = messages::kPropertyGroupsUnusable + data->tables.PropertyGroupsFailure();
        if (data->error.empty() && !data->tables.ColourNamesFailure().empty())
            data->error = messages::kColourNamesUnusable + data->tables.ColourNamesFailure();
        return data;
    } catch (...) {
        return nullptr;
    }
}

extern "C" CSSFORMAT_EXPORT const char* cssformat_data_error(const cssformat_data* data)
{
    if (data == nullptr || data->error.empty())
        return nullptr;
    // The text belongs to the handle and ends with it.
    return data->error.c_str();
}

extern "C" CSSFORMAT_EXPORT void cssformat_data_free(cssformat_data* data)
{
    delete data;
}

extern "C" CSSFORMAT_EXPORT cssformat_result* cssformat_format(const char* source, size_t length,
    const cssformat_options* options, const cssformat_data* data)
{
    try {
        FormatOutcome outcome;
        // The base for a null options pointer, and for the fields a shorter struct does not hold.
        FormatOptions formatOptions = PresetOptions(Preset::Expanded);
        std::string problem;
        if (options != nullptr)
            problem = FromPublic(*options, formatOptions);
        // A null source of length 0 is an empty style sheet. This problem replaces one found in
        // the options.
        if (source == nullptr && length != 0)
            problem = "The source is a null pointer.";
        if (!problem.empty()) {
            outcome.status = FormatOutcome::Status::InvalidOption;
            outcome.message = problem;
        } else if (data != nullptr && !data->error.empty()) {
            outcome.status = FormatOutcome::Status::DataError;
            outcome.message = data->error;
        } else {
            // A given handle is used whatever the options say. Without one, the bundled tables are
            // made only for a call with a colourNotation other than 0.
            const DataTables& tables = data != nullptr ? data->tables
                : formatOptions.colourNotation != 0  ? DataTables::Bundled()
                                                     : NoTables();
            outcome = Format(std::string_view(source != nullptr ? source : "", length), formatOptions, tables);
        }
        return MakeResult(outcome);
    } catch (...) {
        return OutOfMemoryResult();
    }
}

extern "C" CSSFORMAT_EXPORT void cssformat_result_free(cssformat_result* result)
{
    if (result == nullptr)
        return;
    // The result is the first member of its storage.
    ResultStorage* storage = reinterpret_cast<ResultStorage*>(result);
    // Works for the out-of-memory result too: its count is zero and its owning pointers are null,
    // which std::free ignores.
    FreeWarnings(*storage);
    std::free(storage->output);
    std::free(storage->message);
    std::free(storage);
}

extern "C" CSSFORMAT_EXPORT size_t cssformat_result_warning_count(const cssformat_result* result)
{
    return result == nullptr ? 0 : reinterpret_cast<const ResultStorage*>(result)->warningCount;
}

extern "C" CSSFORMAT_EXPORT const cssformat_warning* cssformat_result_warning(const cssformat_result* result,
    size_t index)
{
    if (result == nullptr)
        return nullptr;
    const ResultStorage* storage = reinterpret_cast<const ResultStorage*>(result);
    // The entry lives inside the result, so the pointer is valid only until cssformat_result_free.
    // With two warnings, index 1 is the last and index 2 gives null.
    return index < storage->warningCount ? &storage->warnings[index] : nullptr;
}
