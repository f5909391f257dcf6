// The shell completions of the command for bash and zsh, written from the command's
// option table and the settings' option table: every long option, the values of those
// that take names, files where a file is wanted and style sheets and folders otherwise.
#pragma once

#include <string>

std::string BashCompletion();
std::string ZshCompletion();
