// The classic parser's object: its token sets, the helpers every rule is written with
// (matching a token, making an item, raising a syntax error), the start rule and the
// rules of the style sheet's statements and at-rules. Group at-rules hold their
// rulesets as items of their block; @page, @font-face and keyframes hold declarations.
#include "ClassicParser.h"

#include "syntax/TreeBuilding.h"

using K = TokenKind;

// These are exactly the kinds ruleset() has a case for. GroupBody and stylesheet() call ruleset()
// on the strength of this set, so a kind added only here would be let in and then raise a syntax
// error.
const TokenSet ClassicParser::RULESET_START({K::NOT_SYM, K::AND_SYM, K::OR_SYM, K::identifier, K::COLON,
    K::ONLY_SYM, K::FONTFACE_SYM, K::HASH, K::CLASSDECL, K::STAR, K::LEFTOP});

// IMPORTANT_SYM is a member, so in "color: red !important;" the value run takes the "!important"
// as well: SEMI after it is in VALUE_FOLLOW. The prio() branch then finds nothing left to do.
const TokenSet ClassicParser::VALUE_START({K::STRING, K::URI, K::COMMA, K::LBRACKET, K::RBRACKET, K::NOT_SYM,
    K::AND_SYM, K::OR_SYM, K::identifier, K::COLON, K::ANY_NUMBER, K::ONLY_SYM, K::DASH, K::HASH, K::CLASSDECL,
    K::STAR, K::LEFTOP, K::EQUALSIGN, K::RIGHTOP, K::IMPORTANT_SYM, K::Any_Lex_Token});

const TokenSet ClassicParser::VALUE_FOLLOW(VALUE_START, {K::SEMI, K::RBRACE});

// With "(width: 1px);" the run takes "1px", since RBRACKET follows it, and stops at ")", since
// SEMI is not in this set. Under VALUE_FOLLOW it would take the ")" too, and media_expression
// would then fail to match its closing parenthesis.
const TokenSet ClassicParser::FEATURE_VALUE_FOLLOW(VALUE_START, {K::RBRACE});

// Tested only for an empty value, on the token after the RBRACKET or IMPORTANT_SYM that stands
// where the value would be: in "(a:) {" that token is LBRACE.
const TokenSet ClassicParser::SUPPORTS_VALUE_FOLLOW({K::LBRACE, K::RBRACKET, K::AND_SYM, K::OR_SYM});

// Tested on the second token ahead when a value is empty. In "a:}" the RBRACE also closes the
// rule, so the set has to hold whatever may come after a whole rule, EOF_ and the at-keywords
// included.
const TokenSet ClassicParser::DECLARATION_FOLLOW({K::EOF_, K::SEMI, K::CDO, K::CDC, K::IMPORT_SYM,
    K::SUPPORTS_SYM, K::RBRACE, K::NOT_SYM, K::AND_SYM, K::OR_SYM, K::identifier, K::COLON, K::KEYFRAMES_SYM,
    K::ANY_NUMBER, K::DOCUMENT_SYM, K::MEDIA_SYM, K::ONLY_SYM, K::PAGE_SYM, K::FONTFACE_SYM, K::HASH,
    K::CLASSDECL, K::STAR, K::LEFTOP});

const TokenSet ClassicParser::SELECTOR_CONTINUE({K::NOT_SYM, K::AND_SYM, K::OR_SYM, K::identifier, K::COLON,
    K::ONLY_SYM, K::PLUS, K::GREATER, K::TILDE, K::HASH, K::CLASSDECL, K::STAR, K::LEFTOP});

const TokenSet ClassicParser::SELECTOR_FOLLOW({K::COMMA, K::LBRACE, K::RBRACKET, K::NOT_SYM, K::AND_SYM,
    K::OR_SYM, K::identifier, K::COLON, K::ONLY_SYM, K::PLUS, K::GREATER, K::TILDE, K::HASH, K::CLASSDECL,
    K::STAR, K::LEFTOP});

// These are the same five kinds that ident() accepts. ValueRun and keyframes_rule() test this set
// before calling it, so the two must change together.
const TokenSet ClassicParser::IDENT_START({K::NOT_SYM, K::AND_SYM, K::OR_SYM, K::identifier, K::ONLY_SYM});

const TokenSet ClassicParser::PSEUDO_NEXT({K::NOT_SYM, K::identifier, K::COLON, K::NTH_SYM});

// IMPORT_SYM is left out because stylesheet() tests for it separately. A new at-keyword here also
// needs a case in the switch there, or it falls through to ruleset().
const TokenSet ClassicParser::ITEM_START(RULESET_START, {K::SUPPORTS_SYM, K::KEYFRAMES_SYM, K::DOCUMENT_SYM,
    K::MEDIA_SYM, K::PAGE_SYM});

