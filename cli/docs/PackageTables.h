// The packages' tables of the settings, written from the settings' option table (and so
// from settings/Options.def): options.json of the Node and Python packages and the
// settings block of the Node package's index.d.ts. "cssformat_docs tables ROOT" writes
// them into the source tree; the test option_tables_current checks that they are.
#pragma once

#include <string>

// The presets' names, the fields of cssformat_options after size in its order with their
// C types, the choices the command makes, and every setting: its long option, its key in
// Node (camel case) and Python (snake case), its alias, kind, range, value names, what
// it accepts (for messages) and its help.
std::string OptionsJson();

// index.d.ts with the settings of FormatOptions written between its two marker lines;
// empty when text lacks them.
std::string WithTypeScriptSettings(const std::string& text);
