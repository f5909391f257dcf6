// The INI-style data-file reader: how lines become records, the four lookups, the
// failure on an unclosed section line, and a document parsed from a text.
#include "support/TestFiles.h"
#include "support/IniFile.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One record as "marker|section|key|value|comment", with line feeds shown as "\n".
std::string Dump(const IniRecord& record)
{
    // Only the comment has its line feeds spelled out, as it can span several lines of the file.
    // Other fields go in raw, so a CR inside a value stays a CR in the expected text.
    std::string comment;
    for (char c : record.comment)
        comment += c == '\n' ? std::string("\\n") : std::string(1, c);
    return std::string(1, record.commentMarker) + "|" + record.section + "|" + record.key + "|" + record.value + "|" + comment;
}

std::vector<std::string> Dump(const IniRecordList& records)
{
    std::vector<std::string> lines;
    for (const IniRecord& record : records)
        lines.push_back(Dump(record));
    return lines;
}

std::string FileWith(const std::string& bytes)
{
    const std::string path = TempPath("data.ini");
    WriteBytes(path, bytes);
    return path;
}

std::vector<std::string> ReadDump(const std::string& bytes)
{
    IniRecordList records;
    // A failed read is noted without stopping, and the dump that follows is then compared as well.
    EXPECT_TRUE(ReadIniFile(FileWith(bytes), records));
    return Dump(records);
}

struct LineCase {
    const char* name;
    const char* file;
    std::vector<std::string> records;
};

