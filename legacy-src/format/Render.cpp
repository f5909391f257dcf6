/*
 * Turns parsed nodes back into CSS text, appended to an OutputText, and decides where neighbouring
 * tokens need a blank between them. Declarations go through RenderDeclaration and RenderChain,
 * selectors through SelectorText and group heads through GroupHeadText; these walks hand single
 * nodes to Emit, which writes the text and the hidden whitespace and comments that follow it. The
 * walks pass their blanks through Optional, which yields nothing while source whitespace is kept.
 * The settings come from Options(), which must be filled first, and the indentation level from the
 * shared Nesting() flags.
 */
#include "format/Render.h"

#include "entry/FormatOptions.h"
#include "format/TextHelpers.h"
#include "lexer/CSSParserTokenTypes.h"

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

using T = CSSParserTokenTypes;

bool IsCommentType(int type)
{
    return type == T::Comment || type == T::Sl_comment;
}

// The first hidden token of the run that ends with the node's hidden-before token.
const PooledToken* RunStart(const PooledNode* node)
{
    const PooledToken* token = node->HiddenBefore();
    if (token == nullptr)
        return nullptr;
    // The node links to the nearest hidden token, so the walk goes backwards to let callers read
    // the run in source order.
    for (const PooledToken* before = token->HiddenBefore(); before != nullptr; before = token->HiddenBefore())
        token = before;
    return token;
}

// Hands the texts that HiddenTextBefore keeps of the node's hidden run to visit, in
// order, until visit returns false.
template <typename Visit>
void VisitHiddenTextBefore(const FormatOptions& options, const PooledNode* node, bool always, bool skipBlanks,
    Visit&& visit)
{
    if (node == nullptr)
        return;
    if (!options.keepSourceWhitespace && !options.keepComments && !always)
        return;
    // Even with always set, blanks are dropped when skipBlanks and omitOptionalSpaces are both on.
    // With omitOptionalSpaces off, always brings them back although source whitespace is not kept.
    const bool dropBlanks = skipBlanks && (options.omitOptionalSpaces || (!options.keepSourceWhitespace && !always));
    for (const PooledToken* token = RunStart(node); token != nullptr; token = token->HiddenAfter()) {
        const int type = token->Type();
        if (IsCommentType(type) && !options.keepComments)
            continue;
        if (type == T::Ws && dropBlanks)
            continue;
        if (!visit(token->Text()))
            return;
    }
}

