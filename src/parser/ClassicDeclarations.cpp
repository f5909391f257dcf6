// The classic grammar's declaration blocks, declarations and values. A value is not
// analysed: it is a flat run of value tokens, each taken only while the token after it
// may still follow inside a value, so a value runs up to the SEMI or RBRACE that ends
// it. A semicolon ends the declaration before it; one that follows no declaration is
// an item of its own.
#include "ClassicParser.h"

#include "syntax/TokenAnnotator.h"

#include "syntax/TreeBuilding.h"

using K = TokenKind;

void ClassicParser::DeclarationBlock(Rule& rule)
{
    rule.open = Match(K::OpenCurly);
    Declaration* pending = ReadDeclaration(rule.body);
    while (LA(1) == K::Semicolon) {
        if (pending != nullptr) {
            pending->semicolon = Match(K::Semicolon);
        } else {
            AppendComments(rule.body, tokens_, in_.LT(1));
            Semicolon* semicolon = arena_.Make<Semicolon>();
            semicolon->token = Match(K::Semicolon);
            rule.body.Append(semicolon);
        }
        pending = ReadDeclaration(rule.body);
    }
    AppendComments(rule.body, tokens_, in_.LT(1));
    rule.end = Match(K::CloseCurly);
}

// declaration: (nothing) | identifier COLON expr? prio?
Declaration* ClassicParser::ReadDeclaration(Block& body)
{
    switch (LA(1)) {
    case K::Semicolon:
    case K::CloseCurly:
        return nullptr;
    case K::Ident:
        break;
    default:
        NoViableAlternative();
    }
    AppendComments(body, tokens_, in_.LT(1));
    Declaration* declaration = arena_.Make<Declaration>();
    declaration->name = Match(K::Ident);
    declaration->colon = Match(K::Colon);
    const TokenIndex first = in_.Position();
    if (VALUE_START.Has(LA(1)) && VALUE_FOLLOW.Has(LA(2))) {
        Expression();
    } else if ((LA(1) == K::Semicolon || LA(1) == K::CloseCurly || LA(1) == K::Important)
        && DECLARATION_FOLLOW.Has(LA(2))) {
        // an empty value
    } else {
        NoViableAlternative();
    }
    switch (LA(1)) {
    case K::Semicolon:
    case K::CloseCurly:
        break;
    case K::Important:
        Priority();
        break;
    default:
        NoViableAlternative();
    }
    declaration->value = TokenRange{first, in_.Position() - first};
    ReadAndAnnotate(tokens_, values_, declaration->value, RunKind::Value);
    AnnotatePropertyName(tokens_, declaration->name);
    FindPriority(*declaration, tokens_);
    body.Append(declaration);
    return declaration;
}

// prio: IMPORTANT_SYM
void ClassicParser::Priority()
{
    Match(K::Important);
}

// expr: (value token)+, each taken only when the token after it is in VALUE_FOLLOW
void ClassicParser::Expression()
{
    ValueRun(VALUE_FOLLOW);
}

void ClassicParser::ValueRun(const TokenSet& follow)
{
    bool taken = false;
    while (VALUE_START.Has(LA(1)) && follow.Has(LA(2))) {
        if (IDENT_START.Has(LA(1)))
            NamePosition();
        else
            Match(LA(1));
        taken = true;
    }
    if (!taken)
        NoViableAlternative();
}
