// The server's loop, the protocol's rules on what may come when (nothing but initialize
// before initialize, nothing but exit after shutdown), and its methods: one table of
// requests and one of notifications, each entry a function of the message's parameters.
#include "LanguageServer.h"

#include "DocumentFormatter.h"
#include "DocumentUri.h"
#include "FileAccess.h"
#include "Folders.h"
#include "Preprocessors.h"
#include "TopLevelItems.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

using Json = nlohmann::json;

namespace {

// The error codes of JSON-RPC and of the protocol that the server answers with.
enum class ErrorCode : int {
    // Sent when a message cannot be read at all: a header that makes no sense, nesting that is too
    // deep, or text that is not JSON. No id is known then, so the answer's id is null.
    parseError = -32700,
    // For messages that can be read but may not come like this: one over the size limit, one that
    // is no object, a bad id, no method, a second initialize, or a request after shutdown.
    invalidRequest = -32600,
    methodNotFound = -32601,
    // Answers a document that is not open, and parameters whose reading throws a Json exception.
    invalidParams = -32602,
    internalError = -32603,
    serverNotInitialized = -32002,
    // The parameters were fine but there is no formatted text to give: the sheet is refused, or
    // the formatter reported a failure.
    requestFailed = -32803,
};

constexpr const char* kNotJson = "the message is not JSON text";

// The deepest nesting of arrays and objects a message may have: the protocol's own
// messages stay well inside it, and parsing deeper ones would cost memory without end.
constexpr size_t kDeepestNesting = 128;
constexpr const char* kNotObject = "the message is not a JSON object";
constexpr const char* kNoMethod = "the message has no method";
constexpr const char* kBadId = "the message's id is neither a number nor a string";
constexpr const char* kNotInitialized = "the server has not been initialized";
constexpr const char* kInitializedAlready = "the server has been initialized already";
constexpr const char* kAfterShutdown = "the server has been shut down";
constexpr const char* kOutOfMemory = "not enough memory for this message";
constexpr const char* kDiagnosticSource = "cssformat";
constexpr const char* kLogPrefix = "cssformat --lsp: ";

// The protocol's values: text document synchronisation by the full text, a
// diagnostic's severity.
constexpr int kFullTextSync = 1;
constexpr int kSeverityError = 1;
constexpr int kSeverityWarning = 2;

// What a request answers: its result, or an error (code set) with its message.
struct Answer {
    // Left as JSON null by a method with nothing to return, such as Shutdown; it is still sent as
    // the result.
    Json result;
    // Decides which kind of answer Handle sends: when it is set, result is ignored, and when it is
    // empty, message is.
    std::optional<ErrorCode> code;
    std::string message;
};

Answer Failure(ErrorCode code, std::string message)
{
    Answer answer;
    answer.code = code;
    answer.message = std::move(message);
    return answer;
}

// The member of an object, or nullptr when there is none (or it is no object).
const Json* Member(const Json& object, const char* name)
{
    // find on a JSON value that is not an object does not look up a key, so the kind is tested
    // first. This lets callers chain lookups through whatever the client sent.
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

Json PositionJson(TextPosition position)
{
    // A brace list whose elements are all pairs starting with a string becomes a JSON object, not
    // an array; the other brace lists here rely on the same rule.
    return {{"line", position.line}, {"character", position.character}};
}

TextPosition PositionFrom(const Json& position)
{
    // at throws a Json exception when a member is missing, and get does when it is not a number
    // (null included, which is what CheckNumbers leaves for numbers out of range). The callers in
    // ServerMethods turn that into parameters that do not fit.
    TextPosition read;
    read.line = position.at("line").get<int64_t>();
    read.character = position.at("character").get<int64_t>();
    return read;
}

Json RangeJson(TextPosition start, TextPosition end)
{
    return {{"start", PositionJson(start)}, {"end", PositionJson(end)}};
}

// The bytes a range stands for, in order.
std::pair<size_t, size_t> OffsetsOf(std::string_view text, const Json& range, PositionEncoding encoding)
{
    const size_t from = OffsetAt(text, PositionFrom(range.at("start")), encoding);
    const size_t to = OffsetAt(text, PositionFrom(range.at("end")), encoding);
    // A client may give the end before the start: offsets 10 and 4 come back as 4 and 10, so
    // subtracting them never wraps. minmax returns references to the two locals, and the declared
    // return type copies the values before they go.
    return std::minmax(from, to);
}

// The edits that turn the bytes [begin, end) of text into replacement: none when they
// are the same already.
Json EditsReplacing(std::string_view text, size_t begin, size_t end, const std::string& replacement,
    PositionEncoding encoding)
{
    Json edits = Json::array();
    // Compared on the bytes to be replaced only, so a range that is formatted already gives an
    // empty list and the client's document stays unmodified.
    if (text.substr(begin, end - begin) == replacement)
        return edits;
    edits.push_back({{"range", RangeJson(PositionAt(text, begin, encoding), PositionAt(text, end, encoding))},
        {"newText", replacement}});
    return edits;
}

bool OffersUtf8Positions(const Json& params)
{
    // Each step may be missing, so each lookup depends on the one before. UTF-8 is taken wherever
    // it stands in the client's list; without it the server keeps to UTF-16, the protocol's
    // default.
    const Json* capabilities = Member(params, "capabilities");
    const Json* general = capabilities != nullptr ? Member(*capabilities, "general") : nullptr;
    const Json* encodings = general != nullptr ? Member(*general, "positionEncodings") : nullptr;
    return encodings != nullptr && encodings->is_array()
        && std::find(encodings->begin(), encodings->end(), Json("utf-8")) != encodings->end();
}

// The folder of the workspace the client opened, or the working folder.
std::string WorkspaceFolderOf(const Json& params)
{
    // rootUri comes first, and a null one or one that names no local file falls through to
    // rootPath. That must begin with a slash, since the folder is used as an absolute path when a
    // document has no file.
    const Json* rootUri = Member(params, "rootUri");
    if (rootUri != nullptr && rootUri->is_string()) {
        std::string path = PathOfFileUri(rootUri->get_ref<const std::string&>());
        if (!path.empty())
            return path;
    }
    const Json* rootPath = Member(params, "rootPath");
    if (rootPath != nullptr && rootPath->is_string() && !rootPath->get_ref<const std::string&>().empty()
        && rootPath->get_ref<const std::string&>().front() == '/')
        return rootPath->get<std::string>();
    return WorkingFolder();
}

std::string UriOf(const Json& params)
{
    return params.at("textDocument").at("uri").get<std::string>();
}

std::string Framed(const std::string& json)
{
    // The length counts the bytes of the body, not its characters: a body of {} is sent as
    // "Content-Length: 2", an empty line and the two bytes.
    return "Content-Length: " + std::to_string(json.size()) + "\r\n\r\n" + json;
}

std::string Dumped(const Json& message)
{
    // Written without indentation. A path decoded from percent-escapes may hold bytes that are not
    // UTF-8; dump would throw on them by default, and with replace it writes the replacement
    // character instead.
    return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The function a table gives the method, or nullptr.
template <typename Function, size_t size>
Function FindMethod(const std::pair<std::string_view, Function> (&table)[size], std::string_view method)
{
    // Names must match exactly, case included. The tables are short, so they are simply searched
    // in order.
    for (const auto& [name, function] : table) {
        if (name == method)
            return function;
    }
    return nullptr;
}

std::string ErrorJson(const Json& id, ErrorCode code, const std::string& message)
{
    return Dumped({{"jsonrpc", "2.0"}, {"id", id},
        {"error", {{"code", static_cast<int>(code)}, {"message", message}}}});
}

// How deep the arrays and objects of a JSON text nest, counted up to limit + 1, in one
// pass that skips strings.
size_t NestingDepth(std::string_view text, size_t limit)
{
    // For [{"a":"["}] the result is 2, as the bracket inside the string does not count. The text
    // need not be valid JSON, because this runs before the parser does.
    size_t depth = 0;
    size_t deepest = 0;
    bool inString = false;
    // Stops as soon as the limit is passed: with a limit of 128 the 129th open bracket ends the
    // loop and 129 is returned, however long the text is.
    for (size_t at = 0; at < text.size() && deepest <= limit; ++at) {
        const char c = text[at];
        if (inString) {
            // Steps over the escaped character too, so that \" does not end the string.
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Reached only with something open; a stray closing bracket would otherwise wrap the
            // unsigned depth round to a huge number.
            --depth;
        }
    }
    return deepest;
}

// Makes every number of a message one the server may read as a 64-bit integer without
// harm: a whole number written with a fraction or an exponent becomes that integer, and
// one outside the range (1e300, 2^64 - 1) becomes null, which reading it as a number
// refuses as parameters that do not fit.
void CheckNumbers(Json& message)
{
    constexpr double kLowest = -9223372036854775808.0;  // -2^63, exactly
    constexpr double kBeyond = 9223372036854775808.0;   // 2^63, exactly
    // A list of values still to visit takes the place of recursion. Only numbers are overwritten
    // and no array or object changes its size, so the pointers waiting in the list stay valid.
    std::vector<Json*> open = {&message};
    while (!open.empty()) {
        Json& value = *open.back();
        open.pop_back();
        if (value.is_structured()) {
            for (Json& inner : value)
                open.push_back(&inner);
        } else if (value.is_number_unsigned()) {
            // The parser keeps whole numbers without a minus sign as unsigned, so those up to 2^63
            // - 1 are left alone and larger ones become null.
            if (value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
                value = nullptr;
        } else if (value.is_number_float()) {
            const double number = value.get<double>();
            // The upper bound is exclusive because 2^63 itself does not fit. The test must come
            // before the casts below, since casting a double out of range to int64_t is undefined.
            // So 3.0 becomes 3, 1e300 becomes null and 1.5 stays as it is.
            if (!(number >= kLowest && number < kBeyond))
                value = nullptr;
            else if (number == static_cast<double>(static_cast<int64_t>(number)))
                value = static_cast<int64_t>(number);
        }
    }
}

} // namespace

// The protocol's methods, as static functions that work on the server passed to them. Handle
// enters through AnswerRequest and TakeNotification, which check the stage, look the method up and
// catch the Json exceptions; the methods themselves therefore read their parameters without
// checking each member.
struct ServerMethods {
    using Request = Answer (*)(LanguageServer& server, const Json& params);
    using Notification = void (*)(LanguageServer& server, const Json& params);

    // The encoding chosen here holds for every position read or sent afterwards, and the answer
    // tells the client which one it is. Setting the stage to running opens the way for the other
    // methods.
    static Answer Initialize(LanguageServer& server, const Json& params)
    {
        if (server.stage_ != LanguageServer::Stage::waiting)
            return Failure(ErrorCode::invalidRequest, kInitializedAlready);
        server.encoding_ = OffersUtf8Positions(params) ? PositionEncoding::utf8 : PositionEncoding::utf16;
        server.workspaceFolder_ = WorkspaceFolderOf(params);
        server.stage_ = LanguageServer::Stage::running;
        Answer answer;
        answer.result = {
            {"capabilities", {
                {"positionEncoding", server.encoding_ == PositionEncoding::utf8 ? "utf-8" : "utf-16"},
                {"textDocumentSync", {{"openClose", true}, {"change", kFullTextSync}}},
                {"documentFormattingProvider", true},
                {"documentRangeFormattingProvider", true},
            }},
            {"serverInfo", {{"name", "cssformat"}, {"version", server.version_}}},
        };
        return answer;
    }

    // Documents are kept; only the stage changes. From then on requests are refused, notifications
    // are dropped, and Run can end with 0.
    static Answer Shutdown(LanguageServer& server, const Json&)
    {
        server.stage_ = LanguageServer::Stage::shutDown;
        return Answer();
    }

    static Answer Formatting(LanguageServer& server, const Json& params)
    {
        const LanguageServer::OpenDocument* document = nullptr;
        // The Answer lives in the if statement alone and is filled by Find only when the document
        // is not open.
        if (Answer missing; !Find(server, params, document, missing))
            return missing;
        if (!document->refusal.empty())
            return Refused(*document);
        const FormattingOutcome outcome = FormatDocument(document->text, PlaceOf(server, *document));
        // The text decides, not the failure message: an empty sheet may format to an empty text,
        // which is still a success.
        if (!outcome.text)
            return Failure(ErrorCode::requestFailed, outcome.failure);
        Answer answer;
        answer.result = EditsReplacing(document->text, 0, document->text.size(), *outcome.text, server.encoding_);
        return answer;
    }

    static Answer RangeFormatting(LanguageServer& server, const Json& params)
    {
        const LanguageServer::OpenDocument* document = nullptr;
        if (Answer missing; !Find(server, params, document, missing))
            return missing;
        if (!document->refusal.empty())
            return Refused(*document);
        // The top-level items are found as CSS reads them: a preprocessor's sheet is
        // formatted whole.
        if (document->dialect >= 0)
            return Formatting(server, params);
        const std::string& text = document->text;
        // The positions are counted in the text the server holds, so they fit only if the changes
        // sent before the request have been applied, which the loop's strict order sees to.
        const auto [from, to] = OffsetsOf(text, params.at("range"), server.encoding_);
        const ItemRange touched = ItemsTouched(TopLevelItems(text), from, to);
        Answer answer;
        answer.result = Json::array();
        // No item was touched, so there is nothing to format and the answer is an empty list, not
        // an error.
        if (touched.begin == touched.end)
            return answer;
        const FormattingOutcome outcome = FormatDocumentPart(text, touched.begin, touched.end,
            PlaceOf(server, *document));
        if (!outcome.text)
            return Failure(ErrorCode::requestFailed, outcome.failure);
        // The edit covers the items' bytes, not the client's selection: these are the bytes that
        // were formatted, so the same begin and end must be used.
        answer.result = EditsReplacing(text, touched.begin, touched.end, *outcome.text, server.encoding_);
        return answer;
    }

    // Nothing is left to do, because Initialize has already set the stage to running.
    static void Initialized(LanguageServer&, const Json&) {}

    static void DidOpen(LanguageServer& server, const Json& params)
    {
        const Json& item = params.at("textDocument");
        const std::string uri = item.at("uri").get<std::string>();
        // Takes the entry already there when the URI is opened again; its text, path, refusal and
        // dialect are all set anew below.
        LanguageServer::OpenDocument& document = server.documents_[uri];
        document.text = item.at("text").get<std::string>();
        document.path = PathOfFileUri(uri);
        // A preprocessor's sheet, by its language or by its file's ending.
        const Json* language = Member(item, "languageId");
        // The language id is looked up as if it were a file ending. It goes before the path
        // because an unsaved buffer has no path, and the path is tried only when the language
        // gives no refusal.
        document.refusal = language != nullptr && language->is_string()
            ? PreprocessorRefusalForEnding(language->get_ref<const std::string&>())
            : std::string();
        if (document.refusal.empty())
            document.refusal = PreprocessorRefusalFor(document.path);
        // The same order as for the refusal: the language first, then the path when that gives -1.
        // Both values are settled here and DidChange leaves them as they are.
        document.dialect = language != nullptr && language->is_string()
            ? DialectForEnding(language->get_ref<const std::string&>())
            : -1;
        if (document.dialect < 0)
            document.dialect = DialectForPath(document.path);
        server.PublishDiagnostics(uri, &document);
    }

    // Each change replaces the whole text, or the range it names (in the order given).
    static void DidChange(LanguageServer& server, const Json& params)
    {
        const std::string uri = UriOf(params);
        const auto found = server.documents_.find(uri);
        // A notification gets no answer, so a change to a document that is not open is passed over
        // in silence.
        if (found == server.documents_.end())
            return;
        std::string& text = found->second.text;
        for (const Json& change : params.at("contentChanges")) {
            // The reference points into the parameters, not into the document, so it outlasts the
            // edit to text below.
            const std::string& replacement = change.at("text").get_ref<const std::string&>();
            if (const Json* range = Member(change, "range")) {
                // Offsets are worked out anew for each change, in the text as the earlier changes
                // left it. Although Initialize asks for full texts, a change with a range is
                // applied too: replacing characters 0 to 1 of "a{}" with "b" gives "b{}".
                const auto [from, to] = OffsetsOf(text, *range, server.encoding_);
                text.replace(from, to - from, replacement);
            } else {
                text = replacement;
            }
        }
        server.PublishDiagnostics(uri, &found->second);
    }

    static void DidClose(LanguageServer& server, const Json& params)
    {
        const std::string uri = UriOf(params);
        // The null document sends an empty list, which clears the problems the client still shows.
        // Nothing is sent for a document that was not open.
        if (server.documents_.erase(uri) > 0)
            server.PublishDiagnostics(uri, nullptr);
    }

    // Sets document and returns true, or sets missing and returns false. The pointer leads into
    // the server's own table; the requests that use it neither add nor remove documents.
    static bool Find(LanguageServer& server, const Json& params, const LanguageServer::OpenDocument*& document,
        Answer& missing)
    {
        const std::string uri = UriOf(params);
        const auto found = server.documents_.find(uri);
        if (found == server.documents_.end()) {
            missing = Failure(ErrorCode::invalidParams, "the document " + uri + " is not open");
            return false;
        }
        document = &found->second;
        return true;
    }

    // The refusal of a preprocessor's sheet, named as the command names it.
    static Answer Refused(const LanguageServer::OpenDocument& document)
    {
        return Failure(ErrorCode::requestFailed,
            document.path.empty() ? document.refusal : document.path + ": " + document.refusal);
    }

    static DocumentPlace PlaceOf(const LanguageServer& server, const LanguageServer::OpenDocument& document)
    {
        // The values follow the order of DocumentPlace's fields. The workspace folder counts only
        // when the path is empty.
        return {document.path, server.workspaceFolder_, document.dialect};
    }

    static Request FindRequest(std::string_view method)
    {
        // The stage is not checked here but in AnswerRequest. A client learns of a formatting
        // method from the capabilities in Initialize, so the two must be kept in step.
        static constexpr std::pair<std::string_view, Request> kRequests[] = {
            {"initialize", Initialize},
            {"shutdown", Shutdown},
            {"textDocument/formatting", Formatting},
            {"textDocument/rangeFormatting", RangeFormatting},
        };
        return FindMethod(kRequests, method);
    }

    static Notification FindNotification(std::string_view method)
    {
        static constexpr std::pair<std::string_view, Notification> kNotifications[] = {
            {"initialized", Initialized},
            {"textDocument/didOpen", DidOpen},
            {"textDocument/didChange", DidChange},
            {"textDocument/didClose", DidClose},
        };
        return FindMethod(kNotifications, method);
    }

    static Answer AnswerRequest(LanguageServer& server, const std::string& method, const Json& params)
    {
        // The stage is checked before the name: ahead of initialize even an unknown method is told
        // that the server is not initialized. A second initialize gets past both tests while the
        // server runs, and Initialize refuses it itself.
        if (server.stage_ == LanguageServer::Stage::shutDown)
            return Failure(ErrorCode::invalidRequest, kAfterShutdown);
        if (server.stage_ == LanguageServer::Stage::waiting && method != "initialize")
            return Failure(ErrorCode::serverNotInitialized, kNotInitialized);
        const Request request = FindRequest(method);
        if (request == nullptr)
            return Failure(ErrorCode::methodNotFound, "the server has no method " + method);
        // Catches the JSON library's exceptions only; running out of memory goes on up to Run,
        // which answers it there.
        try {
            return request(server, params);
        } catch (const Json::exception& problem) {
            return Failure(ErrorCode::invalidParams, "the parameters of " + method + " do not fit: " + problem.what());
        }
    }

    // Notifications before initialize and after shutdown, and those of methods the server
    // does not have, are dropped, as the protocol says.
    static void TakeNotification(LanguageServer& server, const std::string& method, const Json& params)
    {
        const Notification notification = FindNotification(method);
        if (notification == nullptr || server.stage_ != LanguageServer::Stage::running)
            return;
        try {
            notification(server, params);
        } catch (const Json::exception& problem) {
            // There is no answer to carry the problem, and standard output belongs to the
            // protocol, so it goes to standard error and the server carries on.
            WriteStandardError(kLogPrefix + method + ": the parameters do not fit: " + problem.what() + "\n");
        }
    }
};

LanguageServer::LanguageServer(std::string version) : version_(std::move(version)) {}

// Takes one message at a time and finishes it before reading the next. Returns the exit code: 0
// when the input ends or exit comes after a shutdown, otherwise 1.
int LanguageServer::Run()
{
    while (!clientGone_) {
        IncomingMessage message = reader_.Next();
        switch (message.kind) {
        case MessageKind::end:
            return stage_ == Stage::shutDown ? 0 : 1;
        case MessageKind::oversized:
            // The content was not parsed, so the id is unknown and null is sent. The loop then
            // goes on with the next message.
            Send(ErrorJson(nullptr, ErrorCode::invalidRequest, "a message of " + std::to_string(message.declaredLength)
                + " bytes is more than the " + std::to_string(kLargestMessage) + " the server takes"));
            break;
        case MessageKind::badHeader:
            Send(ErrorJson(nullptr, ErrorCode::parseError, "the message's header cannot be read: " + message.content));
            break;
        case MessageKind::content: {
            bool goOn = true;
            // A message too big for the memory left costs only that message: goOn keeps its true,
            // and the loop continues after the error is sent.
            try {
                goOn = Handle(message.content);
            } catch (const std::bad_alloc&) {
                Send(ErrorJson(nullptr, ErrorCode::internalError, kOutOfMemory));
            }
            if (!goOn)
                return exitAsked_ && stage_ == Stage::shutDown ? 0 : 1;
            break;
        }
        }
    }
    // Reached when a write failed and Send marked the client as gone.
    return 1;
}

// Returns false only for exit; every other message, faulty ones included, returns true so that the
// loop goes on.
bool LanguageServer::Handle(std::string_view content)
{
    // Must come before the parse, which would already have built the deep structure.
    if (NestingDepth(content, kDeepestNesting) > kDeepestNesting) {
        Send(ErrorJson(nullptr, ErrorCode::parseError,
            "the message nests arrays and objects deeper than " + std::to_string(kDeepestNesting) + " levels"));
        return true;
    }
    // The last argument turns exceptions off, so text that is not JSON gives a discarded value to
    // test for.
    Json message = Json::parse(content.begin(), content.end(), nullptr, false);
    if (message.is_discarded()) {
        Send(ErrorJson(nullptr, ErrorCode::parseError, kNotJson));
        return true;
    }
    // Must come before the id is checked: an id of 7.0 becomes 7 and is accepted, while 1e300
    // becomes null and is refused.
    CheckNumbers(message);
    if (!message.is_object()) {
        Send(ErrorJson(nullptr, ErrorCode::invalidRequest, kNotObject));
        return true;
    }
    const Json* id = Member(message, "id");
    const Json* method = Member(message, "method");
    // A null id is refused, not taken as missing; only a message without the member counts as a
    // notification.
    if (id != nullptr && !id->is_string() && !id->is_number_integer()) {
        Send(ErrorJson(nullptr, ErrorCode::invalidRequest, kBadId));
        return true;
    }
    if (method == nullptr || !method->is_string()) {
        // A response: the server asks nothing, so it answers to nothing.
        if (id != nullptr && (message.contains("result") || message.contains("error")))
            return true;
        Send(ErrorJson(id != nullptr ? *id : Json(nullptr), ErrorCode::invalidRequest, kNoMethod));
        return true;
    }
    const std::string& name = method->get_ref<const std::string&>();
    // Stands in for missing parameters, so that a method that needs some fails on its first at
    // with invalidParams. It must live as long as params, which may point to it.
    const Json none = Json::object();
    const Json* params = Member(message, "params");
    if (params == nullptr)
        params = &none;
    // Handled ahead of the stage checks, so exit works at any time, before initialize too; Run
    // picks the exit code.
    if (name == "exit") {
        exitAsked_ = true;
        return false;
    }
    if (id == nullptr) {
        ServerMethods::TakeNotification(*this, name, *params);
        return true;
    }
    const Answer answer = ServerMethods::AnswerRequest(*this, name, *params);
    if (answer.code)
        Send(ErrorJson(*id, *answer.code, answer.message));
    else
        Send(Dumped({{"jsonrpc", "2.0"}, {"id", *id}, {"result", answer.result}}));
    return true;
}

void LanguageServer::Send(const std::string& json)
{
    std::string error;
    // After the first failed write nothing more is written, so the error is logged once, and Run
    // leaves its loop when the current message is done.
    if (!clientGone_ && !WriteStandardOutput(Framed(json), error)) {
        WriteStandardError(kLogPrefix + error + "\n");
        clientGone_ = true;
    }
}

// The list sent replaces the one the client has for this URI, so it goes out even when empty: that
// is how a mended error disappears. A null document stands for a closed one.
void LanguageServer::PublishDiagnostics(const std::string& uri, const OpenDocument* document)
{
    Json diagnostics = Json::array();
    if (document != nullptr && !document->refusal.empty()) {
        // Not read as CSS, so not checked as CSS either: the one note says why.
        diagnostics.push_back({{"range", RangeJson(TextPosition(), TextPosition())}, {"severity", kSeverityWarning},
            {"source", kDiagnosticSource}, {"message", document->refusal}});
    } else if (document != nullptr) {
        for (const SyntaxProblem& problem : CheckSyntax(document->text, encoding_, document->dialect)) {
            Json diagnostic = {{"range", RangeJson(problem.start, problem.end)},
                {"severity", problem.warning ? kSeverityWarning : kSeverityError}, {"source", kDiagnosticSource},
                {"message", problem.message}};
            // CheckSyntax gives a code to warnings only; for a syntax error the member is left out
            // instead of being sent empty.
            if (!problem.code.empty())
                diagnostic["code"] = problem.code;
            diagnostics.push_back(std::move(diagnostic));
        }
    }
    Send(Dumped({{"jsonrpc", "2.0"}, {"method", "textDocument/publishDiagnostics"},
        {"params", {{"uri", uri}, {"diagnostics", diagnostics}}}}));
}
