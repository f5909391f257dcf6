// One walk over the tokens, statement by statement: a statement inside a block whose
// first word is followed by ':' and that ends before any '{' is a declaration, whose
// name and value are looked at; any other statement not starting with an at-keyword is a
// rule, whose selector list is looked at.
#include "lint/LikelyMistakes.h"

#include "data/DataTables.h"
#include "lexer/Lexer.h"

#include <algorithm>
#include <cctype>

namespace {

// The property names the bundled property-group table defines (its section names),
// sorted: immutable once made, shared by every call.
const std::vector<std::string_view>& KnownProperties()
{
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> found;
        const std::string_view text = DataTables::BundledPropertyGroupsText();
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(at, end - at);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (line.size() > 2 && line.front() == '[' && line.back() == ']')
                found.push_back(line.substr(1, line.size() - 2));
            at = end + 1;
        }
        std::sort(found.begin(), found.end());
        return found;
    }();
    return names;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The edit distance of two short names (a swap of neighbours counts one), or more than
// most once it is sure to exceed it.
size_t Distance(std::string_view a, std::string_view b, size_t most)
{
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > most)
        return most + 1;
    std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        before.swap(previous);
        previous.swap(current);
    }
    return previous[b.size()];
}

// The known property closest to name, when it is close enough to be what was meant: one
// edit away for a name of four or five letters, two for a longer one; a shorter name is
// too near too many to tell.
std::string_view NearestProperty(std::string_view name)
{
    if (name.size() < 4)
        return std::string_view();
    const size_t most = name.size() <= 5 ? 1 : 2;
    std::string_view best;
    size_t bestDistance = most + 1;
    for (const std::string_view known : KnownProperties()) {
        const size_t distance = Distance(name, known, most);
        if (distance < bestDistance) {
            best = known;
            bestDistance = distance;
        }
    }
    return best;
}

bool IsHidden(TokenKind kind)
{
    return kind == TokenKind::Whitespace || kind == TokenKind::Comment || kind == TokenKind::LineComment;
}

class Walk {
public:
    Walk(std::string_view source, const std::vector<LexedToken>& tokens) : source_(source), tokens_(tokens) {}

    std::vector<LikelyMistake> Run()
    {
        size_t depth = 0;
        size_t at = 0;
        while (at < tokens_.size() && tokens_[at].kind != TokenKind::EndOfFile) {
            at = NextReal(at);
            const TokenKind kind = Kind(at);
            if (kind == TokenKind::EndOfFile)
                break;
            if (kind == TokenKind::CloseCurly) {
                depth -= depth > 0 ? 1 : 0;
                ++at;
                continue;
            }
            if (kind == TokenKind::Semicolon) {
                ++at;
                continue;
            }
            const size_t end = StatementEnd(at);
            const bool opensBlock = Kind(end) == TokenKind::OpenCurly;
            if (tokens_[at].text.front() == '@') {
                // An at-rule's prelude is left alone; its block holds statements.
            } else if (depth > 0 && !opensBlock && IsDeclarationStart(at)) {
                Declaration(at, end);
            } else if (opensBlock) {
                Selectors(at, end);
            }
            if (opensBlock)
                ++depth;
            at = end + (Kind(end) == TokenKind::EndOfFile ? 0 : 1);
        }
        return std::move(found_);
    }

private:
    TokenKind Kind(size_t at) const { return at < tokens_.size() ? tokens_[at].kind : TokenKind::EndOfFile; }

    size_t NextReal(size_t at) const
    {
        while (at < tokens_.size() && IsHidden(tokens_[at].kind))
            ++at;
        return at;
    }

    // Where the statement from at ends: the first ';' outside brackets, '{' or '}'.
    size_t StatementEnd(size_t at) const
    {
        size_t brackets = 0;
        for (; at < tokens_.size(); ++at) {
            switch (tokens_[at].kind) {
            case TokenKind::OpenParen:
            case TokenKind::OpenSquare:
                ++brackets;
                break;
            case TokenKind::CloseParen:
            case TokenKind::CloseSquare:
                brackets -= brackets > 0 ? 1 : 0;
                break;
            case TokenKind::Semicolon:
                if (brackets == 0)
                    return at;
                break;
            case TokenKind::OpenCurly:
            case TokenKind::CloseCurly:
            case TokenKind::EndOfFile:
                return at;
            default:
                break;
            }
        }
        return tokens_.size() - 1;
    }

    bool IsDeclarationStart(size_t at) const
    {
        return Kind(at) == TokenKind::Ident && Kind(NextReal(at + 1)) == TokenKind::Colon;
    }

