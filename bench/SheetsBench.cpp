// Writes the benchmark harness's input style sheets of one size into a folder: the
// realistic sheet, its minified twin and the repeated-rules sheet.
//
//   bench_sheets DIR BYTES LABEL   writes DIR/realistic-LABEL.css, DIR/minified-LABEL.css
//                                  and DIR/repeated-LABEL.css (at least BYTES bytes each,
//                                  the minified twin holding the realistic sheet's rules)
#include "RealisticSheet.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool WriteFile(const std::string& path, const std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::fprintf(stderr, "%s: could not be written\n", path.c_str());
        return false;
    }
    std::printf("%s: %zu bytes\n", path.c_str(), text.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DIR BYTES LABEL\n", argv[0]);
        return 2;
    }
    const std::string prefix = std::string(argv[1]) + "/";
    const std::string label = argv[3];
    const size_t bytes = std::strtoull(argv[2], nullptr, 10);
    bool ok = true;
    {
        const RealisticSheet sheet = MakeRealisticSheet(bytes);
        ok = WriteFile(prefix + "realistic-" + label + ".css", sheet.readable) && ok;
        ok = WriteFile(prefix + "minified-" + label + ".css", sheet.minified) && ok;
    }
    ok = WriteFile(prefix + "repeated-" + label + ".css", MakeRepeatedRulesSheet(bytes)) && ok;
    return ok ? 0 : 1;
}
