// Declaration rewriting: sorts a rule's declarations into shorthand families, merges
// complete families into shorthands, converts colour values into one notation, drops
// repeated properties, and merges rules with identical declarations.
#pragma once

#include "rewrite/FiledRules.h"
#include "rewrite/RuleRecord.h"

#include <memory_resource>
#include <vector>

// Fills the rule's longhand slots: each declaration goes to the first enabled family,
// in the fixed try order, that lists its property; a later declaration of the same
// longhand takes the slot over, except among the four side widths of the border-width
// family, where the first one stays.
void CollectLonghands(RewriteContext& context, RuleRecord& rule);

// Whether any declaration of the rule, kept or not, has the property (any letter case).
bool RuleHasProperty(const RewriteContext& context, const RuleRecord& rule, std::string_view name);

// Whether a block holds what a preprocessor computes (PreprocessorConstructs.cpp): a
// placeholder, parent or interpolated selector, a preprocessor's at-rule as its head, a
// nested rule or at-rule (an @include, an @extend), or a declaration with a variable,
// an interpolation, an operator or a module function. With expressionsUntouched,
// rewriting leaves such a block alone: nothing in it is merged, dropped or converted,
// and it is joined with no other.
bool HoldsPreprocessorConstructs(const RewriteContext& context, const RuleRecord& record);

// Merges and converts the declarations of a newly made rule.
void RewriteRule(RewriteContext& context, RuleRecord& rule);

// Merges each enabled family whose longhands CollectLonghands found, in the fixed merge
// order, where the merge is safe.
void MergeFamilies(RewriteContext& context, RuleRecord& rule);

// How much of a longhand's value a shorthand can take in it.
enum class ValueShape : uint8_t {
    Any,
    NoLayers,   // no comma outside parentheses (one background layer)
    One,        // one value: no blank, comma or slash outside parentheses and strings
};

// What a merge needs to know of a shorthand family beyond its slots.
struct FamilyShape {
    std::string_view shorthand;
    int count;                       // longhands, in slot order
    const char* const* longhands;
    const ValueShape* shapes;        // one per longhand
    const char* const* resetAlso;    // longhands the shorthand also resets, ending in null
    std::string_view stem;           // what the names of the properties it touches start with
};

// Whether a family is merged, at which entry the shorthand stands, and its priority.
struct MergePlan {
    bool merge = false;
    int32_t carrier = -1;
    bool important = false;
    bool keywordAlone = false;   // the longhands all hold one CSS-wide keyword
};

// Decides the merge of the longhands in the family's slots (-1 for an absent one): the
// shorthand stands at the first present slot in slot order, or at the last of the
// longhands when the profile says so.
MergePlan PlanMerge(RewriteContext& context, const RuleRecord& rule, const FamilyShape& family, const int32_t* slots);

// Writes the longhands in the family's slots as one shorthand declaration as the plan
// says: the carrier takes the merged value under the shorthand name, the other merged
// declarations are left out.
void MergeShorthand(RewriteContext& context, RuleRecord& rule, const FamilyShape& family, const int32_t* slots,
    const MergePlan& plan);

// Converts the declaration's value into the chosen notation when the declaration is
// kept, its property is colour-valued and its whole value is one colour.
void ConvertColourDeclaration(RewriteContext& context, RuleRecord& rule, DeclarationEntry& entry);

// Writes each number, percentage and dimension of the rule's kept declarations in its
// shortest form of the same value and type (when shortestNumbers is on): custom
// properties, unicode ranges and filters with "=" or ":" in their values stay as written.
void ShortenNumbers(RewriteContext& context, RuleRecord& rule);
// Writes the zero lengths of the rule's kept declarations as "0" (when dropZeroUnits is
// on), only in properties that take a unitless zero for every length they hold, outside
// parentheses, and in no value with a substitution or a hack.
void DropZeroUnits(RewriteContext& context, RuleRecord& rule);
// Writes url("a.png") as url(a.png) in the rule's kept declarations (when unquoteUrls is
// on) where the contents need no escape without the quotes; not in custom properties.
void UnquoteUrls(RewriteContext& context, RuleRecord& rule);
// Writes each hex colour of the rule's kept declarations in lower case, with three or four
// digits where its pairs repeat (when shortestHexColours is on); not in custom properties.
void ShortenHexColours(RewriteContext& context, RuleRecord& rule);
// Writes each colour of the rule's kept declarations in its shortest equal form (when
// shortestColours is on): names, hex colours and rgb()/hsl() functions of whole channels,
// in the properties that take colours and their gradients; not in custom properties or
// values with a substitution or a hack.
void ShortenColours(RewriteContext& context, RuleRecord& rule);
// Writes font-weight's normal as 400 and bold as 700 (when shortestKeywords is on).
void ShortenKeywords(RewriteContext& context, RuleRecord& rule);
// Writes each string of the rule's kept declarations between the quote that needs fewer
// escapes (when shortestStrings is on); not in custom properties.
void ShortenStrings(RewriteContext& context, RuleRecord& rule);
// Writes the quoted values of the style rule's attribute selectors without their quotes
// where they are identifiers, or else between the quote that needs fewer escapes (when
// unquoteAttributeValues is on).
void UnquoteAttributeValues(RewriteContext& context, RuleRecord& rule);
// Writes each quoted family of the rule's font-family declarations without its quotes
// where it is the same name unquoted (when unquoteFontFamilies is on): identifiers, none a
// keyword of font-family or vendor-prefixed.
void UnquoteFontFamilies(RewriteContext& context, RuleRecord& rule);

