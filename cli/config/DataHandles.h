// The library's data handles for the data files named by options: each pair of files is
// loaded once per process, on first use, and shared by every thread; no file named means
// the tables built into the library. The handles live as long as this object.
#pragma once

#include "cssformat.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

class DataHandles {
public:
    DataHandles() = default;
    DataHandles(const DataHandles&) = delete;
    DataHandles& operator=(const DataHandles&) = delete;
    ~DataHandles();

    // The handle for the two files (empty: the built-in table), nullptr for the built-in
    // tables; on failure returns false with a message naming the file.
    bool For(const std::string& propertyGroupsPath, const std::string& colourNamesPath,
        const cssformat_data*& data, std::string& error);

private:
    struct Loaded {
        cssformat_data* data = nullptr;
        std::string error;
    };
    std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, Loaded> loaded_;
};
