// The exported entry point: stores the settings of the call, opens the source, builds
// the per-call objects (node factory, character buffer, lexer, hidden-token filter,
// token buffer, parser), parses, hands the tree to the formatter and turns every
// failure into a result code, a message and an error position. Only this file catches.
#include "cssformat.h"

#include "entry/FormatOptions.h"
#include "entry/Messages.h"
#include "entry/RunState.h"
#include "format/StyleSheetModel.h"
#include "format/TreeWalk.h"
#include "parser/ParsePipeline.h"
#include "support/IniFile.h"
#include "support/TextFile.h"

#include <antlr/ANTLRException.hpp>
#include <antlr/RecognitionException.hpp>
#include <antlr/TokenStreamRecognitionException.hpp>

#include <exception>
#include <memory>
#include <string>

namespace {

std::string PathText(const char* path)
{
    return path != nullptr ? std::string(path) : std::string();
}

// The objects of one call and its tree, destroyed before the call returns or any
// failure is reported: parser, filter, lexer and factory first, then the model's and
// the call's own references to the tree, and the node arena last, so that no release
// along the tree's or the hidden tokens' links can cascade, and the arena finds no
// node or token still referred to.
struct CallObjects {
    ParsePipeline pipeline;
    antlr::RefAST tree;

    explicit CallObjects(std::istream& source) : pipeline(source) {}

    ~CallObjects()
    {
        CurrentRun().nodeFactory = nullptr;
        CurrentRun().hiddenTokenFilter = nullptr;
        pipeline.DestroyParseObjects();
        EmptyModel();
        tree = antlr::nullAST;
    }

    CallObjects(const CallObjects&) = delete;
    CallObjects& operator=(const CallObjects&) = delete;
};

int32_t Run(CallObjects& objects, TextInputStream& source)
{
    objects.tree = objects.pipeline.Parse();
    source.Close();
    if (!objects.tree) {
        CopyMessage(messages::kNoParseTree);
        return 0;
    }
    RunState& run = CurrentRun();
    run.nodeFactory = &objects.pipeline.Factory();
    run.hiddenTokenFilter = &objects.pipeline.Filter();
    // The data files do not change during the call: each is read once.
    ScopedIniCache dataFiles;
    FormatStyleSheet(objects.tree);
    return run.resultCode;
}

// Every failure of a call passes here once the call's objects and its tree are gone,
// before its message is reported: nothing of the failed call may survive into the next.
void ForgetFailedCall()
{
    RunState& run = CurrentRun();
    run.resultCode = 0;
    run.nodeFactory = nullptr;
    run.hiddenTokenFilter = nullptr;
    EmptyModel();
}

} // namespace

