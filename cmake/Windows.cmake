# The Windows build (cmake/mingw-i686.cmake, scripts/build-windows.sh): the library as
# cssformat.dll, a 32-bit DLL that exports GetFormatedCssText under its plain name with
# the standard calling convention and the in-memory API's functions, as cssformat.def
# lists them; the import library cssformat.lib made from the same list; the host
# programs of tests/windows/ that load it and link it; and the command, cssformat.exe
# (cli/CMakeLists.txt).
set(CSSFORMAT_DEF_FILE ${PROJECT_SOURCE_DIR}/cmake/cssformat.def)

# The library's modules define the functions the header declares, so they export them.
target_compile_definitions(cssformat_api PUBLIC CSSFORMAT_BUILDING_LIBRARY)

# --kill-at exports GetFormatedCssText@160 as GetFormatedCssText. libgcc, libstdc++ and
# winpthread are linked in, so that the DLL needs nothing but Windows' own DLLs; the
# release build is stripped.
target_sources(cssformat PRIVATE ${CSSFORMAT_DEF_FILE})
set_target_properties(cssformat PROPERTIES
  PREFIX ""
  LINK_DEPENDS ${CSSFORMAT_DEF_FILE})
target_link_options(cssformat PRIVATE -Wl,--kill-at -static $<$<CONFIG:Release>:-s>)

# The import library for callers that link to the DLL (with Microsoft's linker too):
# its symbols carry the decorations a caller's compiler gives the header's functions,
# and they import the plain names.
set(CSSFORMAT_IMPORT_LIBRARY ${PROJECT_BINARY_DIR}/cssformat.lib)
add_custom_command(OUTPUT ${CSSFORMAT_IMPORT_LIBRARY}
  COMMAND ${CMAKE_DLLTOOL} --input-def ${CSSFORMAT_DEF_FILE} --dllname cssformat.dll --kill-at
    --output-lib ${CSSFORMAT_IMPORT_LIBRARY}
  DEPENDS ${CSSFORMAT_DEF_FILE}
  COMMENT "Making the import library cssformat.lib")
add_custom_target(cssformat_import_library ALL DEPENDS ${CSSFORMAT_IMPORT_LIBRARY})

add_subdirectory(tests/windows)