    void Report(size_t at, size_t length, const char* code, std::string message)
    {
        const LexedToken& token = tokens_[at];
        LikelyMistake mistake;
        mistake.offset = static_cast<uint32_t>(token.text.data() - source_.data());
        mistake.length = static_cast<uint32_t>(length);
        mistake.line = token.line;
        mistake.column = token.column;
        mistake.code = code;
        mistake.message = std::move(message);
        found_.push_back(std::move(mistake));
    }

    void Declaration(size_t name, size_t end)
    {
        const std::string_view property = tokens_[name].text;
        const bool custom = property.compare(0, 2, "--") == 0;
        if (!custom && property[0] != '-' && property[0] != '_') {
            const std::string lower = Lower(property);
            const auto& known = KnownProperties();
            if (!std::binary_search(known.begin(), known.end(), std::string_view(lower))) {
                const std::string_view nearest = NearestProperty(lower);
                if (!nearest.empty())
                    Report(name, property.size(), "unknown-property",
                        "unknown property '" + std::string(property) + "': did you mean '" + std::string(nearest)
                            + "'?");
            }
        }
        if (custom)
            return;
        // A function or bracket still open where the declaration ends is no warning: the
        // parser refuses it with its place.
        size_t open = 0;
        bool lineBreak = false;
        bool first = true;
        for (size_t at = NextReal(name + 1) + 1; at < end; ++at) {
            const LexedToken& token = tokens_[at];
            switch (token.kind) {
            case TokenKind::Whitespace:
                lineBreak = lineBreak || token.text.find_first_of("\r\n\f") != std::string_view::npos;
                continue;
            case TokenKind::Comment:
            case TokenKind::LineComment:
                continue;
            case TokenKind::OpenParen:
            case TokenKind::OpenSquare:
                ++open;
                break;
            case TokenKind::CloseParen:
            case TokenKind::CloseSquare:
                open -= open > 0 ? 1 : 0;
                break;
            case TokenKind::Ident:
                // After a line break, or after other words of the value (where formatting
                // puts it once the line break is gone); a first word such as "progid:" is
                // an old filter's.
                if ((lineBreak || !first) && open == 0 && Kind(NextReal(at + 1)) == TokenKind::Colon)
                    Report(at, token.text.size(), "missed-semicolon",
                        "'" + std::string(token.text) + ":' inside the value of '" + std::string(property)
                            + "': is a semicolon missing before it?");
                break;
            case TokenKind::Delim:
                if (token.text == "!") {
                    const size_t word = NextReal(at + 1);
                    if (Kind(word) == TokenKind::Ident && Lower(tokens_[word].text) != "important") {
                        const size_t length = tokens_[word].text.data() + tokens_[word].text.size() - token.text.data();
                        const bool close = Distance(Lower(tokens_[word].text), "important", 3) <= 3;
                        Report(at, length, "unknown-bang",
                            "unknown '!" + std::string(tokens_[word].text) + "'"
                                + (close ? std::string(": did you mean '!important'?") : std::string()));
                    }
                }
                break;
            default:
                break;
            }
            lineBreak = false;
            first = false;
        }
    }

    void Selectors(size_t at, size_t end)
    {
        bool itemEmpty = true;
        for (; at < end; ++at) {
            const LexedToken& token = tokens_[at];
            if (IsHidden(token.kind))
                continue;
            if (token.kind == TokenKind::Delim && token.text == ".") {
                Report(at, 1, "empty-selector", "'.' with no class name after it");
            } else if (token.kind == TokenKind::Comma) {
                if (itemEmpty)
                    Report(at, 1, "empty-selector", "an empty selector before this ','");
                itemEmpty = true;
                continue;
            } else if (token.kind == TokenKind::OpenParen || token.kind == TokenKind::OpenSquare) {
                // What stands inside brackets is not an item of this list.
                size_t brackets = 0;
                for (; at < end; ++at) {
                    const TokenKind kind = tokens_[at].kind;
                    brackets += kind == TokenKind::OpenParen || kind == TokenKind::OpenSquare ? 1 : 0;
                    if ((kind == TokenKind::CloseParen || kind == TokenKind::CloseSquare) && --brackets == 0)
                        break;
                }
            }
            itemEmpty = false;
        }
    }

    std::string_view source_;
    const std::vector<LexedToken>& tokens_;
    std::vector<LikelyMistake> found_;
};

} // namespace

std::vector<LikelyMistake> FindLikelyMistakes(std::string_view source)
{
    std::vector<LexedToken> tokens;
    LexEveryModernToken(source, tokens);
    if (tokens.empty() || tokens.back().kind != TokenKind::EndOfFile)
        return {};
    std::vector<LikelyMistake> found = Walk(source, tokens).Run();
    std::stable_sort(found.begin(), found.end(),
        [](const LikelyMistake& a, const LikelyMistake& b) { return a.offset < b.offset; });
    return found;
}
