/*
 * Reads a stream of Less tokens into a tree of rules, declarations and lone semicolons by
 * recursive descent. Parse walks the top level and gives each item to ReadItem, which chooses
 * between an at-rule, a property and a rule or statement; a block leads through Contents back to
 * ReadItem, one level deeper. Depth 0 stands for the top level and changes what is accepted and
 * how a statement is stored. Run refills the shared values_ each time, so a run's roles have to be
 * annotated before the next run starts. Errors leave as a thrown SyntaxFailure.
 */
#include "LessParser.h"

#include "ComponentRun.h"

#include "syntax/TokenAnnotator.h"
#include "syntax/TreeBuilding.h"

using K = TokenKind;

namespace {

// EndOfFile belongs in every stop set: ReadComponentRun takes an end that is not a stop for an
// unclosed bracket and looks up the innermost open one, even when none is open.
const TokenSet kHeadStops({K::OpenCurly, K::Semicolon, K::CloseCurly, K::EndOfFile});
const TokenSet kStatementStops({K::Semicolon, K::CloseCurly, K::EndOfFile});
// Words such as "not" and "and" have token kinds of their own, yet they can also stand as names,
// so they are listed beside Ident.
const TokenSet kPropertyNames({K::Ident, K::NotKeyword, K::AndKeyword, K::OrKeyword, K::OnlyKeyword});
const TokenSet kAtKeywords({K::AtCharset, K::AtImport, K::AtMedia, K::AtPage, K::AtFontFace, K::AtDocument,
    K::AtKeyframes, K::AtSupports, K::AtKeyword});

} // namespace

LessParser::LessParser(TokenList& tokens, TokenStream& in) : tokens_(tokens), in_(in), arena_(tokens.GetArena())
{
}

void LessParser::Fail(TokenIndex token, const std::string& message)
{
    throw SyntaxFailure{token, std::string(), message};
}

std::string LessParser::Where(TokenIndex token) const
{
    return PlaceOfToken(tokens_, token);
}

TokenIndex LessParser::Expect(TokenKind kind)
{
    const TokenIndex index = in_.LT(1);
    if (tokens_.Kind(index) != kind)
        Fail(index, kind == K::CloseCurly ? "expected '}'" : "expected '{'");
    in_.Consume();
    return index;
}

// ReadAtRuleName takes two tokens whenever the first is a Delim and does not check them, so this
// test has to come before AtRule. "@ foo" fails it because of the space.
bool LessParser::AtRuleAhead()
{
    if (kAtKeywords.Has(in_.LA(1)))
        return true;
    // "@" and a name the scan reads as tokens of their own: "@-foo".
    return in_.LA(1) == K::Delim && tokens_.Text(in_.LT(1)) == "@" && kPropertyNames.Has(in_.LA(2))
        && tokens_.TriviaBefore(in_.LT(2)).empty();
}

TokenKind LessParser::Run(const TokenSet& stops, bool blocksInRun)
{
    return ReadComponentRun(tokens_, in_, values_, stops, blocksInRun);
}

StyleSheet* LessParser::Parse(TopLevelReader* reader)
{
    StyleSheet* sheet = arena_.Make<StyleSheet>();
    Block& body = sheet->body;
    for (;;) {
        // Called before each item and again at the end of the input, when the body holds only
        // finished items.
        if (reader != nullptr)
            reader->ItemsRead(body, in_.LT(1));
        const TokenKind kind = in_.LA(1);
        if (kind == K::EndOfFile) {
            AppendComments(body, tokens_, in_.LT(1));
            sheet->end = Expect(K::EndOfFile);
            return sheet;
        }
        if (kind == K::Cdo || kind == K::Cdc) {
            AppendComments(body, tokens_, in_.LT(1));
            in_.Consume();
            continue;
        }
        // Contents stops at the brace that closes its own block, so one that turns up here has no
        // partner.
        if (kind == K::CloseCurly)
            Fail(in_.LT(1), "unexpected '}': no block is open here");
        ReadItem(body, 0);
    }
}

void LessParser::ReadItem(Block& body, int depth)
{
    AppendComments(body, tokens_, in_.LT(1));
    if (in_.LA(1) == K::Semicolon) {
        // One that ends nothing: at the top level it is no item at all, as Less reads it.
        const TokenIndex token = Expect(K::Semicolon);
        if (depth > 0) {
            Semicolon* semicolon = arena_.Make<Semicolon>();
            semicolon->token = token;
            body.Append(semicolon);
        }
        return;
    }
    if (AtRuleAhead()) {
        body.Append(AtRule(depth));
        return;
    }
    // A name and a colon may also begin a nested rule. Property then returns null with the stream
    // rewound, and RuleOrStatement reads the same tokens again from the first.
    Declaration* declaration = kPropertyNames.Has(in_.LA(1)) && in_.LA(2) == K::Colon ? Property() : nullptr;
    // This can be judged only after the attempt: at the top level "a:hover { }" is a rule and is
    // read, while "a:hover;" is a property and fails.
    if (declaration != nullptr && depth == 0)
        Fail(declaration->name, "a property stands outside every block: Less reads properties only inside a rule");
    Item* item = declaration != nullptr ? declaration : RuleOrStatement(depth);
    body.Append(item);
    // A declaration's semicolon is taken with it, so that a top-level statement is
    // whole when the reader is told of it.
    if (item->kind == ItemKind::Declaration && in_.LA(1) == K::Semicolon)
        static_cast<Declaration*>(item)->semicolon = Expect(K::Semicolon);
}

