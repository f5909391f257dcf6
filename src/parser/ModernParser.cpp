/*
 * Reads CSS tokens into a tree of rules, declarations and lone semicolons, going down one call
 * level per block. Parse handles the top level and BlockContents the inside of a block; both try
 * the readings of an item in a fixed order, at-rule before style rule. Whether a name and colon
 * begin a declaration or a nested selector is settled by reading ahead: a trial that meets "{"
 * rewinds the stream and returns null, and StyleRule reads the tokens again. All runs share
 * values_, which is cleared at each start, so roles are annotated straight after a run. Errors are
 * thrown as SyntaxFailure.
 */
#include "ModernParser.h"

#include "ComponentRun.h"

#include "parser/Parser.h"
#include "support/TextHelpers.h"
#include "syntax/TokenAnnotator.h"
#include "syntax/TreeBuilding.h"

using K = TokenKind;

namespace {

const TokenSet kPreludeStops({K::OpenCurly, K::Semicolon, K::CloseCurly, K::EndOfFile});
// At the top level a ";" is one more token of a rule's selector, as CSS reads it.
const TokenSet kTopLevelSelectorStops({K::OpenCurly, K::CloseCurly, K::EndOfFile});
// Has no "{", unlike kPreludeStops, since it serves custom properties, whose values may contain
// blocks.
const TokenSet kValueStops({K::Semicolon, K::CloseCurly, K::EndOfFile});
const TokenSet kNameKinds({K::Ident, K::NotKeyword, K::AndKeyword, K::OrKeyword, K::OnlyKeyword});
const TokenSet kAtKeywordKinds({K::AtCharset, K::AtImport, K::AtMedia, K::AtPage, K::AtFontFace,
    K::AtDocument, K::AtKeyframes, K::AtSupports, K::AtKeyword});

} // namespace

ModernParser::ModernParser(TokenList& tokens, TokenStream& in, const Grammar& grammar)
    : tokens_(tokens), in_(in), arena_(tokens.GetArena()), grammar_(grammar)
{
}

TokenIndex ModernParser::Match(TokenKind kind)
{
    const TokenIndex index = in_.LT(1);
    if (tokens_.Kind(index) != kind)
        Fail(index, std::string("expected ") + (kind == K::CloseCurly ? "'}'" : kind == K::OpenCurly ? "'{'" : "a token"));
    in_.Consume();
    return index;
}

void ModernParser::Fail(TokenIndex token, const std::string& message)
{
    throw SyntaxFailure{token, std::string(), message};
}

std::string ModernParser::Position(TokenIndex token) const
{
    return PlaceOfToken(tokens_, token);
}

std::string ModernParser::Quoted(TokenIndex token) const
{
    return QuotedToken(tokens_, token);
}

bool ModernParser::AtRuleStarts()
{
    const TokenKind kind = LA(1);
    if (kAtKeywordKinds.Has(kind))
        return true;
    // Other Delim tokens, such as a "*" in front of a name, do not begin an at-rule.
    if (kind != K::Delim || tokens_.Text(in_.LT(1)) != "@")
        return false;
    // "@" and a name the lexer reads as tokens of their own: "@layer", "@-foo".
    return kNameKinds.Has(LA(2)) && tokens_.TriviaBefore(in_.LT(2)).empty();
}

// Looks at two tokens only, so "a:hover { }" passes as well; TryDeclaration finds out which it is.
bool ModernParser::DeclarationMayStart()
{
    return kNameKinds.Has(LA(1)) && LA(2) == K::Colon;
}

TokenKind ModernParser::SkipComponents(const TokenSet& stops, bool blocksInRun)
{
    return ReadComponentRun(tokens_, in_, values_, stops, blocksInRun);
}

StyleSheet* ModernParser::Parse(TopLevelReader* reader)
{
    StyleSheet* sheet = arena_.Make<StyleSheet>();
    Block& body = sheet->body;
    for (;;) {
        const TokenKind kind = LA(1);
        // The reader sees the body before the comments ahead of the next token are added, and is
        // called for CDO and CDC tokens and the end as well as for items.
        if (reader != nullptr)
            reader->ItemsRead(body, in_.LT(1));
        AppendComments(body, tokens_, in_.LT(1));
        if (kind == K::EndOfFile) {
            sheet->end = Match(K::EndOfFile);
            return sheet;
        }
        if (kind == K::Cdo || kind == K::Cdc) {
            in_.Consume();
            continue;
        }
        if (kind == K::CloseCurly)
            Fail(in_.LT(1), "unexpected '}': no block is open here");
        // With this setting off, a top-level ";" goes on to StyleRule and becomes part of the next
        // selector.
        if (grammar_.topLevelDeclarations && TopLevelDeclaration(body))
            continue;
        body.Append(AtRuleStarts() ? AtRule(0) : StyleRule(0));
    }
}

