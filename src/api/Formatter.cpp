#include "api/Formatter.h"

#include "api/Messages.h"
#include "layout/Writer.h"
#include "parser/Parser.h"
#include "support/Arena.h"
#include "syntax/Token.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace {

using Status = FormatOutcome::Status;

void Fail(FormatOutcome& outcome, Status status, std::string message)
{
    outcome.status = status;
    outcome.message = std::move(message);
    if (status != Status::WriteFailed)
        outcome.output.clear();
}

// Every LF of text that no CR precedes becomes CR LF: a line end already written so
// (inside a comment, in whitespace the source kept) stays one line end.
void ConvertToCrLf(OutputText& text)
{
    size_t lineFeeds = 0;
    for (size_t i = 0; i < text.size(); ++i)
        lineFeeds += text.data()[i] == '\n' && (i == 0 || text.data()[i - 1] != '\r') ? 1 : 0;
    if (lineFeeds == 0)
        return;
    OutputText converted;
    converted.Reserve(text.size() + lineFeeds);
    const char* const start = text.data();
    const char* next = start;
    const char* const end = next + text.size();
    while (next != end) {
        const void* found = std::memchr(next, '\n', static_cast<size_t>(end - next));
        const char* lineEnd = found != nullptr ? static_cast<const char*>(found) : end;
        converted.Append(next, static_cast<size_t>(lineEnd - next));
        if (lineEnd == end)
            break;
        if (lineEnd != start && lineEnd[-1] == '\r')
            converted.Append('\n');
        else
            converted.Append("\r\n", 2);
        next = lineEnd + 1;
    }
    text = std::move(converted);
}

void Run(std::string_view source, const FormatOptions& options, const DataTables& data, FormatOutcome& outcome)
{
    if (source.size() > kLongestSource) {
        Fail(outcome, Status::OutOfMemory, messages::kSourceTooLarge);
        return;
    }
    Arena arena;
    TokenList tokens(source, arena);
    const ParseOutcome parsed = ParseStyleSheet(tokens, options.dialect);
    if (parsed.sheet == nullptr) {
        const ParseError& error = parsed.error;
        outcome.errorLine = error.line;
        outcome.errorColumn = error.column;
        outcome.errorOffset = error.offset;
        outcome.errorLength = error.length;
        outcome.decision = error.decision;
        // The classic dialect's lexical errors begin as they always have; the modern
        // dialect's say what is wrong and nothing else.
        if (error.kind == ParseError::Kind::Lexical && options.dialect == Dialect::Classic)
            Fail(outcome, Status::LexicalError, messages::kLexerErrorPrefix + error.message);
        else if (error.kind == ParseError::Kind::Lexical)
            Fail(outcome, Status::LexicalError, error.message);
        else
            Fail(outcome, Status::SyntaxError, error.message.empty() ? messages::kSyntaxError : error.message);
        return;
    }
    if (!data.PropertyGroupsFailure().empty()) {
        Fail(outcome, Status::DataError, messages::kPropertyGroupsUnusable + data.PropertyGroupsFailure());
        return;
    }

    Writer writer(options, data, tokens, *parsed.sheet);
    try {
        writer.Prepare();
    } catch (const ColourNamesUnreadable&) {
        Fail(outcome, Status::DataError, messages::kColourNamesUnusable + data.ColourNamesFailure());
        return;
    } catch (const std::out_of_range&) {
        Fail(outcome, Status::DataError, messages::kColourValueTooShort);
        return;
    }

    try {
        writer.Write(outcome.output);
    } catch (const std::length_error&) {
        Fail(outcome, Status::WriteFailed, messages::kLayoutTooLong);
        return;
    } catch (const std::bad_alloc&) {
        Fail(outcome, Status::WriteFailed, messages::kOutOfMemory);
        return;
    }
    if (options.lineEnd == LineEnd::CrLf)
        ConvertToCrLf(outcome.output);
}

} // namespace

FormatOutcome Format(std::string_view source, const FormatOptions& options, const DataTables& data)
{
    FormatOutcome outcome;
    try {
        Run(source, options, data, outcome);
    } catch (const std::bad_alloc&) {
        Fail(outcome, Status::OutOfMemory, messages::kOutOfMemory);
    } catch (...) {
        Fail(outcome, Status::InternalError, messages::kInternalError);
    }
    return outcome;
}

std::string ValidateOptions(const FormatOptions& options)
{
    if (options.indentWidth < 0)
        return "indentWidth is negative.";
    if (options.indentWidth > kLongestGeneratedRun)
        return "indentWidth is larger than 1 MiB.";
    if (options.blankLinesBetweenItems > kLongestGeneratedRun)
        return "blankLinesBetweenItems is larger than 1 MiB.";
    return std::string();
}
