// Files read whole into memory: as raw bytes, or as text, where each CR LF pair becomes
// one LF (a lone CR stays) and a byte 0x1A ends the text. Bytes are otherwise passed
// through unchanged; there is no character-set conversion.
#pragma once

#include <string>

// Reads the whole file at path into bytes. False when it cannot be opened or read;
// bytes are then left as they were. Fails with std::bad_alloc when the file is larger
// than the memory that can be had.
bool ReadFileBytes(const std::string& path, std::string& bytes);

// Applies the text-mode reading rules to raw bytes, in place.
void ApplyTextMode(std::string& bytes);

// ReadFileBytes, then the text-mode rules.
bool ReadTextFile(const std::string& path, std::string& text);
