// Shorthand merging: a family's longhand values are joined in slot order (or collapsed,
// for the four-sided families) and written as the value of the first longhand, renamed
// to the shorthand.
#include "rewrite/Rewriting.h"

#include "render/Spacing.h"

#include <string>
#include <vector>

namespace {

// The shorthands whose four values are top, right, bottom and left.
bool IsFourSided(std::string_view shorthand)
{
    return shorthand == "margin" || shorthand == "padding" || shorthand == "border-style"
        || shorthand == "border-width" || shorthand == "border-color";
}

// How four side values are collapsed.
enum class Collapse {
    AllEqual,   // to one value when all four are equal, else not at all
    Repeats,    // to two or three values where sides repeat (never to one)
    Shortest,   // to the fewest values that set the same four sides
};

// Four side values in their shorter form; false when no collapse applies. The sides are
// compared by same: their texts with their letter case, or their keys as CSS reads them.
bool CollapseSides(
    Collapse collapse, const std::vector<std::string>& values, const std::vector<std::string>& same, std::string& merged)
{
    const std::string& top = values[0];
    const std::string& right = values[1];
    const std::string& bottom = values[2];
    const bool allEqual = same[0] == same[1] && same[0] == same[2] && same[0] == same[3];
    if (collapse == Collapse::AllEqual || (collapse == Collapse::Shortest && allEqual)) {
        if (!allEqual)
            return false;
        merged = top;
    } else if (same[0] == same[2] && same[1] == same[3]) {
        merged = top + " " + right;
    } else if (same[1] == same[3]) {
        merged = top + " " + right + " " + bottom;
    } else {
        return false;
    }
    return true;
}

Collapse SideCollapse(const RewriteContext& context)
{
    if (context.profile.shortestFourSides)
        return Collapse::Shortest;
    return context.options.fourSideCollapse != 0 ? Collapse::AllEqual : Collapse::Repeats;
}

// The present values in slot order separated by single blanks; a font's size is
// followed by "/" and its line height when it has one, and "medium" stands for an
// empty size.
std::string JoinValues(std::string_view shorthand, std::vector<std::string>& values)
{
    const size_t count = values.size();
    const bool font = shorthand == "font" && count > 4;
    std::string joined;
    for (size_t i = 0; i < count; ++i) {
        joined += values[i];
        if (font && i == 3) {
            if (values[3].empty()) {
                values[3] = "medium";
                joined += "medium";
            }
            if (!values[4].empty()) {
                joined += '/';
                continue;
            }
        }
        // The blank between two values; none after a "!", which a blank would turn into
        // the start of a priority.
        if (i + 1 < count && !values[i].empty() && values[i].back() != '!') {
            for (size_t later = i + 1; later < count; ++later) {
                if (!values[later].empty()) {
                    joined += ' ';
                    break;
                }
            }
        }
    }
    return joined;
}

} // namespace

void MergeShorthand(RewriteContext& context, RuleRecord& rule, const FamilyShape& family, const int32_t* slots,
    const MergePlan& plan)
{
    if (!plan.merge)
        return;
    const int count = family.count;
    std::vector<std::string> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (slots[i] == -1)
            continue;
        DeclarationEntry& entry = rule.entries[static_cast<size_t>(slots[i])];
        std::string& value = values[static_cast<size_t>(i)];
        value = std::string(context.PlainValueView(entry.AsDeclaration()));
        // A hex escape at the end keeps its own whitespace, so that the blank written
        // after the value still parts it from the next one.
        if (HexEscapeAtEnd(value) != 0)
            value += ' ';
        if (slots[i] != plan.carrier)
            entry.keep = false;
    }
    DeclarationEntry& carrier = rule.entries[static_cast<size_t>(plan.carrier)];
    for (int i = 0; i < count; ++i) {
        if (slots[i] != -1 && slots[i] != plan.carrier)
            KeepDeclarationComments(context, rule, rule.entries[static_cast<size_t>(slots[i])], carrier);
    }
    context.tokens.ReplaceText(carrier.AsDeclaration().name, family.shorthand);

    // Where the profile says so, four sides are compared as CSS reads them (from their
    // component values), so that 1PX and 1px are one side value.
    const bool fourSided = count == 4 && IsFourSided(family.shorthand);
    std::vector<std::string> keys;
    if (fourSided && context.profile.sidesCompareAsCssReadsThem) {
        keys.resize(4);
        for (int i = 0; i < 4 && slots[i] != -1; ++i)
            AppendValueKey(context, rule.entries[static_cast<size_t>(slots[i])], keys[static_cast<size_t>(i)]);
    }
    const bool keyed = !keys.empty() && slots[0] != -1 && slots[1] != -1 && slots[2] != -1 && slots[3] != -1;
    std::string merged;
    if (plan.keywordAlone) {
        // The keyword said once stands for every longhand.
        for (const std::string& value : values) {
            if (merged.empty())
                merged = value;
        }
    } else if (!(fourSided && CollapseSides(SideCollapse(context), values, keyed ? keys : values, merged)))
        merged = JoinValues(family.shorthand, values);
    const bool inValue = context.profile.priorityInMergedValue;
    if (plan.important && inValue) {
        merged += " !important";
    } else if (!merged.empty() && merged.back() == ' ') {
        // The last value's escape needs no whitespace before the semicolon.
        merged.pop_back();
    }
    ReplaceValue(context, rule, carrier, merged, plan.important && !inValue);
}