extern "C" CSSFORMAT_EXPORT int32_t CSSFORMAT_CALL GetFormatedCssText(const char* sourcePath, const char* resultPath,
    int32_t keepSourceWhitespace, int32_t removeBlankLines, int32_t dropRepeatedProperties, int32_t groupIdenticalRules,
    int32_t blankLinesBetweenItems, int32_t omitLastSemicolon, int32_t omitOptionalSpaces, int32_t keepComments,
    int32_t fourSideCollapse,
    int32_t mergeFont, int32_t mergeBackground, int32_t mergeMargin, int32_t mergePadding, int32_t mergeBorder,
    int32_t mergeBorderTop, int32_t mergeBorderRight, int32_t mergeBorderBottom, int32_t mergeBorderLeft,
    int32_t mergeBorderColor, int32_t mergeBorderWidth, int32_t mergeBorderStyle, int32_t mergeListStyle, int32_t mergeOutline,
    int32_t indentWidth, int32_t indentChar, uint32_t maxSingleLineLength, int32_t ruleLayout, int32_t colourNotation,
    int32_t ruleSortOrder, int32_t selectorCase, int32_t sortDeclarations, int32_t propertyCase,
    const char* propertyGroupsPath, const char* colourNamesPath,
    char* messageBuffer, int32_t* messageBufferSize, int32_t* errorLine, int32_t* errorColumn)
{
    FormatOptions& options = Options();
    options.keepSourceWhitespace = FlagByte(keepSourceWhitespace);
    options.removeBlankLines = FlagByte(removeBlankLines);
    options.dropRepeatedProperties = FlagByte(dropRepeatedProperties);
    options.groupIdenticalRules = FlagByte(groupIdenticalRules);
    options.blankLinesBetweenItems = blankLinesBetweenItems;
    options.omitLastSemicolon = FlagByte(omitLastSemicolon);
    options.omitOptionalSpaces = FlagByte(omitOptionalSpaces);
    options.keepComments = FlagByte(keepComments);
    options.fourSideCollapse = FlagByte(fourSideCollapse);
    options.mergeFont = FlagByte(mergeFont);
    options.mergeBackground = FlagByte(mergeBackground);
    options.mergeMargin = FlagByte(mergeMargin);
    options.mergePadding = FlagByte(mergePadding);
    options.mergeBorder = FlagByte(mergeBorder);
    options.mergeBorderTop = FlagByte(mergeBorderTop);
    options.mergeBorderRight = FlagByte(mergeBorderRight);
    options.mergeBorderBottom = FlagByte(mergeBorderBottom);
    options.mergeBorderLeft = FlagByte(mergeBorderLeft);
    options.mergeBorderColor = FlagByte(mergeBorderColor);
    options.mergeBorderWidth = FlagByte(mergeBorderWidth);
    options.mergeBorderStyle = FlagByte(mergeBorderStyle);
    options.mergeListStyle = FlagByte(mergeListStyle);
    options.mergeOutline = FlagByte(mergeOutline);
    options.indentWidth = indentWidth;
    options.indentChar = static_cast<char>(FlagByte(indentChar));
    options.maxSingleLineLength = maxSingleLineLength;
    options.ruleLayout = ruleLayout;
    options.colourNotation = colourNotation;
    options.ruleSortOrder = ruleSortOrder;
    options.selectorCase = selectorCase;
    options.sortDeclarations = sortDeclarations;
    options.propertyCase = propertyCase;
    options.propertyGroupsPath = PathText(propertyGroupsPath);
    options.colourNamesPath = PathText(colourNamesPath);
    options.resultPath = PathText(resultPath);

    RunState& run = CurrentRun();
    run.messageBuffer = messageBuffer;
    run.messageBufferSize = messageBufferSize;
    run.resultCode = 0;

    // The whole source is read here; one too large for the memory the call can get is
    // a standard failure like any other, not an exception out of the library.
    TextInputStream source;
    bool sourceTooLarge = false;
    try {
        source.Open(PathText(sourcePath));
    } catch (const std::exception&) {
        sourceTooLarge = true;
    }

    *errorLine = -1;
    *errorColumn = -1;

    if (sourceTooLarge) {
        CopyMessage(messages::kGeneralFailure);
        return 0;
    }
    if (!source.IsOpen()) {
        CopyMessage(messages::kSourceNotOpened);
        return 0;
    }

    std::string failure;
    {
        // The call's objects outlive the handling of a failure: an error refers to its
        // token until it is handled, and the arena must find no token still referred to.
        std::unique_ptr<CallObjects> objects;
        try {
            objects.reset(new CallObjects(source));
            return Run(*objects, source);
        } catch (const antlr::RecognitionException& error) {
            failure = messages::kSyntaxError;
            *errorLine = error.getLine();
            *errorColumn = error.getColumn();
        } catch (const antlr::TokenStreamRecognitionException& error) {
            failure = messages::kLexerErrorPrefix + error.getMessage();
            *errorLine = error.getLine();
            *errorColumn = error.getColumn();
        } catch (const antlr::ANTLRException& error) {
            failure = messages::kRuntimeErrorPrefix + error.getMessage();
        } catch (const std::exception&) {
            failure = messages::kGeneralFailure;
        } catch (...) {
            failure = messages::kGeneralFailure;
        }
    }
    ForgetFailedCall();
    CopyMessage(failure);
    return 0;
}
