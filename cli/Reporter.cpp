// Writing the machine reports and the summary line.
#include "Reporter.h"

namespace {

// A workflow command's text: "%", CR and LF escaped; in a property also ":" and ",".
std::string Escaped(std::string_view text, bool property)
{
    // The text is escaped in a single pass, so the "%" of an inserted code is not escaped again. A
    // literal "%" has to become "%25", or a message holding "%0A" would be read back as a line
    // feed. In a property "50%, x" becomes "50%25%2C x"; in a message its comma stays.
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '%':
            out += "%25";
            break;
        case '\r':
            out += "%0D";
            break;
        case '\n':
            out += "%0A";
            break;
        case ':':
            out += property ? "%3A" : ":";
            break;
        case ',':
            out += property ? "%2C" : ",";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The result carries its own double quotes, so callers add none. Bytes from 0x80 up pass through
// unchanged, which keeps UTF-8 text as it is.
std::string JsonString(std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        // Unsigned, because a plain char may be negative and would then count as below 0x20.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string JsonDiagnostics(const std::vector<Diagnostic>& diagnostics)
{
    std::string out = "[";
    for (const Diagnostic& diagnostic : diagnostics) {
        // The opening bracket alone has size 1, so a longer text means that an entry precedes this
        // one.
        if (out.size() > 1)
            out += ",";
        out += "{";
        // Column and length are written only along with a line. The message always follows, so
        // each optional part can end with its own comma.
        if (diagnostic.line > 0) {
            out += "\"line\":" + std::to_string(diagnostic.line) + ",";
            if (diagnostic.column > 0)
                out += "\"column\":" + std::to_string(diagnostic.column) + ",";
            if (diagnostic.length > 0)
                out += "\"length\":" + std::to_string(diagnostic.length) + ",";
        }
        out += "\"message\":" + JsonString(diagnostic.message) + "}";
    }
    return out + "]";
}

std::string Counted(size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string GithubAnnotation(std::string_view command, const Diagnostic& diagnostic)
{
    std::string out = "::" + std::string(command);
    std::string properties;
    if (!diagnostic.file.empty())
        properties += "file=" + Escaped(diagnostic.file, true);
    if (diagnostic.line > 0) {
        properties += (properties.empty() ? "" : ",") + std::string("line=") + std::to_string(diagnostic.line);
        if (diagnostic.column > 0)
            properties += ",col=" + std::to_string(diagnostic.column);
    }
    // Without a file and a line the result is "::error::MESSAGE", with no space after the command.
    if (!properties.empty())
        out += " " + properties;
    return out + "::" + Escaped(diagnostic.message, false) + "\n";
}

std::string JsonFileEntry(const std::string& file, bool changed, const std::vector<Diagnostic>& errors,
    const std::vector<Diagnostic>& warnings)
{
    return "{\"file\":" + JsonString(file) + ",\"changed\":" + (changed ? "true" : "false")
        + ",\"errors\":" + JsonDiagnostics(errors) + ",\"warnings\":" + JsonDiagnostics(warnings) + "}";
}

// The entries go in as they are, so they must already be valid JSON; an empty string gives an
// empty array.
std::string JsonReport(const std::string& fileEntries, const RunCounts& counts)
{
    return "{\"files\":[" + fileEntries + "],\"summary\":{\"files\":" + std::to_string(counts.files)
        + ",\"changed\":" + std::to_string(counts.changed) + ",\"failed\":" + std::to_string(counts.failed) + "}}\n";
}

std::string SummaryLine(const RunCounts& counts, bool check)
{
    // The noun follows the total, not the changed count: "1 of 1 style sheet reformatted", but "1
    // of 2 style sheets reformatted".
    std::string line = std::to_string(counts.changed) + " of " + Counted(counts.files, "style sheet", "style sheets")
        + (check ? " would be reformatted" : " reformatted");
    if (counts.failed > 0)
        line += ", " + std::to_string(counts.failed) + " failed";
    if (check && counts.changed > 0)
        line += "; run cssformat -i to fix";
    return line + "\n";
}
