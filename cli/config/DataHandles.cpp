// Loading data handles once, with the reason a named file cannot be read.
#include "DataHandles.h"

#include "Folders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Why a named data file cannot be read, or empty when it can.
std::string Unreadable(const std::string& path)
{
    if (path.empty())
        return std::string();
    // A FIFO, a device or a socket is never opened: it could make the reading wait, or
    // never end.
    if (Inspect(path).exists && !IsFile(path))
        return "cannot read the data file " + path + ": not a regular file";
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return "cannot read the data file " + path + ": " + std::strerror(errno);
    std::fclose(file);
    return std::string();
}

} // namespace

DataHandles::~DataHandles()
{
    // An entry whose files loaded with a reported problem still holds its handle, which is
    // released here as well.
    for (auto& entry : loaded_)
        cssformat_data_free(entry.second.data);
}

bool DataHandles::For(const std::string& propertyGroupsPath, const std::string& colourNamesPath,
    const cssformat_data*& data, std::string& error)
{
    data = nullptr;
    if (propertyGroupsPath.empty() && colourNamesPath.empty())
        return true;
    // Held through the loading, so that a second thread asking for the same pair waits for the
    // result and does not load it again.
    std::lock_guard<std::mutex> lock(mutex_);
    auto known = loaded_.find({propertyGroupsPath, colourNamesPath});
    if (known == loaded_.end()) {
        Loaded loaded;
        loaded.error = Unreadable(propertyGroupsPath);
        if (loaded.error.empty())
            loaded.error = Unreadable(colourNamesPath);
        if (loaded.error.empty()) {
            loaded.data = cssformat_data_load(propertyGroupsPath.empty() ? nullptr : propertyGroupsPath.c_str(),
                colourNamesPath.empty() ? nullptr : colourNamesPath.c_str());
            if (loaded.data == nullptr)
                loaded.error = "not enough memory to load the data files";
            else if (const char* problem = cssformat_data_error(loaded.data))
                loaded.error = problem;
        }
        // Failures are stored like successes: a pair that failed once gives the same message on
        // each later request.
        known = loaded_.emplace(std::make_pair(propertyGroupsPath, colourNamesPath), std::move(loaded)).first;
    }
    if (!known->second.error.empty()) {
        error = known->second.error;
        return false;
    }
    // The handle still belongs to this object; the caller only borrows it.
    data = known->second.data;
    return true;
}
