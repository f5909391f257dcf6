// cssformat: formats a style sheet with the library's one entry point and prints the
// result on standard output.
#include "cssformat.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

std::string DataDirectory(const char* argv0)
{
    std::string self(argv0);
    const size_t slash = self.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : self.substr(0, slash);
    for (const char* candidate : {"/../share/cssformat", "/../data", "/data"}) {
        const std::string path = dir + candidate;
        if (access((path + "/property-groups.ini").c_str(), R_OK) == 0)
            return path;
    }
    return dir + "/../data";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cssformat FILE\n");
        return 2;
    }
    const std::string data = DataDirectory(argv[0]);
    char temp[] = "/tmp/cssformat-XXXXXX";
    const int fd = mkstemp(temp);
    if (fd < 0) {
        std::perror("cssformat");
        return 2;
    }
    close(fd);

    char message[1024] = "";
    int32_t messageSize = sizeof message;
    int32_t line = -1;
    int32_t column = -1;
    const int32_t result = GetFormatedCssText(argv[1], temp,
        0, 0, 0, 0, 1, 0, 0, 1, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        4, ' ', 0xFFFFFFFFu, 0, 0, 0, 0, 0, 0,
        (data + "/property-groups.ini").c_str(), (data + "/colour-names.ini").c_str(),
        message, &messageSize, &line, &column);
    if (result != 1) {
        std::remove(temp);
        if (line >= 0)
            std::fprintf(stderr, "%s:%d:%d: error: %s\n", argv[1], line, column, message);
        else
            std::fprintf(stderr, "%s: error: %s\n", argv[1], message);
        return 2;
    }
    std::ifstream in(temp, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(temp);
    std::string lf;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        lf.push_back(text[i]);
    }
    std::cout << lf;
    return 0;
}
