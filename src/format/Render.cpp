/*
 * Writes ANTLR tree nodes and the hidden tokens (whitespace and comments) attached to them as
 * formatted CSS text. EmitToken writes one node with its trailing hidden tokens, while
 * RenderChain, SelectorText and GroupHeadText walk several nodes and decide which blanks go
 * between them. RenderDeclaration chooses the flags for RenderChain from the kind of value it
 * finds. The functions read the current settings through Options() and the nesting through
 * Nesting() at the time of the call, so both must be set before rendering starts.
 */
#include "format/Render.h"

#include "entry/FormatOptions.h"
#include "format/TextHelpers.h"
#include "lexer/CSSParserTokenTypes.h"

#include <antlr/CommonASTWithHiddenTokens.hpp>
#include <antlr/CommonHiddenStreamToken.hpp>

#include <stdexcept>
#include <vector>

namespace {

using T = CSSParserTokenTypes;

// The cast is unchecked, so the tree must have been built from nodes of this class. The raw
// pointer does not keep the node alive; the caller's reference has to.
antlr::CommonASTWithHiddenTokens* WithHidden(const antlr::RefAST& node)
{
    return static_cast<antlr::CommonASTWithHiddenTokens*>(node.get());
}

// Unchecked like WithHidden: the token must come from a stream that makes hidden-stream tokens.
antlr::CommonHiddenStreamToken* Hidden(const antlr::RefToken& token)
{
    return static_cast<antlr::CommonHiddenStreamToken*>(token.get());
}

bool IsCommentType(int type)
{
    return type == T::Comment || type == T::Sl_comment;
}

// The first hidden token of the run that ends with the node's hidden-before token.
antlr::RefToken RunStart(const antlr::RefAST& node)
{
    antlr::RefToken token = WithHidden(node)->getHiddenBefore();
    if (!token)
        return token;
    for (antlr::RefToken before = Hidden(token)->getHiddenBefore(); before; before = Hidden(token)->getHiddenBefore())
        token = before;
    return token;
}

std::string ApplyCase(const std::string& text, int caseMode)
{
    if (caseMode == 1)
        return UpperCase(text);
    if (caseMode == 2)
        return LowerCase(text);
    return text;
}

bool ContainsBlankTabOrLineFeed(const std::string& text)
{
    // A carriage return does not count here, nor in EmptyWithoutWhitespace.
    return text.find_first_of(" \t\n") != std::string::npos;
}

bool EmptyWithoutWhitespace(const std::string& text)
{
    return text.find_first_not_of(" \t\n") == std::string::npos;
}

bool IsWordLike(int type)
{
    return type == T::ANY_NUMBER || type == T::identifier;
}

// The words that may stand before a parenthesis in a query without being a function name; the
// renderers use this to keep the blank in "and (".
bool IsQueryWord(int type)
{
    return type == T::identifier || type == T::AND_SYM || type == T::OR_SYM || type == T::NOT_SYM
        || type == T::ONLY_SYM;
}

// Whether two neighbouring value tokens touched in the source.
bool Touching(const antlr::RefAST& first)
{
    // A comment separates tokens just as a blank does, since both are hidden tokens.
    return !WithHidden(first)->getHiddenAfter();
}

} // namespace

// One object for the whole process: a change made through the reference holds for later calls
// until it is changed back.
NestingFlags& Nesting()
{
    static NestingFlags flags;
    return flags;
}

// Filters the blanks the renderers make up. When source whitespace is kept they make none, because
// the blanks come from the hidden tokens and would otherwise be doubled. keep marks a blank that
// must survive omitOptionalSpaces, usually because the tokens would mean something else without
// it.
std::string OptionalText(const std::string& text, bool keep)
{
    const FormatOptions& options = Options();
    if (options.keepSourceWhitespace)
        return std::string();
    if (options.omitOptionalSpaces && !keep)
        return std::string();
    return text;
}

