// Text-mode files, the same on every platform: reading turns each CR LF pair into one
// LF (a lone CR stays) and stops at a byte 0x1A; writing turns every LF into CR LF.
// Bytes are otherwise passed through unchanged; there is no character-set conversion.
#pragma once

#include <cstdio>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

// Reads the whole file at path as text into text. False when the file cannot be opened
// or read; text is then left as it was.
bool ReadTextFile(const std::string& path, std::string& text);

// Applies the text-mode input rules to raw bytes, in place.
void ApplyTextMode(std::string& bytes);

// An input stream over the text of a file opened in text mode. The lexer scans the text
// itself in place (see TextInputBuffer); others may read it as a stream.
class TextInputStream : public std::istream {
public:
    TextInputStream();
    // Opens and reads the file; false when it cannot be opened.
    bool Open(const std::string& path);
    bool IsOpen() const { return open_; }
    // The whole text read, whatever has been read of it through the stream.
    const std::string& Text() const { return text_; }
    void Close();

private:
    class Buffer : public std::streambuf {
    public:
        void Reset(std::string& text);
    };
    std::string text_;
    Buffer buffer_;
    bool open_ = false;
};

// A result file written in text mode. Any failure to write is remembered and reported
// by Failed() and Close(), so that a partly written file is never taken for success.
// Written text is converted into a large buffer as it comes and handed to the file a
// buffer at a time.
class TextOutputFile {
public:
    TextOutputFile() = default;
    TextOutputFile(const TextOutputFile&) = delete;
    TextOutputFile& operator=(const TextOutputFile&) = delete;
    ~TextOutputFile();

    // Creates or truncates the file.
    bool Open(const std::string& path);
    void Write(std::string_view text);
    // True once anything has been written.
    bool HasWritten() const { return written_ > 0; }
    bool Failed() const { return failed_; }
    // Hands what is buffered to the file and closes it; false when any write or the
    // close itself failed.
    bool Close();

private:
    // Appends bytes to the buffer, handing it to the file whenever it is full.
    void Put(const char* bytes, size_t size);
    void Flush();

    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    size_t buffered_ = 0;
    unsigned long long written_ = 0;
    bool failed_ = false;
};
