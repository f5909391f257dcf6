// The shorthand families: their longhands, the order in which a rule's declarations are
// collected into them, and the order in which they are merged.
#include "rewrite/Rewriting.h"

#include "support/TextHelpers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// When a family is merged.
enum class MergeCondition {
    SizeAndFamily,   // its "font-size" and "font-family" longhands are both present
    AnyLonghand,     // at least one longhand is present
    AllLonghands,    // every longhand is present
};

// How a family collects its longhands beyond the ordinary rule (first enabled family
// that lists the property takes it; the last declaration of a longhand wins).
enum class CollectRule {
    Ordinary,
    // Tried only when the rule declares all four side widths; a side's slot keeps the
    // first declaration of that side.
    AllSideWidths,
    // Tried only when the rule declares this family's side width and none of the other
    // three.
    LoneSideWidth,
};

constexpr size_t kMostLonghands = 6;

using V = ValueShape;

// The longhands a shorthand resets beyond those of its family, each ending in null.
constexpr const char* kFontResets[] = {"font-stretch", "font-size-adjust", "font-kerning", "font-language-override",
    "font-optical-sizing", "font-variation-settings", "font-feature-settings", nullptr};
constexpr const char* kBackgroundResets[] = {"background-size", "background-origin", "background-clip", nullptr};
constexpr const char* kBorderResets[] = {"border-image", nullptr};

constexpr std::array<ValueShape, kMostLonghands> kAllOne = {V::One, V::One, V::One, V::One, V::One, V::One};

struct ShorthandFamily {
    const char* shorthand;
    uint8_t FormatOptions::*setting;   // enables the family when it equals 1
    int firstSlot;                     // where its slots start in LonghandSlots
    int longhandCount;
    std::array<const char*, kMostLonghands> longhands;   // in slot order
    MergeCondition condition;
    CollectRule collect;
    int side;                          // LoneSideWidth: 0 top, 1 right, 2 bottom, 3 left
    const char* stem;                  // what the names of the properties it touches start with
    std::array<ValueShape, kMostLonghands> shapes = kAllOne;   // what each longhand may hold
    const char* const* resetAlso = nullptr;
};

// Row numbers of the family table.
enum Family : int {
    Font, Background, Margin, Padding, BorderStyle, BorderWidth, BorderColor, Border,
    BorderTop, BorderRight, BorderBottom, BorderLeft, ListStyle, Outline, kFamilyCount
};

using M = MergeCondition;
using C = CollectRule;

