#include "api/SheetParts.h"

#include <cstring>
#include <functional>
#include <initializer_list>

namespace {

// A top-level block that may lead a part, and the item after it.
struct Lead {
    uint32_t begin;       // its first byte
    uint32_t next;        // the first byte of the item after it
    uint32_t linesBefore;
    uint32_t lineStart;
};

bool IsNameByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || c >= 0x80 || c == '\\';
}

// The bytes the scan looks at; the others it steps over in a run.
struct ScanTable {
    bool plain[256] = {};

    constexpr ScanTable()
    {
        for (int c = 0; c < 256; ++c)
            plain[c] = true;
        for (char c : {'\n', '\r', '"', '\'', '/', '\\', '{', '}', '(', ')', '[', ']', ';'})
            plain[static_cast<unsigned char>(c)] = false;
    }
};

constexpr ScanTable kScan;

class PartScan {
public:
    explicit PartScan(std::string_view source) : s_(source), size_(source.size()) {}

    // Gives each lead of the sheet in order to found, up to the end or to where the scan
    // gives up (the leads before that stand: the scan's view and the lexer's agree up to
    // there).
    template <typename Found>
    void Leads(bool atRulesOnly, const Found& found)
    {
        const char* const s = s_.data();
        // The top-level item being read: where it began, and whether it may lead (it
        // began after a block's brace and blanks, and holds no top-level ';').
        Lead item{};
        bool mayLead = ItemAfterBlanks(item, atRulesOnly);
        size_t open = 0;  // the top-level block's "{"
        while (at_ < size_) {
            while (at_ < size_ && kScan.plain[static_cast<unsigned char>(s[at_])])
                ++at_;
            if (at_ >= size_)
                break;
            const char c = s[at_];
            switch (c) {
            case '\n':
            case '\r':
                LineBreak();
                break;
            case '"':
            case '\'':
                if (!String(c))
                    return;
                break;
            case '/':
                if (at_ + 1 < size_ && s[at_ + 1] == '*') {
                    if (depth_.empty())
                        mayLead = false;
                    if (!Comment())
                        return;
                } else {
                    ++at_;
                }
                break;
            case '\\':
                if (at_ + 1 >= size_ || s[at_ + 1] == '\n' || s[at_ + 1] == '\r' || s[at_ + 1] == '\f')
                    return;
                at_ += 2;
                break;
            case '(':
                if (UnquotedUrl()) {
                    if (!Url())
                        return;
                    break;
                }
                depth_.push_back(c);
                ++at_;
                break;
            case '{':
            case '[':
                if (c == '{' && depth_.empty())
                    open = at_;
                depth_.push_back(c);
                ++at_;
                break;
            case '}':
            case ')':
            case ']':
                if (!Closes(c, atRulesOnly, open, item, mayLead, found))
                    return;
                break;
            case ';':
                if (depth_.empty())
                    mayLead = false;
                ++at_;
                break;
            default:
                ++at_;
                break;
            }
        }
    }

private:
    // Steps over the closing bracket c; false when it closes no open bracket. The brace
    // of a top-level block (whose "{" is at open) ends the item, which is given to found
    // when it leads, and begins the next one.
    template <typename Found>
    bool Closes(char c, bool atRulesOnly, size_t open, Lead& item, bool& mayLead, const Found& found)
    {
        const char* const s = s_.data();
        if (depth_.empty() || depth_.back() != (c == '}' ? '{' : c == ')' ? '(' : '['))
            return false;
        depth_.pop_back();
        if (c != '}' || !depth_.empty()) {
            ++at_;
            return true;
        }
        const bool lead = mayLead && !Empty(open, at_);
        ++at_;
        const Lead block = item;
        mayLead = ItemAfterBlanks(item, atRulesOnly);
        // The item after it must begin after blanks only, and be one.
        if (lead && at_ < size_ && !(s[at_] == '/' && at_ + 1 < size_ && s[at_ + 1] == '*') && s[at_] != '}'
            && s[at_] != ';') {
            found(Lead{block.begin, static_cast<uint32_t>(at_), block.linesBefore, block.lineStart});
        }
        return true;
    }

    // Steps over the line break at the position (CR LF is one).
    void LineBreak()
    {
        if (s_[at_] == '\r' && at_ + 1 < size_ && s_[at_ + 1] == '\n')
            ++at_;
        ++at_;
        LineBegins();
    }

    // Steps over the blanks from the position and begins the item after them there;
    // whether it may lead.
    bool ItemAfterBlanks(Lead& item, bool atRulesOnly)
    {
        while (at_ < size_) {
            const char c = s_[at_];
            if (c == '\n' || c == '\r') {
                LineBreak();
            } else if (c == ' ' || c == '\t' || c == '\f') {
                ++at_;
            } else {
                break;
            }
        }
        item = Lead{static_cast<uint32_t>(at_), 0, lines_, lineStart_};
        return !atRulesOnly || (at_ < size_ && s_[at_] == '@');
    }

