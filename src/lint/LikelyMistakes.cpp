// One walk over the tokens, statement by statement, holding one statement's tokens at a
// time: a statement inside a block whose first word is followed by ':' and that ends
// before any '{' is a declaration, whose name and value are looked at; a statement that
// opens a block and does not start with an at-keyword is a rule, whose selector list is
// looked at.
#include "lint/LikelyMistakes.h"

#include "data/DataTables.h"
#include "lexer/Lexer.h"

#include <algorithm>
#include <array>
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

// The longest name a "did you mean" is looked for.
constexpr size_t kLongestName = 48;

// The edit distance of two short names (a swap of neighbours counts one), or more than
// most once it is sure to exceed it; rows on the stack, as it runs for every known name.
size_t Distance(std::string_view a, std::string_view b, size_t most)
{
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > most || a.size() > kLongestName
        || b.size() > kLongestName)
        return most + 1;
    // Only the cells up to b's length are ever read, each after it is written.
    std::array<uint8_t, kLongestName + 1> before, previous, current;
    for (size_t j = 0; j <= b.size(); ++j)
        previous[j] = static_cast<uint8_t>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<uint8_t>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int cell = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                cell = std::min(cell, before[j - 2] + 1);
            current[j] = static_cast<uint8_t>(cell);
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
    explicit Walk(std::string_view source) : source_(source) {}

    // Reads the tokens once, a statement at a time: the tokens up to the first ';'
    // outside brackets, '{', '}' or the end, that one included.
    std::vector<LikelyMistake> Run()
    {
        ModernTokenReader reader(source_);
        size_t depth = 0;
        size_t brackets = 0;
        for (;;) {
            const LexedToken& token = reader.Next();
            tokens_.push_back(token);
            switch (token.kind) {
            case TokenKind::OpenParen:
            case TokenKind::OpenSquare:
                ++brackets;
                continue;
            case TokenKind::CloseParen:
            case TokenKind::CloseSquare:
                brackets -= brackets > 0 ? 1 : 0;
                continue;
            case TokenKind::Semicolon:
                if (brackets > 0)
                    continue;
                break;
            case TokenKind::OpenCurly:
            case TokenKind::CloseCurly:
            case TokenKind::EndOfFile:
                break;
            default:
                continue;
            }
            Statement(depth);
            if (token.kind == TokenKind::OpenCurly)
                ++depth;
            else if (token.kind == TokenKind::CloseCurly)
                depth -= depth > 0 ? 1 : 0;
            if (token.kind == TokenKind::EndOfFile)
                break;
            tokens_.clear();
            brackets = 0;
        }
        return std::move(found_);
    }

private:
    // The statement read, its last token the one that ends it.
    void Statement(size_t depth)
    {
        const size_t at = NextReal(0);
        const size_t end = tokens_.size() - 1;
        if (at >= end || tokens_[at].text.empty() || tokens_[at].text.front() == '@')
            return;  // an empty statement; an at-rule's prelude is left alone
        const bool opensBlock = tokens_[end].kind == TokenKind::OpenCurly;
        if (depth > 0 && !opensBlock && IsDeclarationStart(at))
            Declaration(at, end);
        else if (opensBlock)
            Selectors(at, end);
    }

    TokenKind Kind(size_t at) const { return at < tokens_.size() ? tokens_[at].kind : TokenKind::EndOfFile; }

    size_t NextReal(size_t at) const
    {
        while (at < tokens_.size() && IsHidden(tokens_[at].kind))
            ++at;
        return at;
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
    std::vector<LexedToken> tokens_;  // the statement being read
    std::vector<LikelyMistake> found_;
};

} // namespace

std::vector<LikelyMistake> FindLikelyMistakes(std::string_view source)
{
    std::vector<LikelyMistake> found = Walk(source).Run();
    std::stable_sort(found.begin(), found.end(),
        [](const LikelyMistake& a, const LikelyMistake& b) { return a.offset < b.offset; });
    return found;
}
