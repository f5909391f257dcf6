// Framing of incoming messages: header lines, Content-Length, the content, and the way
// back to the next message after a header part that cannot be read.
#include "MessageReader.h"

#include "FileAccess.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

constexpr size_t kReadSize = 64 * 1024;
// Applied twice in ReadHeader: to a line still without its line feed, so the buffer can't grow
// without end, and to a finished line.
constexpr size_t kLongestHeaderLine = 4096;
constexpr size_t kMostHeaderLines = 32;
// Lower case matters for the form with the colon: FindNoCase lowers only the text's side of the
// comparison.
constexpr std::string_view kLengthHeader = "content-length";
constexpr std::string_view kLengthHeaderWithColon = "content-length:";

char Lowered(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return Lowered(x) == Lowered(y);
    });
}

// Where the text first holds the (lower-case) name in any case, from index on.
size_t FindNoCase(std::string_view text, size_t from, std::string_view lowerName)
{
    const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), lowerName.begin(),
        lowerName.end(), [](char x, char y) { return Lowered(x) == y; });
    return found == text.end() ? std::string_view::npos : static_cast<size_t>(found - text.begin());
}

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string_view TrimmedBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A decimal length of at most 19 digits (no sign, no blanks inside).
bool ParseLength(std::string_view text, uint64_t& length)
{
    // Nineteen digits reach at most 9999999999999999999, which is below 2^64, so the sum below
    // can't overflow.
    if (text.empty() || text.size() > 19)
        return false;
    length = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        length = length * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

} // namespace

// Appends one read to the buffer. Compact may move start_ and the bytes, so offsets and views into
// buffer_ taken before this call must not be used after it.
bool MessageReader::Fill()
{
    if (ended_)
        return false;
    Compact();
    const size_t had = buffer_.size();
    buffer_.resize(had + kReadSize);
    const int64_t count = ReadStandardInputSome(&buffer_[had], kReadSize);
    // Cuts the buffer back to the bytes that arrived; a count of -1 is taken as 0.
    buffer_.resize(had + static_cast<size_t>(std::max<int64_t>(count, 0)));
    // An error ends the input just as its end does, and ended_ is not reset, so later calls return
    // at once.
    if (count <= 0)
        ended_ = true;
    return count > 0;
}

void MessageReader::Compact()
{
    if (start_ == buffer_.size()) {
        buffer_.clear();
        // Erasing moves the unused tail to the front, so it waits until at least kReadSize bytes
        // are used and they make up half the buffer. With 100 KiB used of 150 KiB, 50 KiB move to
        // free 100.
        start_ = 0;
    } else if (start_ >= kReadSize && start_ * 2 >= buffer_.size()) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
}

MessageReader::HeaderOutcome MessageReader::ReadHeader(uint64_t& length, bool& lengthGiven, std::string& problem)
{
    lengthGiven = false;
    size_t lines = 0;
    for (;;) {
        // Searched again from start_ after each Fill, which may have shifted the buffer.
        const size_t lineFeed = buffer_.find('\n', start_);
        if (lineFeed == std::string::npos) {
            if (buffer_.size() - start_ > kLongestHeaderLine) {
                start_ = buffer_.size();
                problem = "a header line is longer than " + std::to_string(kLongestHeaderLine) + " bytes";
                return HeaderOutcome::broken;
            }
            if (!Fill())
                return HeaderOutcome::end;
            continue;
        }
        const size_t lineStart = start_;
        std::string_view line(buffer_.data() + start_, lineFeed - start_);
        start_ = lineFeed + 1;
        // A line that is no header may be the end of a message whose Content-Length was
        // too short, run together with the next message's header: the search for the
        // next "Content-Length:" starts inside it.
        auto brokenLine = [&](std::string text) {
            problem = std::move(text);
            // One byte past the line's start, so that a line which itself begins with
            // "Content-Length:" but has a bad value isn't found again and refused forever. In
            // "}Content-Length: 20" the search begins at the "C".
            start_ = lineStart + 1;
            return HeaderOutcome::broken;
        };
        // The CR is optional: a line ended by a lone LF is read the same way.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty()) {
            if (lines == 0)
                continue;  // a blank line between messages
            if (!lengthGiven) {
                problem = "the header part has no Content-Length";
                return HeaderOutcome::broken;
            }
            return HeaderOutcome::complete;
        }
        if (++lines > kMostHeaderLines || line.size() > kLongestHeaderLine)
            return brokenLine("the header part is too long");
        const size_t colon = line.find(':');
        // A line without a colon gets an empty name and is refused below, like one that starts
        // with a colon.
        const std::string_view name = line.substr(0, colon == std::string_view::npos ? 0 : colon);
        if (name.empty() || !std::all_of(name.begin(), name.end(), IsNameCharacter))
            return brokenLine("\"" + std::string(line.substr(0, 80)) + "\" is not a header line (Name: value)");
        // Other well-formed headers are passed over; when Content-Length is repeated, the last one
        // counts.
        if (EqualNoCase(name, kLengthHeader)) {
            if (!ParseLength(TrimmedBlanks(line.substr(colon + 1)), length))
                return brokenLine("the Content-Length is not a number of bytes");
            lengthGiven = true;
        }
    }
}

