/*
 * Turns a parse into text that tests can compare. A ParsedStyleSheet puts the source through the
 * text-mode rules, runs a ParsePipeline over it and keeps either the tree or a one-line error. The
 * dump functions then walk the tree by child and sibling links, or a hidden run by its before or
 * after links, and share the same type names and escapes. Tree and tokens belong to the pipeline,
 * so the sheet has to outlive the walk.
 */
#include "support/TreeDump.h"

#include "lexer/CSSParserTokenTypes.h"
#include "parser/ParsePipeline.h"
#include "support/TextFile.h"

#include <antlr/ASTFactory.hpp>
#include <antlr/CommonASTWithHiddenTokens.hpp>
#include <antlr/CommonHiddenStreamToken.hpp>
#include <antlr/MismatchedTokenException.hpp>
#include <antlr/NoViableAltException.hpp>
#include <antlr/TokenStreamHiddenTokenFilter.hpp>
#include <antlr/TokenStreamRecognitionException.hpp>

#include <sstream>
#include <utility>
#include <vector>

namespace {

void AppendText(std::string& out, const std::string& text)
{
    for (char c : text) {
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
}

// A number outside the token table is written as such, for example <-1>, instead of indexing past
// the table.
std::string TypeName(int type)
{
    if (type >= 0 && type < CSSParserTokenTypes::NUM_TOKEN_TYPES)
        return TokenNames()[type];
    return "<" + std::to_string(type) + ">";
}

std::string Position(int line, int column)
{
    return std::to_string(line) + ":" + std::to_string(column);
}

} // namespace

std::string DumpTree(const antlr::RefAST& first)
{
    // Walks without recursion: a stack of the siblings still to write, one per level.
    std::string out;
    // A null sibling is pushed as well, so that each opening parenthesis has exactly one entry to
    // pop.
    std::vector<antlr::RefAST> pending;
    antlr::RefAST node = first;
    bool firstOfLevel = true;
    for (;;) {
        if (!node) {
            if (pending.empty())
                break;
            // A null node means that the level is finished. For "a { color: red }" the stack holds
            // EOF and RBRACE when red is done: the first pop closes the property and goes on with
            // RBRACE, the second closes the block and goes on with EOF.
            out += ')';
            node = pending.back();
            pending.pop_back();
            firstOfLevel = false;
            continue;
        }
        if (!firstOfLevel)
            out += ' ';
        out += TypeName(node->getType());
        out += '[';
        AppendText(out, node->getText());
        out += ']';
        if (antlr::RefAST child = node->getFirstChild()) {
            out += '(';
            pending.push_back(node->getNextSibling());
            node = child;
            firstOfLevel = true;
        } else {
            node = node->getNextSibling();
            firstOfLevel = false;
        }
    }
    return out;
}

antlr::RefToken HiddenBefore(const antlr::RefAST& node)
{
    // The cast gives null both for a null node and for a node type without links, so either yields
    // an empty token.
    auto* withHidden = dynamic_cast<antlr::CommonASTWithHiddenTokens*>(node.get());
    return withHidden != nullptr ? withHidden->getHiddenBefore() : antlr::RefToken();
}

antlr::RefToken HiddenAfter(const antlr::RefAST& node)
{
    auto* withHidden = dynamic_cast<antlr::CommonASTWithHiddenTokens*>(node.get());
    return withHidden != nullptr ? withHidden->getHiddenAfter() : antlr::RefToken();
}

namespace {

std::string DumpHidden(antlr::RefToken token, bool forwards)
{
    std::string out;
    while (token) {
        if (!out.empty())
            out += ' ';
        out += TypeName(token->getType());
        out += '[';
        AppendText(out, token->getText());
        out += ']';
        auto* hidden = dynamic_cast<antlr::CommonHiddenStreamToken*>(token.get());
        // A token without links is still written, but the run ends there.
        if (hidden == nullptr)
            break;
        token = forwards ? hidden->getHiddenAfter() : hidden->getHiddenBefore();
    }
    return out;
}

} // namespace

std::string DumpHiddenForward(const antlr::RefToken& first)
{
    return DumpHidden(first, true);
}

std::string DumpHiddenBackward(const antlr::RefToken& last)
{
    return DumpHidden(last, false);
}

// The pipeline is built over text, so text is declared first: members are destroyed in reverse
// order, and the stream outlives its reader.
struct ParsedStyleSheet::Objects {
    std::istringstream text;
    std::unique_ptr<ParsePipeline> pipeline;

    explicit Objects(std::string source)
    {
        ApplyTextMode(source);
        text.str(std::move(source));
        pipeline.reset(new ParsePipeline(text));
    }
};

ParsedStyleSheet::ParsedStyleSheet(const std::string& source) : objects_(new Objects(source))
{
    // The general ANTLRException has to come last, or it would catch the specific errors before
    // their own handlers. When Parse throws, tree_ is never assigned and stays null.
    try {
        tree_ = objects_->pipeline->Parse();
    } catch (const antlr::NoViableAltException& error) {
        error_ = "error NoViableAlt at " + Position(error.getLine(), error.getColumn());
    } catch (const antlr::MismatchedTokenException& error) {
        error_ = "error MismatchedToken(" + TypeName(error.expecting) + ") at " +
                 Position(error.getLine(), error.getColumn());
    } catch (const antlr::TokenStreamRecognitionException& error) {
        error_ = "error Lexical at " + Position(error.getLine(), error.getColumn());
    } catch (const antlr::ANTLRException& error) {
        error_ = "error Other: " + error.getMessage();
    }
}

// Defined here because unique_ptr needs the complete Objects type to delete it. The sheet drops
// its own reference to the tree before the arena that owns the nodes goes.
ParsedStyleSheet::~ParsedStyleSheet()
{
    tree_ = antlr::nullAST;
    objects_.reset();
}

antlr::RefToken ParsedStyleSheet::InitialHiddenToken() const
{
    return objects_->pipeline->Filter().getInitialHiddenToken();
}

antlr::ASTFactory& ParsedStyleSheet::Factory() const
{
    return objects_->pipeline->Factory();
}

antlr::TokenStreamHiddenTokenFilter& ParsedStyleSheet::Filter() const
{
    return objects_->pipeline->Filter();
}

size_t ParsedStyleSheet::NodeCount() const
{
    return objects_->pipeline->Arena().NodeCount();
}

std::string ParsedStyleSheet::Dump() const
{
    return Ok() ? DumpTree(tree_) : error_;
}

std::string ParseDump(const std::string& source)
{
    return ParsedStyleSheet(source).Dump();
}
