// Shorthand merging and the value text of declarations: a family's longhand values are
// joined in slot order (or collapsed, for the four-sided families) and written as the
// value of the first longhand, renamed to the shorthand.
#include "rewrite/Shorthands.h"

#include "entry/FormatOptions.h"
#include "format/Render.h"
#include "lexer/CSSParserTokenTypes.h"

#include <vector>

namespace {

using T = CSSParserTokenTypes;

constexpr size_t kLargeValue = 1 << 16;

// The shorthands whose four values are top, right, bottom and left.
bool IsFourSided(const std::string& shorthand)
{
    return shorthand == "margin" || shorthand == "padding" || shorthand == "border-style"
        || shorthand == "border-width" || shorthand == "border-color";
}

// Four side values in their shorter form under the four-side collapse setting; false
// when no collapse applies. Values are compared with their letter case.
bool CollapseSides(const std::vector<std::string>& values, std::string& merged)
{
    const std::string& top = values[0];
    const std::string& right = values[1];
    const std::string& bottom = values[2];
    const std::string& left = values[3];
    if (Options().fourSideCollapse != 0) {
        if (top != right || top != bottom || top != left)
            return false;
        merged = top;
    } else if (top == bottom && right == left) {
        merged = top + " " + right;
    } else if (right == left) {
        merged = top + " " + right + " " + bottom;
    } else {
        return false;
    }
    return true;
}

// The present values in slot order separated by single blanks; a font's size is
// followed by "/" and its line height when it has one, and "medium" stands for an
// empty size.
std::string JoinValues(const std::string& shorthand, std::vector<std::string>& values)
{
    const size_t count = values.size();
    const bool font = shorthand == "font" && count > 4;
    std::string joined;
    for (size_t i = 0; i < count; ++i) {
        joined += values[i];
        if (font && i == 3) {
            if (values[3].empty()) {
                values[3] = "medium";
                joined += "medium";
            }
            if (!values[4].empty()) {
                joined += '/';
                continue;
            }
        }
        if (i + 1 < count && !values[i].empty()) {
            for (size_t later = i + 1; later < count; ++later) {
                if (!values[later].empty()) {
                    joined += ' ';
                    break;
                }
            }
        }
    }
    return joined;
}

} // namespace

std::string GetValueText(const DeclarationEntry& entry)
{
    return std::string(ValueTextView(entry));
}

std::string_view ValueTextView(const DeclarationEntry& entry)
{
    // Rendered into one buffer kept for the values of every call; one that an unusually
    // long value made large is given back with the next value.
    static OutputText rendered;
    if (rendered.size() > kLargeValue)
        rendered.Release();
    rendered.clear();
    const PooledNode* colon = Pooled(entry.node)->FirstChild();
    if (colon == nullptr || colon->Text() != ":")
        return std::string_view();
    const PooledNode* value = colon->NextSibling();
    if (value == nullptr || value->Text() == ";")
        return std::string_view();
    ChainFlags flags;
    flags.lastFlag = true;
    flags.spaced = true;
    RenderChain(rendered, value, flags);
    return rendered.View();
}

void ReplaceValue(DeclarationEntry& entry, const std::string& text)
{
    const antlr::RefAST colon = entry.node->getFirstChild();
    if (!colon)
        return;
    const antlr::RefAST old = colon->getNextSibling();

    // The declaration's own semicolon ends the old value; it is kept, so that the
    // comments and line breaks written after it are not lost with the old value.
    antlr::RefAST semicolon;
    antlr::RefAST beforeLast;
    antlr::RefAST last = old;
    while (last && last->getNextSibling()) {
        beforeLast = last;
        last = last->getNextSibling();
    }
    if (last && last->getType() == T::SEMI && !last->getFirstChild()) {
        semicolon = last;
        if (beforeLast)
            beforeLast->setNextSibling(antlr::nullAST);
    } else {
        semicolon = MakeNode(T::SEMI, ";");
    }

    const antlr::RefAST value = MakeNode(T::identifier, text);
    value->setNextSibling(semicolon);
    colon->setNextSibling(value);
    if (old != semicolon)
        ReleaseNodes(old);
}

void MergeShorthand(RuleRecord& rule, const std::string& shorthand, int count, const int32_t* slots)
{
    std::vector<std::string> values(static_cast<size_t>(count));
    DeclarationEntry* carrier = nullptr;
    for (int i = 0; i < count; ++i) {
        if (slots[i] == -1)
            continue;
        DeclarationEntry& entry = rule.declarations[static_cast<size_t>(slots[i])];
        values[static_cast<size_t>(i)] = GetValueText(entry);
        if (carrier == nullptr) {
            carrier = &entry;
            entry.node->setText(shorthand);
        } else {
            entry.keep = false;
        }
    }
    if (carrier == nullptr)
        return;

    std::string merged;
    if (!(count == 4 && IsFourSided(shorthand) && CollapseSides(values, merged)))
        merged = JoinValues(shorthand, values);
    ReplaceValue(*carrier, merged);
}