bool MessageReader::Resynchronise()
{
    for (;;) {
        const size_t found = FindNoCase(buffer_, start_, kLengthHeaderWithColon);
        if (found != std::string::npos) {
            // Left at the name itself, so that ReadHeader reads this line as the first of a header
            // part.
            start_ = found;
            return true;
        }
        // The name may be cut by the end of what has been read.
        const size_t keep = kLengthHeaderWithColon.size() - 1;
        // The name with its colon has 15 characters, so the last 14 bytes can hold only a
        // beginning of it; everything before them is dropped.
        if (buffer_.size() - start_ > keep)
            start_ = buffer_.size() - keep;
        if (!Fill())
            return false;
    }
}

// Allocates the full length up front, so the caller must have held it against kLargestMessage.
// Bytes buffered beyond the content stay for the next message.
bool MessageReader::ReadContent(uint64_t length, std::string& content)
{
    const size_t wanted = static_cast<size_t>(length);
    const size_t buffered = std::min(wanted, buffer_.size() - start_);
    content.assign(buffer_, start_, buffered);
    start_ += buffered;
    // The rest goes straight into the content.
    size_t have = buffered;
    content.resize(wanted);
    while (have < wanted) {
        // Asks for no more than is missing, so the next message's bytes aren't taken into this
        // content.
        const int64_t count = ReadStandardInputSome(&content[have], wanted - have);
        if (count <= 0) {
            ended_ = true;
            return false;
        }
        have += static_cast<size_t>(count);
    }
    return true;
}

// Keeps the count in 64 bits and reads into a fixed scratch block, since the length here may be
// any that ParseLength accepts.
bool MessageReader::Skip(uint64_t length)
{
    const uint64_t buffered = std::min<uint64_t>(length, buffer_.size() - start_);
    start_ += static_cast<size_t>(buffered);
    uint64_t left = length - buffered;
    char scratch[kReadSize];
    while (left > 0) {
        const int64_t count = ReadStandardInputSome(scratch, static_cast<size_t>(std::min<uint64_t>(left, kReadSize)));
        if (count <= 0) {
            ended_ = true;
            return false;
        }
        left -= static_cast<uint64_t>(count);
    }
    return true;
}

// First finishes what the previous call put off, an oversized content or a broken header part,
// then reads one message. The kind starts as end, so each early return reports the end of input.
IncomingMessage MessageReader::Next()
{
    IncomingMessage message;
    if (oversizedLeft_ > 0) {
        const uint64_t length = oversizedLeft_;
        oversizedLeft_ = 0;
        if (!Skip(length))
            return message;
    }
    if (resynchronising_) {
        resynchronising_ = false;
        if (!Resynchronise())
            return message;
    }
    Compact();
    bool lengthGiven = false;
    // The content doubles as the problem text, which is how a badHeader message carries its
    // reason.
    switch (ReadHeader(message.declaredLength, lengthGiven, message.content)) {
    case HeaderOutcome::end:
        return message;
    case HeaderOutcome::broken:
        // The search is left to the next call because it may wait for more input, and the caller
        // would get this message only afterwards.
        resynchronising_ = true;
        message.kind = MessageKind::badHeader;
        return message;
    case HeaderOutcome::complete:
        break;
    }
    // A message of exactly 67108864 bytes is still read.
    if (message.declaredLength > kLargestMessage) {
        // Answered at once; its bytes are read past when the next message is asked for.
        oversizedLeft_ = message.declaredLength;
        message.kind = MessageKind::oversized;
        return message;
    }
    // Content cut short by the end of input leaves the kind at end, so a partial message isn't
    // handed over as content.
    if (ReadContent(message.declaredLength, message.content))
        message.kind = MessageKind::content;
    return message;
}
