#include "render/Renderer.h"

#include "support/TextHelpers.h"
#include "syntax/Trivia.h"

#include <stdexcept>

namespace {

using K = TokenKind;

bool IsCommentKind(TokenKind kind)
{
    return kind == K::Comment || kind == K::Sl_comment;
}

bool ContainsBlankTabOrLineFeed(std::string_view text)
{
    return text.find_first_of(" \t\n") != std::string_view::npos;
}

bool EmptyWithoutWhitespace(std::string_view text)
{
    return text.find_first_not_of(" \t\n") == std::string_view::npos;
}

bool IsWordLike(TokenKind kind)
{
    return kind == K::ANY_NUMBER || kind == K::identifier;
}

bool IsQueryWord(TokenKind kind)
{
    return kind == K::identifier || kind == K::AND_SYM || kind == K::OR_SYM || kind == K::NOT_SYM
        || kind == K::ONLY_SYM;
}

bool IsAttributeOperator(TokenKind kind)
{
    switch (kind) {
    case K::EQUALSIGN:
    case K::INCLUDES:
    case K::DASHMATCH:
    case K::STARTMATCH:
    case K::ENDMATCH:
    case K::WILDMATCH:
        return true;
    default:
        return false;
    }
}

bool IsCombinator(TokenKind kind)
{
    return kind == K::PLUS || kind == K::GREATER || kind == K::TILDE;
}

bool IsSeparator(TokenKind kind)
{
    return kind == K::COMMA || kind == K::SEMI;
}

// Removes every blank and tab from the end of out, from position from on.
void RemoveBlanksFrom(OutputText& out, size_t from)
{
    char* text = out.data();
    size_t kept = from;
    for (size_t i = from; i < out.size(); ++i) {
        if (text[i] != ' ' && text[i] != '\t')
            text[kept++] = text[i];
    }
    out.Truncate(kept);
}

} // namespace

Renderer::Renderer(const FormatOptions& options, const TokenList& tokens) : options_(options), tokens_(tokens) {}

std::string_view Renderer::OptionalText(std::string_view text, bool keep) const
{
    if (options_.keepSourceWhitespace)
        return std::string_view();
    if (options_.omitOptionalSpaces && !keep)
        return std::string_view();
    return text;
}

std::string_view Renderer::Indent()
{
    const long long level = (inBlock ? 1 : 0) + (nested ? 1 : 0);
    const long long count = static_cast<long long>(options_.indentWidth) * level;
    if (count < 0)
        throw std::length_error("negative indentation");
    if (options_.keepSourceWhitespace)
        return std::string_view();
    if (count > kLongestGeneratedRun)
        throw std::length_error("indentation too long");
    const size_t length = static_cast<size_t>(count);
    if (indentation_.size() < length)
        indentation_.assign(length, options_.indentChar);
    return OptionalText(std::string_view(indentation_.data(), length), true);
}

template <typename Visit>
void Renderer::VisitHiddenTextBefore(TokenIndex token, bool always, bool skipBlanks, Visit&& visit) const
{
    if (token == kNoToken || IsSynthetic(token))
        return;
    if (!options_.keepSourceWhitespace && !options_.keepComments && !always)
        return;
    if ((tokens_[token].flags & (kWhitespaceBefore | kCommentBefore)) == 0)
        return;
    const bool dropBlanks = skipBlanks && (options_.omitOptionalSpaces || (!options_.keepSourceWhitespace && !always));
    TriviaReader reader(tokens_.TriviaBefore(token));
    HiddenToken hidden;
    while (reader.Next(hidden)) {
        if (IsCommentKind(hidden.kind) && !options_.keepComments)
            continue;
        if (hidden.kind == K::Ws && dropBlanks)
            continue;
        if (!visit(hidden.text))
            return;
    }
}

void Renderer::HiddenTextBefore(OutputText& out, TokenIndex token, bool always, bool skipBlanks) const
{
    VisitHiddenTextBefore(token, always, skipBlanks, [&out](std::string_view text) {
        out += text;
        return true;
    });
}

