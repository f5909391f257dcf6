// The classic grammar's start rule and the rules of the style sheet's statements and
// at-rules. Group at-rules hold their rulesets as items of their block; @page,
// @font-face and keyframes hold declarations.
#include "ClassicParser.h"

#include "syntax/TreeBuilding.h"

using K = TokenKind;

// stylesheet: [CHARSET_SYM STRING SEMI]? (CDO|CDC)* ((import_rule | item) (CDO|CDC)*)* EOF
StyleSheet* ClassicParser::ReadStyleSheet(TopLevelReader* reader)
{
    // The first token alone decides whether a charset rule is read. The loop below has no branch
    // of its own for AtCharset.
    StyleSheet* sheet = arena_.Make<StyleSheet>();
    Block& body = sheet->body;
    switch (LA(1)) {
    case K::AtCharset: {
        // Comments go into the body before the rule they precede is read and appended, so that the
        // items of a block stay in source order. The other rules here keep the same order.
        AppendComments(body, tokens_, in_.LT(1));
        Rule* charset = MakeAtRule(K::AtCharset, AtRuleKind::Charset);
        const TokenIndex first = in_.Position();
        Match(K::String);
        // The prelude is closed before the semicolon is matched, so it ends with the string and
        // the semicolon is kept only as the rule's end.
        EndPrelude(*charset, first);
        charset->end = Match(K::Semicolon);
        body.Append(charset);
        break;
    }
    case K::EndOfFile:
    case K::Cdo:
    case K::Cdc:
    case K::AtImport:
        break;
    default:
        // Any other first token has to begin an item. Without this test it would fall through the
        // loop and be met only by the EndOfFile match at the bottom.
        if (!ITEM_START.Has(LA(1)))
            NoViableAlternative();
    }
    CommentDelimiters(body);
    for (;;) {
        const TokenKind next = LA(1);
        // The reader is called ahead of each item and once more before the loop ends. Every item
        // then in the body is complete, and the token passed is the first one not yet read.
        // Comments in front of that token are not in the body yet.
        if (reader != nullptr)
            reader->ItemsRead(body, in_.LT(1));
        Rule* item = nullptr;
        // An import is taken at any point among the items, not only ahead of them.
        if (next == K::AtImport) {
            AppendComments(body, tokens_, in_.LT(1));
            item = ImportRule();
        } else if (ITEM_START.Has(next)) {
            AppendComments(body, tokens_, in_.LT(1));
            switch (next) {
            case K::AtSupports:
                item = SupportsRule();
                break;
            case K::AtKeyframes:
                item = KeyframesRule();
                break;
            case K::AtDocument:
                item = DocumentRule();
                break;
            case K::AtMedia:
                item = MediaRule();
                break;
            case K::AtPage:
                item = PageRule();
                break;
            default:
                // Ruleset also reads @font-face, which is why that at-rule has no case of its own.
                item = Ruleset();
            }
        } else {
            break;
        }
        body.Append(item);
        CommentDelimiters(body);
    }
    AppendComments(body, tokens_, in_.LT(1));
    // A token that starts no item ends the loop without an error, so this match is what rejects
    // it.
    sheet->end = Match(K::EndOfFile);
    return sheet;
}

// Reads past any number of CDO and CDC tokens, none included. The delimiters themselves leave no
// item, but the comments before each one are kept in the block.
void ClassicParser::CommentDelimiters(Block& block)
{
    while (LA(1) == K::Cdo || LA(1) == K::Cdc) {
        AppendComments(block, tokens_, in_.LT(1));
        Match(LA(1));
    }
}

// Reads the block shared by the media, document and supports rules, from "{" to "}". An empty
// block is accepted. A token outside RULESET_START ends the loop and then has to be the closing
// brace.
void ClassicParser::GroupBody(Rule& rule)
{
    rule.open = Match(K::OpenCurly);
    while (RULESET_START.Has(LA(1))) {
        AppendComments(rule.body, tokens_, in_.LT(1));
        rule.body.Append(Ruleset());
    }
    // Comments after the last ruleset precede no item, so they are added here, before the brace is
    // taken.
    AppendComments(rule.body, tokens_, in_.LT(1));
    rule.end = Match(K::CloseCurly);
}

// import_rule: IMPORT_SYM (STRING|URI) [media_query (COMMA media_query)*]? SEMI
Rule* ClassicParser::ImportRule()
{
    Rule* rule = MakeAtRule(K::AtImport, AtRuleKind::Import);
    const TokenIndex first = in_.Position();
    switch (LA(1)) {
    case K::String:
    case K::Url:
        Match(LA(1));
        break;
    default:
        NoViableAlternative();
    }
    // The tokens listed are those that may begin a media query. A semicolon straight after the
    // address means the import has no queries.
    switch (LA(1)) {
    case K::OpenParen:
    case K::NotKeyword:
    case K::Ident:
    case K::OnlyKeyword:
        MediaQuery(true);
        while (LA(1) == K::Comma) {
            Match(K::Comma);
            MediaQuery(true);
        }
        break;
    case K::Semicolon:
        break;
    default:
        NoViableAlternative();
    }
    EndPrelude(*rule, first);
    rule->end = Match(K::Semicolon);
    return rule;
}