    // Whether only blanks stand between the block's braces.
    bool Empty(size_t open, size_t close) const
    {
        for (size_t at = close; at > open + 1; --at) {
            const char c = s_[at - 1];
            if (!(c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'))
                return false;
        }
        return true;
    }

    void LineBegins()
    {
        ++lines_;
        lineStart_ = static_cast<uint32_t>(at_);
    }

    bool String(char quote)
    {
        for (++at_; at_ < size_;) {
            const char c = s_[at_];
            if (c == quote) {
                ++at_;
                return true;
            }
            if (c == '\n' || c == '\r' || c == '\f')
                return false;
            if (c == '\\') {
                if (at_ + 1 >= size_ || s_[at_ + 1] == '\n' || s_[at_ + 1] == '\r' || s_[at_ + 1] == '\f')
                    return false;
                at_ += 2;
                continue;
            }
            ++at_;
        }
        return false;
    }

    bool Comment()
    {
        at_ += 2;
        for (;;) {
            const void* star = std::memchr(s_.data() + at_, '*', size_ - at_);
            const size_t end = star == nullptr ? size_ : static_cast<size_t>(static_cast<const char*>(star) - s_.data());
            CountLines(at_, end);
            if (end + 1 >= size_)
                return false;
            at_ = end + 1;
            if (s_[at_] == '/') {
                ++at_;
                return true;
            }
        }
    }

    void CountLines(size_t from, size_t to)
    {
        for (size_t at = from; at < to; ++at) {
            const char c = s_[at];
            if (c == '\n' || (c == '\r' && (at + 1 >= size_ || s_[at + 1] != '\n'))) {
                ++lines_;
                lineStart_ = static_cast<uint32_t>(at + 1);
            }
        }
    }

    // Whether the "(" at the position is that of "url(" with an address without quotes,
    // which no bracket, quote or comment inside ends.
    bool UnquotedUrl() const
    {
        if (at_ < 3 || (s_[at_ - 1] | 0x20) != 'l' || (s_[at_ - 2] | 0x20) != 'r' || (s_[at_ - 3] | 0x20) != 'u')
            return false;
        if (at_ >= 4 && IsNameByte(static_cast<unsigned char>(s_[at_ - 4])))
            return false;
        size_t at = at_ + 1;
        while (at < size_ && (s_[at] == ' ' || s_[at] == '\t'))
            ++at;
        return !(at < size_ && (s_[at] == '"' || s_[at] == '\''));
    }

    // An address without quotes, from "(" to ")": nothing in it may be read otherwise.
    bool Url()
    {
        for (++at_; at_ < size_; ++at_) {
            const char c = s_[at_];
            if (c == ')') {
                ++at_;
                return true;
            }
            if (c == '"' || c == '\'' || c == '(' || c == '\n' || c == '\r' || c == '\f')
                return false;
            if (c == '\\') {
                if (at_ + 1 >= size_ || s_[at_ + 1] == '\n' || s_[at_ + 1] == '\r' || s_[at_ + 1] == '\f')
                    return false;
                ++at_;
            }
        }
        return false;
    }

    std::string_view s_;
    size_t size_;
    size_t at_ = 0;
    std::vector<char> depth_;
    uint32_t lines_ = 0;
    uint32_t lineStart_ = 0;
};

} // namespace

size_t SplitIntoParts(std::string_view source, size_t wanted, bool atRulesOnly,
    const std::function<void(const SheetPart&, bool last)>& found)
{
    if (wanted < 2 || source.size() < 2)
        return 0;
    // Each part after the first begins at the first lead at or after its share of the
    // bytes, and a part is given as soon as the next one begins.
    const size_t size = source.size();
    size_t parts = 0;
    SheetPart part;
    PartScan(source).Leads(atRulesOnly, [&](const Lead& lead) {
        if (parts + 1 >= wanted || lead.begin < size / wanted * (parts + 1) || lead.begin <= part.begin)
            return;
        part.end = lead.next;
        found(part, false);
        ++parts;
        part = SheetPart{lead.begin, 0, lead.next, lead.linesBefore, lead.lineStart};
    });
    if (parts == 0)
        return 0;
    part.end = static_cast<uint32_t>(size);
    found(part, true);
    return parts + 1;
}

std::vector<SheetPart> SplitIntoParts(std::string_view source, size_t wanted, bool atRulesOnly)
{
    std::vector<SheetPart> parts;
    SplitIntoParts(source, wanted, atRulesOnly, [&](const SheetPart& part, bool) { parts.push_back(part); });
    return parts;
}
