// The bundled data files: the colour-name file's two sections and the property-group
// file's sections, read with the data-file reader as the formatter reads them.
#include "support/Formatting.h"
#include "support/IniFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Checks the two bundled data files for form and for agreement within themselves, using the same
// reader functions throughout. The two path functions work out each file's place once and give it
// to every test. The colour tests check each section's records and then hold the two sections
// against each other; the property tests check the form of each section and derive from the values
// which properties take a colour.
const std::string& ColourNames()
{
    static const std::string path = SourcePath("data/colour-names.ini");
    return path;
}

const std::string& PropertyGroups()
{
    static const std::string path = SourcePath("data/property-groups.ini");
    return path;
}

// Six digits exactly, with no "#" and capitals only: "FF0000" passes, "ff0000" and "F00" do not.
bool IsUpperHexColour(const std::string& text)
{
    if (text.size() != 6)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

// One capital, then small letters only: "Darkgray" passes, "DarkGray" does not. The empty test
// comes first because text[0] is read right after it.
bool IsCapitalisedWord(const std::string& text)
{
    if (text.empty() || text[0] < 'A' || text[0] > 'Z')
        return false;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] < 'a' || text[i] > 'z')
            return false;
    }
    return true;
}

TEST(DataFiles, BothFilesRead)
{
    for (const std::string& path : {ColourNames(), PropertyGroups()}) {
        IniRecordList records;
        // A file that cannot be read stops the test here, before its records are looked at.
        ASSERT_TRUE(ReadIniFile(path, records)) << path;
        EXPECT_FALSE(records.empty()) << path;
    }
    // The vectors are compared in order, so the two sections must also stand in this order, with
    // no third one.
    EXPECT_EQ(GetIniSectionNames(ColourNames()), (std::vector<std::string>{"NameToColor", "ColorToName"}));
}

TEST(DataFiles, NameToColorHoldsTheNamedColours)
{
    const IniRecordList records = GetIniSectionRecords("NameToColor", ColourNames());
    // The exact count catches a name that was lost or added by accident; adding a colour means
    // changing it.
    EXPECT_EQ(records.size(), 148u);
    std::set<std::string> names;
    for (const IniRecord& record : records) {
        EXPECT_TRUE(IsCapitalisedWord(record.key)) << record.key;
        EXPECT_TRUE(IsUpperHexColour(record.value)) << record.key << "=" << record.value;
        EXPECT_EQ(record.commentMarker, ' ') << record.key;
        // insert gives false in second when the name is already in the set, which is how a
        // repeated key shows.
        EXPECT_TRUE(names.insert(record.key).second) << "repeated " << record.key;
    }
    // A few known pairs guard against values that have the right form but belong to another name.
    const char* const known[][2] = {
        {"Aliceblue", "F0F8FF"}, {"Black", "000000"}, {"White", "FFFFFF"}, {"Red", "FF0000"},
        {"Green", "008000"}, {"Lime", "00FF00"}, {"Orange", "FFA500"}, {"Rebeccapurple", "663399"},
        {"Lightgoldenrodyellow", "FAFAD2"}, {"Yellowgreen", "9ACD32"}, {"Grey", "808080"},
    };
    for (const auto& colour : known)
        EXPECT_EQ(GetIniValue(colour[0], "NameToColor", ColourNames()), colour[1]) << colour[0];
}

