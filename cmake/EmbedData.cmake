# Writes OUTPUT, a C++ source that holds the bytes of the two bundled data files as
# arrays: cmake -DPROPERTY_GROUPS=... -DCOLOUR_NAMES=... -DOUTPUT=... -P EmbedData.cmake
function(embed_file path symbol out)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" length)
  math(EXPR size "${length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  set(${out} "extern const char ${symbol}[] = {${bytes}'\\0'};\nextern const size_t ${symbol}Size = ${size};\n" PARENT_SCOPE)
endfunction()

embed_file("${PROPERTY_GROUPS}" kBundledPropertyGroups groups)
embed_file("${COLOUR_NAMES}" kBundledColourNames names)
file(WRITE "${OUTPUT}.new" "// Generated from the bundled data files; do not edit.\n#include <cstddef>\n\n${groups}${names}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
