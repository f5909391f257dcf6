// The library's options struct for one style sheet: the 32 settings as resolved, the
// line ends, and the dialect and writer choices: the modern dialect, source order,
// settled spacing and one selector per line by default, or GetFormatedCssText's classic
// choices in compatibility mode.
#pragma once

#include "FormatSettings.h"

#include "cssformat.h"

enum class Behaviour { modern, classic };

// The width of one indentation level. With a tab as the indent character each level is
// one tab: a width is how wide an editor shows the tab (as .editorconfig's indent_size
// and tab_width are), except in the classic behaviour, where a width given counts tabs
// as GetFormatedCssText counts them. No indentation (width 0) stays none.
int64_t LevelIndentWidth(int64_t indentChar, int64_t indentWidth, bool widthGiven, Behaviour behaviour);

cssformat_options LibraryOptions(const FormatSettings& settings, Behaviour behaviour, bool crLf);