Rule* LessParser::AtRule(int depth)
{
    Rule* rule = arena_.Make<Rule>(ItemKind::AtRule);
    ReadAtRuleName(*rule, tokens_, in_);
    const TokenIndex first = in_.Position();
    // The prelude is everything after the name. In "@r: { ... }" the run stops at the brace, so a
    // detached ruleset gets its block by the same path as "@media".
    const TokenKind stop = Run(kHeadStops, false);
    rule->prelude = TokenRange{first, in_.Position() - first};
    AnnotateRoles(tokens_, values_, rule->prelude, RunKind::Prelude);
    if (stop == K::Semicolon) {
        rule->end = Expect(K::Semicolon);
    } else if (stop == K::OpenCurly) {
        rule->open = Expect(K::OpenCurly);
        Contents(*rule, depth + 1);
        rule->end = Expect(K::CloseCurly);
    } else if (stop == K::CloseCurly && depth == 0) {
        Fail(in_.LT(1), "unexpected '}': no block is open here");
    }
    return rule;
}

Item* LessParser::RuleOrStatement(int depth)
{
    const TokenIndex first = in_.Position();
    const TokenKind stop = Run(kHeadStops, false);
    // The token that stopped the run, not yet consumed.
    const TokenIndex at = in_.LT(1);
    if (stop == K::OpenCurly) {
        Rule* rule = arena_.Make<Rule>(ItemKind::StyleRule);
        rule->prelude = TokenRange{first, in_.Position() - first};
        AnnotateRoles(tokens_, values_, rule->prelude, RunKind::Selector);
        rule->open = Expect(K::OpenCurly);
        Contents(*rule, depth + 1);
        rule->end = Expect(K::CloseCurly);
        return rule;
    }
    if (stop == K::CloseCurly && depth == 0)
        Fail(at, "unexpected '}': no block is open here");
    // A run that begins with a name is a function's call ("each(...)") or a merged
    // property ("name+: value") to Less; "color red" it cannot read.
    if (kPropertyNames.Has(tokens_.Kind(first))) {
        // When the name is the whole run, the token after it is the stop. With first at 10 and the
        // position at 11, there is no token 11 in the run, so "color;" is reported at its
        // semicolon.
        const TokenIndex second = first + 1 < in_.Position() ? first + 1 : at;
        const bool call = tokens_.Kind(second) == K::OpenParen && tokens_.TriviaBefore(second).empty();
        if (!call && tokens_.Text(second) != "+")
            Fail(second, "expected ':' after " + QuotedToken(tokens_, first)
                    + ": Less reads a name here only as a property's or a function's");
    }
    if (depth == 0) {
        // At the top level a mixin call is written as a statement is: its first token,
        // the rest as written, and its semicolon.
        Rule* statement = arena_.Make<Rule>(ItemKind::AtRule);
        statement->name = first;
        statement->nameTokens = 1;
        // The run has at least one token here, because ReadItem has taken a leading ";" and its
        // callers have dealt with "}" and the end. The length therefore cannot drop below zero: a
        // run from 20 that stops at 26 gives a prelude from 21 of 5 tokens.
        statement->prelude = TokenRange{first + 1, in_.Position() - first - 1};
        AnnotateRoles(tokens_, values_, TokenRange{first, in_.Position() - first}, RunKind::Value);
        if (stop == K::Semicolon)
            statement->end = Expect(K::Semicolon);
        return statement;
    }
    // A mixin call, an extend, or tokens Less reads as neither: kept as written, as a
    // declaration without a colon whose name is the first token.
    Declaration* statement = arena_.Make<Declaration>();
    statement->name = first;
    statement->value = TokenRange{first + 1, in_.Position() - first - 1};
    // The roles cover the run from its first token, although that token is stored as the name,
    // because values_ describes the whole run.
    AnnotateRoles(tokens_, values_, TokenRange{first, in_.Position() - first}, RunKind::Value);
    FindPriority(*statement, tokens_);
    return statement;
}

Declaration* LessParser::Property()
{
    const TokenIndex start = in_.Position();
    Declaration* declaration = arena_.Make<Declaration>();
    declaration->name = in_.LT(1);
    in_.Consume();
    declaration->colon = Expect(K::Colon);
    const bool custom = IsCustomPropertyName(tokens_.Text(declaration->name));
    const TokenIndex first = in_.Position();
    // "a:hover { ... }" is a nested rule: a block after what would be the value.
    const TokenKind stop = Run(custom ? kStatementStops : kHeadStops, custom);
    if (stop == K::OpenCurly) {
        // In "a:hover { }" the run takes "hover" and stops at the brace. Going back to "a" lets
        // the whole text be read as a selector; the declaration made above is never appended.
        in_.Rewind(start);
        return nullptr;
    }
    CompleteDeclaration(*declaration, tokens_, values_, TokenRange{first, in_.Position() - first}, custom);
    return declaration;
}

void LessParser::Contents(Rule& rule, int depth)
{
    // Each level of blocks is a further round of recursive calls, so this limit also bounds the
    // call stack. The error points at rule.open, which callers must have set.
    if (depth > kMaxNestingDepth)
        Fail(rule.open, "blocks nest too deep here (more than " + std::to_string(kMaxNestingDepth) + " levels)");
    for (;;) {
        const TokenKind kind = in_.LA(1);
        if (kind == K::CloseCurly) {
            AppendComments(rule.body, tokens_, in_.LT(1));
            // The closing brace is left in the stream, and the caller stores it as the rule's end.
            return;
        }
        if (kind == K::EndOfFile)
            Fail(in_.LT(1), "unclosed block: '{' opened at " + Where(rule.open) + " is never closed");
        ReadItem(rule.body, depth);
    }
}
