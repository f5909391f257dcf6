// The shorthand families and the order in which a rule's declarations are collected
// into them, merged and converted; the colour-property list; and the dropping of
// repeated properties.
#include "rewrite/PropertyTables.h"

#include "entry/FormatOptions.h"
#include "format/TextHelpers.h"
#include "parser/NodeArena.h"
#include "rewrite/Colours.h"
#include "rewrite/Shorthands.h"
#include "support/IniFile.h"
#include "support/TextFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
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

struct ShorthandFamily {
    const char* shorthand;
    uint8_t FormatOptions::*setting;   // enables the family when it equals 1
    int firstSlot;                     // where its slots start in LonghandSlots
    int longhandCount;
    std::array<const char*, kMostLonghands> longhands;   // in slot order
    MergeCondition condition;
    CollectRule collect;
    int side;                          // LoneSideWidth: 0 top, 1 right, 2 bottom, 3 left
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
        M::SizeAndFamily, C::Ordinary, -1},
    {"background", &FormatOptions::mergeBackground, 6, 5,
        {"background-color", "background-image", "background-repeat", "background-attachment",
            "background-position"},
        M::AnyLonghand, C::Ordinary, -1},
    {"margin", &FormatOptions::mergeMargin, 11, 4,
        {"margin-top", "margin-right", "margin-bottom", "margin-left"},
        M::AllLonghands, C::Ordinary, -1},
    {"padding", &FormatOptions::mergePadding, 15, 4,
        {"padding-top", "padding-right", "padding-bottom", "padding-left"},
        M::AllLonghands, C::Ordinary, -1},
    {"border-style", &FormatOptions::mergeBorderStyle, 19, 4,
        {"border-top-style", "border-right-style", "border-bottom-style", "border-left-style"},
        M::AllLonghands, C::Ordinary, -1},
    {"border-width", &FormatOptions::mergeBorderWidth, 23, 4,
        {"border-top-width", "border-right-width", "border-bottom-width", "border-left-width"},
        M::AllLonghands, C::AllSideWidths, -1},
    {"border-color", &FormatOptions::mergeBorderColor, 27, 4,
        {"border-top-color", "border-right-color", "border-bottom-color", "border-left-color"},
        M::AllLonghands, C::Ordinary, -1},
    {"border", &FormatOptions::mergeBorder, 31, 3,
        {"border-width", "border-style", "border-color"},
        M::AnyLonghand, C::Ordinary, -1},
    {"border-top", &FormatOptions::mergeBorderTop, 34, 3,
        {"border-top-width", "border-top-style", "border-top-color"},
        M::AnyLonghand, C::LoneSideWidth, 0},
    {"border-right", &FormatOptions::mergeBorderRight, 37, 3,
        {"border-right-width", "border-right-style", "border-right-color"},
        M::AnyLonghand, C::LoneSideWidth, 1},
    {"border-bottom", &FormatOptions::mergeBorderBottom, 40, 3,
        {"border-bottom-width", "border-bottom-style", "border-bottom-color"},
        M::AnyLonghand, C::LoneSideWidth, 2},
    {"border-left", &FormatOptions::mergeBorderLeft, 43, 3,
        {"border-left-width", "border-left-style", "border-left-color"},
        M::AnyLonghand, C::LoneSideWidth, 3},
    {"list-style", &FormatOptions::mergeListStyle, 46, 3,
        {"list-style-type", "list-style-position", "list-style-image"},
        M::AnyLonghand, C::Ordinary, -1},
    {"outline", &FormatOptions::mergeOutline, 49, 3,
        {"outline-color", "outline-style", "outline-width"},
        M::AnyLonghand, C::Ordinary, -1},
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
    std::array<LonghandPlace, 2> places;
    int count = 0;
};

constexpr size_t kLongestLonghand = 21;   // "background-attachment"

// A longhand in lower case with the families that list it.
struct LonghandEntry {
    std::string_view name;
    LonghandPlaces places;
};

// Every longhand with the families that list it, in collect order, grouped by the
// length of its name: a name is compared only with the few of its own length.
using LonghandsByLength = std::array<std::vector<LonghandEntry>, kLongestLonghand + 1>;