std::string Indent()
{
    const NestingFlags& nesting = Nesting();
    // The level is 0, 1 or 2: with a width of 4, a declaration in a block that is itself nested
    // gets 8 characters. The product is made in long long so that a large width cannot overflow
    // int.
    const long long level = (nesting.inBlock ? 1 : 0) + (nesting.nested ? 1 : 0);
    const long long count = static_cast<long long>(Options().indentWidth) * level;
    // Checked before the whitespace setting, so a negative width fails even when source whitespace
    // is kept; a width that is too long fails only when the indentation would really be written.
    // At level 0 the count is 0 and neither check fails.
    if (count < 0)
        throw std::length_error("negative indentation");
    if (Options().keepSourceWhitespace)
        return std::string();
    if (count > kLongestGeneratedRun)
        throw std::length_error("indentation too long");
    return OptionalText(std::string(static_cast<size_t>(count), Options().indentChar), true);
}

bool SourceHadWhitespaceBefore(const antlr::RefAST& node)
{
    if (!node)
        return false;
    for (antlr::RefToken token = RunStart(node); token; token = Hidden(token)->getHiddenAfter()) {
        if (token->getType() == T::Ws)
            return true;
    }
    return false;
}

// Gives the hidden text before the node in source order. always asks for it even when the settings
// keep neither whitespace nor comments, but comments still follow keepComments.
std::string HiddenTextBefore(const antlr::RefAST& node, bool always, bool skipBlanks)
{
    if (!node)
        return std::string();
    const FormatOptions& options = Options();
    if (!options.keepSourceWhitespace && !options.keepComments && !always)
        return std::string();
    // With both always and skipBlanks set, blanks go only when omitOptionalSpaces is on. EmitToken
    // relies on this to see whether a brace had a blank before it.
    const bool dropBlanks = skipBlanks && (options.omitOptionalSpaces || (!options.keepSourceWhitespace && !always));
    std::string text;
    for (antlr::RefToken token = RunStart(node); token; token = Hidden(token)->getHiddenAfter()) {
        const int type = token->getType();
        if (IsCommentType(type) && !options.keepComments)
            continue;
        if (type == T::Ws && dropBlanks)
            continue;
        text += token->getText();
    }
    return text;
}

std::string EmitToken(const antlr::RefAST& node, const EmitFlags& flags)
{
    if (!node)
        return std::string();
    const FormatOptions& options = Options();
    std::string result;
    if (!flags.omitText) {
        // An opening brace gets one blank if the source had whitespace before it, so "a  {" gives
        // " {" and "a{" gives "{". With omitOptionalSpaces the hidden blanks are left out of the
        // test, so "a {" gives "{" too.
        if (!options.keepSourceWhitespace && node->getType() == T::LBRACE
            && ContainsBlankTabOrLineFeed(HiddenTextBefore(node, true, true)))
            result = " ";
        result += ApplyCase(node->getText(), flags.caseMode);
        // The suffix goes before the trailing hidden tokens, so an added semicolon lands on the
        // value and not behind, or inside, a comment that follows it.
        result += flags.suffix;
    }
    // This does not depend on omitText: a semicolon that is left out still hands on the comments
    // behind it.
    if (flags.withTrailing && (options.keepSourceWhitespace || options.keepComments || flags.keepAllTrailing)) {
        std::string trailing;
        for (antlr::RefToken token = WithHidden(node)->getHiddenAfter(); token;) {
            const antlr::RefToken next = Hidden(token)->getHiddenAfter();
            const int type = token->getType();
            // Copies whitespace and comments alike, whatever keepComments says; RenderChain asks
            // for this when it leaves the spacing of a value as the source has it.
            if (flags.keepAllTrailing) {
                trailing += token->getText();
            } else if (IsCommentType(type)) {
                if (options.keepComments)
                    trailing += token->getText();
            } else if (type == T::Ws) {
                if (options.keepSourceWhitespace && !options.omitOptionalSpaces)
                    trailing += token->getText();
                else if (token->getText().find('\n') != std::string::npos && next
                    && !EmptyWithoutWhitespace(next->getText()))
                    trailing += '\n';
            }
            token = next;
        }
        if (options.ruleLayout == 1)
            trailing = JoinLines(trailing);
        else if (options.removeBlankLines || !flags.multiline)
            trailing = BlankLineStep(trailing);
        result += trailing;
    }
    return result;
}

