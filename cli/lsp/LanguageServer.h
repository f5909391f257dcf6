// The language server, cssformat --lsp: the Language Server Protocol over standard input
// and output. It keeps the open documents (full text synchronisation), formats a whole
// document or the top-level items a range touches, and publishes a document's syntax
// error as a diagnostic whenever the document is opened or changed. Messages are handled
// one at a time, in the order they arrive.
#pragma once

#include "MessageReader.h"
#include "TextPositions.h"

#include <map>
#include <string>
#include <string_view>

class LanguageServer {
public:
    explicit LanguageServer(std::string version);

    // Serves until the exit notification or the end of standard input: 0 when shutdown
    // came first, 1 otherwise.
    int Run();

private:
    enum class Stage { waiting, running, shutDown };

    struct OpenDocument {
        std::string text;
        std::string path;  // the file the URI names; empty when it names none
        std::string refusal;  // why it is not formatted (a preprocessor's sheet), or empty
        int dialect = -1;     // the preprocessor dialect it is read in (Less), or -1 for CSS
    };

    // Handles one message's JSON text; false when the server is to stop.
    bool Handle(std::string_view content);
    // Writes one message (a JSON text) with its header; remembers when the client is gone.
    void Send(const std::string& json);
    // The publishDiagnostics notification for the document: its syntax error, or none
    // (also for a document closed, document nullptr).
    void PublishDiagnostics(const std::string& uri, const OpenDocument* document);

    // The methods, each a function of the message's parameters (LanguageServer.cpp).
    friend struct ServerMethods;

    std::string version_;
    MessageReader reader_;
    Stage stage_ = Stage::waiting;
    bool exitAsked_ = false;
    bool clientGone_ = false;
    PositionEncoding encoding_ = PositionEncoding::utf16;
    std::string workspaceFolder_;  // where the configuration of a document with no file is looked for
    std::map<std::string, OpenDocument> documents_;
};