TEST(DataFiles, ColorToNameMapsEveryColourBackToOneOfItsNames)
{
    // A set, because several names may share one colour: "Gray" and "Grey" both give 808080 but
    // count once.
    std::set<std::string> coloursNamed;
    for (const IniRecord& record : GetIniSectionRecords("NameToColor", ColourNames()))
        coloursNamed.insert(record.value);

    std::set<std::string> coloursMapped;
    for (const IniRecord& record : GetIniSectionRecords("ColorToName", ColourNames())) {
        EXPECT_TRUE(IsUpperHexColour(record.key)) << record.key;
        EXPECT_TRUE(IsCapitalisedWord(record.value)) << record.value;
        // The round trip: the name chosen for a colour must lead back to that very colour in the
        // other section. For 808080 the name is "Gray", and looking up "Gray" must give 808080.
        EXPECT_EQ(GetIniValue(record.value, "NameToColor", ColourNames()), record.key) << record.value;
        EXPECT_TRUE(coloursMapped.insert(record.key).second) << "repeated " << record.key;
    }
    // Equal sets mean that no named colour lacks a way back and that no colour is mapped without
    // having a name.
    EXPECT_EQ(coloursMapped, coloursNamed);

    // Colours with several names: the basic colour names and the gray spelling.
    const char* const shared[][2] = {
        {"00FFFF", "Aqua"}, {"FF00FF", "Fuchsia"}, {"808080", "Gray"}, {"A9A9A9", "Darkgray"},
        {"2F4F4F", "Darkslategray"}, {"696969", "Dimgray"}, {"D3D3D3", "Lightgray"},
        {"778899", "Lightslategray"}, {"708090", "Slategray"},
    };
    for (const auto& colour : shared)
        EXPECT_EQ(GetIniValue(colour[0], "ColorToName", ColourNames()), colour[1]) << colour[0];
}

TEST(DataFiles, EveryPropertyHasOneSectionWithGroupAndValues)
{
    const std::vector<std::string> sections = GetIniSectionNames(PropertyGroups());
    // A lower bound only, so properties can be added freely while a file cut short is still
    // noticed.
    EXPECT_GT(sections.size(), 300u);
    std::set<std::string> seen;
    for (const std::string& section : sections) {
        EXPECT_TRUE(seen.insert(section).second) << "repeated " << section;
        // npos means that no character outside small letters and the hyphen was found.
        EXPECT_EQ(section.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string::npos) << section;
        const IniRecordList records = GetIniSectionRecords(section, PropertyGroups());
        // This has to be an ASSERT: the lines below read records[0] and records[1], which must
        // exist. It also fixes the order, group first and values second.
        ASSERT_EQ(records.size(), 2u) << section;
        EXPECT_EQ(records[0].key, "group") << section;
        EXPECT_TRUE(!records[0].value.empty() && records[0].value[0] >= 'A' && records[0].value[0] <= 'Z') << section;
        EXPECT_EQ(records[1].key, "values") << section;
        EXPECT_FALSE(records[1].value.empty()) << section;
    }
}

// The colour-valued properties as the formatter derives them: a section is listed when
// its first record with a key other than "group" and a value holding "color" exists.
std::vector<std::string> ColourValuedProperties(const std::string& path)
{
    std::vector<std::string> properties;
    for (const std::string& section : GetIniSectionNames(path)) {
        for (const IniRecord& record : GetIniSectionRecords(section, path)) {
            // The word may stand anywhere inside the value, in small letters. The group record is
            // passed over, so a group's name cannot make a property count as colour-valued.
            if (record.key != "group" && record.value.find("color") != std::string::npos) {
                properties.push_back(section);
                // One match is enough; going on could list the same section twice.
                break;
            }
        }
    }
    return properties;
}

TEST(DataFiles, ColourValuedPropertiesAreExactlyTheExpectedOnes)
{
    const std::vector<std::string> expected = {
        "accent-color",
        "background",
        "background-color",
        "border",
        "border-block",
        "border-block-color",
        "border-block-end",
        "border-block-end-color",
        "border-block-start",
        "border-block-start-color",
        "border-bottom",
        "border-bottom-color",
        "border-color",
        "border-inline",
        "border-inline-color",
        "border-inline-end",
        "border-inline-end-color",
        "border-inline-start",
        "border-inline-start-color",
        "border-left",
        "border-left-color",
        "border-right",
        "border-right-color",
        "border-top",
        "border-top-color",
        "caret-color",
        "color",
        "column-rule",
        "column-rule-color",
        "fill",
        "flood-color",
        "lighting-color",
        "outline",
        "outline-color",
        "scrollbar-color",
        "stop-color",
        "stroke",
        "text-decoration",
        "text-decoration-color",
        "text-emphasis",
        "text-emphasis-color",
    };
    // The result follows the order of the sections in the file and vectors compare element by
    // element, so a new property belongs in the list at the place where its section stands.
    EXPECT_EQ(ColourValuedProperties(PropertyGroups()), expected);
}

} // namespace
