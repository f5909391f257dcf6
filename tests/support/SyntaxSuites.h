// The cache folder of the modern dialect's outside suites, fetched (once) by
// scripts/fetch-syntax-suites.sh; empty when npm cannot fetch them.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

inline std::string SyntaxSuitesFolder(const std::string& caller)
{
    const std::string script = std::string(CSSFORMAT_SOURCE_DIR) + "/scripts/fetch-syntax-suites.sh";
    const std::string listing = std::string(CSSFORMAT_BINARY_DIR) + "/syntax-suites-folder-" + caller + ".txt";
    if (std::system(("bash '" + script + "' > '" + listing + "'").c_str()) != 0)
        return "";
    std::string folder;
    std::getline(std::ifstream(listing) >> std::ws, folder);
    return folder;
}
