// Test helpers for files: fresh paths in a temporary folder of the test program's own
// (removed when the program ends), whole-file reads and writes, paths into the source
// tree.
#pragma once

#include <string>

// A fresh path in the test program's temporary folder.
std::string TempPath(const std::string& name);
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
// The path of a file of the source tree, such as "data/colour-names.ini".
std::string SourcePath(const std::string& relative);
// The text written times over, one copy after another.
std::string Repeat(const std::string& text, size_t times);