bool Renderer::HiddenTextBeforeIsEmpty(TokenIndex token, bool always, bool skipBlanks) const
{
    bool empty = true;
    VisitHiddenTextBefore(token, always, skipBlanks, [&empty](std::string_view text) {
        empty = text.empty();
        return empty;
    });
    return empty;
}

bool Renderer::SourceHadWhitespaceBefore(TokenIndex token) const
{
    return token != kNoToken && !IsSynthetic(token) && (tokens_[token].flags & kWhitespaceBefore) != 0;
}

void Renderer::AppendCase(OutputText& out, std::string_view text, int caseMode) const
{
    const size_t start = out.size();
    out += text;
    if (caseMode == 1) {
        for (size_t i = start; i < out.size(); ++i)
            out.data()[i] = UpperByte(out.data()[i]);
    } else if (caseMode == 2) {
        for (size_t i = start; i < out.size(); ++i)
            out.data()[i] = LowerByte(out.data()[i]);
    }
}

void Renderer::EmitToken(OutputText& out, TokenIndex token, const EmitFlags& flags) const
{
    if (token == kNoToken)
        return;
    if (!flags.omitText) {
        if (!options_.keepSourceWhitespace && tokens_.Kind(token) == K::LBRACE) {
            bool gap = false;
            VisitHiddenTextBefore(token, true, true, [&gap](std::string_view text) {
                gap = ContainsBlankTabOrLineFeed(text);
                return !gap;
            });
            if (gap)
                out += ' ';
        }
        AppendCase(out, tokens_.Text(token), flags.caseMode);
        if (flags.suffix[0] != '\0')
            out += flags.suffix;
    }
    if (!flags.withTrailing || !(options_.keepSourceWhitespace || options_.keepComments || flags.keepAllTrailing))
        return;
    const std::string_view trivia = tokens_.TriviaAfter(token);
    if (trivia.empty())
        return;
    const size_t trailingStart = out.size();
    TriviaReader reader(trivia);
    HiddenToken hidden;
    bool more = reader.Next(hidden);
    while (more) {
        const HiddenToken current = hidden;
        more = reader.Next(hidden);
        if (flags.keepAllTrailing) {
            out += current.text;
        } else if (IsCommentKind(current.kind)) {
            if (options_.keepComments)
                out += current.text;
        } else if (options_.keepSourceWhitespace && !options_.omitOptionalSpaces) {
            out += current.text;
        } else if (more && current.text.find('\n') != std::string_view::npos && !EmptyWithoutWhitespace(hidden.text)) {
            out += '\n';
        }
    }
    if (out.size() == trailingStart)
        return;
    if (options_.ruleLayout == 1)
        out.Truncate(JoinLinesFrom(out.data(), trailingStart, out.size()));
    else if (options_.removeBlankLines || !flags.multiline)
        out.Truncate(BlankLineStepFrom(out.data(), trailingStart, out.size()));
}

void Renderer::RenderChain(OutputText& out, const TokenSequence& chain, bool rootIsParent, const ChainFlags& flags)
{
    if (chain.Empty())
        return;
    const uint32_t size = chain.Size();
    TokenSequence::Cursor cursor(chain);
    // The media queries of an @import statement are written like those of @media: a
    // keyword or name that the source separated from a parenthesis keeps its blank, and
    // a feature's colon follows its name directly.
    const bool importStatement = tokens_.Kind(cursor.Token()) == K::IMPORT_SYM;

    for (uint32_t position = 0; position < size; ++position) {
        const TokenIndex token = cursor.Token();
        cursor.Advance();
        const TokenKind kind = tokens_.Kind(token);
        const bool parent = position == 0 && rootIsParent;
        // The root of a parent has no next sibling; the others follow each other.
        const bool last = parent || position + 1 == size;

        EmitFlags emit;
        emit.withTrailing = flags.withTrailing;
        emit.multiline = flags.multiline;
        if (parent) {
            emit.caseMode = options_.propertyCase;
            if (flags.multiline)
                out += Indent();
            EmitToken(out, token, emit);
        } else if (kind == K::SEMI && flags.lastFlag) {
            emit.omitText = true;
            emit.keepAllTrailing = !flags.spaced && !last;
            EmitToken(out, token, emit);
        } else {
            emit.keepAllTrailing = !flags.spaced && !last;
            if (last && kind != K::SEMI && !flags.lastFlag)
                emit.suffix = ";";
            const size_t ownStart = out.size();
            EmitToken(out, token, emit);
            if (kind == K::IMPORTANT_SYM && flags.spaced)
                RemoveBlanksFrom(out, ownStart);
        }

        if (last || !flags.spaced)
            continue;
        const TokenIndex next = cursor.Token();
        const TokenKind nextKind = tokens_.Kind(next);
        if (kind == K::DASH || kind == K::SEMI || kind == K::LBRACKET) {
            // no blank after a slash, a semicolon or an opening parenthesis
        } else if (nextKind == K::LBRACKET) {
            if (importStatement && IsQueryWord(kind) && SourceHadWhitespaceBefore(next))
                out += OptionalText(" ", true);
        } else if (nextKind == K::COMMA || nextKind == K::DASH || nextKind == K::SEMI || nextKind == K::RBRACKET
            || (importStatement && nextKind == K::COLON)) {
            // no blank before these (nor before the colon of a media feature)
        } else if ((kind == K::ANY_NUMBER || nextKind == K::ANY_NUMBER) && IsWordLike(kind) && IsWordLike(nextKind)
            && tokens_.TriviaAfter(token).empty()) {
            // one token in CSS that the lexer split, such as 1fr, 1e3 or U+0000-00FF
        } else {
            out += OptionalText(" ", !(kind == K::COLON || kind == K::COMMA));
        }
    }
}

