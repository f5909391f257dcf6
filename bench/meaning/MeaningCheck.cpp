// The meaning oracle of the tests as a command, for the minifying benchmark: reads a
// source style sheet and a minified one and prints "same" when every selector's
// longhands have the same values in both (numbers by value and type), else "differs"
// and the first line that differs; "unread" when either does not parse.
#include "support/LonghandMeaning.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_meaning SOURCE MINIFIED\n");
        return 2;
    }
    const std::string before = LonghandMeaning(ReadFile(argv[1]), Reading::ByValue);
    const std::string after = LonghandMeaning(ReadFile(argv[2]), Reading::ByValue);
    if (before.rfind("error", 0) == 0 || after.rfind("error", 0) == 0) {
        std::printf("unread\n");
        return 0;
    }
    if (before == after) {
        std::printf("same\n");
        return 0;
    }
    size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at])
        ++at;
    const size_t line = before.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t start = line == std::string::npos ? 0 : line + 1;
    std::printf("differs: %s\n    now: %s\n", before.substr(start, before.find('\n', start) - start).c_str(),
        after.substr(start, after.find('\n', start) - start).c_str());
    return 1;
}
