/*
 * Builds a synthetic style sheet of a requested size and gives the benchmarks their clock, peak
 * memory reading and report line. A benchmark typically makes a sheet, puts it on disk with
 * WriteTempSheet, passes the two paths to FormatThroughEntryPoint and prints the seconds that come
 * back. The functions share no state. The caller removes the files, and it must read the peak
 * memory before and after a call, since that figure covers the whole process.
 */
#include "BenchSheet.h"

#include "cssformat.h"

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// AppendBlock indexes these two tables with i % 8 and i % 6, so those divisors must follow the
// number of entries.
const char* const kColours[] = {"#333", "#ff6600", "red", "rgb(12, 34, 56)", "#FAFAFA", "navy", "#0c0", "rgb(100%,50%,0%)"};
const char* const kUnits[] = {"px", "em", "%", "rem", "vh", "pt"};

void AppendBlock(std::string& out, unsigned i)
{
    const std::string n = std::to_string(i);
    // The cycles of 8 and 6 pair up differently until block 24; block 9, for instance, gets
    // #ff6600 with rem.
    const char* colour = kColours[i % 8];
    const char* unit = kUnits[i % 6];
    out += "/* Section " + n + ": header, navigation and content */\n";
    out += ".header-" + n + ", .site-" + n + " > .nav li + li {\n";
    out += "    margin-top: " + std::to_string(i % 17) + unit + ";\n";
    out += "    margin-right: auto;\n    margin-bottom: " + std::to_string(i % 5) + "px;\n    margin-left: auto;\n";
    out += "    font-family: \"Helvetica Neue\", Arial, sans-serif;\n    font-size: 14px;\n    line-height: 1.5;\n";
    out += std::string("    color: ") + colour + ";\n    background-color: #FFFFFF;\n";
    out += "    border-top-width: 1px; border-top-style: solid; border-top-color: #cccccc;\n";
    out += "}\n";
    out += "a.link-" + n + ":hover, a.link-" + n + ":focus { color: " + colour + "; text-decoration: underline }\n";
    out += "input[type=\"text\"].field-" + n + " { padding: 4px 8px 4px 8px; border: 1px solid #ddd !important; }\n";
    out += "ul.list-" + n + " li:nth-child(2n+1) { list-style-type: square; list-style-position: inside }\n";
    out += "#main-" + n + "{width:960px;max-width:100%;box-shadow:0 1px 2px rgba(0,0,0,.2);transition:opacity .3s ease-in-out}\n";
    // The four optional groups need i % 4 to be 0, 1, 2 and 3 in turn, so a block gets at most one
    // of them.
    if (i % 4 == 0) {
        out += "@media screen and (max-width: " + std::to_string(600 + i % 400) + "px) {\n";
        out += "    .header-" + n + " { padding: 0; margin: 0 }\n";
        out += "    .nav-" + n + " li { display: block; float: none; }\n}\n";
    }
    if (i % 8 == 1)
        out += "@supports (display: grid) and (not (display: inline-grid)) {\n    .grid-" + n + " { display: grid; }\n}\n";
    if (i % 16 == 2)
        out += "@font-face { font-family: \"Face" + n + "\"; src: url(fonts/face" + n + ".woff2) format(\"woff2\"); }\n";
    if (i % 16 == 3)
        out += "@keyframes spin-" + n + " { from { opacity: 0 } 50% { opacity: .5 } to { opacity: 1 } }\n";
    out += "\n";
}

} // namespace

std::string MakeBenchStyleSheet(size_t targetBytes)
{
    std::string out = "@charset \"utf-8\";\n@import url(\"base.css\") screen;\n\n";
    // The loop stops after the block that reaches the target, and the slack holds that last block
    // without a reallocation. A target of 0 gives just the two header statements.
    out.reserve(targetBytes + 4096);
    for (unsigned i = 0; out.size() < targetBytes; ++i)
        AppendBlock(out, i);
    return out;
}

double NowSeconds()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

size_t PeakResidentBytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in units of 1024 bytes.
    return static_cast<size_t>(usage.ru_maxrss) * 1024;
}

void ReportThroughput(const std::string& label, size_t bytes, double seconds)
{
    std::printf("%s: %.1f MB/s (%zu bytes in %.3f s)\n", label.c_str(),
        seconds > 0 ? static_cast<double>(bytes) / 1e6 / seconds : 0.0, bytes, seconds);
}

double FormatThroughEntryPoint(const std::string& source, const std::string& result, const BenchSettings& s,
    const std::string& label)
{
    const std::string data = std::string(CSSFORMAT_SOURCE_DIR) + "/data/";
    const std::string groups = data + "property-groups.ini";
    const std::string names = data + "colour-names.ini";
    char message[256] = "";
    int32_t size = sizeof message;
    int32_t line = 0;
    int32_t column = 0;
    // One value fills the fourteen family switches, so the families are on or off together.
    const int32_t f = s.families;
    const double start = NowSeconds();
    const int32_t code = GetFormatedCssText(source.c_str(), result.c_str(),
        0, 0, s.groupAndDrop, s.groupAndDrop, s.blankLinesBetweenItems, s.omitLastSemicolon, s.omitOptionalSpaces,
        s.keepComments, 0,
        f, f, f, f, f, f, f, f, f, f, f, f, f, f,
        s.indentWidth, ' ', s.maxSingleLineLength, s.ruleLayout, s.colourNotation, s.ruleSortOrder, 0, 0, 0,
        groups.c_str(), names.c_str(), message, &size, &line, &column);
    const double seconds = NowSeconds() - start;
    // Only 1 counts as success. A monotonic clock cannot give a negative duration, so -1.0 cannot
    // be mistaken for a time.
    if (code != 1) {
        std::printf("%s: failed: %s (%d:%d)\n", label.c_str(), message, line, column);
        return -1.0;
    }
    return seconds;
}

std::string WriteTempSheet(const std::string& text, const std::string& name)
{
    // The process number keeps benchmarks that run side by side apart; the same name within one
    // process overwrites the earlier file.
    const std::string path = "/tmp/cssformat-" + name + "-" + std::to_string(getpid()) + ".css";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    return path;
}
