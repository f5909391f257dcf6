// The result file GetFormatedCssText writes: in text mode, so every LF becomes CR LF.
// Any failure to write is remembered and reported by Close(), so that a partly written
// file is never taken for success.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class ResultFile {
public:
    ResultFile() = default;
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;
    ~ResultFile();

    // Creates or truncates the file.
    bool Open(const std::string& path);
    void Write(std::string_view text);
    // Hands what is buffered to the file and closes it; false when any write or the
    // close itself failed.
    bool Close();

private:
    void Put(const char* bytes, size_t size);
    void Flush();

    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    size_t buffered_ = 0;
    bool failed_ = false;
};
