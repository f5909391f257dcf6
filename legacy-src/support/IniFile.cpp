// INI-style data files: the line rules that turn a file into records, the indexed
// reading every lookup answers from, and the per-call cache of readings.
#include "support/IniFile.h"

#include "support/TextFile.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

constexpr std::string_view kBlanks = " \t\n\r";

std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool IsCommentMarker(char c)
{
    return c == '#' || c == ';';
}

// Turns the text of a file into records, line by line. A comment line waits in the
// pending comment and is handed to the next entry; while a comment is pending, a line
// that is neither a section nor a key line yields nothing.
void ParseIniText(const std::string& text, IniRecordList& records)
{
    std::string currentSection;
    std::string pendingComment;
    // At most one record per line.
    records.reserve(records.size() + static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = text.size();
        std::string_view line = Trimmed(std::string_view(text).substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
        if (line.empty())
            continue;

        IniRecord record;
        if (IsCommentMarker(line.front())) {
            if (line.find('[') == std::string_view::npos && line.find('=') == std::string_view::npos) {
                pendingComment.append(line);
                pendingComment.push_back('\n');
                continue;
            }
            // A commented-out entry: read on after the marker.
            record.commentMarker = line.front();
            line = Trimmed(line.substr(1));
        }

        if (line.find('[') != std::string_view::npos) {
            // The name runs from the second character up to the first ']'.
            line.remove_prefix(1);
            const size_t close = line.find(']');
            if (close == std::string_view::npos)
                throw std::out_of_range("data file line opens a section without closing it");
            line = line.substr(0, close);
            record.comment = std::move(pendingComment);
            pendingComment.clear();
            record.section.assign(line);
            currentSection = record.section;
        }

        // Made on the section name when the line was a section line, so a bracket in a
        // value makes a section of the text before it and an entry in that section.
        const size_t equals = line.find('=');
        if (equals != std::string_view::npos) {
            record.comment = std::move(pendingComment);
            pendingComment.clear();
            record.section = currentSection;
            record.key.assign(line.substr(0, equals));
            record.value.assign(line.substr(equals + 1));
        }

        if (pendingComment.empty())
            records.push_back(std::move(record));
    }
}

// One file as read: its records and the indexes the lookups answer from.
struct IniReading {
    bool opened = false;
    std::exception_ptr failure;
    IniRecordList records;
    std::vector<std::string> sectionNames;
    // Per section, the positions of its records with a non-empty key.
    std::unordered_map<std::string, std::vector<size_t>> keyRecordsBySection;
    // Per section and key, the position of the first record with both; made on the
    // first lookup by key, which many readings never see.
    mutable bool keyIndexMade = false;
    mutable std::unordered_map<std::string, std::unordered_map<std::string, size_t>> firstRecordBySection;
};

void BuildIndex(IniReading& reading)
{
    for (size_t i = 0; i < reading.records.size(); ++i) {
        const IniRecord& record = reading.records[i];
        if (record.key.empty())
            reading.sectionNames.push_back(record.section);
        else
            reading.keyRecordsBySection[record.section].push_back(i);
    }
}

void MakeKeyIndex(const IniReading& reading)
{
    if (reading.keyIndexMade)
        return;
    for (size_t i = 0; i < reading.records.size(); ++i) {
        const IniRecord& record = reading.records[i];
        reading.firstRecordBySection[record.section].emplace(record.key, i);
    }
    reading.keyIndexMade = true;
}

std::unique_ptr<IniReading> ReadAndIndex(const std::string& path)
{
    auto reading = std::make_unique<IniReading>();
    std::string text;
    if (!ReadTextFile(path, text))
        return reading;
    reading->opened = true;
    try {
        ParseIniText(text, reading->records);
        BuildIndex(*reading);
    } catch (...) {
        reading->records.clear();
        reading->failure = std::current_exception();
    }
    return reading;
}

struct IniCache {
    int depth = 0;
    std::unordered_map<std::string, std::unique_ptr<IniReading>> readings;
};

IniCache& Cache()
{
    static IniCache cache;
    return cache;
}

// The reading of path: from the live cache, or read now into fresh.
const IniReading& Reading(const std::string& path, std::unique_ptr<IniReading>& fresh)
{
    IniCache& cache = Cache();
    if (cache.depth == 0) {
        fresh = ReadAndIndex(path);
        return *fresh;
    }
    auto found = cache.readings.find(path);
    if (found == cache.readings.end())
        found = cache.readings.emplace(path, ReadAndIndex(path)).first;
    return *found->second;
}

void RaiseFailure(const IniReading& reading)
{
    if (reading.failure)
        std::rethrow_exception(reading.failure);
}

const IniRecord* FirstRecord(const IniReading& reading, const std::string& key, const std::string& section)
{
    MakeKeyIndex(reading);
    const auto keys = reading.firstRecordBySection.find(section);
    if (keys == reading.firstRecordBySection.end())
        return nullptr;
    const auto found = keys->second.find(key);
    if (found == keys->second.end())
        return nullptr;
    return &reading.records[found->second];
}

} // namespace

bool ReadIniFile(const std::string& path, IniRecordList& records)
{
    std::unique_ptr<IniReading> fresh;
    const IniReading& reading = Reading(path, fresh);
    if (!reading.opened)
        return false;
    records.clear();
    RaiseFailure(reading);
    if (fresh)
        records = std::move(fresh->records);
    else
        records = reading.records;
    return true;
}

std::vector<std::string> GetIniSectionNames(const std::string& path)
{
    std::unique_ptr<IniReading> fresh;
    const IniReading& reading = Reading(path, fresh);
    RaiseFailure(reading);
    return reading.sectionNames;
}

IniRecordList GetIniSectionRecords(const std::string& section, const std::string& path)
{
    std::unique_ptr<IniReading> fresh;
    const IniReading& reading = Reading(path, fresh);
    RaiseFailure(reading);
    IniRecordList records;
    const auto found = reading.keyRecordsBySection.find(section);
    if (found != reading.keyRecordsBySection.end()) {
        records.reserve(found->second.size());
        for (size_t position : found->second)
            records.push_back(reading.records[position]);
    }
    return records;
}

IniRecordList FindIniRecord(const std::string& key, const std::string& section, const std::string& path)
{
    std::unique_ptr<IniReading> fresh;
    const IniReading& reading = Reading(path, fresh);
    RaiseFailure(reading);
    IniRecordList records;
    if (const IniRecord* record = FirstRecord(reading, key, section))
        records.push_back(*record);
    return records;
}

std::string GetIniValue(const std::string& key, const std::string& section, const std::string& path)
{
    std::unique_ptr<IniReading> fresh;
    const IniReading& reading = Reading(path, fresh);
    RaiseFailure(reading);
    const IniRecord* record = FirstRecord(reading, key, section);
    return record ? record->value : std::string();
}

ScopedIniCache::ScopedIniCache()
{
    ++Cache().depth;
}

ScopedIniCache::~ScopedIniCache()
{
    IniCache& cache = Cache();
    if (--cache.depth == 0)
        cache.readings.clear();
}
