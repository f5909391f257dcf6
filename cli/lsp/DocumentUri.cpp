// File URIs to paths (RFC 8089's "file:" scheme with an empty host or
// "localhost").
#include "DocumentUri.h"

#include <algorithm>

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char Lowered(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// lowerPrefix has to be lower-case already, since only the text's characters are lowered before
// comparing.
bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix)
{
    return text.size() >= lowerPrefix.size()
        && std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(), [](char x, char y) {
               return x == Lowered(y);
           });
}

} // namespace

std::string PathOfFileUri(std::string_view uri)
{
    if (!StartsWithNoCase(uri, "file:"))
        return std::string();
    std::string_view rest = uri.substr(5);
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            return std::string();
        const std::string_view host = rest.substr(0, slash);
        // The length test is needed because StartsWithNoCase looks at a prefix alone: "localhost2"
        // would pass without it.
        if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost")))
            return std::string();
        rest.remove_prefix(slash);
    }
    // The query and fragment are cut off before decoding, so an escaped %23 stays in the path as
    // '#'.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.empty() || rest.front() != '/')
        return std::string();
    std::string path;
    path.reserve(rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        // An escape counts only with two hex digits after the '%'; anything else, such as "%4" at
        // the end or "%zz", is copied as it stands.
        const int high = rest[i] == '%' && i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(rest[i + 2]) : -1;
        if (low < 0) {
            path += rest[i];
            continue;
        }
        // For "%2F" this is 2 * 16 + 15 = 47, the byte '/'.
        const char decoded = static_cast<char>(high * 16 + low);
        if (decoded == '\0')
            return std::string();
        path += decoded;
        // Passes the two digits; the loop's own step passes the '%'.
        i += 2;
    }
    return path;
}
