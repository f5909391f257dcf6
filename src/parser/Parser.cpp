// The parse of one style sheet: the lexer and the token stream of the call, the dialect's
// grammar, and the errors turned into a ParseError.
#include "parser/Parser.h"

#include "ClassicParser.h"
#include "LessParser.h"
#include "ModernParser.h"
#include "TokenStream.h"

#include "lexer/Lexer.h"

// Tokens are lexed on demand while the grammar runs, so a lexical error can surface midway, after
// the reader has already been given earlier items. Only the two failure types below become a
// ParseError; any other exception passes to the caller.
ParseOutcome ParseStyleSheet(TokenList& tokens, Dialect dialect, TopLevelReader* reader)
{
    ParseOutcome outcome;
    Lexer lexer(tokens.Source(), tokens, dialect);
    TokenStream in(tokens, lexer);
    try {
        const Grammar grammar = GrammarOf(dialect);
        // The classic flag is tested first, so the Less branch is reached only when the dialect's
        // grammar is not classic.
        if (grammar.classic) {
            ClassicParser parser(tokens, in);
            outcome.sheet = parser.ReadStyleSheet(reader);
        } else if (dialect == Dialect::Less) {
            LessParser parser(tokens, in);
            outcome.sheet = parser.Parse(reader);
        } else {
            ModernParser parser(tokens, in, grammar);
            outcome.sheet = parser.Parse(reader);
        }
    } catch (const LexicalFailure& failure) {
        outcome.error.kind = ParseError::Kind::Lexical;
        outcome.error.line = failure.error.line;
        outcome.error.column = failure.error.column;
        outcome.error.offset = failure.error.offset;
        // An error at the very end has no character to mark: in a 10-byte source, offset 9 gives
        // length 1 and offset 10 gives 0.
        outcome.error.length = failure.error.offset < tokens.Source().size() ? 1 : 0;
        outcome.error.message = failure.error.message;
    } catch (const SyntaxFailure& failure) {
        // The parser is gone by now, but the failure holds an index into the caller's list, which
        // still has the token.
        const Token& token = tokens[failure.token];
        outcome.error.kind = ParseError::Kind::Syntax;
        outcome.error.line = tokens.Line(failure.token);
        outcome.error.column = tokens.Column(failure.token);
        outcome.error.offset = token.offset;
        outcome.error.length = token.length;
        outcome.error.decision = failure.decision;
        outcome.error.message = failure.message;
    }
    return outcome;
}
