#include "rewrite/Shorthands.h"

#include "format/Render.h"
#include "lexer/CSSParserTokenTypes.h"

namespace {

using T = CSSParserTokenTypes;

} // namespace

std::string GetValueText(const DeclarationEntry& entry)
{
    const antlr::RefAST colon = entry.node->getFirstChild();
    if (!colon || colon->getText() != ":")
        return std::string();
    const antlr::RefAST value = colon->getNextSibling();
    if (!value || value->getText() == ";")
        return std::string();
    ChainFlags flags;
    flags.lastFlag = true;
    flags.spaced = true;
    return RenderChain(value, flags);
}

void ReplaceValue(DeclarationEntry& entry, const std::string& text)
{
    const antlr::RefAST colon = entry.node->getFirstChild();
    if (!colon)
        return;
    const antlr::RefAST old = colon->getNextSibling();
    const antlr::RefAST value = MakeNode(T::identifier, text);
    value->setNextSibling(MakeNode(T::SEMI, ";"));
    colon->setNextSibling(value);
    ReleaseNodes(old);
}
