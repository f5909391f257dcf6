// Running another program (git, for --staged and --changed) and reading what it writes.
// Part of the command's platform layer; platform/posix/ and platform/windows/ implement it.
#pragma once

#include <string>
#include <vector>

// Runs the program (found on the PATH) with the arguments, in the working folder, its
// standard output read whole; standard error goes where the command's goes. False, with
// the reason, when it cannot be started or does not exit with status 0.
bool RunProgram(const std::vector<std::string>& arguments, std::string& output, std::string& error);