bool Renderer::PlainValue(const TokenSequence& chain) const
{
    for (TokenSequence::Cursor cursor(chain); !cursor.AtEnd(); cursor.Advance()) {
        switch (tokens_.Kind(cursor.Token())) {
        case K::STRING:
        case K::ANY_NUMBER:
        case K::URI:
        case K::identifier:
        case K::HASH:
        case K::LBRACKET:
        case K::RBRACKET:
        case K::DASH:
        case K::COMMA:
        case K::SEMI:
            break;
        default:
            return false;
        }
    }
    return true;
}

TokenSequence Renderer::EntryChain(const DeclarationEntry& entry)
{
    TokenSequence chain;
    if (entry.IsDeclaration()) {
        const Declaration& declaration = entry.AsDeclaration();
        chain.Add(declaration.name);
        chain.Add(declaration.colon);
        chain.Add(declaration.value);
        chain.Add(declaration.semicolon);
    } else {
        chain.Add(As<Semicolon>(*entry.item).token);
        if (entry.absorbed != nullptr)
            chain.Add(entry.absorbed->token);
    }
    return chain;
}

void Renderer::RenderDeclaration(OutputText& out, const DeclarationEntry& entry, bool multiline, bool lastFlag)
{
    if (!entry.keep)
        return;
    TokenSequence valueAndSemicolon;
    if (entry.IsDeclaration()) {
        const Declaration& declaration = entry.AsDeclaration();
        valueAndSemicolon.Add(declaration.value);
        valueAndSemicolon.Add(declaration.semicolon);
    }
    const TokenSequence chain = EntryChain(entry);
    ChainFlags flags;
    flags.multiline = multiline;
    flags.lastFlag = lastFlag;
    flags.withTrailing = true;
    flags.spaced = PlainValue(valueAndSemicolon);
    RenderChain(out, chain, chain.Size() > 1, flags);
}

void Renderer::ValueText(OutputText& out, const Declaration& declaration)
{
    if (declaration.value.empty())
        return;
    TokenSequence chain(declaration.value);
    chain.Add(declaration.semicolon);
    ChainFlags flags;
    flags.lastFlag = true;
    flags.spaced = true;
    RenderChain(out, chain, false, flags);
}