// Whether a comment inside a block is written: every one where comments are kept,
// otherwise only a licence, where those are kept inside blocks.
bool WritesComment(const RewriteContext& context, const Comment& comment);

// Marks a style rule that declares nothing as not written (when dropEmptyRules is on):
// one without a kept declaration, nested rule or comment. A keyframe, and a rule whose
// selector holds a token no selector is made of, stays.
void LeaveOutEmptyRule(RewriteContext& context, RuleRecord& rule);

// Appends a key of the tokens from first up to end: each one's kind, whether whitespace
// that parts two tokens stands before it (in a selector, not next to a combinator, comma
// or bracket; with colonsPart, as in at-rule heads, not next to a colon either), and its
// text with its length, so that two runs have the same key only when they are the same
// tokens as written.
void AppendTokensKey(const TokenList& tokens, TokenIndex first, TokenIndex end, std::string& key, bool colonsPart);

// Leaves out each selector of a style rule's list that the list already holds, token by
// token as written (when dropRepeatedSelectors is on); the first selector stays the
// rule's own, the others that stay become joined pieces.
void LeaveOutRepeatedSelectors(RewriteContext& context, RuleRecord& rule);

// Leaves out later declarations of a property already declared in the block, and
// marks the rule's declaration signature as to be made again.
void DropRepeatedProperties(RewriteContext& context, RuleRecord& rule);

// A declaration's value as CSS reads it, made from its component values: appended to
// key. Two values with the same key are the same value whatever their case where CSS
// reads none, the amount of whitespace between their tokens and the comments among them.
void AppendValueKey(const RewriteContext& context, const DeclarationEntry& entry, std::string& key);

// The rule's declaration signature, made on first use.
std::string_view RuleSignature(RewriteContext& context, RuleRecord& rule);

// The names of the rule's kept declarations in order, with their lengths: two rules
// have the same signature only when they have the same names.
void AppendNamesKey(RewriteContext& context, const RuleRecord& rule, std::string& key);
// Whether the two rules' keys of names would be the same, told without making them.
bool SameNames(RewriteContext& context, const RuleRecord& first, const RuleRecord& second);

// Merges every rule whose declarations have the signature of an earlier rule of the
// list into that rule (when groupIdenticalRules is 1).
void GroupIdenticalRules(RewriteContext& context, RuleRecord* const* rules, size_t count);

// Joins each style rule of the run to an earlier one with the same declarations or the
// same selectors (by JoinAdjacentRules) when no rule between them declares a property of
// a family the rule declares and no comment written stands between (apart: one flag per
// rule, a comment before it); again until a pass joins nothing.
void JoinAcrossRules(RewriteContext& context, RuleRecord* const* rules, const uint8_t* apart, size_t count);

// Joins second into first when the two style rules stand next to each other and have
// the same declarations (second's selectors join first's) or the same selectors
// (second's declarations join first's), so that no rule moves across another; true
// when second is no longer written. Rules whose vendor-prefixed pseudo-classes and
// pseudo-elements differ, and rules that hold rules, are never joined.
bool JoinAdjacentRules(RewriteContext& context, RuleRecord& first, RuleRecord& second);

// Whether a group's block applies its rules under a condition (@media, @supports,
// @document, @container, @scope): such a block sets nothing when it holds nothing that
// is written, and two of the same head are one place of the cascade.
bool IsConditionBlock(const Rule& group);

// Marks every style rule that a later one of the whole style sheet repeats exactly (the
// same selectors token by token, the same declaration signature, in blocks of the same
// conditions and named layers) as not written; run over the filed sheet rules.
void LeaveOutEarlierCopies(RewriteContext& context, const FiledRules& filed);
