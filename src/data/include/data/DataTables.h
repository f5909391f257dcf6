// The data tables: which properties take colours (from the property-group file) and the
// colour names (from the colour-name file's "NameToColor" and "ColorToName" sections).
// Read once from the files' texts into immutable tables that any number of formatting
// calls, on any threads, may share; the bundled tables are the library's own copies of
// the bundled files.
#pragma once

#include "support/TextHelpers.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// A colour name lookup met a colour-name file that could not be read as a data file.
struct ColourNamesUnreadable {
};

class DataTables {
public:
    // Tables read from the texts of the two files (as read in text mode); a null text is
    // a file there is none of: no property then takes colours, or no colour has a name.
    // A text that is not a well-formed data file is remembered as such (see the
    // failures below), not thrown.
    static DataTables FromTexts(const std::string_view* propertyGroups, const std::string_view* colourNames);

    // Tables for a call that converts no colours: the property-group file is only
    // checked, so that one that cannot be used is still reported; no property takes
    // colours and no colour has a name.
    static DataTables CheckedOnly(const std::string_view* propertyGroups);

    // The tables of the files that come with the library, and those files' texts.
    static const DataTables& Bundled();
    static std::string_view BundledPropertyGroupsText();
    static std::string_view BundledColourNamesText();

    // Why the property-group file cannot be used, or empty when it can.
    const std::string& PropertyGroupsFailure() const { return propertyGroupsFailure_; }
    // Why the colour-name file cannot be used, or empty when it can.
    const std::string& ColourNamesFailure() const { return colourNamesFailure_; }

    // Whether the property takes colours, without regard to letter case.
    bool IsColourProperty(std::string_view name) const;
    bool AnyColourProperty() const { return !colourPropertyIndex_.empty(); }
    // The property names that take colours, in file order (repeats kept).
    const std::vector<std::string>& ColourProperties() const { return colourProperties_; }

    // The six hex digits "NameToColor" gives a capitalised colour name, or empty text.
    // Throws ColourNamesUnreadable when the colour-name file could not be read.
    std::string_view NameToColour(std::string_view name) const;
    // The name "ColorToName" gives six upper-case hex digits, or empty text. Throws as
    // NameToColour does.
    std::string_view ColourToName(std::string_view hex) const;

    DataTables(DataTables&&) = default;
    DataTables& operator=(DataTables&&) = default;

private:
    DataTables() = default;

    void ReadPropertyGroups(std::string_view text);
    void ReadColourNames(std::string_view text);

    std::vector<std::string> colourProperties_;
    // Views of colourProperties_'s texts, which stay where they are when the tables move.
    std::unordered_set<std::string_view, NoCaseHash, NoCaseEqual> colourPropertyIndex_;
    std::unordered_map<std::string, std::string> nameToColour_;
    std::unordered_map<std::string, std::string> colourToName_;
    std::string propertyGroupsFailure_;
    std::string colourNamesFailure_;
};
