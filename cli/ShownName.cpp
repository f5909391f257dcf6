// File names written safely: see ShownName.h.
#include "ShownName.h"

namespace {

bool NeedsQuotes(std::string_view name)
{
    for (size_t at = 0; at < name.size(); ++at) {
        // Unsigned, so that the bytes of UTF-8 characters, 0x80 and up, are not taken for control
        // characters where char is signed.
        const unsigned char c = static_cast<unsigned char>(name[at]);
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\')
            return true;
        if (c == ':' && at + 1 < name.size() && name[at + 1] == ' ')
            return true;
    }
    return false;
}

} // namespace

std::string ShownName(std::string_view name)
{
    if (!NeedsQuotes(name))
        return std::string(name);
    std::string quoted = "\"";
    for (const char raw : name) {
        const unsigned char c = static_cast<unsigned char>(raw);
        // Each continue goes on to the next character of the name; only the default case reaches
        // the code below the switch.
        switch (c) {
        case '\a': quoted += "\\a"; continue;
        case '\b': quoted += "\\b"; continue;
        case '\t': quoted += "\\t"; continue;
        case '\n': quoted += "\\n"; continue;
        case '\v': quoted += "\\v"; continue;
        case '\f': quoted += "\\f"; continue;
        case '\r': quoted += "\\r"; continue;
        case '"': quoted += "\\\""; continue;
        case '\\': quoted += "\\\\"; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7f) {
            // Always three octal digits, so a digit that follows in the name cannot be read as
            // part of the escape: 0x1b becomes "\033", 0x7f becomes "\177".
            quoted += '\\';
            quoted += static_cast<char>('0' + (c >> 6));
            quoted += static_cast<char>('0' + ((c >> 3) & 7));
            quoted += static_cast<char>('0' + (c & 7));
        } else {
            quoted += raw;
        }
    }
    quoted += '"';
    return quoted;
}
