// Reading the language server's messages from standard input, as the Language Server
// Protocol frames them: a header part of "Name: value" lines, each ended by CR LF, then
// an empty line, then exactly Content-Length bytes of JSON. Memory stays bounded whatever
// arrives: a header line, a header part and a message each have a largest size; a message
// over it is read past without being kept, and after a header part that cannot be read
// the reader looks for the next "Content-Length:" header to go on from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The largest message content the server keeps: a document of many megabytes fits.
constexpr size_t kLargestMessage = 64u << 20;

enum class MessageKind {
    content,    // a message: its content is the JSON text
    oversized,  // a message over kLargestMessage, read past before the next; content is empty
    badHeader,  // a header part without a usable Content-Length; what it was is in content
    end,        // standard input has ended (or cannot be read)
};

struct IncomingMessage {
    MessageKind kind = MessageKind::end;
    std::string content;
    uint64_t declaredLength = 0;  // the Content-Length given
};

class MessageReader {
public:
    // The next message, waiting for it as long as standard input stays open.
    IncomingMessage Next();

private:
    enum class HeaderOutcome { complete, broken, end };

    // Reads more of standard input onto the buffer; false at its end.
    bool Fill();
    // Drops what has been used from the front of the buffer.
    void Compact();
    // Reads the header part into length; broken names why in problem.
    HeaderOutcome ReadHeader(uint64_t& length, bool& lengthGiven, std::string& problem);
    // Drops bytes up to the next line that starts with "Content-Length:".
    bool Resynchronise();
    bool ReadContent(uint64_t length, std::string& content);
    bool Skip(uint64_t length);

    std::string buffer_;
    size_t start_ = 0;  // the first byte not used yet
    bool ended_ = false;
    bool resynchronising_ = false;  // the last header part could not be read
    uint64_t oversizedLeft_ = 0;    // the bytes of an oversized message still to read past
};
