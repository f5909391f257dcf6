// INI-style data files: sections in square brackets, key=value entries and comment
// lines, read into records in file order and looked up by section and key. The reader
// knows nothing of CSS; the property-group and colour-name files are read with it.
// Every comparison is an exact, case-sensitive byte comparison.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One entry of a data file.
struct IniRecord {
    // The comment lines read since the previous entry, each followed by one line feed.
    std::string comment;
    // '#' or ';' for an entry written after a comment marker, otherwise a space.
    char commentMarker = ' ';
    // A section line's own name, or the section a key line belongs to.
    std::string section;
    // The text before the first '='; empty for a section line.
    std::string key;
    // The text after the first '='; empty for a section line.
    std::string value;
};

using IniRecordList = std::vector<IniRecord>;

// The records of one data file's text, with the indexes its lookups answer from.
class IniDocument {
public:
    IniDocument() = default;

    // Reads text (line ends already LF, as a text-mode reading gives them). A line that
    // is taken for a section line but has no ']' after its first character throws
    // std::out_of_range.
    static IniDocument Parse(std::string_view text);

    // Whether Parse would read text without throwing; when not, why (Parse's message).
    static bool WellFormed(std::string_view text, std::string& why);

    const IniRecordList& Records() const { return records_; }
    // The section of every record with an empty key, in file order, repeats included.
    std::vector<std::string> SectionNames() const;
    // Every record of the named section whose key is not empty, in file order.
    IniRecordList SectionRecords(const std::string& section) const;
    // The first record of the named section with exactly this key, or none.
    const IniRecord* Find(const std::string& key, const std::string& section) const;

private:
    IniRecordList records_;
    // Per section, the positions of its records with a non-empty key.
    std::unordered_map<std::string, std::vector<size_t>> keyRecordsBySection_;
    // Per section and key, the position of the first record with both.
    std::unordered_map<std::string, std::unordered_map<std::string, size_t>> firstRecordBySection_;
};

// The lookups on a file given by its path. Each opens and reads its file afresh, in text
// mode; a file that cannot be opened gives empty results, and a malformed one throws
// std::out_of_range (see IniDocument::Parse).

// Reads the file into records. False, with records untouched, when the file cannot be
// opened; records are left empty when it is malformed.
bool ReadIniFile(const std::string& path, IniRecordList& records);
std::vector<std::string> GetIniSectionNames(const std::string& path);
IniRecordList GetIniSectionRecords(const std::string& section, const std::string& path);
// The first record of the named section with exactly this key, or an empty list.
IniRecordList FindIniRecord(const std::string& key, const std::string& section, const std::string& path);
// The value of the record FindIniRecord finds, or empty text.
std::string GetIniValue(const std::string& key, const std::string& section, const std::string& path);
