/*
 * Turns the texts of the two data files into lookup tables for formatting calls. A factory fills a
 * local DataTables and returns it; the lookups are const, so a finished object can be read without
 * locking. A text that fails to parse leaves its tables empty and its reason in a failure string.
 * For colour names that string also decides what a lookup does: it throws instead of answering
 * that the name is unknown.
 */
#include "data/DataTables.h"

#include "support/IniFile.h"

#include <stdexcept>

namespace {

constexpr char kNameToColour[] = "NameToColor";
constexpr char kColourToName[] = "ColorToName";

// The first value of every key of the section, in file order.
void ReadSection(const IniDocument& document, const char* section, std::unordered_map<std::string, std::string>& values)
{
    // emplace leaves an entry that is already there alone, so of two records with the same key the
    // earlier one wins.
    for (IniRecord& record : document.SectionRecords(section))
        values.emplace(std::move(record.key), std::move(record.value));
}

} // namespace

// Generated from the bundled data files at build time.
extern const char kBundledPropertyGroups[];
extern const size_t kBundledPropertyGroupsSize;
extern const char kBundledColourNames[];
extern const size_t kBundledColourNamesSize;

DataTables DataTables::FromTexts(const std::string_view* propertyGroups, const std::string_view* colourNames)
{
    DataTables tables;
    // A null pointer differs from a bad text: it leaves the failure string empty as well, so later
    // lookups find nothing instead of throwing.
    if (propertyGroups != nullptr)
        tables.ReadPropertyGroups(*propertyGroups);
    if (colourNames != nullptr)
        tables.ReadColourNames(*colourNames);
    return tables;
}

DataTables DataTables::CheckedOnly(const std::string_view* propertyGroups)
{
    DataTables tables;
    // Only the failure text is passed on; the colour index stays empty, so AnyColourProperty() is
    // false whatever the file lists.
    if (propertyGroups != nullptr)
        IniDocument::WellFormed(*propertyGroups, tables.propertyGroupsFailure_);
    return tables;
}

const DataTables& DataTables::Bundled()
{
    // Made once, on first use, and never changed after: shared by every call.
    static const DataTables bundled = [] {
        const std::string_view propertyGroups = BundledPropertyGroupsText();
        const std::string_view colourNames = BundledColourNamesText();
        return FromTexts(&propertyGroups, &colourNames);
    }();
    return bundled;
}

std::string_view DataTables::BundledPropertyGroupsText()
{
    return std::string_view(kBundledPropertyGroups, kBundledPropertyGroupsSize);
}

std::string_view DataTables::BundledColourNamesText()
{
    return std::string_view(kBundledColourNames, kBundledColourNamesSize);
}

void DataTables::ReadPropertyGroups(std::string_view text)
{
    IniDocument document;
    try {
        // Parsing comes before any table is touched, so a bad text leaves no half-filled list.
        // Exceptions other than std::out_of_range pass through to the caller.
        document = IniDocument::Parse(text);
    } catch (const std::out_of_range& error) {
        propertyGroupsFailure_ = error.what();
        return;
    }
    // A property takes colours when a record of its section, other than "group", has a
    // value that contains "color". A section met again has the same records, so the
    // same answer.
    std::unordered_map<std::string, bool> colourValued;
    for (const std::string& section : document.SectionNames()) {
        auto known = colourValued.find(section);
        if (known == colourValued.end()) {
            bool listed = false;
            for (const IniRecord& record : document.SectionRecords(section)) {
                // The search is for a substring and minds letter case: a value such as
                // "background-color" counts, "Color" does not.
                if (record.key != "group" && record.value.find("color") != std::string::npos) {
                    listed = true;
                    break;
                }
            }
            known = colourValued.emplace(section, listed).first;
        }
        if (known->second)
            colourProperties_.push_back(section);
    }
    // The index holds views into the strings of colourProperties_, so it is built only once the
    // vector has stopped growing. A later push_back could move the strings and leave the views
    // dangling.
    for (const std::string& property : colourProperties_)
        colourPropertyIndex_.insert(property);
}

void DataTables::ReadColourNames(std::string_view text)
{
    IniDocument document;
    try {
        document = IniDocument::Parse(text);
    } catch (const std::out_of_range& error) {
        colourNamesFailure_ = error.what();
        return;
    }
    ReadSection(document, kNameToColour, nameToColour_);
    ReadSection(document, kColourToName, colourToName_);
}

bool DataTables::IsColourProperty(std::string_view name) const
{
    return !colourPropertyIndex_.empty() && colourPropertyIndex_.count(name) != 0;
}

std::string_view DataTables::NameToColour(std::string_view name) const
{
    if (!colourNamesFailure_.empty())
        throw ColourNamesUnreadable();
    // The match is exact, letter case included. The view returned points into the table and is
    // good only while the table lives; a key with an empty value looks the same as a missing one.
    const auto found = nameToColour_.find(std::string(name));
    return found == nameToColour_.end() ? std::string_view() : std::string_view(found->second);
}

std::string_view DataTables::ColourToName(std::string_view hex) const
{
    if (!colourNamesFailure_.empty())
        throw ColourNamesUnreadable();
    const auto found = colourToName_.find(std::string(hex));
    return found == colourToName_.end() ? std::string_view() : std::string_view(found->second);
}
