// The dropping of repeated properties: which of a property's declarations in a block
// stays, as the decision profile says.
#include "rewrite/Rewriting.h"

#include "PropertyNames.h"
#include "support/TextHelpers.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The property names met so far in one rule, compared byte for byte, each with the
// entry it was first met at: a short list searched in turn, and a hash map once the
// rule has many declarations.
class SeenNames {
public:
    static constexpr size_t kNew = static_cast<size_t>(-1);

    // The entry where the name was met before, or kNew after noting it at entry.
    size_t Insert(std::string_view name, size_t entry)
    {
        if (many_.empty()) {
            for (size_t i = 0; i < fewCount_; ++i) {
                if (few_[i].first == name)
                    return few_[i].second;
            }
            if (fewCount_ < kFew) {
                few_[fewCount_++] = {name, entry};
                return kNew;
            }
            many_.insert(few_.begin(), few_.end());
        }
        const auto [found, added] = many_.emplace(name, entry);
        return added ? kNew : found->second;
    }

private:
    static constexpr size_t kFew = 16;
    std::array<std::pair<std::string_view, size_t>, kFew> few_;
    size_t fewCount_ = 0;
    std::unordered_map<std::string_view, size_t> many_;
};

} // namespace

namespace {

// The first stays: a later declaration of a property already declared in the block (the
// same name, byte for byte) is left out.
void DropLaterRepeats(RewriteContext& context, RuleRecord& rule)
{
    SeenNames seen;
    for (size_t i = 0; i < rule.entries.size(); ++i) {
        DeclarationEntry& entry = rule.entries[i];
        if (!entry.keep || entry.IsOther())
            continue;
        const size_t first = seen.Insert(context.PropertyName(entry), i);
        if (first == SeenNames::kNew)
            continue;
        entry.keep = false;
        if (entry.IsDeclaration())
            KeepDeclarationComments(context, rule, entry, rule.entries[first]);
    }
}

// Whether a value holds what a fallback pair rests on: a function call (url() among
// them), a vendor-prefixed word, or a hack (an escape, a stray character, a colon).
bool HoldsFallbackMarks(const TokenList& tokens, const Declaration& declaration)
{
    for (TokenIndex token = declaration.value.first; token != declaration.value.end(); ++token) {
        if (token == declaration.important)
            break;
        const TokenKind kind = tokens.Kind(token);
        const std::string_view text = tokens.Text(token);
        if (kind == TokenKind::Url || kind == TokenKind::Delim || kind == TokenKind::Colon
            || kind == TokenKind::Asterisk || text.find('\\') != std::string_view::npos)
            return true;
        if (kind == TokenKind::Ident) {
            if (token + 1 != declaration.value.end() && tokens.Kind(token + 1) == TokenKind::OpenParen)
                return true;
            if (text.size() > 2 && text[0] == '-' && text[1] != '-' && text.find('-', 1) != std::string_view::npos)
                return true;
        }
    }
    return false;
}

// Whether the declaration is important: by a priority of its own, or by the one a merge
// spelled inside the value it wrote.
bool IsImportant(const TokenList& tokens, const Declaration& declaration)
{
    if (declaration.important != kNoToken)
        return true;
    if (!declaration.valueReplaced || declaration.value.count == 0)
        return false;
    constexpr std::string_view kPriority = "!important";
    const std::string_view text = tokens.Text(declaration.value.last());
    return text.size() >= kPriority.size() && text.substr(text.size() - kPriority.size()) == kPriority;
}

// Whether a property is declared twice among the kept declarations (names without
// regard to case, custom properties as written): most blocks declare each once.
bool HasRepeatedProperty(RewriteContext& context, const RuleRecord& rule)
{
    constexpr size_t kFew = 16;
    std::array<std::string_view, kFew> few;
    std::array<bool, kFew> fewCustom{};
    size_t count = 0;
    std::unordered_set<std::string> many;
    for (const DeclarationEntry& entry : rule.entries) {
        if (!entry.keep || !entry.IsDeclaration())
            continue;
        const std::string_view name = context.PropertyName(entry);
        const bool custom = IsCustomProperty(context.tokens, entry.AsDeclaration());
        if (count < kFew) {
            for (size_t i = 0; i < count; ++i) {
                if (fewCustom[i] == custom && SameProperty(few[i], name, custom, true))
                    return true;
            }
            few[count] = name;
            fewCustom[count] = custom;
            if (++count < kFew)
                continue;
            for (size_t i = 0; i < kFew; ++i)
                many.insert(fewCustom[i] ? std::string(few[i]) : LowerCase(std::string(few[i])));
            continue;
        }
        if (!many.insert(custom ? std::string(name) : LowerCase(std::string(name))).second)
            return true;
    }
    return false;
}

// The rule that keeps what the browser uses: of the declarations of one property, an
// earlier one is left out only when a later one of the same priority has the same value
// (as CSS reads it: AppendValueKey),
// or when neither value holds a function call, a vendor-prefixed word or a hack; so the
// winner (the last, with !important taken into account) stays, and fallback pairs
// (display:-webkit-box;display:flex) keep both halves.
void DropOverriddenRepeats(RewriteContext& context, RuleRecord& rule)
{
    if (!HasRepeatedProperty(context, rule))
        return;
    // The kept declarations, ordered by property (names without regard to case, custom
    // properties as written) and priority, in source order within each.
    struct Declared {
        size_t entry;
        std::string_view name;
        bool custom;
        bool important;
    };
    std::vector<Declared> declared;
    const bool fontFace = rule.rule->IsAtRule() && rule.rule->atRuleKind == AtRuleKind::FontFace;
    for (size_t i = 0; i < rule.entries.size(); ++i) {
        const DeclarationEntry& entry = rule.entries[i];
        if (!entry.keep || !entry.IsDeclaration())
            continue;
        const Declaration& declaration = entry.AsDeclaration();
        const std::string_view name = context.PropertyName(entry);
        const bool custom = IsCustomProperty(context.tokens, declaration);
        // Each source of a font face is a fallback for the ones before it.
        if (fontFace && !custom && EqualNoCase(name, "src"))
            continue;
        declared.push_back(Declared{i, name, custom, IsImportant(context.tokens, declaration)});
    }
    const auto before = [](const Declared& x, const Declared& y) {
        if (x.custom != y.custom)
            return x.custom < y.custom;
        const int names = x.custom ? x.name.compare(y.name) : CompareNoCase(x.name, y.name);
        return names != 0 ? names < 0 : x.important < y.important;
    };
    std::stable_sort(declared.begin(), declared.end(), before);

    // Within each, walked from the end: what stands later.
    std::unordered_set<std::string> laterValues;
    for (size_t first = 0; first < declared.size();) {
        size_t end = first + 1;
        while (end < declared.size() && !before(declared[first], declared[end]))
            ++end;
        if (end - first > 1) {
            laterValues.clear();
            bool laterPlain = false;   // a later value without fallback marks
            size_t nextKept = declared[end - 1].entry;   // the nearest later one kept
            for (size_t i = end; i-- > first;) {
                DeclarationEntry& entry = rule.entries[declared[i].entry];
                std::string value;
                AppendValueKey(context, entry, value);
                const bool plain = !HoldsFallbackMarks(context.tokens, entry.AsDeclaration());
                if (laterValues.count(value) != 0 || (plain && laterPlain)) {
                    entry.keep = false;
                    KeepDeclarationComments(context, rule, entry, rule.entries[nextKept]);
                } else {
                    nextKept = declared[i].entry;
                }
                laterValues.insert(std::move(value));
                laterPlain = laterPlain || plain;
            }
        }
        first = end;
    }
}

} // namespace

void DropRepeatedProperties(RewriteContext& context, RuleRecord& rule)
{
    const FormatOptions& options = context.options;
    if (options.dropRepeatedProperties == 1) {
        if (context.profile.repeatWinner == RepeatWinner::First)
            DropLaterRepeats(context, rule);
        else
            DropOverriddenRepeats(context, rule);
    }
    // The kept declarations may have changed: the signature is made again when asked.
    rule.signatureMade = false;
}