void AppendCase(OutputText& out, const std::string& text, int caseMode)
{
    // Only the text appended from here on changes case: 1 gives upper case, 2 lower case, and
    // other values leave the bytes as they are.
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

bool ContainsBlankTabOrLineFeed(const std::string& text)
{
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

bool IsQueryWord(int type)
{
    return type == T::identifier || type == T::AND_SYM || type == T::OR_SYM || type == T::NOT_SYM
        || type == T::ONLY_SYM;
}

// Whether two neighbouring value tokens touched in the source.
bool Touching(const PooledNode* first)
{
    // A comment counts as a separation too, since the link covers hidden tokens of either kind.
    return first->HiddenAfter() == nullptr;
}

// Gives the text to write for a generated blank. Pass keep as true where leaving the blank out
// would change the meaning, as between two selectors; then omitOptionalSpaces does not remove it.
// Kept source whitespace overrides both, because the gap then comes from the hidden tokens.
std::string_view Optional(const FormatOptions& options, std::string_view text, bool keep)
{
    if (options.keepSourceWhitespace)
        return std::string_view();
    if (options.omitOptionalSpaces && !keep)
        return std::string_view();
    return text;
}

// Removes every blank and tab from the end of out, from position from on.
void RemoveBlanksFrom(OutputText& out, size_t from)
{
    char* text = out.data();
    // Compacts in place: kept never runs ahead of i, so no byte is overwritten before it has been
    // read.
    size_t kept = from;
    for (size_t i = from; i < out.size(); ++i) {
        if (text[i] != ' ' && text[i] != '\t')
            text[kept++] = text[i];
    }
    out.Truncate(kept);
}

// The nodes still to visit in a tree-order walk. Only a node with both a child and a
// next sibling leaves one behind, so a few places hold every walk of a declaration;
// longer walks go on in the heap.
class PendingNodes {
public:
    bool Empty() const { return count_ == 0; }
    void Push(const PooledNode* node)
    {
        // The first 16 entries live inline and later ones in the vector. The 17th push finds
        // count_ at 16 and goes to the heap; the matching Pop lowers count_ back to 16 and so
        // takes it from there.
        if (count_ < kInline)
            inline_[count_] = node;
        else
            overflow_.push_back(node);
        ++count_;
    }
    // Needs a non-empty stack: count_ is unsigned and would wrap round at zero. Check Empty()
    // first.
    const PooledNode* Pop()
    {
        --count_;
        if (count_ < kInline)
            return inline_[count_];
        const PooledNode* node = overflow_.back();
        overflow_.pop_back();
        return node;
    }

private:
    static constexpr size_t kInline = 16;
    const PooledNode* inline_[kInline];
    size_t count_ = 0;
    std::vector<const PooledNode*> overflow_;
};

// Writes one node in the order text, suffix, hidden tokens after it, so an added semicolon stands
// before a trailing comment. With omitText the node's own text and suffix are left out, but its
// trailing comments can still appear.
void Emit(const FormatOptions& options, OutputText& out, const PooledNode* node, const EmitFlags& flags)
{
    if (node == nullptr)
        return;
    if (!flags.omitText) {
        // An opening brace gets at most one blank, however much whitespace preceded it. The hidden
        // run is only looked at here, not written. For "a   {" the result is "a {", or "a{" with
        // omitOptionalSpaces, because the blanks are then not visited.
        if (!options.keepSourceWhitespace && node->getType() == T::LBRACE) {
            bool gap = false;
            VisitHiddenTextBefore(options, node, true, true, [&gap](const std::string& text) {
                gap = ContainsBlankTabOrLineFeed(text);
                return !gap;
            });
            if (gap)
                out += ' ';
        }
        AppendCase(out, node->Text(), flags.caseMode);
        if (flags.suffix[0] != '\0')
            out += flags.suffix;
    }
    if (flags.withTrailing && (options.keepSourceWhitespace || options.keepComments || flags.keepAllTrailing)) {
        const size_t trailingStart = out.size();
        for (const PooledToken* token = node->HiddenAfter(); token != nullptr;) {
            // In the whitespace case the following hidden token decides whether a line break
            // stays.
            const PooledToken* next = token->HiddenAfter();
            const int type = token->Type();
            if (flags.keepAllTrailing) {
                out += token->Text();
            } else if (IsCommentType(type)) {
                if (options.keepComments)
                    out += token->Text();
            } else if (type == T::Ws) {
                // Whitespace that is not copied whole shrinks to a single line feed, and only if
                // it held one and more hidden text follows. A comment that began on its own line
                // thus stays there.
                if (options.keepSourceWhitespace && !options.omitOptionalSpaces)
                    out += token->Text();
                else if (next != nullptr && token->Text().find('\n') != std::string::npos
                    && !EmptyWithoutWhitespace(next->Text()))
                    out += '\n';
            }
            token = next;
        }
        // The clean-up starts at trailingStart, so line breaks inside the node's own text are not
        // touched. Joining lines for ruleLayout 1 takes precedence over the blank-line step, which
        // multiline output skips unless removeBlankLines is on.
        if (out.size() == trailingStart) {
            // nothing kept, nothing to join or step
        } else if (options.ruleLayout == 1) {
            out.Truncate(JoinLinesFrom(out.data(), trailingStart, out.size()));
        } else if (options.removeBlankLines || !flags.multiline) {
            out.Truncate(BlankLineStepFrom(out.data(), trailingStart, out.size()));
        }
    }
}

} // namespace

// The one shared set of nesting flags, which Indent reads. It outlives a formatting call, so a
// value set here stays until it is changed.
NestingFlags& Nesting()
{
    static NestingFlags flags;
    return flags;
}

std::string_view OptionalText(std::string_view text, bool keep)
{
    return Optional(Options(), text, keep);
}

// Gives indentWidth characters for each of the two nesting flags that is set: width 4 with both
// set gives 8. The view points into a static string, so use it before the next call, which may
// refill that string.
std::string_view Indent()
{
    const NestingFlags& nesting = Nesting();
    const FormatOptions& options = Options();
    const long long level = (nesting.inBlock ? 1 : 0) + (nesting.nested ? 1 : 0);
    // The product is formed in 64 bits, since twice a large 32-bit width would overflow.
    const long long count = static_cast<long long>(options.indentWidth) * level;
    // Tested before keepSourceWhitespace, so a negative width fails inside a block even if no
    // indentation would be written. At level 0 the product is 0 and passes.
    if (count < 0)
        throw std::length_error("negative indentation");
    if (options.keepSourceWhitespace)
        return std::string_view();
    if (count > kLongestGeneratedRun)
        throw std::length_error("indentation too long");
    // One text of indentation characters, long enough for the deepest level met so far.
    static std::string indentation;
    const size_t length = static_cast<size_t>(count);
    // A longer cached text is reused by taking its start: 8 cached blanks also serve a request for
    // 4. A changed indentation character forces a refill, since the cache may come from an earlier
    // call.
    if (indentation.size() < length || (!indentation.empty() && indentation[0] != options.indentChar))
        indentation.assign(length, options.indentChar);
    // As keep is true, omitOptionalSpaces does not take the indentation away.
    return Optional(options, std::string_view(indentation.data(), length), true);
}

// Looks at the whole hidden run and ignores the settings, so whitespace beside a comment counts
// even when neither is written.
bool SourceHadWhitespaceBefore(const PooledNode* node)
{
    if (node == nullptr)
        return false;
    for (const PooledToken* token = RunStart(node); token != nullptr; token = token->HiddenAfter()) {
        if (token->Type() == T::Ws)
            return true;
    }
    return false;
}

void HiddenTextBefore(OutputText& out, const PooledNode* node, bool always, bool skipBlanks)
{
    VisitHiddenTextBefore(Options(), node, always, skipBlanks, [&out](const std::string& text) {
        out += text;
        return true;
    });
}

std::string HiddenTextBefore(const antlr::RefAST& node, bool always, bool skipBlanks)
{
    OutputText text;
    HiddenTextBefore(text, Pooled(node), always, skipBlanks);
    return text.ToString();
}

// Answers without building the text, stopping at the first non-empty piece. A null node, or a run
// of which the settings keep nothing, counts as empty.
bool HiddenTextBeforeIsEmpty(const PooledNode* node, bool always, bool skipBlanks)
{
    bool empty = true;
    VisitHiddenTextBefore(Options(), node, always, skipBlanks, [&empty](const std::string& text) {
        empty = text.empty();
        return empty;
    });
    return empty;
}

void EmitToken(OutputText& out, const PooledNode* node, const EmitFlags& flags)
{
    Emit(Options(), out, node, flags);
}

// Writes a node with its children and following siblings. With flags.spaced the blanks are
// generated from the token types; without it the hidden tokens after each node except the last of
// a sibling chain are copied unchanged. With lastFlag, semicolons are left out and none is added.
void RenderChain(OutputText& out, const PooledNode* start, const ChainFlags& flags)
{
    if (start == nullptr)
        return;
    const FormatOptions& options = Options();
    const int caseForProperty = options.propertyCase;
    // The media queries of an @import statement are written like those of @media: a
    // keyword or name that the source separated from a parenthesis keeps its blank, and
    // a feature's colon follows its name directly.
    const bool importStatement = start->getType() == T::IMPORT_SYM;

    // Tree order: a node, then its children with their siblings, then its own next
    // siblings. The stack holds the siblings still to come, so long chains need no
    // deeper stack than short ones.
    PendingNodes pending;
    pending.Push(start);
    while (!pending.Empty()) {
        const PooledNode* node = pending.Pop();
        const PooledNode* next = node->NextSibling();
        const PooledNode* child = node->FirstChild();
        const bool last = next == nullptr;
        const bool parent = child != nullptr;
        const int type = node->getType();

        EmitFlags emit;
        emit.withTrailing = flags.withTrailing;
        emit.multiline = flags.multiline;
        // This is the shape of a property node without a next sibling: its colon and value hang
        // below it. It takes the property case and, in multiline output, the indentation, and gets
        // no semicolon since its children are still to come.
        if (last && parent) {
            emit.caseMode = caseForProperty;
            if (flags.multiline)
                out += Indent();
            Emit(options, out, node, emit);
        } else if (type == T::SEMI && flags.lastFlag) {
            emit.omitText = true;
            emit.keepAllTrailing = !flags.spaced && !last;
            Emit(options, out, node, emit);
        } else {
            emit.keepAllTrailing = !flags.spaced && !last;
            // A chain that ends without a semicolon gets one here, unless lastFlag asks for none.
            if (last && type != T::SEMI && !flags.lastFlag)
                emit.suffix = ";";
            const size_t ownStart = out.size();
            Emit(options, out, node, emit);
            // Turns "! important" into "!important". Starting at ownStart leaves the blanks of
            // earlier values alone.
            if (type == T::IMPORTANT_SYM && flags.spaced)
                RemoveBlanksFrom(out, ownStart);
        }

        if (!last && flags.spaced) {
            const int nextType = next->getType();
            if (type == T::DASH || type == T::SEMI || type == T::LBRACKET) {
                // no blank after a slash, a semicolon or an opening parenthesis
            } else if (nextType == T::LBRACKET) {
                if (importStatement && IsQueryWord(type) && SourceHadWhitespaceBefore(next))
                    out += Optional(options, " ", true);
            } else if (nextType == T::COMMA || nextType == T::DASH || nextType == T::SEMI
                || nextType == T::RBRACKET || (importStatement && nextType == T::COLON)) {
                // no blank before these (nor before the colon of a media feature)
            } else if ((type == T::ANY_NUMBER || nextType == T::ANY_NUMBER) && IsWordLike(type)
                && IsWordLike(nextType) && Touching(node)) {
                // one token in CSS that the lexer split, such as 1fr, 1e3 or U+0000-00FF
            } else {
                // The blank after a colon or comma is optional, while one between two values must
                // stay. So "margin: 0 auto" becomes "margin:0 auto" with omitOptionalSpaces.
                out += Optional(options, " ", !(type == T::COLON || type == T::COMMA));
            }
        }

        // The sibling is pushed before the child, so the child is popped first and its whole
        // subtree is written before the sibling.
        if (!last)
            pending.Push(next);
        if (parent)
            pending.Push(child);
    }
}

// Tells whether blanks can be generated from token types alone. One node of another type, at
// whatever depth, makes the result false, and RenderDeclaration then keeps the source spacing. A
// missing value counts as plain.
bool PlainValue(const PooledNode* start)
{
    PendingNodes pending;
    if (start != nullptr)
        pending.Push(start);
    while (!pending.Empty()) {
        const PooledNode* node = pending.Pop();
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
        if (const PooledNode* next = node->NextSibling())
            pending.Push(next);
        if (const PooledNode* child = node->FirstChild())
            pending.Push(child);
    }
    return true;
}

// An entry whose keep flag is off writes nothing. The value begins at the sibling after the
// property's first child, the colon; the check covers the value alone, because a colon would fail
// PlainValue.
void RenderDeclaration(OutputText& out, const DeclarationEntry& entry, bool multiline, bool lastFlag)
{
    if (!entry.keep)
        return;
    const PooledNode* node = Pooled(entry.node);
    const PooledNode* value = nullptr;
    if (const PooledNode* colon = node->FirstChild())
        value = colon->NextSibling();
    ChainFlags flags;
    flags.multiline = multiline;
    flags.lastFlag = lastFlag;
    flags.withTrailing = true;
    flags.spaced = PlainValue(value);
    RenderChain(out, node, flags);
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

// Writes the selector tokens of a rule, choosing the gap before each from the previous token's
// type, the bracket state and the source whitespace.
void SelectorText(OutputText& out, const RuleRecord& rule, bool withTrailing)
{
    const FormatOptions& options = Options();
    const int none = -1;
    int previous = none;
    bool inAttribute = false;
    int parentheses = 0;        // open parentheses before the current node
    int nthParentheses = -1;    // the depth at which an nth argument's parentheses opened
    EmitFlags emit;
    emit.withTrailing = withTrailing;
    emit.caseMode = options.selectorCase;
    for (const antlr::RefAST& selector : rule.selectors) {
        const PooledNode* node = Pooled(selector);
        const int type = node->getType();

        // The state changes one token late, so both square brackets themselves are judged by the
        // state on their outer or inner left side.
        if (previous == T::LEFTOP)
            inAttribute = true;
        else if (previous == T::RIGHTOP)
            inAttribute = false;

        const bool first = previous == none;
        // Whitespace before the very first token separates nothing and is ignored.
        const bool whitespaceBefore = !first && SourceHadWhitespaceBefore(node);
        // Whitespace is itself an operator in "a b", so that blank survives omitOptionalSpaces.
        // Beside a combinator or separator, or inside brackets, it is mere layout: "a > b" may
        // shrink to "a>b".
        const bool descendant = !first && whitespaceBefore && !inAttribute && parentheses == 0
            && !IsCombinator(type) && !IsSeparator(type) && type != T::LBRACKET && type != T::RBRACKET
            && !IsCombinator(previous) && !IsSeparator(previous) && previous != T::LEFTOP
            && previous != T::LBRACKET && previous != T::COLON && previous != T::PAGE_SYM;
        // In an nth argument a sign stays on the name it was written against: +n+2.
        const bool nthSignGlued = nthParentheses >= 0 && (previous == T::PLUS || previous == T::MINUS)
            && !whitespaceBefore;

        if (descendant) {
            out += Optional(options, " ", true);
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
            // Blanks beside separators and combinators may be omitted; the others that reach this
            // point keep two tokens from running together.
            const bool keep = !(IsSeparator(previous) || IsCombinator(previous) || IsCombinator(type));
            out += Optional(options, " ", keep);
        }
        Emit(options, out, node, emit);

        if (type == T::LBRACKET) {
            // Stores the depth before the parenthesis is counted. If one is already open, an nth
            // argument opening at depth 1 stores 1 and raises the count to 2; its closing
            // parenthesis brings the count back to 1, which matches and ends the nth state.
            if (previous == T::NTH_SYM && nthParentheses < 0)
                nthParentheses = parentheses;
            ++parentheses;
        } else if (type == T::RBRACKET && parentheses > 0) {
            // The enclosing test for a positive count keeps an unmatched closing parenthesis from
            // making the depth negative.
            --parentheses;
            if (parentheses == nthParentheses)
                nthParentheses = -1;
        }
        previous = type;
    }
}

// Writes the head of a group token by token, like SelectorText but with rules suited to query
// words and media features.
void GroupHeadText(OutputText& out, const RuleGroup& group)
{
    const FormatOptions& options = Options();
    const int none = -1;
    int previous = none;
    // Counts opening parentheses and does not go down again. While it is 0, the token after a
    // colon is written directly; later that blank is optional, so "(min-width: 10px)" becomes
    // "(min-width:10px)" with omitOptionalSpaces.
    int brackets = 0;
    EmitFlags emit;
    emit.withTrailing = true;
    emit.caseMode = options.selectorCase;
    const PooledNode* node = Pooled(group.head);
    while (node != nullptr) {
        const int type = node->getType();
        if (type == T::LBRACKET)
            ++brackets;

        const bool whitespaceBefore = previous != none && SourceHadWhitespaceBefore(node);
        if (previous == none || type == T::COMMA || type == T::COLON || type == T::RBRACKET || type == T::SEMI
            || type == T::LBRACE || (previous == T::COLON && brackets == 0) || previous == T::LBRACKET
            || previous == T::RBRACKET
            || (type == T::CLASSDECL && HiddenTextBeforeIsEmpty(node, true, true))) {
            // written directly after the previous token
        } else if (type == T::LBRACKET && previous == T::identifier && !whitespaceBefore) {
            // a function call, such as url-prefix() or blur(0)
        } else if (type == T::LBRACKET && IsQueryWord(previous) && whitespaceBefore) {
            // "and (" must not become "and(", which would read as a function
            out += Optional(options, " ", true);
        } else {
            // Blanks after a comma, semicolon or colon and before a parenthesis are layout only.
            // One between two words, as in "screen and", must stay.
            const bool keep = !(previous == T::COMMA || previous == T::SEMI || previous == T::COLON
                || type == T::LBRACKET);
            out += Optional(options, " ", keep);
        }
        Emit(options, out, node, emit);
        previous = type;

        const PooledNode* next = node->NextSibling();
        // Siblings come first, and the walk goes down to a child only from the last node of a
        // level.
        node = next != nullptr ? next : node->FirstChild();
    }
}
