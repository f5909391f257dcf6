/*
 * Makes one call of GetFormatedCssText and collects what it left behind. A single macro lists the
 * settings, so the measured call on 32-bit Windows and the direct call elsewhere pass them in the
 * same order. The message buffer is filled with kUnwritten beforehand, which is how EntryOutcome
 * later tells a written message from none.
 */
#include "EntryCall.h"

#include <cstring>
#include <vector>

// The 32 settings in the order GetFormatedCssText takes them, as parameters 3 to 34.
#define CSSFORMAT_SETTINGS(X) \
    X(keepSourceWhitespace) X(removeBlankLines) X(dropRepeatedProperties) X(groupIdenticalRules) \
    X(blankLinesBetweenItems) X(omitLastSemicolon) X(omitOptionalSpaces) X(keepComments) X(fourSideCollapse) \
    X(mergeFont) X(mergeBackground) X(mergeMargin) X(mergePadding) X(mergeBorder) X(mergeBorderTop) \
    X(mergeBorderRight) X(mergeBorderBottom) X(mergeBorderLeft) X(mergeBorderColor) X(mergeBorderWidth) \
    X(mergeBorderStyle) X(mergeListStyle) X(mergeOutline) X(indentWidth) X(indentChar) X(maxSingleLineLength) \
    X(ruleLayout) X(colourNotation) X(ruleSortOrder) X(selectorCase) X(sortDeclarations) X(propertyCase)

std::string EntryOutcome::Message() const
{
    if (!MessageWritten())
        return std::string();
    // The search is bounded because the callee may leave no zero byte; the whole buffer is then
    // the message.
    const void* end = std::memchr(buffer.data(), '\0', buffer.size());
    return buffer.substr(0, end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - buffer.data()) : buffer.size());
}

EntryOutcome CallEntryPoint(const HostLibrary& library, const EntryCall& call)
{
    const cssformat_options& s = call.settings;
    // With the default size of 256, the last 44 of the 300 bytes must still hold kUnwritten
    // afterwards, which exposes an overrun.
    std::vector<char> buffer(kMessageBufferBytes, kUnwritten);
    // The size goes by address, so a copy keeps the const call unchanged.
    int32_t size = call.messageBufferSize;
    EntryOutcome outcome;
#if defined(_WIN32) && defined(__i386__)
#define CSSFORMAT_ARGUMENT_WORD(name) Word(s.name),
    const uint32_t arguments[] = {Word(call.sourcePath.c_str()), Word(call.resultPath.c_str()),
        CSSFORMAT_SETTINGS(CSSFORMAT_ARGUMENT_WORD)
        Word(call.propertyGroupsPath.c_str()), Word(call.colourNamesPath.c_str()),
        Word(buffer.data()), Word(&size), Word(&outcome.errorLine), Word(&outcome.errorColumn)};
#undef CSSFORMAT_ARGUMENT_WORD
    // 2 paths, 32 settings, 2 data paths and 4 pointers make 40 words.
    static_assert(sizeof arguments == 160, "GetFormatedCssText takes 40 four-byte arguments");
    outcome.measured = CallMeasured(reinterpret_cast<const void*>(library.getFormatedCssText), arguments, 40);
    outcome.result = static_cast<int32_t>(outcome.measured.result);
#else
#define CSSFORMAT_ARGUMENT(name) s.name,
    outcome.result = library.getFormatedCssText(call.sourcePath.c_str(), call.resultPath.c_str(),
        CSSFORMAT_SETTINGS(CSSFORMAT_ARGUMENT)
        call.propertyGroupsPath.c_str(), call.colourNamesPath.c_str(),
        buffer.data(), &size, &outcome.errorLine, &outcome.errorColumn);
#undef CSSFORMAT_ARGUMENT
#endif
    // Copied by range, since zero bytes must not end the copy.
    outcome.buffer.assign(buffer.begin(), buffer.end());
    return outcome;
}
