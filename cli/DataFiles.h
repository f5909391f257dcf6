// The two data files the library reads: the property-group file (which properties take
// colours) and the colour-name file. The command brings its own copies, installed in
// share/cssformat/ next to the command's bin/ folder, or found in the source tree when
// the command runs from its build folder.
#pragma once

#include <string>

struct DataFiles {
    std::string propertyGroupsPath;
    std::string colourNamesPath;
    bool found = false;  // whether the bundled files were found at all
};

constexpr const char* kPropertyGroupsFileName = "property-groups.ini";
constexpr const char* kColourNamesFileName = "colour-names.ini";

// The bundled data files. When they are not found, the paths name where the installed
// copies would be, so that a message can point there.
DataFiles FindBundledDataFiles();