// Writes a node with its children and following siblings. With flags.spaced the blanks are made up
// from the token types; without it, the hidden text after a node that has a next sibling is copied
// from the source. lastFlag leaves semicolons out.
std::string RenderChain(const antlr::RefAST& start, const ChainFlags& flags)
{
    std::string text;
    if (!start)
        return text;
    const int caseForProperty = Options().propertyCase;
    // The media queries of an @import statement are written like those of @media: a
    // keyword or name that the source separated from a parenthesis keeps its blank, and
    // a feature's colon follows its name directly.
    const bool importStatement = start->getType() == T::IMPORT_SYM;

    // Tree order: a node, then its children with their siblings, then its own next
    // siblings. The stack holds the siblings still to come, so long chains need no
    // deeper stack than short ones.
    std::vector<antlr::RefAST> pending;
    pending.push_back(start);
    while (!pending.empty()) {
        const antlr::RefAST node = pending.back();
        pending.pop_back();
        const antlr::RefAST next = node->getNextSibling();
        const antlr::RefAST child = node->getFirstChild();
        const bool last = !next;
        const bool parent = static_cast<bool>(child);
        const int type = node->getType();

        EmitFlags emit;
        emit.withTrailing = flags.withTrailing;
        emit.multiline = flags.multiline;
        // A node with children and no next sibling is taken as the property name, which alone gets
        // the property's letter case and the indentation. For a node "color" with the children ":"
        // and "red", this branch writes "color", and the children then give ": red;".
        if (last && parent) {
            emit.caseMode = caseForProperty;
            if (flags.multiline)
                text += Indent();
            text += EmitToken(node, emit);
        } else if (type == T::SEMI && flags.lastFlag) {
            // Only the semicolon's own text is dropped; EmitToken still runs for the hidden tokens
            // after it.
            emit.omitText = true;
            emit.keepAllTrailing = !flags.spaced && !last;
            text += EmitToken(node, emit);
        } else {
            emit.keepAllTrailing = !flags.spaced && !last;
            // Supplies a missing final semicolon: "red" at the end becomes "red;", while a chain
            // that ends in a SEMI node gets no second one.
            if (last && type != T::SEMI && !flags.lastFlag)
                emit.suffix = ";";
            std::string own = EmitToken(node, emit);
            // Removes blanks and tabs from the token and its trailing text, so "! important"
            // becomes "!important". Line feeds stay.
            if (type == T::IMPORTANT_SYM && flags.spaced) {
                std::string compact;
                for (char c : own) {
                    if (c != ' ' && c != '\t')
                        compact.push_back(c);
                }
                own.swap(compact);
            }
            text += own;
        }

        if (!last && flags.spaced) {
            const int nextType = next->getType();
            if (type == T::DASH || type == T::SEMI || type == T::LBRACKET) {
                // no blank after a slash, a semicolon or an opening parenthesis
            } else if (nextType == T::LBRACKET) {
                // "and (" needs its blank even when optional ones are omitted, since "and(" would
                // read as a function. In other chains no blank goes before a parenthesis.
                if (importStatement && IsQueryWord(type) && SourceHadWhitespaceBefore(next))
                    text += OptionalText(" ", true);
            } else if (nextType == T::COMMA || nextType == T::DASH || nextType == T::SEMI
                || nextType == T::RBRACKET || (importStatement && nextType == T::COLON)) {
                // no blank before these (nor before the colon of a media feature)
            } else if ((type == T::ANY_NUMBER || nextType == T::ANY_NUMBER) && IsWordLike(type)
                && IsWordLike(nextType) && Touching(node)) {
                // one token in CSS that the lexer split, such as 1fr, 1e3 or U+0000-00FF
            } else {
                // A blank after a colon or comma is optional, so "a, b" may become "a,b"; between
                // other tokens it separates values, as in "1px solid", and stays.
                text += OptionalText(" ", !(type == T::COLON || type == T::COMMA));
            }
        }

        // The sibling is pushed before the child because the stack gives back the last entry
        // first: the child's whole subtree is written before the sibling.
        if (!last)
            pending.push_back(next);
        if (parent)
            pending.push_back(child);
    }
    return text;
}