void Renderer::SelectorText(OutputText& out, const Rule& rule, bool withTrailing) const
{
    constexpr TokenKind kNone = K::EOF_;
    TokenKind previous = kNone;
    bool inAttribute = false;
    int parentheses = 0;        // open parentheses before the current token
    int nthParentheses = -1;    // the depth at which an nth argument's parentheses opened
    EmitFlags emit;
    emit.withTrailing = withTrailing;
    emit.caseMode = options_.selectorCase;

    const auto write = [&](TokenIndex token) {
        const TokenKind kind = tokens_.Kind(token);
        if (previous == K::LEFTOP)
            inAttribute = true;
        else if (previous == K::RIGHTOP)
            inAttribute = false;

        const bool first = previous == kNone;
        const bool whitespaceBefore = !first && SourceHadWhitespaceBefore(token);
        const bool descendant = !first && whitespaceBefore && !inAttribute && parentheses == 0
            && !IsCombinator(kind) && !IsSeparator(kind) && kind != K::LBRACKET && kind != K::RBRACKET
            && !IsCombinator(previous) && !IsSeparator(previous) && previous != K::LEFTOP
            && previous != K::LBRACKET && previous != K::COLON && previous != K::PAGE_SYM;
        // In an nth argument a sign stays on the name it was written against: +n+2.
        const bool nthSignGlued = nthParentheses >= 0 && (previous == K::PLUS || previous == K::MINUS)
            && !whitespaceBefore;

        if (descendant) {
            out += OptionalText(" ", true);
        } else if (first || kind == K::LEFTOP || kind == K::RIGHTOP || previous == K::LEFTOP
            || (previous == K::RIGHTOP && kind != K::CLASSDECL)
            || (inAttribute && (IsAttributeOperator(kind) || IsAttributeOperator(previous)))
            || previous == K::LBRACKET || previous == K::COLON || kind == K::COMMA || kind == K::COLON
            || kind == K::LBRACKET || kind == K::RBRACKET || kind == K::SEMI || nthSignGlued) {
            // written directly after the previous token
        } else if ((kind == K::CLASSDECL || kind == K::HASH) && !whitespaceBefore) {
            // a class or id written directly after the previous token
        } else {
            const bool keep = !(IsSeparator(previous) || IsCombinator(previous) || IsCombinator(kind));
            out += OptionalText(" ", keep);
        }
        EmitToken(out, token, emit);

        if (kind == K::LBRACKET) {
            if (previous == K::NTH_SYM && nthParentheses < 0)
                nthParentheses = parentheses;
            ++parentheses;
        } else if (kind == K::RBRACKET && parentheses > 0) {
            --parentheses;
            if (parentheses == nthParentheses)
                nthParentheses = -1;
        }
        previous = kind;
    };

    const TokenRange head = rule.HeadTokens();
    for (TokenIndex token = head.first; token != head.end(); ++token)
        write(token);
    for (const SelectorPiece* piece = rule.joinedSelectors; piece != nullptr; piece = piece->next) {
        for (TokenIndex token = piece->tokens.first; token != piece->tokens.end(); ++token)
            write(token);
    }
}

void Renderer::GroupHeadText(OutputText& out, const Rule& rule) const
{
    constexpr TokenKind kNone = K::EOF_;
    TokenKind previous = kNone;
    int brackets = 0;
    EmitFlags emit;
    emit.withTrailing = true;
    emit.caseMode = options_.selectorCase;
    for (TokenIndex token = rule.name; token <= rule.open; ++token) {
        const TokenKind kind = tokens_.Kind(token);
        if (kind == K::LBRACKET)
            ++brackets;

        const bool whitespaceBefore = previous != kNone && SourceHadWhitespaceBefore(token);
        if (previous == kNone || kind == K::COMMA || kind == K::COLON || kind == K::RBRACKET || kind == K::SEMI
            || kind == K::LBRACE || (previous == K::COLON && brackets == 0) || previous == K::LBRACKET
            || previous == K::RBRACKET || (kind == K::CLASSDECL && HiddenTextBeforeIsEmpty(token, true, true))) {
            // written directly after the previous token
        } else if (kind == K::LBRACKET && previous == K::identifier && !whitespaceBefore) {
            // a function call, such as url-prefix() or blur(0)
        } else if (kind == K::LBRACKET && IsQueryWord(previous) && whitespaceBefore) {
            // "and (" must not become "and(", which would read as a function
            out += OptionalText(" ", true);
        } else {
            const bool keep = !(previous == K::COMMA || previous == K::SEMI || previous == K::COLON
                || kind == K::LBRACKET);
            out += OptionalText(" ", keep);
        }
        EmitToken(out, token, emit);
        previous = kind;
    }
}