// Returns false only with the stream where it was, so that Parse can read the same tokens as a
// rule.
bool ModernParser::TopLevelDeclaration(Block& body)
{
    if (LA(1) == K::Semicolon) {
        Semicolon* semicolon = arena_.Make<Semicolon>();
        semicolon->token = Match(K::Semicolon);
        body.Append(semicolon);
        return true;
    }
    Declaration* declaration = DeclarationMayStart() ? TryDeclaration() : nullptr;
    if (declaration == nullptr)
        return false;
    // The trial also stops at "}", which inside a block would be the block's own end but here
    // closes nothing.
    if (LA(1) == K::CloseCurly)
        Fail(in_.LT(1), "unexpected '}': no block is open here");
    if (LA(1) == K::Semicolon)
        declaration->semicolon = Match(K::Semicolon);
    body.Append(declaration);
    return true;
}

Rule* ModernParser::AtRule(int depth)
{
    Rule* rule = arena_.Make<Rule>(ItemKind::AtRule);
    ReadAtRuleName(*rule, tokens_, in_);

    const TokenIndex first = in_.Position();
    const TokenKind stop = SkipComponents(kPreludeStops, false);
    // The stop token is not consumed by the run, so the prelude ends just before it. In "@import
    // 'x';" it holds the string alone.
    rule->prelude = TokenRange{first, in_.Position() - first};
    AnnotateRoles(tokens_, values_, rule->prelude, RunKind::Prelude);
    switch (stop) {
    case K::Semicolon:
        rule->end = Match(K::Semicolon);
        break;
    case K::OpenCurly:
        rule->open = Match(K::OpenCurly);
        // The block's contents are one level below the rule, so a top-level rule's block is read
        // at depth 1.
        BlockContents(*rule, depth + 1);
        rule->end = Match(K::CloseCurly);
        break;
    default:
        // A statement that the end of the input or of the block around it ends.
        if (stop == K::CloseCurly && depth == 0)
            Fail(in_.LT(1), "unexpected '}': no block is open here");
        break;
    }
    return rule;
}

Rule* ModernParser::StyleRule(int depth)
{
    Rule* rule = arena_.Make<Rule>(ItemKind::StyleRule);
    const TokenIndex first = in_.Position();
    // At depth 0, "a;b { }" is one rule whose selector holds the semicolon. Within a block a
    // semicolon ends the run.
    const TokenKind stop = SkipComponents(depth == 0 ? kTopLevelSelectorStops : kPreludeStops, false);
    const TokenIndex at = in_.LT(1);
    // BlockContents comes here only after a trial run over the same tokens has stopped at "{", so
    // these failures arise for top-level text.
    if (stop != K::OpenCurly) {
        if (stop == K::EndOfFile)
            Fail(at, "expected '{' after the selector, found the end of the input");
        Fail(at, "unexpected " + Quoted(at) + ": a selector needs a '{' block after it");
    }
    // A block without a selector is a rule CSS drops; it is kept for it to do so.
    rule->prelude = TokenRange{first, in_.Position() - first};
    AnnotateRoles(tokens_, values_, rule->prelude, RunKind::Selector);
    rule->open = Match(K::OpenCurly);
    BlockContents(*rule, depth + 1);
    rule->end = Match(K::CloseCurly);
    return rule;
}

