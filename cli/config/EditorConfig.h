// The .editorconfig properties that say how a style sheet is laid out: indent_style,
// indent_size (or tab_width), end_of_line and insert_final_newline, read for one style
// sheet from the sections that match it. They weigh less than a .cssformatrc and the
// command line. Builds without libeditorconfig (CSSFORMAT_WITH_EDITORCONFIG off) read
// none.
#pragma once

#include "Diagnostic.h"
#include "OptionLayer.h"

#include <string>

// Whether this build reads .editorconfig files at all.
bool EditorConfigSupported();

// The options the .editorconfig files give the style sheet at absolutePath. A file that
// cannot be read or parsed gives false, with a report naming it.
bool ReadEditorConfig(const std::string& absolutePath, OptionLayer& layer, Diagnostic& error);
