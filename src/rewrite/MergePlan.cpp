// Whether a shorthand family's longhands may be written as one shorthand, and where:
// no merge writes a declaration that CSS drops (a CSS-wide keyword beside other values,
// differing priorities, several values where the shorthand takes one) or moves a
// longhand across another declaration of its family; with the new writer choices the
// block must also declare every longhand the shorthand sets.
#include "rewrite/Rewriting.h"

#include "support/TextHelpers.h"

#include <array>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 5> kCssWideKeywords = {"inherit", "initial", "unset", "revert", "revert-layer"};

bool IsCssWideKeyword(std::string_view value)
{
    for (std::string_view keyword : kCssWideKeywords) {
        if (CompareNoCase(value, keyword) == 0)
            return true;
    }
    return false;
}

// Whether the value text fits the shape: outside parentheses and strings, One allows
// no blank, comma or slash, NoLayers no comma.
bool FitsShape(std::string_view value, ValueShape shape)
{
    if (shape == ValueShape::Any)
        return true;
    int depth = 0;
    char quote = '\0';
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (quote != '\0') {
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = '\0';
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(' || c == '[') {
            ++depth;
        } else if ((c == ')' || c == ']') && depth > 0) {
            --depth;
        } else if (depth == 0 && (c == ',' || (shape == ValueShape::One && (c == ' ' || c == '/' || c == '\t')))) {
            return false;
        }
    }
    return true;
}

// Whether a declaration of that name sets the family's longhand: its own name or the
// shorthand's; with the new choices also any other property of the family's stem (and
// "all") that is not another of its longhands.
bool Sets(std::string_view name, const FamilyShape& family, int longhand, bool classic)
{
    if (CompareNoCase(name, family.shorthand) == 0 || CompareNoCase(name, family.longhands[longhand]) == 0)
        return true;
    if (classic)
        return false;
    for (int i = 0; i < family.count; ++i) {
        if (CompareNoCase(name, family.longhands[i]) == 0)
            return false;
    }
    return CompareNoCase(name, "all") == 0
        || (name.size() >= family.stem.size() && CompareNoCase(name.substr(0, family.stem.size()), family.stem) == 0);
}

bool Important(const Declaration& declaration)
{
    return declaration.important != kNoToken;
}

// Every longhand the shorthand resets beyond its own slots is declared after the place
// of the shorthand, with at least its priority, so the reset never shows.
bool ResetsAreOverridden(
    const RewriteContext& context, const RuleRecord& rule, const FamilyShape& family, int32_t place, bool important)
{
    for (const char* const* reset = family.resetAlso; reset != nullptr && *reset != nullptr; ++reset) {
        bool declared = false;
        for (size_t i = static_cast<size_t>(place) + 1; i < rule.entries.size() && !declared; ++i) {
            const DeclarationEntry& entry = rule.entries[i];
            declared = entry.keep && entry.IsDeclaration() && CompareNoCase(context.PropertyName(entry), *reset) == 0
                && (!important || Important(entry.AsDeclaration()));
        }
        if (!declared)
            return false;
    }
    return true;
}

} // namespace

MergePlan PlanMerge(RewriteContext& context, const RuleRecord& rule, const FamilyShape& family, const int32_t* slots)
{
    MergePlan plan;
    const bool classic = context.options.ClassicWriter();
    int32_t high = -1;
    int present = 0;
    int priorities = 0;
    std::string keyword;   // the first CSS-wide keyword met
    int keywords = 0;
    bool sameKeyword = true;
    for (int i = 0; i < family.count; ++i) {
        const int32_t position = slots[i];
        if (position == -1)
            continue;
        ++present;
        if (plan.carrier == -1)
            plan.carrier = position;
        high = position > high ? position : high;
        const Declaration& declaration = rule.entries[static_cast<size_t>(position)].AsDeclaration();
        priorities |= Important(declaration) ? 2 : 1;
        const std::string value(context.PlainValueView(declaration));
        if ((!classic && value.empty()) || !FitsShape(value, family.shapes[i]))
            return MergePlan();
        if (IsCssWideKeyword(value)) {
            if (keywords++ == 0)
                keyword = value;
            sameKeyword = sameKeyword && CompareNoCase(keyword, value) == 0;
        }
    }
    if (present == 0 || priorities == 3)
        return MergePlan();
    // A CSS-wide keyword makes a valid shorthand only on its own.
    if (keywords != 0 && (keywords != present || !sameKeyword))
        return MergePlan();
    if (!classic && present != family.count)
        return MergePlan();
    plan.important = priorities == 2;
    if (!classic)
        plan.carrier = high;

    // Each longhand moves to the carrier's place: no declaration that sets it may stand
    // between, or the two would override each other in a new order.
    for (int i = 0; i < family.count; ++i) {
        const int32_t from = slots[i];
        if (from == -1 || from == plan.carrier)
            continue;
        const int32_t first = from < plan.carrier ? from : plan.carrier;
        const int32_t last = from < plan.carrier ? plan.carrier : from;
        for (int32_t position = first + 1; position < last; ++position) {
            const DeclarationEntry& entry = rule.entries[static_cast<size_t>(position)];
            if (entry.keep && entry.IsDeclaration() && Sets(context.PropertyName(entry), family, i, classic))
                return MergePlan();
        }
    }
    // The shorthand resets the absent longhands: an earlier one set them.
    if (present != family.count) {
        for (int32_t position = 0; position < plan.carrier; ++position) {
            const DeclarationEntry& entry = rule.entries[static_cast<size_t>(position)];
            if (entry.keep && entry.IsDeclaration() && CompareNoCase(context.PropertyName(entry), family.shorthand) == 0)
                return MergePlan();
        }
    }
    if (!classic && !ResetsAreOverridden(context, rule, family, plan.carrier, plan.important))
        return MergePlan();
    plan.keywordAlone = keywords != 0;
    plan.merge = true;
    return plan;
}