// Tree nodes are made in the token list's own arena, not in one belonging to the parser.
ClassicParser::ClassicParser(TokenList& tokens, TokenStream& in) : tokens_(tokens), in_(in), arena_(tokens.GetArena())
{
}

ClassicParser::NestingLevel::NestingLevel(ClassicParser& parser) : parser_(parser)
{
    // The test comes before the increment: a constructor that throws gets no destructor call, so a
    // level counted first would never be given back.
    if (parser_.nestingDepth_ >= kMaxNestingDepth)
        parser_.NoViableAlternative();
    ++parser_.nestingDepth_;
}

// Each rule moves forward through here. A wrong token throws before anything is consumed, so the
// returned index is always that of a token of the asked kind. Match(LA(1)) takes whatever token is
// next and cannot mismatch.
TokenIndex ClassicParser::Match(TokenKind kind)
{
    if (in_.LA(1) != kind)
        Mismatch(kind);
    // The index has to be read before Consume, which makes LT(1) the token after it.
    const TokenIndex index = in_.LT(1);
    in_.Consume();
    return index;
}

// This leaves by exception, as Mismatch does. The rules rely on that: their default cases have no
// break, and the code after them assumes an alternative was chosen.
void ClassicParser::NoViableAlternative()
{
    throw SyntaxFailure{in_.LT(1), "NoViableAlt", std::string()};
}

void ClassicParser::Mismatch(TokenKind expected)
{
    throw SyntaxFailure{in_.LT(1), std::string("MismatchedToken(") + TokenKindName(expected) + ")", std::string()};
}

Rule* ClassicParser::MakeRule(ItemKind kind)
{
    return arena_.Make<Rule>(kind);
}

// The keyword is matched first, so the prelude starts as an empty range just behind it. @font-face
// keeps that empty range; the other at-rules replace it through EndPrelude.
Rule* ClassicParser::MakeAtRule(TokenKind keyword, AtRuleKind kind)
{
    Rule* rule = MakeRule(ItemKind::AtRule);
    rule->name = Match(keyword);
    rule->nameTokens = 1;
    rule->atRuleKind = kind;
    rule->prelude = TokenRange{in_.Position(), 0};
    return rule;
}

// Must be called after the last prelude token is matched and before the LBRACE or SEMI is. For "a,
// b {" with first at 10, the position is then 13 and the range holds 3 tokens; blanks are trivia
// and do not count.
void ClassicParser::EndPrelude(Rule& rule, TokenIndex first)
{
    rule.prelude = TokenRange{first, in_.Position() - first};
}

// stylesheet: [CHARSET_SYM STRING SEMI]? (CDO|CDC)* ((import_rule | item) (CDO|CDC)*)* EOF
StyleSheet* ClassicParser::stylesheet()
{
    StyleSheet* sheet = arena_.Make<StyleSheet>();
    Block& body = sheet->body;
    // The first token is checked apart from the loop below so that one which can start nothing is
    // reported as NoViableAlt. The same token after the first item ends the loop and is reported
    // as a mismatch with EOF_.
    switch (LA(1)) {
    case K::CHARSET_SYM: {
        AppendComments(body, tokens_, in_.LT(1));
        Rule* charset = MakeAtRule(K::CHARSET_SYM, AtRuleKind::Charset);
        const TokenIndex first = in_.Position();
        Match(K::STRING);
        EndPrelude(*charset, first);
        charset->end = Match(K::SEMI);
        body.Append(charset);
        break;
    }
    // Nothing is consumed for these; CommentDelimiters, the loop or the final match takes them.
    case K::EOF_:
    case K::CDO:
    case K::CDC:
    case K::IMPORT_SYM:
        break;
    default:
        if (!ITEM_START.Has(LA(1)))
            NoViableAlternative();
    }
    CommentDelimiters(body);
    for (;;) {
        const TokenKind next = LA(1);
        Rule* item = nullptr;
        // Imports are looked for on each turn, so one is accepted after other rules as well.
        if (next == K::IMPORT_SYM) {
            AppendComments(body, tokens_, in_.LT(1));
            item = import_rule();
        } else if (ITEM_START.Has(next)) {
            // Comments are trivia of the token that follows them. They are appended while that
            // token is still next, which puts them ahead of the item in the body.
            AppendComments(body, tokens_, in_.LT(1));
            switch (next) {
            case K::SUPPORTS_SYM:
                item = supports_rule();
                break;
            case K::KEYFRAMES_SYM:
                item = keyframes_rule();
                break;
            case K::DOCUMENT_SYM:
                item = document_rule();
                break;
            case K::MEDIA_SYM:
                item = media_rule();
                break;
            case K::PAGE_SYM:
                item = page_rule();
                break;
            // What is left of ITEM_START here is RULESET_START, with FONTFACE_SYM among it.
            default:
                item = ruleset();
            }
        } else {
            break;
        }
        // An item joins the body only once its rule has returned, so a rule that throws leaves no
        // half-read item there.
        body.Append(item);
        CommentDelimiters(body);
    }
    AppendComments(body, tokens_, in_.LT(1));
    // A stray token such as an extra "}" between items ends up here and fails as a mismatch.
    sheet->end = Match(K::EOF_);
    return sheet;
}