// ruleset: (selector (COMMA selector)* | FONTFACE_SYM) LBRACE declaration (SEMI declaration)* RBRACE
Rule* ClassicParser::Ruleset()
{
    // Stays null on the last branch, so the code below depends on NoViableAlternative not
    // returning.
    Rule* rule = nullptr;
    if (SIMPLE_SELECTOR_START.Has(LA(1))) {
        rule = MakeRule(ItemKind::StyleRule);
        const TokenIndex first = in_.Position();
        Selector();
        while (LA(1) == K::Comma) {
            Match(K::Comma);
            Selector();
        }
        EndPrelude(*rule, first);
    } else if (LA(1) == K::AtFontFace) {
        // A font-face rule has nothing between its keyword and its block, so no prelude is set for
        // it.
        rule = MakeAtRule(K::AtFontFace, AtRuleKind::FontFace);
    } else {
        NoViableAlternative();
    }
    DeclarationBlock(*rule);
    return rule;
}

// media_rule: MEDIA_SYM media_query (COMMA media_query)* LBRACE ruleset* RBRACE
Rule* ClassicParser::MediaRule()
{
    Rule* rule = MakeAtRule(K::AtMedia, AtRuleKind::Media);
    const TokenIndex first = in_.Position();
    MediaQuery(false);
    while (LA(1) == K::Comma) {
        Match(K::Comma);
        MediaQuery(false);
    }
    EndPrelude(*rule, first);
    GroupBody(*rule);
    return rule;
}

// page_rule: PAGE_SYM pseudo_page? LBRACE declaration (SEMI declaration)* RBRACE
Rule* ClassicParser::PageRule()
{
    Rule* rule = MakeAtRule(K::AtPage, AtRuleKind::Page);
    const TokenIndex first = in_.Position();
    // Only "{" or a colon may follow the keyword: "@page :first {" is read, while "@page wide {"
    // has an identifier there and is refused.
    switch (LA(1)) {
    case K::OpenCurly:
        break;
    case K::Colon:
        PseudoPage();
        break;
    default:
        NoViableAlternative();
    }
    // Without a pseudo page the stream still stands at first, so the prelude is empty.
    EndPrelude(*rule, first);
    DeclarationBlock(*rule);
    return rule;
}

// pseudo_page: COLON identifier
void ClassicParser::PseudoPage()
{
    Match(K::Colon);
    Match(K::Ident);
}

// document_rule: DOCUMENT_SYM document_function (COMMA document_function)* LBRACE ruleset* RBRACE
Rule* ClassicParser::DocumentRule()
{
    Rule* rule = MakeAtRule(K::AtDocument, AtRuleKind::Document);
    const TokenIndex first = in_.Position();
    DocumentFunction();
    while (LA(1) == K::Comma) {
        // A function must follow each comma, since DocumentFunction has no empty alternative; a
        // trailing comma before "{" is an error.
        Match(K::Comma);
        DocumentFunction();
    }
    EndPrelude(*rule, first);
    GroupBody(*rule);
    return rule;
}

// document_function: STRING | URI | identifier LBRACKET (STRING|URI)? RBRACKET
void ClassicParser::DocumentFunction()
{
    switch (LA(1)) {
    case K::String:
    case K::Url:
        Match(LA(1));
        break;
    case K::Ident:
        Match(K::Ident);
        OptionalInParentheses({K::String, K::Url});
        break;
    default:
        NoViableAlternative();
    }
}

// keyframes_rule: KEYFRAMES_SYM (STRING|ident) LBRACE keyframe_block* RBRACE
Rule* ClassicParser::KeyframesRule()
{
    Rule* rule = MakeAtRule(K::AtKeyframes, AtRuleKind::Keyframes);
    const TokenIndex first = in_.Position();
    StringOrName();
    EndPrelude(*rule, first);
    rule->open = Match(K::OpenCurly);
    // This condition has to admit the tokens KeyframeSelectorEntry accepts, or a valid block would
    // be taken for the end of the rule.
    while (LA(1) == K::Ident || IsNumeric(LA(1))) {
        AppendComments(rule->body, tokens_, in_.LT(1));
        rule->body.Append(KeyframeBlock());
    }
    AppendComments(rule->body, tokens_, in_.LT(1));
    rule->end = Match(K::CloseCurly);
    return rule;
}

// keyframe_block: keyframe_selector LBRACE declaration (SEMI declaration)* RBRACE
Rule* ClassicParser::KeyframeBlock()
{
    // A keyframe block is stored as an ordinary style rule with its selector list as the prelude.
    // Only its place inside a keyframes rule tells it apart from a ruleset.
    Rule* rule = MakeRule(ItemKind::StyleRule);
    const TokenIndex first = in_.Position();
    KeyframeSelector();
    EndPrelude(*rule, first);
    DeclarationBlock(*rule);
    return rule;
}

// keyframe_selector: (identifier|ANY_NUMBER) (COMMA (identifier|ANY_NUMBER))*
void ClassicParser::KeyframeSelector()
{
    KeyframeSelectorEntry();
    while (LA(1) == K::Comma) {
        Match(K::Comma);
        KeyframeSelectorEntry();
    }
}

// Takes one token by its kind and does not look at its text, so "from", "50%" and "150%" all pass
// here.
void ClassicParser::KeyframeSelectorEntry()
{
    switch (LA(1)) {
    case K::Ident:
    case K::Number:
    case K::Percentage:
    case K::Dimension:
        Match(LA(1));
        break;
    default:
        NoViableAlternative();
    }
}

// supports_rule: SUPPORTS_SYM supports_condition LBRACE ruleset* RBRACE
Rule* ClassicParser::SupportsRule()
{
    Rule* rule = MakeAtRule(K::AtSupports, AtRuleKind::Supports);
    const TokenIndex first = in_.Position();
    SupportsCondition();
    EndPrelude(*rule, first);
    // The condition is closed as the prelude first, because GroupBody begins by matching the "{".
    GroupBody(*rule);
    return rule;
}
