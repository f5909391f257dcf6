// How the command writes a file's name in its listings, messages and diff headers: as it
// is, or quoted and escaped as git quotes names (in double quotes, with C escapes) when
// it holds a control character, a quote or a backslash, or ": " (which would let a name
// pass for a message's location). Every listing then stays one line per file, and git
// apply reads the headers back.
#pragma once

#include <string>
#include <string_view>

std::string ShownName(std::string_view name);
