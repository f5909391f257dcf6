// The language server's protocol, through a scripted client: the life cycle and its exit
// codes, the error answers, what is ignored, and framing that cannot be read (none of it
// may crash the server or make it hang).
#include "lsp/LspSession.h"

#include <gtest/gtest.h>

namespace {

// Its text reaches the server only through DidOpen; no test here writes a file for it.
const std::string kUri = "file:///nowhere/sheet.css";

// Repeats a whole piece of text, which std::string's own constructor does only for a single
// character; times of 0 gives an empty string.
std::string Repeated(const std::string& text, size_t times)
{
    std::string repeated;
    for (size_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// Every case starts its own server process and gives it all its input at once. The code is 0 only
// when a shutdown request was taken after initialize, whether the run then ends by exit or by the
// end of the input.
TEST(LifeCycle, ExitCodeSaysWhetherShutdownCameFirst)
{
    // The messages are kept as separate framed strings so that a case can leave one out; Session()
    // would add all of them.
    const std::string initialize = Framed(Initialize(0));
    const std::string shutdown = Framed(Request(1, "shutdown"));
    const std::string exit = Framed(Notification("exit"));
    struct Case {
        const char* name;
        std::string input;
        int exitCode;
    };
    // In the last case the request with id 2 names an unknown method, which a server still reading
    // would answer with an error. The check for a null AnswerTo(2) below therefore shows that
    // reading stopped at exit.
    const Case cases[] = {
        {"shutdown then exit", initialize + shutdown + exit, 0},
        {"exit without shutdown", initialize + exit, 1},
        {"exit before initialize", exit, 1},
        {"end of input after shutdown", initialize + shutdown, 0},
        {"end of input without shutdown", initialize, 1},
        {"nothing at all", "", 1},
        {"exit stops the server: what follows it is not read", initialize + shutdown + exit + Framed(Request(2, "x")), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ServerRun run = RunServer(c.input);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // With no output at all the reading loop in RunServer does not run, so this holds for the
        // silent cases too.
        EXPECT_EQ(run.framingProblem, "");
        EXPECT_TRUE(run.AnswerTo(2).is_null());
    }
}

TEST(LifeCycle, FileArgumentsAreAUsageError)
{
    const ProcessResult result = RunCssformat({"--lsp", "a.css"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("--lsp"), std::string::npos) << result.err;
    // With --lsp, standard output is the channel for protocol messages, so the usage message must
    // go to standard error alone.
    EXPECT_EQ(result.out, "");
}

TEST(LifeCycle, InitializeAnswersTheCapabilitiesAndTheEncodingChosen)
{
    struct Case {
        const char* name;
        Json capabilities;
        const char* encoding;
    };
    // In the second case utf-8 stands after utf-16 and is still chosen, so the client's order does
    // not decide. A bare string "utf-8" in place of the list counts as no offer and gives the
    // default, utf-16.
    const Case cases[] = {
        {"no encodings offered", Json::object(), "utf-16"},
        {"utf-8 offered", {{"general", {{"positionEncodings", {"utf-16", "utf-8"}}}}}, "utf-8"},
        {"only utf-32 offered", {{"general", {{"positionEncodings", {"utf-32"}}}}}, "utf-16"},
        {"encodings not a list", {{"general", {{"positionEncodings", "utf-8"}}}}, "utf-16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ServerRun run = RunServer(Framed(Initialize(7, c.capabilities)) + Framed(Request(8, "shutdown")));
        // AnswerTo returns a temporary that is not const, so [] on a missing key yields null here
        // instead of failing; the checks below then report the problem.
        const Json capabilities = run.AnswerTo(7)["result"]["capabilities"];
        EXPECT_EQ(capabilities["positionEncoding"], c.encoding);
        // In the protocol 1 means full synchronization: each change carries the whole text, which
        // is the form DidChange sends.
        EXPECT_EQ(capabilities["textDocumentSync"]["change"], 1);
        EXPECT_EQ(capabilities["textDocumentSync"]["openClose"], true);
        EXPECT_EQ(capabilities["documentFormattingProvider"], true);
        EXPECT_EQ(capabilities["documentRangeFormattingProvider"], true);
        EXPECT_EQ(run.AnswerTo(8)["result"], Json());
    }
}

// Each case's input comes after initialize; the request with id 5 gets the error, and the
// server goes on to answer shutdown (id 999).
TEST(ErrorAnswers, EachBadRequestGetsItsCodeAndTheServerGoesOn)
{
    struct Case {
        const char* name;
        std::string input;
        // The id the answer must bear: the request's own, or null where the server could not read
        // a valid one.
        Json id;
        int code;
    };
    // The explicit std::string picks the Framed overload that sends the bytes as they are; a bare
    // literal would be ambiguous between it and the Json one. Malformed JSON is answered with null
    // although 5 can be seen in its text, because nothing was parsed to take an id from. In the
    // three cases with huge positions the other end is valid for the three-character sheet a{}, so
    // only the number itself can cause the -32602.
    const Case cases[] = {
        {"unknown method", Framed(Request(5, "textDocument/hover")), 5, -32601},
        {"initialize twice", Framed(Initialize(5)), 5, -32600},
        {"malformed JSON", Framed(std::string("{\"jsonrpc\":\"2.0\",\"id\":5,")), nullptr, -32700},
        {"bytes that are not UTF-8 in a string", Framed(std::string("{\"id\":5,\"method\":\"\xff\"}")), nullptr, -32700},
        {"an array instead of an object", Framed(std::string("[1,2]")), nullptr, -32600},
        {"no method", Framed(std::string("{\"jsonrpc\":\"2.0\",\"id\":5}")), 5, -32600},
        {"an id that is an object", Framed(std::string("{\"id\":{},\"method\":\"shutdown\"}")), nullptr, -32600},
        {"a string id", Framed(Json{{"jsonrpc", "2.0"}, {"id", "five"}, {"method", "nothing"}}), "five", -32601},
        {"formatting a document that is not open", Framed(Formatting(5, kUri)), 5, -32602},
        {"parameters of the wrong type", Framed(Request(5, "textDocument/formatting", {{"textDocument", 5}})), 5,
            -32602},
        {"a range without its end", Framed(DidOpen(kUri, "a{}")) + Framed(Request(5, "textDocument/rangeFormatting",
            {{"textDocument", {{"uri", kUri}}}, {"range", {{"start", Position(0, 0)}}}})), 5, -32602},
        {"formatting a sheet with a syntax error", Framed(DidOpen(kUri, "a{")) + Framed(Formatting(5, kUri)), 5,
            -32803},
        {"a position beyond any 64-bit integer", Framed(DidOpen(kUri, "a{}")) + Framed(RangeFormatting(5, kUri,
            Json{{"line", 1e300}, {"character", 0}}, Position(0, 3))), 5, -32602},
        {"a position of 2^64 - 1", Framed(DidOpen(kUri, "a{}")) + Framed(RangeFormatting(5, kUri,
            Json{{"line", UINT64_MAX}, {"character", 0}}, Position(0, 3))), 5, -32602},
        {"a negative position beyond any 64-bit integer", Framed(DidOpen(kUri, "a{}")) + Framed(RangeFormatting(5, kUri,
            Json{{"line", 0}, {"character", -1e300}}, Position(0, 3))), 5, -32602},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put together by hand because Session() takes Json messages, while some of these inputs
        // are raw bytes that no Json value could produce.
        const ServerRun run = RunServer(Framed(Initialize(0)) + c.input + Framed(Request(999, "shutdown"))
            + Framed(Notification("exit")));
        // An opened sheet with an error may also bring published diagnostics; AnswerTo passes over
        // them, since they carry a method.
        EXPECT_EQ(run.ErrorCodeOf(c.id), c.code);
        EXPECT_TRUE(run.AnswerTo(c.id)["error"]["message"].is_string());
        EXPECT_EQ(run.ErrorCodeOf(999), 0);
        // Code 0 also shows that the shutdown after the bad request was taken, as an exit without
        // one gives 1.
        EXPECT_EQ(run.exitCode, 0);
    }
}

TEST(ErrorAnswers, RequestsBeforeInitializeAndAfterShutdown)
{
    // The document is never opened and request 1 has no parameters, so a running server would
    // answer 1 and 5 with -32602. The codes expected below show that the server's state is checked
    // before the parameters. The refused shutdown (2) must not count, or initialize (3) would
    // fail.
    const ServerRun run = RunServer(Framed(Request(1, "textDocument/formatting")) + Framed(Request(2, "shutdown"))
        + Framed(Initialize(3)) + Framed(Request(4, "shutdown")) + Framed(Formatting(5, kUri))
        + Framed(Request(6, "shutdown")) + Framed(Initialize(7)) + Framed(Notification("exit")));
    EXPECT_EQ(run.ErrorCodeOf(1), -32002);
    EXPECT_EQ(run.ErrorCodeOf(2), -32002);
    EXPECT_EQ(run.ErrorCodeOf(3), 0);
    EXPECT_EQ(run.ErrorCodeOf(4), 0);
    for (const int afterShutdown : {5, 6, 7})
        EXPECT_EQ(run.ErrorCodeOf(afterShutdown), -32600) << afterShutdown;
    EXPECT_EQ(run.exitCode, 0);
}

// None of these notifications is answered or publishes anything; the server only answers
// initialize and shutdown.
TEST(Ignored, NotificationsThatTheServerDoesNotTake)
{
    const std::vector<Json> steps = {
        Notification("$/cancelRequest", {{"id", 3}}),
        Notification("workspace/didChangeConfiguration", {{"settings", nullptr}}),
        DidChange("file:///not/open.css", "a{"),
        Notification("textDocument/didClose", {{"textDocument", {{"uri", "file:///not/open.css"}}}}),
        Notification("textDocument/didOpen", {{"textDocument", 5}}),
        {{"jsonrpc", "2.0"}, {"id", 77}, {"result", nullptr}},  // a response to a request never sent
    };
    // This didOpen comes before the initialize that Session() writes first, so it has to be
    // dropped. Its sheet has a syntax error: had the server taken it, a diagnostics message would
    // be the third one below.
    const ServerRun run = RunServer(Framed(DidOpen(kUri, "a{")) + Session(steps));
    ASSERT_EQ(run.messages.size(), 2u) << run.messages.back().dump();
    EXPECT_TRUE(run.AnswerTo(0).contains("result"));
    EXPECT_TRUE(run.AnswerTo(999).contains("result"));
    EXPECT_EQ(run.exitCode, 0);
}

// Input whose framing cannot be read: the server never hangs or crashes, answers what it
// can with an id of null, and finds the next message where there is one.
TEST(Framing, UnreadableInputNeverHangsTheServer)
{
    // An ordinary initialize placed behind the bad bytes; its answer proves that the server found
    // its way back to a message boundary.
    const std::string next = Framed(Initialize(1));
    struct Case {
        const char* name;
        std::string input;
        int errorAnswers;   // answers with an id of null
        bool nextAnswered;  // whether initialize (id 1), after the input, is answered
    };
    // The garbage is built with its length, 8, because its first byte is NUL and would end a plain
    // literal at once. An object around 128 arrays makes the depth of 129. In the last case the 10
    // bytes announced are {"jsonrpc", which is not whole JSON; the rest of the content then shares
    // a line with the next header, which still has to be found, so two errors come before the
    // answer to id 1.
    const Case cases[] = {
        {"a Content-Length that is not a number", "Content-Length: ten\r\n\r\n{}" + next, 1, true},
        {"a Content-Length of more than 19 digits", "Content-Length: 12345678901234567890123\r\n\r\n{}" + next, 1,
            true},
        {"no Content-Length", "Content-Type: application/json\r\n\r\n{}" + next, 1, true},
        {"a header line that is not Name: value", "hello\r\n\r\n" + next, 1, true},
        {"a header line that never ends", std::string(100000, 'x'), 1, false},
        {"too many header lines", Repeated("X-Header: 1\r\n", 40) + "\r\n" + next, 1, true},
        {"content cut short by the end of input", "Content-Length: 100\r\n\r\n{\"jsonrpc\":", 0, false},
        {"a header cut short", "Content-Len", 0, false},
        {"a Content-Length larger than any message", "Content-Length: 1000000000000\r\n\r\n{}", 1, false},
        {"a Content-Length larger than any message, then a message", "Content-Length: 100000000\r\n\r\n"
            + std::string(100000000, ' ') + next, 1, true},
        {"binary garbage", std::string("\x00\x01\xff\r\n\r\n\x7f", 8) + next, 1, true},
        {"a Content-Length of 0", "Content-Length: 0\r\n\r\n" + next, 1, true},
        {"JSON nested a hundred thousand deep", Framed(std::string(100000, '[') + std::string(100000, ']')) + next, 1,
            true},
        {"JSON nested 129 deep in an object", Framed("{\"a\":" + std::string(128, '[') + std::string(128, ']') + "}") + next,
            1, true},
        {"a Content-Length too short, run together with the next message",
            "Content-Length: 10\r\n\r\n{\"jsonrpc\":\"2.0\",\"method\":\"x\"}" + next, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ServerRun run = RunServer(c.input);
        // No case sends shutdown, so a normal end of input gives 1; a server that hung would give
        // kTimedOut instead.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.framingProblem, "");
        int errorAnswers = 0;
        // && binds tighter than ?:, so a message adds 1 only when it has an error and its id is
        // null.
        for (const Json& message : run.messages)
            errorAnswers += message.contains("error") && message["id"].is_null() ? 1 : 0;
        EXPECT_EQ(errorAnswers, c.errorAnswers);
        // For a missing answer AnswerTo gives null, on which contains is false, so one comparison
        // covers both outcomes.
        EXPECT_EQ(run.AnswerTo(1).contains("result"), c.nextAnswered);
    }
}

// The URI has 100,000 nested folders in about 200,000 bytes. Keeping each parent folder's path as
// its own string would take some 10 GB, whereas work in proportion to the length is trivial.
// Memory is not measured: the run has to end normally, with formatting refused because of the
// path's length.
TEST(Framing, ADeepUriCostsMemoryInProportionToItsLength)
{
    std::string uri = "file:///";
    for (int i = 0; i < 100000; ++i)
        uri += "a/";
    uri += "x.css";
    const ServerRun run = RunServer(Session({DidOpen(uri, "a{b:c}"), Formatting(5, uri)}));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.AnswerTo(5).dump().find("the path is too long (4096 bytes or more)"), std::string::npos);
    EXPECT_EQ(run.ErrorCodeOf(999), 0);
}

// The doubles are dumped with a fraction, such as 6.0, so the server's parser meets floats where
// it needs integers. The range runs from 0 to 6, the whole of a{b:c}.
TEST(Framing, NumbersAreCheckedIntegersWhereverTheyStand)
{
    // A whole number written as a float is the integer; the server takes the request.
    const ServerRun run = RunServer(Session({DidOpen(kUri, "a{b:c}"),
        Request(5, "textDocument/rangeFormatting", {{"textDocument", {{"uri", kUri}}},
            {"range", {{"start", {{"line", 0.0}, {"character", 0e3}}}, {"end", {{"line", 0}, {"character", 6.0}}}}},
            {"options", {{"tabSize", 1e300}, {"insertSpaces", true}}}})}));
    EXPECT_EQ(run.exitCode, 0);
    // The tab size of 1e300 fits no integer, so two outcomes pass: a result, or the code for
    // invalid parameters.
    EXPECT_TRUE(run.AnswerTo(5).contains("result") || run.ErrorCodeOf(5) == -32602) << run.AnswerTo(5).dump();
    EXPECT_EQ(run.ErrorCodeOf(999), 0);
}

TEST(Framing, HeadersInAnyCaseAndOrderAndBlankLinesBetweenMessages)
{
    // Dumped once, because the hand-written header below needs the exact byte count of the same
    // text.
    const std::string content = Initialize(1).dump();
    // The extra spaces around the number belong to the header, and the line break after the
    // content is not counted in its length, so it stands as a blank line before the next message.
    const std::string input = "content-type: application/vscode-jsonrpc; charset=utf-8\r\nCONTENT-LENGTH:  "
        + std::to_string(content.size()) + " \r\n\r\n" + content + "\r\n" + Framed(Request(2, "shutdown"));
    const ServerRun run = RunServer(input);
    EXPECT_TRUE(run.AnswerTo(1).contains("result"));
    EXPECT_TRUE(run.AnswerTo(2).contains("result"));
    // The input ends after shutdown with no exit notification, which still counts as an orderly
    // end.
    EXPECT_EQ(run.exitCode, 0);
}

} // namespace
