// The machine's ceiling for one style sheet: the least a formatter must do with it, as a
// whole process. It reads the file whole into memory that is not zeroed first, looks
// every byte up in a 256-entry class table (the classes a lexer tells apart: blanks,
// name bytes, digits, quotes, brackets, the rest) and counts where the class changes,
// and writes the bytes to the output file. bench/run.sh times it as it times the
// command, and gives the command's MB/s over this program's.
//
//   bench_ceiling INPUT OUTPUT
#include <cstdio>
#include <cstdint>
#include <initializer_list>
#include <memory>

namespace {

enum Class : uint8_t { kOther, kBlank, kName, kDigit, kQuote, kOpen, kClose, kSlash, kEscape };

struct ClassTable {
    uint8_t of[256] = {};

    constexpr ClassTable()
    {
        for (int c = 0; c < 256; ++c)
            of[c] = c >= 0x80 ? kName : kOther;
        for (char c : {' ', '\t', '\n', '\r', '\f'})
            of[static_cast<uint8_t>(c)] = kBlank;
        for (int c = 'a'; c <= 'z'; ++c)
            of[c] = kName;
        for (int c = 'A'; c <= 'Z'; ++c)
            of[c] = kName;
        of[static_cast<uint8_t>('-')] = kName;
        of[static_cast<uint8_t>('_')] = kName;
        for (int c = '0'; c <= '9'; ++c)
            of[c] = kDigit;
        of[static_cast<uint8_t>('"')] = kQuote;
        of[static_cast<uint8_t>('\'')] = kQuote;
        for (char c : {'{', '(', '['})
            of[static_cast<uint8_t>(c)] = kOpen;
        for (char c : {'}', ')', ']'})
            of[static_cast<uint8_t>(c)] = kClose;
        of[static_cast<uint8_t>('/')] = kSlash;
        of[static_cast<uint8_t>('\\')] = kEscape;
    }
};

constexpr ClassTable kClasses;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_ceiling INPUT OUTPUT\n");
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (in == nullptr || std::fseek(in, 0, SEEK_END) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    const long size = std::ftell(in);
    std::rewind(in);
    if (size < 0) {
        std::perror(argv[1]);
        return 1;
    }
    // new char[] leaves the bytes as the system gives them: read() writes each page once.
    std::unique_ptr<char[]> bytes(new char[static_cast<size_t>(size) + 1]);
    if (std::fread(bytes.get(), 1, static_cast<size_t>(size), in) != static_cast<size_t>(size)) {
        std::perror(argv[1]);
        return 1;
    }
    std::fclose(in);

    uint64_t changes = 0;
    uint8_t previous = kBlank;
    const unsigned char* const data = reinterpret_cast<const unsigned char*>(bytes.get());
    for (long i = 0; i < size; ++i) {
        const uint8_t now = kClasses.of[data[i]];
        changes += now != previous ? 1 : 0;
        previous = now;
    }

    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr || std::fwrite(bytes.get(), 1, static_cast<size_t>(size), out) != static_cast<size_t>(size)
        || std::fclose(out) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    // The count goes out, so that the classifying is not left out as unused.
    std::fprintf(stderr, "%llu\n", static_cast<unsigned long long>(changes));
    return 0;
}
