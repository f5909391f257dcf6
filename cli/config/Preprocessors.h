// The style sheets of preprocessors. Those cssformat does not read yet (Sass's indented
// syntax): reading them as CSS could change what they compile to, so the command, its
// folder walks and the language server leave them alone, and say why in the same words.
// Those it reads (SCSS, Less) are read in their own dialect, picked by the file's ending.
#pragma once

#include <string>
#include <string_view>

// Why a sheet with this file ending ("sass", "css.sass": its last part counts, in any
// case) or of this language is not formatted, and what to do instead; empty
// when plain CSS may end so.
std::string PreprocessorRefusalForEnding(std::string_view ending);

// The same for a path or file name by its ending.
std::string PreprocessorRefusalFor(std::string_view path);

// The dialect (CSSFORMAT_DIALECT_*) a sheet with this ending ("scss", "less", "css.less":
// its last part counts, in any case) or of this language is read in; -1 for CSS.
int DialectForEnding(std::string_view ending);

// The same for a path or file name by its ending.
int DialectForPath(std::string_view path);