// Tells whether the tree holds only token types for which RenderChain can make up the blanks. One
// node of another type, a colon for example, is enough for false, and the value then keeps its
// source spacing. An empty tree counts as plain.
bool PlainValue(const antlr::RefAST& start)
{
    std::vector<antlr::RefAST> pending;
    if (start)
        pending.push_back(start);
    while (!pending.empty()) {
        const antlr::RefAST node = pending.back();
        pending.pop_back();
        switch (node->getType()) {
        case T::STRING:
        case T::ANY_NUMBER:
        case T::URI:
        case T::identifier:
        case T::HASH:
        case T::LBRACKET:
        case T::RBRACKET:
        case T::DASH:
        case T::COMMA:
        case T::SEMI:
            break;
        default:
            return false;
        }
        if (antlr::RefAST next = node->getNextSibling())
            pending.push_back(next);
        if (antlr::RefAST child = node->getFirstChild())
            pending.push_back(child);
    }
    return true;
}

std::string RenderDeclaration(const DeclarationEntry& entry, bool multiline, bool lastFlag)
{
    if (!entry.keep)
        return std::string();
    antlr::RefAST value;
    // The first child is the colon and the value starts at its sibling. If either is missing,
    // value stays null and the declaration is written spaced.
    if (antlr::RefAST colon = entry.node->getFirstChild())
        value = colon->getNextSibling();
    ChainFlags flags;
    flags.multiline = multiline;
    flags.lastFlag = lastFlag;
    flags.withTrailing = true;
    flags.spaced = PlainValue(value);
    return RenderChain(entry.node, flags);
}

namespace {

bool IsAttributeOperator(int type)
{
    switch (type) {
    case T::EQUALSIGN:
    case T::INCLUDES:
    case T::DASHMATCH:
    case T::STARTMATCH:
    case T::ENDMATCH:
    case T::WILDMATCH:
        return true;
    default:
        return false;
    }
}

bool IsCombinator(int type)
{
    return type == T::PLUS || type == T::GREATER || type == T::TILDE;
}

bool IsSeparator(int type)
{
    return type == T::COMMA || type == T::SEMI;
}

} // namespace

// Joins the rule's selector nodes, choosing the gap before each node from its type, the previous
// type and the source whitespace. Whitespace can itself be a combinator, so "a .b" and "a.b" must
// stay different.
std::string SelectorText(const RuleRecord& rule, bool withTrailing)
{
    const int none = -1;
    int previous = none;
    bool inAttribute = false;
    int parentheses = 0;        // open parentheses before the current node
    int nthParentheses = -1;    // the depth at which an nth argument's parentheses opened
    std::string text;
    for (const antlr::RefAST& node : rule.selectors) {
        const int type = node->getType();
        EmitFlags emit;
        emit.withTrailing = withTrailing;
        emit.caseMode = Options().selectorCase;
        const std::string own = EmitToken(node, emit);

        // The state follows the previous token, so it changes one node after the bracket: an
        // opening bracket still counts as outside, which lets "div [x]" keep its descendant blank,
        // and a closing one still counts as inside.
        if (previous == T::LEFTOP)
            inAttribute = true;
        else if (previous == T::RIGHTOP)
            inAttribute = false;

        const bool first = previous == none;
        const bool whitespaceBefore = !first && SourceHadWhitespaceBefore(node);
        // True where the source whitespace is the descendant combinator. Beside ">" or a comma,
        // inside an attribute or inside parentheses it is only layout, so those cases are left to
        // the branches below.
        const bool descendant = !first && whitespaceBefore && !inAttribute && parentheses == 0
            && !IsCombinator(type) && !IsSeparator(type) && type != T::LBRACKET && type != T::RBRACKET
            && !IsCombinator(previous) && !IsSeparator(previous) && previous != T::LEFTOP
            && previous != T::LBRACKET && previous != T::COLON && previous != T::PAGE_SYM;
        // In an nth argument a sign stays on the name it was written against: +n+2.
        const bool nthSignGlued = nthParentheses >= 0 && (previous == T::PLUS || previous == T::MINUS)
            && !whitespaceBefore;

        if (descendant) {
            text += OptionalText(" ", true);
        } else if (first || type == T::LEFTOP || type == T::RIGHTOP || previous == T::LEFTOP
            || (previous == T::RIGHTOP && type != T::CLASSDECL)
            || (inAttribute && (IsAttributeOperator(type) || IsAttributeOperator(previous)))
            || previous == T::LBRACKET || previous == T::COLON
            || type == T::COMMA || type == T::COLON || type == T::LBRACKET || type == T::RBRACKET
            || type == T::SEMI || nthSignGlued) {
            // written directly after the previous token
        } else if ((type == T::CLASSDECL || type == T::HASH) && !whitespaceBefore) {
            // a class or id written directly after the previous token
        } else {
            // Blanks around combinators and after separators are optional: "a > b" may become
            // "a>b".
            const bool keep = !(IsSeparator(previous) || IsCombinator(previous) || IsCombinator(type));
            text += OptionalText(" ", keep);
        }
        text += own;

        if (type == T::LBRACKET) {
            // Remembers the depth before the parenthesis opens, so the matching close is found by
            // comparing after the decrement. If the argument opens at depth 1, the depth goes to
            // 2, and the close that brings it back to 1 ends the argument.
            if (previous == T::NTH_SYM && nthParentheses < 0)
                nthParentheses = parentheses;
            ++parentheses;
        } else if (type == T::RBRACKET && parentheses > 0) {
            // The branch needs an open parenthesis, so an unmatched closing one cannot take the
            // depth below zero.
            --parentheses;
            if (parentheses == nthParentheses)
                nthParentheses = -1;
        }
        previous = type;
    }
    return text;
}

