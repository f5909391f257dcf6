// The classic grammar's declaration blocks, declarations and values. A value is not
// analysed: it is a flat run of value tokens, each taken only while the token after it
// may still follow inside a value, so a value runs up to the SEMI or RBRACE that ends
// it. A semicolon ends the declaration before it; one that follows no declaration is
// an item of its own.
#include "ClassicParser.h"

#include "syntax/TreeBuilding.h"

using K = TokenKind;

void ClassicParser::DeclarationBlock(Rule& rule)
{
    rule.open = Match(K::LBRACE);
    Declaration* pending = declaration(rule.body);
    while (LA(1) == K::SEMI) {
        if (pending != nullptr) {
            pending->semicolon = Match(K::SEMI);
        } else {
            AppendComments(rule.body, tokens_, in_.LT(1));
            Semicolon* semicolon = arena_.Make<Semicolon>();
            semicolon->token = Match(K::SEMI);
            rule.body.Append(semicolon);
        }
        pending = declaration(rule.body);
    }
    AppendComments(rule.body, tokens_, in_.LT(1));
    rule.end = Match(K::RBRACE);
}

// declaration: (nothing) | identifier COLON expr? prio?
Declaration* ClassicParser::declaration(Block& body)
{
    switch (LA(1)) {
    case K::SEMI:
    case K::RBRACE:
        return nullptr;
    case K::identifier:
        break;
    default:
        NoViableAlternative();
    }
    AppendComments(body, tokens_, in_.LT(1));
    Declaration* declaration = arena_.Make<Declaration>();
    declaration->name = Match(K::identifier);
    declaration->colon = Match(K::COLON);
    const TokenIndex first = in_.Position();
    if (VALUE_START.Has(LA(1)) && VALUE_FOLLOW.Has(LA(2))) {
        expr();
    } else if ((LA(1) == K::SEMI || LA(1) == K::RBRACE || LA(1) == K::IMPORTANT_SYM)
        && DECLARATION_FOLLOW.Has(LA(2))) {
        // an empty value
    } else {
        NoViableAlternative();
    }
    switch (LA(1)) {
    case K::SEMI:
    case K::RBRACE:
        break;
    case K::IMPORTANT_SYM:
        prio();
        break;
    default:
        NoViableAlternative();
    }
    declaration->value = TokenRange{first, in_.Position() - first};
    FindPriority(*declaration, tokens_);
    body.Append(declaration);
    return declaration;
}

// prio: IMPORTANT_SYM
void ClassicParser::prio()
{
    Match(K::IMPORTANT_SYM);
}

// expr: (value token)+, each taken only when the token after it is in VALUE_FOLLOW
void ClassicParser::expr()
{
    ValueRun(VALUE_FOLLOW);
}

void ClassicParser::ValueRun(const TokenSet& follow)
{
    bool taken = false;
    while (VALUE_START.Has(LA(1)) && follow.Has(LA(2))) {
        if (IDENT_START.Has(LA(1)))
            ident();
        else
            Match(LA(1));
        taken = true;
    }
    if (!taken)
        NoViableAlternative();
}
