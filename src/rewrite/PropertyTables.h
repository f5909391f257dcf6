// Declaration rewriting of one rule: sorts its declarations into shorthand families,
// merges complete families into shorthands, converts colour values into one notation,
// and drops repeated properties. Holds the process-wide list of colour-valued
// properties read from the property-group data file.
#pragma once

#include "format/StyleSheetModel.h"

#include <string>
#include <unordered_set>
#include <vector>

// Per-call data of the rewriting, prepared by the formatter before the tree walk.
struct RewriteState {
    std::vector<std::string> colourProperties;          // in file order, repeats kept
    std::unordered_set<std::string> colourPropertyIndex; // the same names in lower case
    bool anyFamily = false;                             // any shorthand-family setting non-zero
};
RewriteState& Rewriting();

// The colour-valued properties named in the property-group file: every section with a
// record, other than "group", whose value contains "color". Empty for a missing file.
std::vector<std::string> LoadColourProperties(const std::string& path);

// Replaces the process-wide colour-property list.
void SetColourProperties(std::vector<std::string> properties);

// Whether the property is on the colour-property list, without regard to letter case.
bool IsColourProperty(const std::string& name);

// Whether any declaration of the rule, kept or not, has the property (any letter case).
bool RuleHasProperty(const RuleRecord& rule, const std::string& name);

// The property name of a declaration entry: its node's own text.
std::string PropertyName(const DeclarationEntry& entry);

// Merges and converts the declarations of a newly filed rule.
void RewriteRule(RuleRecord& rule);

// Leaves out later declarations of a property already declared in the block and fills
// the rule's declaration signature set.
void DropRepeatedProperties(RuleRecord& rule);
