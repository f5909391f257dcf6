#include "rewrite/PropertyTables.h"

#include "entry/FormatOptions.h"
#include "format/TextHelpers.h"
#include "rewrite/Shorthands.h"
#include "support/IniFile.h"

RewriteState& Rewriting()
{
    static RewriteState state;
    return state;
}

std::vector<std::string> LoadColourProperties(const std::string& path)
{
    std::vector<std::string> properties;
    for (const std::string& section : GetIniSectionNames(path)) {
        for (const IniRecord& record : GetIniSectionRecords(section, path)) {
            if (record.key != "group" && record.value.find("color") != std::string::npos) {
                properties.push_back(section);
                break;
            }
        }
    }
    return properties;
}

void SetColourProperties(std::vector<std::string> properties)
{
    RewriteState& state = Rewriting();
    state.colourPropertyIndex.clear();
    for (const std::string& property : properties)
        state.colourPropertyIndex.insert(LowerCase(property));
    state.colourProperties = std::move(properties);
}

bool IsColourProperty(const std::string& name)
{
    return Rewriting().colourPropertyIndex.count(LowerCase(name)) != 0;
}

bool RuleHasProperty(const RuleRecord& rule, const std::string& name)
{
    for (const DeclarationEntry& entry : rule.declarations) {
        if (CompareNoCase(PropertyName(entry), name) == 0)
            return true;
    }
    return false;
}

std::string PropertyName(const DeclarationEntry& entry)
{
    return entry.node->getText();
}

void RewriteRule(RuleRecord& rule)
{
    // With every shorthand family off and no colour notation chosen, a rule is written
    // as it was filed.
    if (!Rewriting().anyFamily && Options().colourNotation == 0)
        return;
    (void)rule;
}

void DropRepeatedProperties(RuleRecord& rule)
{
    const FormatOptions& options = Options();
    if (options.dropRepeatedProperties == 0 && options.groupIdenticalRules == 0)
        return;
    std::unordered_set<std::string> seen;
    for (DeclarationEntry& entry : rule.declarations) {
        if (!entry.keep)
            continue;
        const std::string name = PropertyName(entry);
        if (options.dropRepeatedProperties == 1 && seen.count(name) != 0) {
            entry.keep = false;
            continue;
        }
        seen.insert(name);
        rule.signatureSet.insert(name + GetValueText(entry));
    }
}
