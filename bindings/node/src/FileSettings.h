// The settings that apply to a style sheet file: the one place where formatFile will
// bring in the configuration files found from the file's path (.cssformatrc,
// .editorconfig), between the preset and the settings given, as the command weighs them.
#pragma once

#include "FormatCall.h"

#include <string>

// The request for the file at path, from the request the caller gave. Runs on the
// thread pool, so it may read files.
FormatRequest SettingsForFile(const std::string& path, const FormatRequest& given);