// One row per family, in the storage order of LonghandSlots.
constexpr ShorthandFamily kFamilies[kFamilyCount] = {
    {"font", &FormatOptions::mergeFont, 0, 6,
        {"font-style", "font-variant", "font-weight", "font-size", "line-height", "font-family"},
        M::SizeAndFamily, C::Ordinary, -1, "font", {V::One, V::One, V::One, V::One, V::One, V::Any},
        kFontResets},
    {"background", &FormatOptions::mergeBackground, 6, 5,
        {"background-color", "background-image", "background-repeat", "background-attachment",
            "background-position"},
        M::AnyLonghand, C::Ordinary, -1, "background", {V::One, V::One, V::NoLayers, V::One, V::NoLayers},
        kBackgroundResets},
    {"margin", &FormatOptions::mergeMargin, 11, 4,
        {"margin-top", "margin-right", "margin-bottom", "margin-left"},
        M::AllLonghands, C::Ordinary, -1, "margin"},
    {"padding", &FormatOptions::mergePadding, 15, 4,
        {"padding-top", "padding-right", "padding-bottom", "padding-left"},
        M::AllLonghands, C::Ordinary, -1, "padding"},
    {"border-style", &FormatOptions::mergeBorderStyle, 19, 4,
        {"border-top-style", "border-right-style", "border-bottom-style", "border-left-style"},
        M::AllLonghands, C::Ordinary, -1, "border"},
    {"border-width", &FormatOptions::mergeBorderWidth, 23, 4,
        {"border-top-width", "border-right-width", "border-bottom-width", "border-left-width"},
        M::AllLonghands, C::AllSideWidths, -1, "border"},
    {"border-color", &FormatOptions::mergeBorderColor, 27, 4,
        {"border-top-color", "border-right-color", "border-bottom-color", "border-left-color"},
        M::AllLonghands, C::Ordinary, -1, "border"},
    {"border", &FormatOptions::mergeBorder, 31, 3,
        {"border-width", "border-style", "border-color"},
        M::AnyLonghand, C::Ordinary, -1, "border", kAllOne, kBorderResets},
    {"border-top", &FormatOptions::mergeBorderTop, 34, 3,
        {"border-top-width", "border-top-style", "border-top-color"},
        M::AnyLonghand, C::LoneSideWidth, 0, "border"},
    {"border-right", &FormatOptions::mergeBorderRight, 37, 3,
        {"border-right-width", "border-right-style", "border-right-color"},
        M::AnyLonghand, C::LoneSideWidth, 1, "border"},
    {"border-bottom", &FormatOptions::mergeBorderBottom, 40, 3,
        {"border-bottom-width", "border-bottom-style", "border-bottom-color"},
        M::AnyLonghand, C::LoneSideWidth, 2, "border"},
    {"border-left", &FormatOptions::mergeBorderLeft, 43, 3,
        {"border-left-width", "border-left-style", "border-left-color"},
        M::AnyLonghand, C::LoneSideWidth, 3, "border"},
    {"list-style", &FormatOptions::mergeListStyle, 46, 3,
        {"list-style-type", "list-style-position", "list-style-image"},
        M::AnyLonghand, C::Ordinary, -1, "list-style"},
    {"outline", &FormatOptions::mergeOutline, 49, 3,
        {"outline-color", "outline-style", "outline-width"},
        M::AnyLonghand, C::Ordinary, -1, "outline"},
};

constexpr bool SlotsFollowEachOther()
{
    int next = 0;
    for (const ShorthandFamily& family : kFamilies) {
        if (family.firstSlot != next || family.longhandCount < 3
            || family.longhandCount > static_cast<int>(kMostLonghands))
            return false;
        next += family.longhandCount;
    }
    return next == kLonghandSlotCount;
}
static_assert(SlotsFollowEachOther(), "the families' slots must fill LonghandSlots in order");

// The order in which a declaration tries the families.
constexpr Family kCollectOrder[] = {
    Font, Background, ListStyle, Outline, Margin, Padding, Border, BorderColor, BorderWidth,
    BorderStyle, BorderTop, BorderRight, BorderBottom, BorderLeft,
};

// The order in which the families are merged.
constexpr Family kMergeOrder[] = {
    Font, Margin, Padding, Border, BorderTop, BorderRight, BorderBottom, BorderLeft,
    BorderColor, BorderWidth, BorderStyle, Background, ListStyle, Outline,
};

static_assert(sizeof kCollectOrder / sizeof kCollectOrder[0] == kFamilyCount, "every family is collected");
static_assert(sizeof kMergeOrder / sizeof kMergeOrder[0] == kFamilyCount, "every family is merged");

// A family that lists a longhand, and where in its slot order.
struct LonghandPlace {
    Family family;
    int index;
};

// Places of one longhand, in collect order. No longhand is listed by more than two
// families (a side width by border-width and by its side's family).
struct LonghandPlaces {
    std::array<LonghandPlace, 2> places{};
    int count = 0;
};

constexpr size_t kShortestLonghand = 9;    // "font-size"
constexpr size_t kLongestLonghand = 21;    // "background-attachment"
constexpr size_t kLonghandCount = 40;      // distinct longhand names over all families

// A longhand in lower case with the families that list it.
struct LonghandEntry {
    const char* name = nullptr;
    size_t length = 0;
    LonghandPlaces places;
};

struct LonghandIndex {
    std::array<LonghandEntry, kLonghandCount> entries{};
    size_t count = 0;
};