// The delimiters themselves leave no item in the block; only the comments in front of them are
// kept.
void ClassicParser::CommentDelimiters(Block& block)
{
    while (LA(1) == K::CDO || LA(1) == K::CDC) {
        AppendComments(block, tokens_, in_.LT(1));
        Match(LA(1));
    }
}

void ClassicParser::GroupBody(Rule& rule)
{
    rule.open = Match(K::LBRACE);
    // Only rulesets and @font-face get in. An at-rule such as @media inside the group ends the
    // loop, and the match of RBRACE then fails on it.
    while (RULESET_START.Has(LA(1))) {
        AppendComments(rule.body, tokens_, in_.LT(1));
        rule.body.Append(ruleset());
    }
    AppendComments(rule.body, tokens_, in_.LT(1));
    rule.end = Match(K::RBRACE);
}

// import_rule: IMPORT_SYM (STRING|URI) [media_query (COMMA media_query)*]? SEMI
Rule* ClassicParser::import_rule()
{
    Rule* rule = MakeAtRule(K::IMPORT_SYM, AtRuleKind::Import);
    const TokenIndex first = in_.Position();
    switch (LA(1)) {
    case K::STRING:
    case K::URI:
        Match(LA(1));
        break;
    default:
        NoViableAlternative();
    }
    switch (LA(1)) {
    case K::LBRACKET:
    case K::NOT_SYM:
    case K::identifier:
    case K::ONLY_SYM:
        // The flag makes feature values stop by FEATURE_VALUE_FOLLOW, because here a semicolon may
        // come straight after the closing parenthesis.
        media_query(true);
        while (LA(1) == K::COMMA) {
            Match(K::COMMA);
            media_query(true);
        }
        break;
    case K::SEMI:
        break;
    default:
        NoViableAlternative();
    }
    // The prelude covers the string or URI and the queries, but not the semicolon, which is kept
    // as the rule's end.
    EndPrelude(*rule, first);
    rule->end = Match(K::SEMI);
    return rule;
}

// ruleset: (selector (COMMA selector)* | FONTFACE_SYM) LBRACE declaration (SEMI declaration)* RBRACE
Rule* ClassicParser::ruleset()
{
    Rule* rule = nullptr;
    switch (LA(1)) {
    case K::NOT_SYM:
    case K::AND_SYM:
    case K::OR_SYM:
    case K::identifier:
    case K::COLON:
    case K::ONLY_SYM:
    case K::HASH:
    case K::CLASSDECL:
    case K::STAR:
    case K::LEFTOP: {
        rule = MakeRule(ItemKind::StyleRule);
        const TokenIndex first = in_.Position();
        selector();
        // A comma must be followed by another selector, so the prelude holds the whole list,
        // commas included.
        while (LA(1) == K::COMMA) {
            Match(K::COMMA);
            selector();
        }
        EndPrelude(*rule, first);
        break;
    }
    // No prelude is read: whatever follows the keyword must be the LBRACE that DeclarationBlock
    // matches.
    case K::FONTFACE_SYM:
        rule = MakeAtRule(K::FONTFACE_SYM, AtRuleKind::FontFace);
        break;
    default:
        NoViableAlternative();
    }
    DeclarationBlock(*rule);
    return rule;
}

// media_rule: MEDIA_SYM media_query (COMMA media_query)* LBRACE ruleset* RBRACE
Rule* ClassicParser::media_rule()
{
    Rule* rule = MakeAtRule(K::MEDIA_SYM, AtRuleKind::Media);
    const TokenIndex first = in_.Position();
    // In @media an LBRACE or COMMA follows the last parenthesis. A COMMA is itself a value token,
    // so after a feature with a value the run goes on past ")" and the comma.
    media_query(false);
    while (LA(1) == K::COMMA) {
        Match(K::COMMA);
        media_query(false);
    }
    EndPrelude(*rule, first);
    GroupBody(*rule);
    return rule;
}

// page_rule: PAGE_SYM pseudo_page? LBRACE declaration (SEMI declaration)* RBRACE
Rule* ClassicParser::page_rule()
{
    Rule* rule = MakeAtRule(K::PAGE_SYM, AtRuleKind::Page);
    const TokenIndex first = in_.Position();
    switch (LA(1)) {
    // The brace is only looked at, which leaves the prelude empty and the match to
    // DeclarationBlock.
    case K::LBRACE:
        break;
    case K::COLON:
        pseudo_page();
        break;
    default:
        NoViableAlternative();
    }
    EndPrelude(*rule, first);
    DeclarationBlock(*rule);
    return rule;
}

