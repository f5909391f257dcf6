// The manual page cssformat.1, in man(7) markup, written from the command's option
// table and the settings' option table.
#pragma once

#include <string>

std::string ManPage(const std::string& version);