// Writes the head of a group from its chain of nodes, with spacing rules of its own; a null head
// gives empty text.
std::string GroupHeadText(const RuleGroup& group)
{
    const int none = -1;
    int previous = none;
    int brackets = 0;
    std::string text;
    antlr::RefAST node = group.head;
    while (node) {
        const int type = node->getType();
        // Counts opening parentheses and does not go down again. While it is 0, a colon is written
        // tight against what follows, as in ":first"; after the first parenthesis it belongs to a
        // media feature, and "(min-width: 1px)" gets an optional blank.
        if (type == T::LBRACKET)
            ++brackets;
        EmitFlags emit;
        emit.withTrailing = true;
        emit.caseMode = Options().selectorCase;
        const std::string own = EmitToken(node, emit);

        const bool whitespaceBefore = previous != none && SourceHadWhitespaceBefore(node);
        // An opening brace is in this list because EmitToken already puts the blank before it;
        // another here would double it.
        if (previous == none || type == T::COMMA || type == T::COLON || type == T::RBRACKET || type == T::SEMI
            || type == T::LBRACE || (previous == T::COLON && brackets == 0) || previous == T::LBRACKET
            || previous == T::RBRACKET
            || (type == T::CLASSDECL && HiddenTextBefore(node, true, true).empty())) {
            // written directly after the previous token
        } else if (type == T::LBRACKET && previous == T::identifier && !whitespaceBefore) {
            // a function call, such as url-prefix() or blur(0)
        } else if (type == T::LBRACKET && IsQueryWord(previous) && whitespaceBefore) {
            // "and (" must not become "and(", which would read as a function
            text += OptionalText(" ", true);
        } else {
            // After a comma, semicolon or colon, and before a parenthesis, the blank is only for
            // looks; elsewhere, as in "@media screen", it keeps two words apart.
            const bool keep = !(previous == T::COMMA || previous == T::SEMI || previous == T::COLON
                || type == T::LBRACKET);
            text += OptionalText(" ", keep);
        }
        text += own;
        previous = type;

        // Follows one path: the sibling if there is one, otherwise the first child. Unlike
        // RenderChain, it does not visit the children of a node that has a next sibling.
        antlr::RefAST next = node->getNextSibling();
        node = next ? next : node->getFirstChild();
    }
    return text;
}
