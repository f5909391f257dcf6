// Test helpers for the language server's tests: a scripted client. The messages of a
// session are written out at once, cssformat --lsp runs on them as a child process
// (under timeout(1), so that a server that hangs fails the test instead of blocking it),
// and what it wrote is read back as messages. Header only.
#pragma once

#include "cli/CommandRunner.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using Json = nlohmann::json;

// The seconds a server run may take before it counts as hung (timeout(1) then ends it
// with exit code 124).
constexpr const char* kServerTimeLimit = "60";
constexpr int kTimedOut = 124;

inline std::string Framed(const std::string& content)
{
    return "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n" + content;
}

inline std::string Framed(const Json& message)
{
    return Framed(message.dump());
}

inline Json Request(int id, const std::string& method, const Json& params = Json::object())
{
    return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}};
}

inline Json Notification(const std::string& method, const Json& params = Json::object())
{
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", params}};
}

inline Json Initialize(int id, const Json& capabilities = Json::object())
{
    return Request(id, "initialize", {{"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", capabilities}});
}

inline Json DidOpen(const std::string& uri, const std::string& text)
{
    return Notification("textDocument/didOpen",
        {{"textDocument", {{"uri", uri}, {"languageId", "css"}, {"version", 1}, {"text", text}}}});
}

inline Json DidChange(const std::string& uri, const std::string& text)
{
    return Notification("textDocument/didChange",
        {{"textDocument", {{"uri", uri}, {"version", 2}}}, {"contentChanges", {{{"text", text}}}}});
}

inline Json Position(int line, int character)
{
    return {{"line", line}, {"character", character}};
}

inline Json FormattingOptions(int tabSize, bool insertSpaces)
{
    return {{"tabSize", tabSize}, {"insertSpaces", insertSpaces}};
}

inline Json Formatting(int id, const std::string& uri, const Json& options = FormattingOptions(4, true))
{
    return Request(id, "textDocument/formatting", {{"textDocument", {{"uri", uri}}}, {"options", options}});
}

inline Json RangeFormatting(int id, const std::string& uri, const Json& start, const Json& end)
{
    return Request(id, "textDocument/rangeFormatting", {{"textDocument", {{"uri", uri}}},
        {"range", {{"start", start}, {"end", end}}}, {"options", FormattingOptions(4, true)}});
}

// The bytes of a whole session: initialize and initialized, the steps, shutdown (id 999)
// and exit.
inline std::string Session(const std::vector<Json>& steps)
{
    std::string input = Framed(Initialize(0)) + Framed(Notification("initialized"));
    for (const Json& step : steps)
        input += Framed(step);
    return input + Framed(Request(999, "shutdown")) + Framed(Notification("exit"));
}

struct ServerRun {
    int exitCode = -1;
    std::vector<Json> messages;  // what the server wrote, in order
    std::string framingProblem;  // empty when all it wrote was well-framed JSON
    std::string errors;          // its standard error

    // The answer to the request with the id, or null when there is none.
    Json AnswerTo(const Json& id) const
    {
        for (const Json& message : messages) {
            if (message.contains("id") && message["id"] == id && !message.contains("method"))
                return message;
        }
        return Json();
    }

    // The error code of the answer to the request with the id; 0 when it has none.
    int ErrorCodeOf(const Json& id) const
    {
        const Json answer = AnswerTo(id);
        return answer.contains("error") ? answer["error"]["code"].get<int>() : 0;
    }

    // The diagnostics lists published for the URI, in order.
    std::vector<Json> DiagnosticsFor(const std::string& uri) const
    {
        std::vector<Json> lists;
        for (const Json& message : messages) {
            if (message.value("method", "") == "textDocument/publishDiagnostics" && message["params"]["uri"] == uri)
                lists.push_back(message["params"]["diagnostics"]);
        }
        return lists;
    }
};

// Runs cssformat --lsp on the input (in folder, when given) and reads back what it wrote.
inline ServerRun RunServer(const std::string& input, const std::string& folder = std::string())
{
    ProcessSetup setup;
    setup.input = input;
    setup.folder = folder;
    const ProcessResult result = RunProcess({"timeout", kServerTimeLimit, CSSFORMAT_COMMAND, "--lsp"}, setup);
    ServerRun run;
    run.exitCode = result.exitCode;
    run.errors = result.err;
    constexpr std::string_view header = "Content-Length: ";
    size_t at = 0;
    while (at < result.out.size()) {
        const size_t blank = result.out.find("\r\n\r\n", at);
        if (result.out.compare(at, header.size(), header) != 0 || blank == std::string::npos) {
            run.framingProblem = "no header at byte " + std::to_string(at);
            break;
        }
        const size_t length = std::stoul(result.out.substr(at + header.size(), blank - at - header.size()));
        const Json message = Json::parse(result.out.substr(blank + 4, length), nullptr, false);
        if (message.is_discarded()) {
            run.framingProblem = "no JSON after the header at byte " + std::to_string(at);
            break;
        }
        run.messages.push_back(message);
        at = blank + 4 + length;
    }
    return run;
}

// The text with the edits of a formatting answer made, for texts whose lines are ASCII
// (a character is a byte) and end in LF; the edits do not overlap.
inline std::string WithEdits(std::string text, const Json& edits)
{
    auto offsetOf = [&text](const Json& position) {
        size_t at = 0;
        for (int line = 0; line < position["line"].get<int>(); ++line)
            at = text.find('\n', at) + 1;
        return at + position["character"].get<size_t>();
    };
    std::vector<Json> ordered(edits.begin(), edits.end());
    for (auto edit = ordered.rbegin(); edit != ordered.rend(); ++edit) {
        const size_t from = offsetOf((*edit)["range"]["start"]);
        const size_t to = offsetOf((*edit)["range"]["end"]);
        text.replace(from, to - from, (*edit)["newText"].get<std::string>());
    }
    return text;
}

// The message the command gives for the style sheet's error ("<stdin>:L:C: error: M").
inline std::string CommandMessage(const std::string& sheet)
{
    ProcessSetup setup;
    setup.input = sheet;
    const std::string report = RunCssformat({"--no-config", "--no-code-frame"}, setup).err;
    const std::string marker = "error: ";
    const size_t at = report.find(marker);
    return at == std::string::npos ? report : report.substr(at + marker.size(), report.find('\n') - at - marker.size());
}

inline std::string FileUri(const std::string& path)
{
    return "file://" + path;
}
