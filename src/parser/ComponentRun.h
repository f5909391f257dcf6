// What the modern and the Less grammars read alike: a run of component values up to a
// stop, the words their messages name a token and its place with, and the end of a
// declaration once its value is read.
#pragma once

#include "SyntaxFailure.h"
#include "TokenSet.h"
#include "TokenStream.h"

#include "syntax/ComponentValues.h"
#include "syntax/TokenAnnotator.h"
#include "syntax/TreeBuilding.h"

#include <string>

// "line:column" of a token.
inline std::string PlaceOfToken(const TokenList& tokens, TokenIndex token)
{
    return std::to_string(tokens.Line(token)) + ":" + std::to_string(tokens.Column(token));
}

// A token as a message quotes it; the end of the input in words.
inline std::string QuotedToken(const TokenList& tokens, TokenIndex token)
{
    if (tokens.Kind(token) == TokenKind::EndOfFile)
        return "the end of the input";
    return "'" + std::string(tokens.Text(token)) + "'";
}

// Consumes component values into values (tokens, and functions and simple blocks with
// everything up to the bracket that closes them) until a token of stops stands outside
// every block, and answers its kind (EndOfFile too, when it is among the stops). With
// blocksInRun, a "{" there opens a block of the run rather than stopping it. A bracket
// still open at the end of the input is a syntax error.
inline TokenKind ReadComponentRun(TokenList& tokens, TokenStream& in, ComponentValues& values, const TokenSet& stops,
    bool blocksInRun)
{
    values.Clear();
    for (;;) {
        const TokenKind kind = in.LA(1);
        const TokenIndex token = in.LT(1);
        if (!values.AnyOpen() && stops.Has(kind) && !(blocksInRun && kind == TokenKind::OpenCurly))
            return kind;
        if (kind == TokenKind::EndOfFile) {
            const TokenIndex opened = values.Innermost().open;
            throw SyntaxFailure{token, std::string(),
                "unclosed " + QuotedToken(tokens, opened) + ": opened at " + PlaceOfToken(tokens, opened)
                    + ", never closed"};
        }
        // Inside a bracket, a closing bracket of another kind is a token of its own, as
        // is a ")" or "]" that no bracket opened.
        values.Consume(tokens, token, kind);
        in.Consume();
    }
}

// Reads an at-rule's name into rule: an at-keyword, or "@" and the name it touches.
inline void ReadAtRuleName(Rule& rule, TokenList& tokens, TokenStream& in)
{
    rule.name = in.LT(1);
    rule.nameTokens = in.LA(1) == TokenKind::Delim ? 2 : 1;
    for (uint8_t i = 0; i < rule.nameTokens; ++i)
        in.Consume();
    const std::string_view start = tokens.Text(rule.name);
    rule.atRuleKind = AtRuleKindOf(rule.nameTokens == 2 ? std::string(start) + std::string(tokens.Text(rule.name + 1))
                                                        : std::string(start));
}

// Whether a property's name is a custom property's ("--x").
inline bool IsCustomPropertyName(std::string_view name)
{
    return name.size() >= 2 && name[0] == '-' && name[1] == '-';
}

// A declaration whose value the run just read: its tokens annotated, its priority found.
inline void CompleteDeclaration(Declaration& declaration, TokenList& tokens, ComponentValues& values, TokenRange value,
    bool custom)
{
    declaration.value = value;
    AnnotateRoles(tokens, values, value, custom ? RunKind::CustomPropertyValue : RunKind::Value);
    AnnotatePropertyName(tokens, declaration.name);
    FindPriority(declaration, tokens);
}
