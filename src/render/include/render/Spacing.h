// Spacing: the one place that decides whether a blank goes between two tokens, from
// their kinds, the context they stand in (a value, an @import query, a selector, an
// at-rule's head) and the settings. Every blank the renderers put between two tokens is
// asked of it; whether a decided blank is then written is OptionalText's affair.
#pragma once

#include "settings/FormatOptions.h"
#include "settings/Profile.h"
#include "syntax/Token.h"

#include <cstdint>
#include <string_view>

enum class Blank : uint8_t {
    None,
    Optional,   // left out with omitOptionalSpaces
    Kept,       // written with omitOptionalSpaces as well (a descendant combinator)
    // Written even where keepSourceWhitespace with omitOptionalSpaces leaves all
    // whitespace out: without it the two tokens would be read as others.
    Required,
    // An empty comment: the source kept the two tokens apart with a comment alone,
    // which is not written, and a blank would change what they mean ("a/**/b" in a
    // selector is no descendant, ":where/**/(" no function).
    EmptyComment,
};

enum class SpacingContext : uint8_t {
    Value,         // a declaration's value, a statement's tokens
    ImportQuery,   // the tokens of an @import statement, its media queries among them
    Selector,      // a rule's selector list
    GroupHead,     // an at-rule's head up to its opening brace
};

// Whether two tokens written with nothing between them would be read as others: they
// would run into each other, or a name would become a function's name. With
// lineComments, "//" begins a comment (the classic dialect's reading).
bool NeedApart(std::string_view before, std::string_view after, bool lineComments);

// Where a hex escape that ends a name ends, its whitespace left out; 0 when the text
// ends in none (or is a string, whose escapes take no whitespace).
size_t HexEscapeAtEnd(std::string_view text);

// Decides the blanks of one run of tokens, pair by pair: from the two tokens, the roles
// and places the annotation gave them (syntax/Roles.h), the context and the settings.
// It keeps no state of the run but the head's first token.
class Spacing {
public:
    Spacing(const TokenList& tokens, const FormatOptions& options, const DecisionProfile& profile,
        SpacingContext context)
        : tokens_(tokens), options_(options), profile_(profile), context_(context)
    {
    }

    // The blank before next, previous being the token before it in the run (kNoToken
    // for the run's first token, which never gets one).
    Blank Before(TokenIndex previous, TokenIndex next);

private:
    // Whether "//" begins a comment: in CSS it is two solidi.
    bool LineComments() const { return profile_.lineComments; }
    // The blank the rules of the context and the mode give the pair (SpacingRules in
    // Spacing.cpp: a table of rules per context and mode).
    Blank Decide(TokenIndex previous, TokenIndex next);
    // The blank before next as the source has it (blanksAsWritten).
    Blank AsWritten(TokenIndex previous, TokenIndex next) const;
    friend struct SpacingRules;
    // A ";" of the source (not the separator of joined selectors).
    bool SourceSemicolon(TokenIndex token) const;
    // A selector() argument's tokens are spaced as a selector of their own.
    Blank InSelectorArgument(TokenIndex previous, TokenIndex next) const;
    bool WhitespaceBefore(TokenIndex token) const;
    bool Touching(TokenIndex token) const;
    // A one-character operator of an expression: "-", "+", "*", "/", "%", "=", "<", ">", "!".
    bool IsExpressionOperator(TokenIndex token) const;
    // Whether the trivia before the token would be written at all where it always may be
    // (blanks unless omitOptionalSpaces, comments when kept).
    bool VisibleTriviaBefore(TokenIndex token) const;
    bool IsText(TokenIndex token, std::string_view text) const;
    // Whether the token stands where one of the place bits says.
    bool Stands(TokenIndex token, uint8_t place) const;
    Role RoleOf(TokenIndex token) const;
    // Whether an An+B argument is open after the token: it opens one, or stands in one
    // before its closing parenthesis.
    bool OpensOrContinuesAnPlusB(TokenIndex token) const;

    const TokenList& tokens_;
    const FormatOptions& options_;
    const DecisionProfile& profile_;
    SpacingContext context_;
    TokenIndex headName_ = kNoToken;   // a head's first token, its at-keyword
};
