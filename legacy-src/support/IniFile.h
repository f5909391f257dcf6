// INI-style data files: sections in square brackets, key=value entries and comment
// lines, read into records in file order and looked up by section and key. The reader
// knows nothing of CSS; the property-group and colour-name files are read with it.
// Every comparison is an exact, case-sensitive byte comparison.
#pragma once

#include <string>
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

// Reads the file at path (as text) into records. False, with records untouched, when the
// file cannot be opened. A line that is taken for a section line but has no ']' after
// its first character throws std::out_of_range; records are then left empty.
bool ReadIniFile(const std::string& path, IniRecordList& records);

// The section of every record with an empty key, in file order, repeats included.
std::vector<std::string> GetIniSectionNames(const std::string& path);

// Every record of the named section whose key is not empty, in file order.
IniRecordList GetIniSectionRecords(const std::string& section, const std::string& path);

// The first record of the named section with exactly this key, or an empty list.
IniRecordList FindIniRecord(const std::string& key, const std::string& section, const std::string& path);

// The value of the record FindIniRecord finds, or empty text.
std::string GetIniValue(const std::string& key, const std::string& section, const std::string& path);

// Without a live scope every lookup opens and reads its file afresh. While a
// ScopedIniCache is alive, each path is read and parsed once and every lookup answers
// from an index of that reading: a missing file stays missing and a file that failed
// to parse raises the same failure again on every lookup. The data files do not change
// during one formatting call, which holds a scope for its whole length. Scopes may nest;
// the cache is dropped when the outermost one ends. Not guarded: calls must not overlap.
class ScopedIniCache {
public:
    ScopedIniCache();
    ~ScopedIniCache();
    ScopedIniCache(const ScopedIniCache&) = delete;
    ScopedIniCache& operator=(const ScopedIniCache&) = delete;
};