// pseudo_page: COLON identifier
void ClassicParser::pseudo_page()
{
    Match(K::COLON);
    Match(K::identifier);
}

// document_rule: DOCUMENT_SYM document_function (COMMA document_function)* LBRACE ruleset* RBRACE
Rule* ClassicParser::document_rule()
{
    Rule* rule = MakeAtRule(K::DOCUMENT_SYM, AtRuleKind::Document);
    const TokenIndex first = in_.Position();
    document_function();
    while (LA(1) == K::COMMA) {
        Match(K::COMMA);
        document_function();
    }
    EndPrelude(*rule, first);
    GroupBody(*rule);
    return rule;
}

// document_function: STRING | URI | identifier LBRACKET (STRING|URI)? RBRACKET
void ClassicParser::document_function()
{
    switch (LA(1)) {
    case K::STRING:
    case K::URI:
        Match(LA(1));
        break;
    case K::identifier:
        Match(K::identifier);
        Match(K::LBRACKET);
        switch (LA(1)) {
        case K::STRING:
        case K::URI:
            Match(LA(1));
            break;
        // An empty pair of parentheses is accepted; the RBRACKET is left for the match below.
        case K::RBRACKET:
            break;
        default:
            NoViableAlternative();
        }
        Match(K::RBRACKET);
        break;
    default:
        NoViableAlternative();
    }
}

// keyframes_rule: KEYFRAMES_SYM (STRING|ident) LBRACE keyframe_block* RBRACE
Rule* ClassicParser::keyframes_rule()
{
    Rule* rule = MakeAtRule(K::KEYFRAMES_SYM, AtRuleKind::Keyframes);
    const TokenIndex first = in_.Position();
    if (LA(1) == K::STRING)
        Match(K::STRING);
    else if (IDENT_START.Has(LA(1)))
        ident();
    else
        NoViableAlternative();
    EndPrelude(*rule, first);
    rule->open = Match(K::LBRACE);
    // A block starts with a name or a number, as in "from" or "50%". The keywords that ident()
    // allows for the animation's name are not accepted here, so "only {" ends the loop and fails
    // at RBRACE.
    while (LA(1) == K::identifier || LA(1) == K::ANY_NUMBER) {
        AppendComments(rule->body, tokens_, in_.LT(1));
        rule->body.Append(keyframe_block());
    }
    AppendComments(rule->body, tokens_, in_.LT(1));
    rule->end = Match(K::RBRACE);
    return rule;
}

// keyframe_block: keyframe_selector LBRACE declaration (SEMI declaration)* RBRACE
Rule* ClassicParser::keyframe_block()
{
    // A keyframe block has the same item kind as an ordinary ruleset. What sets it apart is that
    // it sits in the body of a Keyframes rule, with its selector list as prelude.
    Rule* rule = MakeRule(ItemKind::StyleRule);
    const TokenIndex first = in_.Position();
    keyframe_selector();
    EndPrelude(*rule, first);
    DeclarationBlock(*rule);
    return rule;
}

// keyframe_selector: (identifier|ANY_NUMBER) (COMMA (identifier|ANY_NUMBER))*
void ClassicParser::keyframe_selector()
{
    // One entry is required first and one after each comma, so both an empty list and "from, {"
    // fail in KeyframeSelectorEntry.
    KeyframeSelectorEntry();
    while (LA(1) == K::COMMA) {
        Match(K::COMMA);
        KeyframeSelectorEntry();
    }
}

void ClassicParser::KeyframeSelectorEntry()
{
    switch (LA(1)) {
    case K::identifier:
    case K::ANY_NUMBER:
        Match(LA(1));
        break;
    default:
        NoViableAlternative();
    }
}

// supports_rule: SUPPORTS_SYM supports_condition LBRACE ruleset* RBRACE
Rule* ClassicParser::supports_rule()
{
    Rule* rule = MakeAtRule(K::SUPPORTS_SYM, AtRuleKind::Supports);
    const TokenIndex first = in_.Position();
    // The condition stops at the first token it cannot use; if that is not LBRACE, GroupBody
    // raises the error.
    supports_condition();
    EndPrelude(*rule, first);
    GroupBody(*rule);
    return rule;
}

// ident: identifier | NOT_SYM | ONLY_SYM | AND_SYM | OR_SYM
void ClassicParser::ident()
{
    // Words such as "only" and "and" have token kinds of their own, and this lets them serve as
    // plain names where a rule asks for ident.
    switch (LA(1)) {
    case K::identifier:
    case K::NOT_SYM:
    case K::ONLY_SYM:
    case K::AND_SYM:
    case K::OR_SYM:
        Match(LA(1));
        break;
    default:
        NoViableAlternative();
    }
}