// Each case gives a whole file and the complete list of records it must yield, in file order. A
// section line yields a record of its own with an empty key, and the entries after it repeat the
// section's name.
TEST(IniFileRead, LinesBecomeRecords)
{
    // A section's name runs from the line's second character up to the ']', whatever the first
    // character is. So "key=a[1]b" gives the section "ey=a[1", and the same shortened text is then
    // split at its '=' into the key "ey" and the value "a[1". In "# see [x]" the marker and the
    // blank go first, then the 's', which leaves "ee [x". A comment line with neither brackets nor
    // '=' is held back, trimmed and ended by a line feed, until an entry takes it.
    const LineCase cases[] = {
        {"blanks at the ends trimmed, next to '=' kept", "  [s]  \n\t a = b \t\n", {" |s|||", " |s|a | b|"}},
        {"blanks inside brackets kept", "[ two words ]\n", {" | two words |||"}},
        {"only the first '=' separates", "[s]\nk=a=b=\n", {" |s|||", " |s|k|a=b=|"}},
        {"keys before the first section", "k=1\n[s]\nk=2\n", {" ||k|1|", " |s|||", " |s|k|2|"}},
        {"commented-out entries", "[s]\n#k=1\n;  j = 2\n", {" |s|||", "#|s|k|1|", ";|s|j | 2|"}},
        {"comment lines go to the next entry", "; one\n  # two  \n[s]\nk=v\n", {" |s|||; one\\n# two\\n", " |s|k|v|"}},
        {"comment after the last entry dropped", "[s]\nk=v\n; trailing\n", {" |s|||", " |s|k|v|"}},
        {"blank-only lines skipped, comment still pending", "# c\n \t \n\n[s]\n", {" |s|||# c\\n"}},
        {"bracketed word in a comment is a section", "# see [x]\nk=v\n", {"#|ee [x|||", " |ee [x|k|v|"}},
        {"'[' in a value makes a section of the text before", "[s]\nkey=a[1]b\n", {" |s|||", " |ey=a[1|ey|a[1|"}},
        {"a line passing both tests keeps no comment", "# c\nkey=a[1]\n", {" |ey=a[1|ey|a[1|"}},
        {"line starting with '='", "[s]\n=v\n", {" |s|||", " |s||v|"}},
        {"a plain word yields an empty record", "[s]\nword\n", {" |s|||", " ||||"}},
        {"a plain word under a pending comment yields nothing", "# c\nword\n[s]\n", {" |s|||# c\\n"}},
        {"last line without line end", "[s]\nk=v", {" |s|||", " |s|k|v|"}},
        {"CR LF line ends, a lone CR inside kept", "[s]\r\nk=a\rb\r\n", {" |s|||", " |s|k|a\rb|"}},
        {"empty file", "", {}},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(ReadDump(c.file), c.records) << c.name;
}

TEST(IniFileRead, MissingFileLeavesTheListUntouched)
{
    // Two records put in beforehand make it visible if a failed open clears the list.
    IniRecordList records(2);
    EXPECT_FALSE(ReadIniFile(TempPath("missing.ini"), records));
    EXPECT_EQ(records.size(), 2u);
}

TEST(IniFileRead, ReadingReplacesTheList)
{
    // The three old records must go, or the count would be four instead of one.
    IniRecordList records(3);
    ASSERT_TRUE(ReadIniFile(FileWith("[s]\n"), records));
    EXPECT_EQ(records.size(), 1u);
}

// Shared by the lookup tests, which rely on its oddities: a key ahead of any section, "Red" twice
// in one section and again in another, a commented-out entry, a line with an empty key, and
// "Colours" opened a second time. Changing a line changes the expected lists below.
const char kLookupFile[] =
    "top=level\n"
    "[Colours]\n"
    "Red=FF0000\n"
    "Red=EE0000\n"
    "# Blue=0000FF\n"
    "=empty key\n"
    "[Other]\n"
    "Red=other\n"
    "[Colours]\n"
    "Green=008000\n";

TEST(IniFileLookup, SectionNamesInFileOrderWithRepeats)
{
    const std::string path = FileWith(kLookupFile);
    // The line starting with '=' has an empty key, so its section is listed again.
    EXPECT_EQ(GetIniSectionNames(path), (std::vector<std::string>{"Colours", "Colours", "Other", "Colours"}));
}

TEST(IniFileLookup, SectionRecordsFromEveryOccurrence)
{
    // Records with an empty key, the section lines and "=empty key", are left out, while the
    // commented-out "Blue" is included with its marker. The empty section name selects the entries
    // ahead of the first section.
    const std::string path = FileWith(kLookupFile);
    EXPECT_EQ(Dump(GetIniSectionRecords("Colours", path)),
        (std::vector<std::string>{" |Colours|Red|FF0000|", " |Colours|Red|EE0000|", "#|Colours|Blue|0000FF|", " |Colours|Green|008000|"}));
    EXPECT_EQ(Dump(GetIniSectionRecords("", path)), (std::vector<std::string>{" ||top|level|"}));
    EXPECT_TRUE(GetIniSectionRecords("colours", path).empty());
}

TEST(IniFileLookup, KeysFoundExactlyAndFirstOneWins)
{
    const std::string path = FileWith(kLookupFile);
    // "Green" is found although it stands under the second "[Colours]", and the commented-out
    // "Blue" counts as an entry. Case and a trailing blank both matter in the name asked for. A
    // miss gives an empty string, just as an entry with an empty value would.
    struct {
        const char* key;
        const char* section;
        const char* value;
    } const cases[] = {
        {"Red", "Colours", "FF0000"},
        {"Blue", "Colours", "0000FF"},
        {"Green", "Colours", "008000"},
        {"Red", "Other", "other"},
        {"top", "", "level"},
        {"red", "Colours", ""},
        {"Red", "colours", ""},
        {"Red ", "Colours", ""},
        {"Yellow", "Colours", ""},
        {"Green", "Other", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetIniValue(c.key, c.section, path), c.value) << c.key << " in " << c.section;

    // The whole record also shows the marker, which the value alone does not: "Blue" comes back
    // with '#'.
    EXPECT_EQ(Dump(FindIniRecord("Red", "Colours", path)), (std::vector<std::string>{" |Colours|Red|FF0000|"}));
    EXPECT_EQ(Dump(FindIniRecord("Blue", "Colours", path)), (std::vector<std::string>{"#|Colours|Blue|0000FF|"}));
    EXPECT_TRUE(FindIniRecord("red", "Colours", path).empty());
}

TEST(IniFileLookup, CrLfFileLooksUpLikeLfFile)
{
    // A CR left on a line would end up in the value "FF0000" or keep the section from matching.
    // The last line has no line end at all.
    const std::string path = FileWith("[Colours]\r\nRed=FF0000\r\nGreen=008000");
    EXPECT_EQ(GetIniValue("Red", "Colours", path), "FF0000");
    EXPECT_EQ(GetIniValue("Green", "Colours", path), "008000");
}

TEST(IniFileLookup, MissingFileGivesEmptyResults)
{
    // A file that is not there counts as one without records, unlike a malformed one, which makes
    // the lookups throw.
    const std::string path = TempPath("missing.ini");
    EXPECT_TRUE(GetIniSectionNames(path).empty());
    EXPECT_TRUE(GetIniSectionRecords("s", path).empty());
    EXPECT_TRUE(FindIniRecord("k", "s", path).empty());
    EXPECT_EQ(GetIniValue("k", "s", path), "");
}

// Every lookup on the file raises std::out_of_range.
void ExpectEveryLookupFails(const std::string& path, const std::string& what)
{
    // The record put in beforehand must be gone after the throw, and so must those read ahead of
    // the bad line: a failed read leaves an empty list, not a partial one.
    IniRecordList records(1);
    EXPECT_THROW(ReadIniFile(path, records), std::out_of_range) << what;
    EXPECT_TRUE(records.empty()) << what;
    EXPECT_THROW(GetIniSectionNames(path), std::out_of_range) << what;
    EXPECT_THROW(GetIniSectionRecords("s", path), std::out_of_range) << what;
    EXPECT_THROW(FindIniRecord("k", "s", path), std::out_of_range) << what;
    EXPECT_THROW(GetIniValue("k", "s", path), std::out_of_range) << what;
}

TEST(IniFileLookup, UnclosedSectionLineFailsEveryLookup)
{
    // The bad line fails the whole file even when good entries surround it, and a bracket in a
    // comment or a value counts as much as one at the start of a line. "]x[" has both brackets,
    // but no ']' after the '['.
    const char* const files[] = {
        "[s]\nk=v\n[open\n",
        "[s]\n# see [x\nk=v\n",
        "[s]\nkey=a[1\n",
        "[s]\n[\n",
        "[s]\n]x[\n",
    };
    for (const char* file : files) {
        const std::string path = FileWith(file);
        ExpectEveryLookupFails(path, file);
        EXPECT_THROW(IniDocument::Parse(file), std::out_of_range) << file;
        std::string why;
        EXPECT_FALSE(IniDocument::WellFormed(file, why)) << file;
        EXPECT_FALSE(why.empty()) << file;
    }
}

// Every lookup's answer on path for the given sections and keys, as text.
std::vector<std::string> AllAnswers(const std::string& path)
{
    // The order of these answers, and the sections and keys asked for, must match the loops in the
    // IniDocument test below, which compares the two lists element by element. "None" and "red"
    // are there so that misses are compared too.
    std::vector<std::string> answers;
    IniRecordList records;
    answers.push_back(ReadIniFile(path, records) ? "read" : "not read");
    for (const std::string& line : Dump(records))
        answers.push_back(line);
    for (const std::string& name : GetIniSectionNames(path))
        answers.push_back("section " + name);
    for (const char* section : {"", "Colours", "Other", "None"}) {
        for (const std::string& line : Dump(GetIniSectionRecords(section, path)))
            answers.push_back(line);
        for (const char* key : {"", "top", "Red", "Blue", "Green", "red"}) {
            for (const std::string& line : Dump(FindIniRecord(key, section, path)))
                answers.push_back("found " + line);
            answers.push_back("value " + GetIniValue(key, section, path));
        }
    }
    return answers;
}

// A document parsed from a text answers every lookup as the lookups on a file of that
// text do.
TEST(IniDocument, AnswersAsTheFileLookupsDo)
{
    const std::string path = FileWith(kLookupFile);
    const IniDocument document = IniDocument::Parse(kLookupFile);
    std::vector<std::string> fromDocument;
    // Parse has no "not read" outcome, so the entry is put in by hand to line up with the first
    // answer from the file.
    fromDocument.push_back("read");
    for (const std::string& line : Dump(document.Records()))
        fromDocument.push_back(line);
    for (const std::string& name : document.SectionNames())
        fromDocument.push_back("section " + name);
    for (const char* section : {"", "Colours", "Other", "None"}) {
        for (const std::string& line : Dump(document.SectionRecords(section)))
            fromDocument.push_back(line);
        for (const char* key : {"", "top", "Red", "Blue", "Green", "red"}) {
            // Find gives a null pointer where FindIniRecord gives an empty list. A miss therefore
            // adds no "found" line on either side, but still adds a "value" line with nothing
            // after it.
            const IniRecord* record = document.Find(key, section);
            if (record != nullptr)
                fromDocument.push_back("found " + Dump(*record));
            fromDocument.push_back("value " + (record != nullptr ? record->value : std::string()));
        }
    }
    EXPECT_EQ(fromDocument, AllAnswers(path));
    std::string why;
    EXPECT_TRUE(IniDocument::WellFormed(kLookupFile, why));
    // Brackets in odd places are accepted as long as a ']' follows the '[', even with nothing
    // between them as in "=[]".
    for (const char* text : {"# [x]\n", "[a]\nk=[v]\n", ";k=v\n", "=[]\n"})
        EXPECT_TRUE(IniDocument::WellFormed(text, why)) << text;
}

} // namespace
