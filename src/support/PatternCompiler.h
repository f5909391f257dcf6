// Compiling a pattern into its program: first its references to definitions are looked
// up and its length with them written out is bounded, then its syntax is read, without
// recursion, and the program is built as it goes. Private to the pattern matcher.
#pragma once

#include "PatternProgram.h"

#include <memory>
#include <string>
#include <unordered_map>

// Definitions by name without the "$", each compiled when it was made.
using PatternDefinitions = std::unordered_map<std::string, std::unique_ptr<const PatternProgram>>;

// Letters, digits and the underscore, which make up the name of a definition.
bool IsPatternNameCharacter(char c);

// Builds the program of pattern, with each reference replaced by a copy of the program
// of the definition it names. Returns a status of PatternMatcher; on failure gives what
// was wrong and where in pattern, and program is to be thrown away.
int CompilePattern(const std::string& pattern, const PatternDefinitions& definitions, PatternProgram& program,
                   std::string& errorMessage, size_t& errorPosition);
