// Declaration rewriting of one rule: sorts its declarations into shorthand families,
// merges complete families into shorthands, converts colour values into one notation,
// and drops repeated properties. Holds the process-wide list of colour-valued
// properties read from the property-group data file.
#pragma once

#include "format/StyleSheetModel.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The colour names of the colour-name file, looked up during one call: each section is
// read once, on its first lookup, and answers every later one from memory.
struct ColourNameCache {
    struct Section {
        bool loaded = false;
        std::unordered_map<std::string, std::string> values;   // key to its first value
    };
    Section nameToColour;   // "NameToColor"
    Section colourToName;   // "ColorToName"
};

// Per-call data of the rewriting, prepared by the formatter before the tree walk.
struct RewriteState {
    std::vector<std::string> colourProperties;          // in file order, repeats kept
    // The same names without regard to letter case, viewing colourProperties.
    std::unordered_set<std::string_view, NoCaseHash, NoCaseEqual> colourPropertyIndex;
    bool anyFamily = false;                             // any shorthand-family setting non-zero
    ColourNameCache colourNames;
    // The colour kind recognised for each compact value text met so far in the call;
    // the expressions never change, so one recognition serves every repeat.
    std::unordered_map<std::string, int> colourKinds;
};
RewriteState& Rewriting();

// The colour-valued properties named in the property-group file: every section with a
// record, other than "group", whose value contains "color". Empty for a missing file.
std::vector<std::string> LoadColourProperties(const std::string& path);

// Starts the rewriting of a formatting call: replaces the process-wide colour-property
// list and forgets the colour names looked up during the previous call.
void SetColourProperties(std::vector<std::string> properties);

// Starts the rewriting of a formatting call with the colour-property list of the
// property-group file at path. The list is built anew unless the file holds the very
// text the list was last built from; either way the colour names of the previous call
// are forgotten.
void RefreshColourProperties(const std::string& path);

// Whether the property is on the colour-property list, without regard to letter case.
bool IsColourProperty(const std::string& name);

// Whether any declaration of the rule, kept or not, has the property (any letter case).
bool RuleHasProperty(const RuleRecord& rule, const std::string& name);

// The property name of a declaration entry: its node's own text, borrowed.
const std::string& PropertyName(const DeclarationEntry& entry);

// Fills the rule's longhand slots: each declaration goes to the first enabled family,
// in the fixed try order, that lists its property; a later declaration of the same
// longhand takes the slot over, except among the four side widths of the border-width
// family, where the first one stays.
void CollectLonghands(RuleRecord& rule);

// Merges and converts the declarations of a newly filed rule.
void RewriteRule(RuleRecord& rule);

// Leaves out later declarations of a property already declared in the block and fills
// the rule's declaration signature set.
void DropRepeatedProperties(RuleRecord& rule);
