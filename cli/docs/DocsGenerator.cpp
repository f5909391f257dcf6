// cssformat_docs: writes the manual page or a shell completion of the command into a
// file, for the build and the installation ("cssformat_docs man|bash|zsh FILE").
#include "Completions.h"
#include "ManPage.h"

#include <cstdio>
#include <fstream>
#include <string>

#ifndef CSSFORMAT_VERSION
#define CSSFORMAT_VERSION "unknown"
#endif

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: cssformat_docs man|bash|zsh FILE\n");
        return 2;
    }
    const std::string kind = argv[1];
    std::string text;
    if (kind == "man")
        text = ManPage(CSSFORMAT_VERSION);
    else if (kind == "bash")
        text = BashCompletion();
    else if (kind == "zsh")
        text = ZshCompletion();
    else {
        std::fprintf(stderr, "cssformat_docs: unknown kind %s\n", argv[1]);
        return 2;
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        std::fprintf(stderr, "cssformat_docs: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