constexpr bool SameText(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

constexpr size_t TextLength(const char* text)
{
    size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return length;
}

// Every longhand with the families that list it, in collect order; made at compile time.
constexpr LonghandIndex BuildLonghandIndex()
{
    LonghandIndex index;
    for (Family family : kCollectOrder) {
        const ShorthandFamily& row = kFamilies[family];
        for (int i = 0; i < row.longhandCount; ++i) {
            const char* name = row.longhands[static_cast<size_t>(i)];
            size_t at = 0;
            while (at < index.count && !SameText(index.entries[at].name, name))
                ++at;
            if (at == index.count) {
                index.entries[at].name = name;
                index.entries[at].length = TextLength(name);
                ++index.count;
            }
            LonghandPlaces& places = index.entries[at].places;
            places.places[static_cast<size_t>(places.count)] = LonghandPlace{family, i};
            ++places.count;
        }
    }
    return index;
}

constexpr LonghandIndex kLonghands = BuildLonghandIndex();
static_assert(kLonghands.count == kLonghandCount, "every longhand name is counted once");

// The families that list the property (compared without regard to letter case), or
// none.
const LonghandPlaces* FindLonghand(std::string_view name)
{
    if (name.size() > kLongestLonghand || name.size() < kShortestLonghand)
        return nullptr;
    // Every longhand starts with one of these letters; most other properties do not.
    switch (LowerByte(name[0])) {
    case 'b':
    case 'f':
    case 'l':
    case 'm':
    case 'o':
    case 'p':
        break;
    default:
        return nullptr;
    }
    char lower[kLongestLonghand];
    for (size_t i = 0; i < name.size(); ++i)
        lower[i] = LowerByte(name[i]);
    for (size_t i = 0; i < kLonghands.count; ++i) {
        const LonghandEntry& entry = kLonghands.entries[i];
        if (entry.length == name.size() && std::memcmp(entry.name, lower, name.size()) == 0)
            return &entry.places;
    }
    return nullptr;
}

bool Enabled(const ShorthandFamily& family, const FormatOptions& options)
{
    return options.*(family.setting) == 1;
}

// Which of the four side widths the rule declares, as RuleHasProperty tells for each:
// a side width is the longhand the border-width family lists at that side's place.
std::array<bool, 4> SideWidthsDeclared(const std::vector<const LonghandPlaces*>& placesOf)
{
    std::array<bool, 4> declared{};
    for (const LonghandPlaces* places : placesOf) {
        if (places == nullptr)
            continue;
        for (int i = 0; i < places->count; ++i) {
            const LonghandPlace& place = places->places[static_cast<size_t>(i)];
            if (place.family == BorderWidth)
                declared[static_cast<size_t>(place.index)] = true;
        }
    }
    return declared;
}

bool ShouldMerge(const ShorthandFamily& family, const int32_t* slots)
{
    switch (family.condition) {
    case M::SizeAndFamily:
        return slots[3] != -1 && slots[5] != -1;
    case M::AnyLonghand:
        for (int i = 0; i < family.longhandCount; ++i) {
            if (slots[i] != -1)
                return true;
        }
        return false;
    case M::AllLonghands:
        for (int i = 0; i < family.longhandCount; ++i) {
            if (slots[i] == -1)
                return false;
        }
        return true;
    }
    return false;
}

} // namespace

bool RuleHasProperty(const RewriteContext& context, const RuleRecord& rule, std::string_view name)
{
    for (const DeclarationEntry& entry : rule.entries) {
        if (EqualNoCase(context.PropertyName(entry), name))
            return true;
    }
    return false;
}

