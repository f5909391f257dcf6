// Reading a style sheet file whole, for formatFile on the thread pool. Only regular
// files are read: a pipe or a device could block the pool's thread or never end.
#pragma once

#include <string>

struct FileReadOutcome {
    bool read = false;
    std::string bytes;
    // When not read: what failed, the errno value and its name ("ENOENT"; empty where
    // the C library cannot name it), and the call that failed.
    std::string message;
    int error = 0;
    std::string code;
    std::string call;
};

FileReadOutcome ReadStyleSheetFile(const std::string& path);
