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

// Four side values in their shorter form; false when no collapse applies. Values are
// compared with their letter case.
bool CollapseSides(Collapse collapse, const std::vector<std::string>& values, std::string& merged)
{
    const std::string& top = values[0];
    const std::string& right = values[1];
    const std::string& bottom = values[2];
    const std::string& left = values[3];
    const bool allEqual = top == right && top == bottom && top == left;
    if (collapse == Collapse::AllEqual || (collapse == Collapse::Shortest && allEqual)) {
        if (!allEqual)
            return false;
        merged = top;
    } else if (top == bottom && right == left) {
        merged = top + " " + right;
    } else if (right == left) {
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

    std::string merged;
    if (plan.keywordAlone) {
        // The keyword said once stands for every longhand.
        for (const std::string& value : values) {
            if (merged.empty())
                merged = value;
        }
    } else if (!(count == 4 && IsFourSided(family.shorthand) && CollapseSides(SideCollapse(context), values, merged)))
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
