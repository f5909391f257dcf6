// Likely mistakes in a style sheet that still formats: a pass of its own that reads the
// modern dialect's tokens and changes nothing. Each mistake is a warning with its place,
// a code and a message in a person's words:
//   missed-semicolon   a declaration's value holds "name:" after a line break or a word
//   unknown-bang       a "!word" that is not "!important"
//   empty-selector     a "." with no class name after it, or an empty item of a list
//   unknown-property   a property name no CSS module defines, close to one that does
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LikelyMistake {
    uint32_t offset = 0;   // of the offending text in the source, in bytes
    uint32_t length = 0;
    uint32_t line = 0;     // counted from 1, as the lexer counts them
    uint32_t column = 0;
    const char* code = "";
    std::string message;
};

// The likely mistakes of source, in the order of their places.
std::vector<LikelyMistake> FindLikelyMistakes(std::string_view source);
