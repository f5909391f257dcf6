// cssformat_docs: writes the manual page or a shell completion of the command into a
// file, for the build and the installation ("cssformat_docs man|bash|zsh FILE"), and the
// packages' tables of the settings into the source tree ROOT ("cssformat_docs tables
// ROOT"), or checks that they are current ("cssformat_docs check-tables ROOT").
#include "Completions.h"
#include "ManPage.h"
#include "PackageTables.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kJsonFiles[] = {"bindings/node/lib/options.json", "bindings/python/cssformat/options.json"};
constexpr const char* kTypeScriptFile = "bindings/node/index.d.ts";

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file)
        std::fprintf(stderr, "cssformat_docs: cannot write %s\n", path.c_str());
    return static_cast<bool>(file);
}

// Writes the packages' tables, or with check only compares them; 1 when one is not
// (or could not be made) current.
int Tables(const std::string& root, bool check)
{
    int status = 0;
    auto handle = [&](const std::string& relative, const std::string& wanted) {
        const std::string path = root + "/" + relative;
        if (wanted.empty()) {
            std::fprintf(stderr, "cssformat_docs: %s lacks the marker lines of the settings\n", path.c_str());
            status = 1;
        } else if (ReadFile(path) == wanted) {
            return;
        } else if (check) {
            std::fprintf(stderr,
                "cssformat_docs: %s does not match settings/Options.def; run build/cssformat_docs tables .\n",
                path.c_str());
            status = 1;
        } else if (!WriteFile(path, wanted)) {
            status = 1;
        }
    };
    for (const char* file : kJsonFiles)
        handle(file, OptionsJson());
    handle(kTypeScriptFile, WithTypeScriptSettings(ReadFile(root + "/" + kTypeScriptFile)));
    return status;
}

} // namespace

#ifndef CSSFORMAT_VERSION
#define CSSFORMAT_VERSION "unknown"
#endif

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: cssformat_docs man|bash|zsh FILE, or cssformat_docs tables|check-tables ROOT\n");
        return 2;
    }
    const std::string kind = argv[1];
    if (kind == "tables" || kind == "check-tables")
        return Tables(argv[2], kind == "check-tables");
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
    return WriteFile(argv[2], text) ? 0 : 1;
}
