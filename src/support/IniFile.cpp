// INI-style data files: the line rules that turn a text into records, the indexes the
// lookups answer from, and the lookups on a file by path.
#include "support/IniFile.h"

#include "support/TextFile.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

constexpr std::string_view kBlanks = " \t\n\r";
constexpr char kUnclosedSection[] = "data file line opens a section without closing it";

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

// Turns a text into records, line by line. A comment line waits in the pending comment
// and is handed to the next entry; while a comment is pending, a line that is neither a
// section nor a key line yields nothing.
IniRecordList ParseRecords(std::string_view text)
{
    IniRecordList records;
    std::string currentSection;
    std::string pendingComment;
    // At most one record per line.
    records.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        std::string_view line = Trimmed(text.substr(lineStart, lineEnd - lineStart));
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
                throw std::out_of_range(kUnclosedSection);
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
    return records;
}

} // namespace

bool IniDocument::WellFormed(std::string_view text, std::string& why)
{
    // The only line Parse cannot read is one taken for a section line (after a comment
    // marker is removed) that has no ']' after its first character.
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        std::string_view line = Trimmed(text.substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
        if (line.empty() || line.find('[') == std::string_view::npos)
            continue;
        if (IsCommentMarker(line.front()))
            line = Trimmed(line.substr(1));
        if (line.find('[') != std::string_view::npos && line.substr(1).find(']') == std::string_view::npos) {
            why = kUnclosedSection;
            return false;
        }
    }
    return true;
}

IniDocument IniDocument::Parse(std::string_view text)
{
    IniDocument document;
    document.records_ = ParseRecords(text);
    for (size_t i = 0; i < document.records_.size(); ++i) {
        const IniRecord& record = document.records_[i];
        if (!record.key.empty())
            document.keyRecordsBySection_[record.section].push_back(i);
        document.firstRecordBySection_[record.section].emplace(record.key, i);
    }
    return document;
}

std::vector<std::string> IniDocument::SectionNames() const
{
    std::vector<std::string> names;
    for (const IniRecord& record : records_) {
        if (record.key.empty())
            names.push_back(record.section);
    }
    return names;
}

IniRecordList IniDocument::SectionRecords(const std::string& section) const
{
    IniRecordList records;
    const auto found = keyRecordsBySection_.find(section);
    if (found != keyRecordsBySection_.end()) {
        records.reserve(found->second.size());
        for (size_t position : found->second)
            records.push_back(records_[position]);
    }
    return records;
}

const IniRecord* IniDocument::Find(const std::string& key, const std::string& section) const
{
    const auto keys = firstRecordBySection_.find(section);
    if (keys == firstRecordBySection_.end())
        return nullptr;
    const auto found = keys->second.find(key);
    return found == keys->second.end() ? nullptr : &records_[found->second];
}

namespace {

// The document of the file at path; false when the file cannot be opened.
bool ReadDocument(const std::string& path, IniDocument& document)
{
    std::string text;
    if (!ReadTextFile(path, text))
        return false;
    document = IniDocument::Parse(text);
    return true;
}

} // namespace

bool ReadIniFile(const std::string& path, IniRecordList& records)
{
    std::string text;
    if (!ReadTextFile(path, text))
        return false;
    records.clear();
    records = IniDocument::Parse(text).Records();
    return true;
}

std::vector<std::string> GetIniSectionNames(const std::string& path)
{
    IniDocument document;
    return ReadDocument(path, document) ? document.SectionNames() : std::vector<std::string>();
}

IniRecordList GetIniSectionRecords(const std::string& section, const std::string& path)
{
    IniDocument document;
    return ReadDocument(path, document) ? document.SectionRecords(section) : IniRecordList();
}

IniRecordList FindIniRecord(const std::string& key, const std::string& section, const std::string& path)
{
    IniDocument document;
    IniRecordList records;
    if (ReadDocument(path, document)) {
        if (const IniRecord* record = document.Find(key, section))
            records.push_back(*record);
    }
    return records;
}

std::string GetIniValue(const std::string& key, const std::string& section, const std::string& path)
{
    IniDocument document;
    if (!ReadDocument(path, document))
        return std::string();
    const IniRecord* record = document.Find(key, section);
    return record != nullptr ? record->value : std::string();
}