Declaration* ModernParser::TryDeclaration()
{
    // Kept for the rewind, since the name and the colon are consumed before it is known whether a
    // block follows.
    const TokenIndex start = in_.Position();
    Declaration* declaration = arena_.Make<Declaration>();
    declaration->name = in_.LT(1);
    in_.Consume();
    declaration->colon = Match(K::Colon);
    // In "--x: { a: b; c: d };" the braces open a block of the run, so the inner semicolon does
    // not stop it and the value runs to the last one.
    const bool custom = IsCustomPropertyName(tokens_.Text(declaration->name));
    const TokenIndex first = in_.Position();
    // A custom property's value may hold blocks; any other value is a nested rule's
    // selector when a block follows it.
    const TokenKind stop = SkipComponents(custom ? kValueStops : kPreludeStops, custom);
    if (stop == K::OpenCurly) {
        in_.Rewind(start);
        return nullptr;
    }
    // The ";" or "}" that ended the value stays in the stream; the caller attaches the semicolon.
    CompleteDeclaration(*declaration, tokens_, values_, TokenRange{first, in_.Position() - first}, custom);
    return declaration;
}

// Handles what does not begin with a name and a colon. If the run reaches "{", as with ".b { }",
// the text is a nested rule, and null is returned with the stream rewound.
Declaration* ModernParser::UnreadDeclaration()
{
    const TokenIndex start = in_.Position();
    if (SkipComponents(kPreludeStops, false) == K::OpenCurly) {
        in_.Rewind(start);
        return nullptr;
    }
    // Tokens that make neither a declaration nor a rule: CSS drops them up to the ";"
    // or "}" that ends them; they are kept as they are written, for it to do so.
    if (grammar_.strictDeclarations && !StarHack(start))
        Fail(start, "unexpected " + Quoted(start) + ": a declaration needs a ':' after its name, and a selector a '{' "
                "block after it");
    Declaration* declaration = arena_.Make<Declaration>();
    declaration->name = start;
    // BlockContents has already handled ";", "}" and the end of the input, so the run has at least
    // one token and the length cannot go below zero. For "color red;" with "color" at 40, the
    // stream stands at 42 and the value is the single token at 41.
    declaration->value = TokenRange{start + 1, in_.Position() - start - 1};
    // Written as a declaration's name and value are, from its first token.
    AnnotateRoles(tokens_, values_, TokenRange{start, in_.Position() - start}, RunKind::Value);
    return declaration;
}

// Recognises "*zoom: 1", which a strict grammar still lets through as an unread declaration. It
// takes the stream's position as the end of the run, so it has to be called after the run and
// before any rewind; the first comparison keeps all three tokens inside it.
bool ModernParser::StarHack(TokenIndex start) const
{
    return start + 2 < in_.Position() && tokens_.Text(start) == "*"
        && kNameKinds.Has(tokens_.Kind(start + 1)) && tokens_.Kind(start + 2) == K::Colon;
}

void ModernParser::BlockContents(Rule& rule, int depth)
{
    // A block at exactly kMaxNestingDepth is still read. The limit keeps deeply nested input from
    // driving the recursion on without end.
    if (depth > kMaxNestingDepth)
        Fail(rule.open, "blocks nest too deep here (more than " + std::to_string(kMaxNestingDepth) + " levels)");
    Block& body = rule.body;
    // The declaration just read, while it can still receive its semicolon. In "a: b;;" the first
    // semicolon goes to the declaration and clears this, and the second becomes an item of its
    // own. After a nested rule it is null, so a semicolon there is an item too.
    Declaration* pending = nullptr;
    for (;;) {
        const TokenKind kind = LA(1);
        if (kind == K::CloseCurly) {
            AppendComments(body, tokens_, in_.LT(1));
            return;
        }
        if (kind == K::EndOfFile)
            Fail(in_.LT(1), "unclosed block: '{' opened at " + Position(rule.open) + " is never closed");
        if (kind == K::Semicolon) {
            if (pending != nullptr) {
                pending->semicolon = Match(K::Semicolon);
            } else {
                AppendComments(body, tokens_, in_.LT(1));
                Semicolon* semicolon = arena_.Make<Semicolon>();
                semicolon->token = Match(K::Semicolon);
                body.Append(semicolon);
            }
            pending = nullptr;
            continue;
        }
        AppendComments(body, tokens_, in_.LT(1));
        pending = nullptr;
        if (AtRuleStarts()) {
            // The depth passed is that of this block; AtRule and StyleRule add one for the blocks
            // they open.
            body.Append(AtRule(depth));
        } else if (Declaration* declaration = DeclarationMayStart() ? TryDeclaration() : UnreadDeclaration()) {
            body.Append(declaration);
            pending = declaration;
        } else {
            // Reached when either trial returned null, with the stream back at the item's first
            // token.
            body.Append(StyleRule(depth));
        }
    }
}
