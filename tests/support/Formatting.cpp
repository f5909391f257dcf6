/*
 * Runs the file-based entry point for a test and gathers what it left behind. FormatCss writes the
 * text to a source file and passes its path to FormatFile, which chooses a result path and passes
 * both to FormatInto, where the call is made. The message, the position and the result file are
 * then read back into one FormatResult.
 */
#include "support/Formatting.h"

#include "cssformat.h"

#include <sys/stat.h>
#include <vector>

Settings Defaults()
{
    return Settings();
}

Settings Expanded()
{
    Settings s;
    s.keepComments = 1;
    s.blankLinesBetweenItems = 1;
    return s;
}

Settings OneLinePerRule()
{
    Settings s;
    s.ruleLayout = 1;
    return s;
}

Settings Compressed()
{
    Settings s;
    s.omitOptionalSpaces = 1;
    s.keepComments = 0;
    s.ruleLayout = 1;
    s.blankLinesBetweenItems = 0;
    s.indentWidth = 0;
    s.omitLastSemicolon = 1;
    return s;
}

FormatResult FormatInto(const std::string& sourcePath, const std::string& resultPath, const Settings& s)
{
    const std::string groups = s.propertyGroupsPath.empty() ? SourcePath("data/property-groups.ini") : s.propertyGroupsPath;
    const std::string names = s.colourNamesPath.empty() ? SourcePath("data/colour-names.ini") : s.colourNamesPath;
    // Filled with 0x7F, so that an untouched first character shows that the call wrote no message.
    // The vector is one character longer than the size the call is told, and that last zero ends
    // the text even when the call fills its whole share: for 256 there are 257 characters.
    std::vector<char> message(s.messageBufferSize > 0 ? static_cast<size_t>(s.messageBufferSize) + 1 : 1, '\x7F');
    message.back() = '\0';
    int32_t size = s.messageBufferSize;
    FormatResult r;
    r.result = GetFormatedCssText(sourcePath.c_str(), resultPath.c_str(),
        s.keepSourceWhitespace, s.removeBlankLines, s.dropRepeatedProperties, s.groupIdenticalRules,
        s.blankLinesBetweenItems, s.omitLastSemicolon, s.omitOptionalSpaces, s.keepComments,
        s.fourSideCollapse,
        s.mergeFont, s.mergeBackground, s.mergeMargin, s.mergePadding, s.mergeBorder,
        s.mergeBorderTop, s.mergeBorderRight, s.mergeBorderBottom, s.mergeBorderLeft,
        s.mergeBorderColor, s.mergeBorderWidth, s.mergeBorderStyle, s.mergeListStyle, s.mergeOutline,
        s.indentWidth, s.indentChar, s.maxSingleLineLength, s.ruleLayout, s.colourNotation,
        s.ruleSortOrder, s.selectorCase, s.sortDeclarations, s.propertyCase,
        groups.c_str(), names.c_str(),
        message.data(), &size, &r.errorLine, &r.errorColumn);
    r.messageWritten = message[0] != '\x7F';
    if (r.messageWritten) {
        size_t end = 0;
        while (end + 1 < message.size() && message[end] != '\0')
            ++end;
        r.message.assign(message.data(), end);
    }
    struct stat info;
    r.resultFileExists = stat(resultPath.c_str(), &info) == 0;
    // A device such as /dev/full exists too, but reading it would never reach an end, so only a
    // regular file is read back.
    if (r.resultFileExists && S_ISREG(info.st_mode)) {
        r.bytes = ReadBytes(resultPath);
        // Only the CR of a CR LF pair is dropped: "a\r\nb\rc" becomes "a\nb\rc", so a stray CR
        // still shows up in a comparison.
        for (size_t i = 0; i < r.bytes.size(); ++i) {
            if (r.bytes[i] == '\r' && i + 1 < r.bytes.size() && r.bytes[i + 1] == '\n')
                continue;
            r.text.push_back(r.bytes[i]);
        }
    }
    return r;
}

FormatResult FormatFile(const std::string& sourcePath, const Settings& settings)
{
    return FormatInto(sourcePath, TempPath("result.css"), settings);
}

FormatResult FormatCss(const std::string& source, const Settings& settings)
{
    const std::string path = TempPath("source.css");
    WriteBytes(path, source);
    return FormatFile(path, settings);
}
