// Finding the bundled data files from the running command's own location.
#include "DataFiles.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The folder that holds the running command, or empty when it cannot be told.
std::string CommandFolder()
{
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size() - 1)
        return std::string();
    const std::string self(buffer.data(), static_cast<size_t>(length));
    const size_t slash = self.rfind('/');
    return slash == std::string::npos ? std::string() : self.substr(0, slash == 0 ? 1 : slash);
}

// The folder above an absolute folder, without its final slash (empty for the root and
// the folders right below it); ".." when the folder is not known.
std::string ParentOf(const std::string& folder)
{
    if (folder.empty())
        return "..";
    const size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
}

bool SameFolder(const std::string& a, const std::string& b)
{
    char* resolvedA = realpath(a.c_str(), nullptr);
    char* resolvedB = realpath(b.c_str(), nullptr);
    const bool same = resolvedA != nullptr && resolvedB != nullptr && std::string(resolvedA) == resolvedB;
    std::free(resolvedA);
    std::free(resolvedB);
    return same;
}

DataFiles In(const std::string& folder)
{
    DataFiles files;
    files.propertyGroupsPath = folder + "/" + kPropertyGroupsFileName;
    files.colourNamesPath = folder + "/" + kColourNamesFileName;
    files.found = access(files.propertyGroupsPath.c_str(), R_OK) == 0
        && access(files.colourNamesPath.c_str(), R_OK) == 0;
    return files;
}

} // namespace

DataFiles FindBundledDataFiles()
{
    const std::string folder = CommandFolder();
    const DataFiles installed = In(ParentOf(folder) + "/share/cssformat");
    if (installed.found)
        return installed;
#if defined(CSSFORMAT_BUILD_DIR) && defined(CSSFORMAT_SOURCE_DATA_DIR)
    // Run from its build folder, the command uses the source tree's data files.
    if (SameFolder(folder, CSSFORMAT_BUILD_DIR))
        return In(CSSFORMAT_SOURCE_DATA_DIR);
#endif
    return installed;
}