const LonghandsByLength& LonghandIndex()
{
    static const LonghandsByLength index = [] {
        LonghandsByLength made;
        for (Family family : kCollectOrder) {
            const ShorthandFamily& row = kFamilies[family];
            for (int i = 0; i < row.longhandCount; ++i) {
                const std::string_view name = row.longhands[i];
                std::vector<LonghandEntry>& sameLength = made.at(name.size());
                auto entry = std::find_if(sameLength.begin(), sameLength.end(),
                    [name](const LonghandEntry& e) { return e.name == name; });
                if (entry == sameLength.end())
                    entry = sameLength.insert(sameLength.end(), LonghandEntry{name, LonghandPlaces()});
                LonghandPlaces& places = entry->places;
                places.places.at(static_cast<size_t>(places.count)) = LonghandPlace{family, i};
                ++places.count;
            }
        }
        return made;
    }();
    return index;
}

// The families that list the property (compared without regard to letter case), or
// none.
const LonghandPlaces* FindLonghand(const std::string& name)
{
    constexpr size_t kShortestLonghand = 9;   // "font-size"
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
    for (const LonghandEntry& entry : LonghandIndex()[name.size()]) {
        if (std::memcmp(entry.name.data(), lower, name.size()) == 0)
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
// Takes the longhand places of the rule's declarations, in list order.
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

RewriteState& Rewriting()
{
    static RewriteState state;
    return state;
}

std::vector<std::string> LoadColourProperties(const std::string& path)
{
    // One reading of the file serves every section's lookup. A section name that occurs
    // again is not looked up again: every occurrence has the same key records (those of
    // all occurrences), so the same answer, and a file of many repeats stays linear.
    const ScopedIniCache reading;
    std::unordered_map<std::string, bool> colourValued;
    std::vector<std::string> properties;
    for (const std::string& section : GetIniSectionNames(path)) {
        auto known = colourValued.find(section);
        if (known == colourValued.end()) {
            bool listed = false;
            for (const IniRecord& record : GetIniSectionRecords(section, path)) {
                if (record.key != "group" && record.value.find("color") != std::string::npos) {
                    listed = true;
                    break;
                }
            }
            known = colourValued.emplace(section, listed).first;
        }
        if (known->second)
            properties.push_back(section);
    }
    return properties;
}

void SetColourProperties(std::vector<std::string> properties)
{
    RewriteState& state = Rewriting();
    state.colourPropertyIndex.clear();
    state.colourProperties = std::move(properties);
    for (const std::string& property : state.colourProperties)
        state.colourPropertyIndex.insert(property);
    state.colourNames = ColourNameCache();
    state.colourKinds.clear();
}

namespace {

// The text of the property-group file the colour-property list was last read from.
struct ColourListSource {
    bool known = false;
    std::string path;
    std::string text;
};

ColourListSource& LastColourListSource()
{
    static ColourListSource source;
    return source;
}

} // namespace

void RefreshColourProperties(const std::string& path)
{
    ColourListSource& last = LastColourListSource();
    std::string text;
    const bool read = ReadTextFile(path, text);
    if (read && last.known && last.path == path && last.text == text) {
        RewriteState& state = Rewriting();
        state.colourNames = ColourNameCache();
        state.colourKinds.clear();
        return;
    }
    // Forgotten first: a reading that fails leaves no source to trust.
    last.known = false;
    SetColourProperties(LoadColourProperties(path));
    if (read) {
        last.path = path;
        last.text.swap(text);
        last.known = true;
    }
}

bool IsColourProperty(const std::string& name)
{
    const RewriteState& state = Rewriting();
    return !state.colourPropertyIndex.empty() && state.colourPropertyIndex.count(name) != 0;
}

bool RuleHasProperty(const RuleRecord& rule, const std::string& name)
{
    for (const DeclarationEntry& entry : rule.declarations) {
        if (CompareNoCase(PropertyName(entry), name) == 0)
            return true;
    }
    return false;
}

const std::string& PropertyName(const DeclarationEntry& entry)
{
    return NodeText(entry.node);
}

void CollectLonghands(RuleRecord& rule)
{
    if (!Rewriting().anyFamily)
        return;
    const FormatOptions& options = Options();
    if (!rule.longhandSlots) {
        rule.longhandSlots = std::make_unique<LonghandSlots>();
        rule.longhandSlots->fill(-1);
    }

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
    placesOf.reserve(rule.declarations.size());
    for (const DeclarationEntry& entry : rule.declarations)
        placesOf.push_back(FindLonghand(PropertyName(entry)));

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
    const int32_t count = static_cast<int32_t>(rule.declarations.size());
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

void RewriteRule(RuleRecord& rule)
{
    const FormatOptions& options = Options();
    // With every shorthand family off and no colour notation chosen, a rule is written
    // as it was filed.
    if (!Rewriting().anyFamily && options.colourNotation == 0)
        return;

    CollectLonghands(rule);
    if (Rewriting().anyFamily) {
        for (Family family : kMergeOrder) {
            const ShorthandFamily& row = kFamilies[family];
            const int32_t* slots = rule.longhandSlots->data() + row.firstSlot;
            if (Enabled(row, options) && ShouldMerge(row, slots))
                MergeShorthand(rule, row.shorthand, row.longhandCount, slots);
        }
    }

    if (options.colourNotation != 0) {
        for (DeclarationEntry& entry : rule.declarations)
            ConvertColourDeclaration(entry);
    }
}

namespace {

// The property names met so far in one rule, compared byte for byte: a short list
// searched in turn, and a hash set once the rule has many declarations.
class SeenNames {
public:
    // False when the name was seen before; otherwise notes it.
    bool Insert(std::string_view name)
    {
        if (many_.empty()) {
            for (size_t i = 0; i < fewCount_; ++i) {
                if (few_[i] == name)
                    return false;
            }
            if (fewCount_ < kFew) {
                few_[fewCount_++] = name;
                return true;
            }
            many_.insert(few_.begin(), few_.end());
        }
        return many_.insert(name).second;
    }

private:
    static constexpr size_t kFew = 16;
    std::array<std::string_view, kFew> few_;
    size_t fewCount_ = 0;
    std::unordered_set<std::string_view> many_;
};

} // namespace

void DropRepeatedProperties(RuleRecord& rule)
{
    const FormatOptions& options = Options();
    if (options.dropRepeatedProperties == 0 && options.groupIdenticalRules == 0)
        return;
    // The names matter only for dropping, and the signature set only for the grouping
    // of identical rules.
    const bool drop = options.dropRepeatedProperties == 1;
    const bool signatures = options.groupIdenticalRules == 1;
    if (!drop && !signatures)
        return;
    SeenNames seen;
    // The signature texts back to back while the block is read, then sorted once. Both
    // lists are kept for the rules of every call.
    static std::string texts;
    static std::vector<std::string_view> sorted;
    static std::vector<size_t> ends;
    texts.clear();
    ends.clear();
    for (DeclarationEntry& entry : rule.declarations) {
        if (!entry.keep)
            continue;
        const std::string& name = PropertyName(entry);
        if (!seen.Insert(name) && drop) {
            entry.keep = false;
            continue;
        }
        if (signatures) {
            texts += name;
            texts += ValueTextView(entry);
            ends.push_back(texts.size());
        }
    }
    if (!signatures)
        return;

    sorted.clear();
    for (size_t i = 0; i < ends.size(); ++i) {
        const size_t start = i == 0 ? 0 : ends[i - 1];
        sorted.push_back(std::string_view(texts).substr(start, ends[i] - start));
    }
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    SignatureSet& set = rule.signatureSet;
    set.texts.reserve(texts.size());
    set.ends.reserve(sorted.size());
    for (std::string_view text : sorted) {
        set.texts += text;
        set.ends.push_back(set.texts.size());
    }
    set.texts.shrink_to_fit();

    // A block of unusual size does not leave its lists behind for the rest of the run.
    constexpr size_t kLargeBlock = 1 << 16;
    if (texts.capacity() > kLargeBlock) {
        std::string().swap(texts);
        std::vector<std::string_view>().swap(sorted);
        std::vector<size_t>().swap(ends);
    }
}
