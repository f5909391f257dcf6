// The library's options struct for one style sheet: the 32 settings as resolved, the
// line ends, and the dialect and writer choices: the modern dialect, source order,
// settled spacing and one selector per line by default, or GetFormatedCssText's classic
// choices in compatibility mode.
#pragma once

#include "FormatSettings.h"

#include "cssformat.h"

enum class Behaviour { modern, classic };

cssformat_options LibraryOptions(const FormatSettings& settings, Behaviour behaviour, bool crLf);