void CollectLonghands(RewriteContext& context, RuleRecord& rule)
{
    if (!context.anyFamily)
        return;
    const FormatOptions& options = context.options;
    if (rule.longhandSlots == nullptr)
        rule.longhandSlots = context.arena.Make<LonghandSlots>();
    rule.longhandSlots->fill(-1);

    std::array<bool, kFamilyCount> tried{};
    bool anyTried = false;
    bool sidesMatter = false;
    for (int family = 0; family < kFamilyCount; ++family) {
        tried[family] = Enabled(kFamilies[family], options);
        anyTried = anyTried || tried[family];
        sidesMatter = sidesMatter || (tried[family] && kFamilies[family].collect != C::Ordinary);
    }
    if (!anyTried)
        return;

    // Each declaration's longhand places, looked up once for both uses below.
    std::vector<const LonghandPlaces*> placesOf;
    placesOf.reserve(rule.entries.size());
    for (const DeclarationEntry& entry : rule.entries)
        placesOf.push_back(entry.keep ? FindLonghand(context.PropertyName(entry)) : nullptr);

    if (sidesMatter) {
        const std::array<bool, 4> declared = SideWidthsDeclared(placesOf);
        const int declaredCount = declared[0] + declared[1] + declared[2] + declared[3];
        for (int family = 0; family < kFamilyCount; ++family) {
            const ShorthandFamily& row = kFamilies[family];
            if (row.collect == C::AllSideWidths)
                tried[family] = tried[family] && declaredCount == 4;
            else if (row.collect == C::LoneSideWidth)
                tried[family] = tried[family] && declaredCount == 1 && declared[static_cast<size_t>(row.side)];
        }
    }

    LonghandSlots& slots = *rule.longhandSlots;
    const int32_t count = static_cast<int32_t>(rule.entries.size());
    for (int32_t position = 0; position < count; ++position) {
        const LonghandPlaces* places = placesOf[static_cast<size_t>(position)];
        if (places == nullptr)
            continue;
        for (int i = 0; i < places->count; ++i) {
            const LonghandPlace& place = places->places[static_cast<size_t>(i)];
            if (!tried[place.family])
                continue;
            const ShorthandFamily& row = kFamilies[place.family];
            int32_t& slot = slots[static_cast<size_t>(row.firstSlot + place.index)];
            if (row.collect == C::AllSideWidths && slot != -1)
                continue;   // the side's first declaration stays; this one is not claimed
            slot = position;
            break;
        }
    }
}

namespace {

// Whether a longhand in the family's slots has a value the browser substitutes only as
// it computes the style: a custom property named in it, or, when the profile looks for
// substitution functions, a var(), env() or attr() call. A shorthand made of it would
// mean something else when the substitution fails.
bool HoldsSubstitution(const RewriteContext& context, const RuleRecord& rule, const int32_t* slots, int count)
{
    const bool byWord = !context.profile.substitutionsByFunction;
    for (int i = 0; i < count; ++i) {
        if (slots[i] == -1)
            continue;
        const Declaration& declaration = rule.entries[static_cast<size_t>(slots[i])].AsDeclaration();
        if (declaration.valueReplaced)
            continue;
        for (TokenIndex token = declaration.value.first; token != declaration.value.end(); ++token) {
            const std::string_view text = context.tokens.Text(token);
            if (byWord) {
                if (text.size() > 2 && text[0] == '-' && text[1] == '-')
                    return true;
                continue;
            }
            if (context.tokens.Kind(token) == TokenKind::Ident && token + 1 != declaration.value.end()
                && context.tokens.Kind(token + 1) == TokenKind::OpenParen
                && (EqualNoCase(text, "var") || EqualNoCase(text, "env")
                    || EqualNoCase(text, "attr")))
                return true;
        }
    }
    return false;
}

} // namespace

void MergeFamilies(RewriteContext& context, RuleRecord& rule)
{
    for (Family family : kMergeOrder) {
        const ShorthandFamily& row = kFamilies[family];
        const int32_t* slots = rule.longhandSlots->data() + row.firstSlot;
        if (!Enabled(row, context.options) || !ShouldMerge(row, slots)
            || HoldsSubstitution(context, rule, slots, row.longhandCount))
            continue;
        const FamilyShape shape{row.shorthand, row.longhandCount, row.longhands.data(), row.shapes.data(),
            row.resetAlso, row.stem};
        MergeShorthand(context, rule, shape, slots, PlanMerge(context, rule, shape, slots));
    }
}
