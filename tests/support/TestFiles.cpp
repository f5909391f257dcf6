/*
 * Gives tests scratch files, source paths and repeated text. The first temporary path requested
 * creates one folder, which later requests share until static destruction removes it at exit. File
 * contents pass through in binary mode, so line ends stay as given.
 */
#include "support/TestFiles.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace {

// A non-zero result from remove stops the walk.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return std::remove(path);
}

// The folder is made on first use and removed with everything in it when the program
// ends, whether its tests passed or not.
class TempFolder {
public:
    const std::string& Path()
    {
        if (path_.empty()) {
            std::string pattern = std::string(CSSFORMAT_BINARY_DIR) + "/test-tmp-XXXXXX";
            std::vector<char> buffer(pattern.begin(), pattern.end());
            // mkdtemp needs a terminated buffer it can write to, as it replaces the X's in place.
            buffer.push_back('\0');
            const char* made = mkdtemp(buffer.data());
            path_ = made != nullptr ? std::string(made) : std::string("/tmp");
            // The /tmp fallback is not owned, so the destructor leaves it alone.
            owned_ = made != nullptr;
        }
        return path_;
    }
    ~TempFolder()
    {
        // FTW_DEPTH visits contents before their directory, which must be empty to be removed;
        // FTW_PHYS keeps the walk from following symbolic links.
        if (owned_)
            nftw(path_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }

private:
    std::string path_;
    bool owned_ = false;
};

TempFolder& Folder()
{
    static TempFolder folder;
    return folder;
}

} // namespace

std::string TempPath(const std::string& name)
{
    // The number keeps repeated names apart: "a.css" gives "1-a.css", then "2-a.css".
    static unsigned counter = 0;
    return Folder().Path() + "/" + std::to_string(++counter) + "-" + name;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string SourcePath(const std::string& relative)
{
    return std::string(CSSFORMAT_SOURCE_DIR) + "/" + relative;
}

std::string Repeat(const std::string& text, size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += text;
    return out;
}
