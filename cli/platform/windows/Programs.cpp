// Running another program on Windows: the run-time's _popen, each argument quoted.
#include "Programs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// An argument as the C run-time reads it back: in double quotes, backslashes before a
// quote doubled.
std::string Quoted(const std::string& argument)
{
    std::string text = "\"";
    size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        text.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        text += c;
    }
    text.append(backslashes * 2, '\\');
    return text + "\"";
}

} // namespace

bool RunProgram(const std::vector<std::string>& arguments, std::string& output, std::string& error)
{
    output.clear();
    if (arguments.empty()) {
        error = "no program to run";
        return false;
    }
    std::string line;
    for (const std::string& argument : arguments)
        line += (line.empty() ? "" : " ") + Quoted(argument);
    // cmd.exe takes the outer quotes off a command line that starts with one.
    FILE* pipe = _popen(("\"" + line + "\"").c_str(), "rb");
    if (pipe == nullptr) {
        error = "cannot run " + arguments[0] + ": " + std::strerror(errno);
        return false;
    }
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = _pclose(pipe);
    if (status != 0) {
        error = arguments[0] + " failed";
        return false;
    }
    return true;
}
