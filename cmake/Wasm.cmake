# The WebAssembly build (scripts/build-wasm.sh configures it with Emscripten's emcmake):
# the core modules and the bundled tables linked into cssformat.wasm with Emscripten's
# loader cssformat-wasm.js beside it, exporting only the cssformat_* functions and the
# allocator the JavaScript side fills the options and the source with. No file system,
# no threads: the JavaScript side hands over bytes and reads the result's bytes back.
#
# The loader is a factory, createCssformatModule({wasmBinary}), that instantiates the
# module synchronously from the bytes given, so that format stays a plain call in Node
# and the page can fetch the bytes itself.
set(wasm_exports
  _cssformat_options_init _cssformat_format _cssformat_result_free _cssformat_result_warning_count
  _cssformat_result_warning _malloc _free)
string(JOIN "," wasm_exports_list ${wasm_exports})

# The parser reports a syntax error by throwing it to the call's edge, so exceptions are
# caught here as in the native library (Emscripten leaves catching off unless asked):
# with WebAssembly's own exception handling (Node 17, Chrome 95, Firefox 100, Safari
# 15.2 and later), which costs nothing until something is thrown; "js" catches them in
# Emscripten's JavaScript instead, for older engines, at about half the speed.
set(CSSFORMAT_WASM_EXCEPTIONS "wasm" CACHE STRING "How the WebAssembly build catches exceptions: wasm or js")
if(CSSFORMAT_WASM_EXCEPTIONS STREQUAL "wasm")
  set(wasm_exception_flags -fwasm-exceptions)
  set(wasm_exception_link -fwasm-exceptions)
else()
  set(wasm_exception_flags -fexceptions)
  set(wasm_exception_link -sDISABLE_EXCEPTION_CATCHING=0)
endif()
# The libc++ of Debian's Emscripten has its memory resources under another name
# (wasm/compat/).
foreach(module ${CSSFORMAT_CORE})
  get_target_property(kind ${module} TYPE)
  if(NOT kind STREQUAL "INTERFACE_LIBRARY")
    target_compile_options(${module} PRIVATE ${wasm_exception_flags})
    target_include_directories(${module} SYSTEM BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/wasm/compat)
  endif()
endforeach()

file(WRITE ${PROJECT_BINARY_DIR}/generated/WasmModule.cpp "// The module is the library's modules; this file only gives it a source.\n")
add_executable(cssformat_wasm ${PROJECT_BINARY_DIR}/generated/WasmModule.cpp
  ${PROJECT_SOURCE_DIR}/wasm/compat/MemoryResource.cpp)
target_link_libraries(cssformat_wasm PRIVATE ${CSSFORMAT_CORE})
target_include_directories(cssformat_wasm SYSTEM BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/wasm/compat)
target_compile_options(cssformat_wasm PRIVATE ${CSSFORMAT_WARNINGS} ${wasm_exception_flags})
set(wasm_link_options
  -sMODULARIZE=1
  -sWASM_ASYNC_COMPILATION=0
  -sALLOW_MEMORY_GROWTH=1
  -sMAXIMUM_MEMORY=2GB
  -sINITIAL_MEMORY=16MB
  -sTOTAL_STACK=8MB
  ${wasm_exception_link}
  -sEXPORTED_RUNTIME_METHODS=[]
  -sINCOMING_MODULE_JS_API=[wasmBinary]
  -sDYNAMIC_EXECUTION=0
  -sTEXTDECODER=2
  # A library leaves the process's handlers of uncaught exceptions and rejections alone.
  -sNODEJS_CATCH_EXIT=0
  -sNODEJS_CATCH_REJECTION=0)
target_link_options(cssformat_wasm PRIVATE ${wasm_link_options}
  -sEXPORT_NAME=createCssformatModule
  -sENVIRONMENT=node,web
  -sFILESYSTEM=0
  -sEXPORTED_FUNCTIONS=${wasm_exports_list})
set_target_properties(cssformat_wasm PROPERTIES
  OUTPUT_NAME cssformat-wasm
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# The Node package's module, cssformat-node.wasm with its loader cssformat-node.js: the
# same library with the addon's weighing of configuration files for formatFile
# (bindings/node/src) and the command's configuration layer below it (cli/config,
# cli/platform), reaching the files through Node. It reads no .editorconfig files (they are read through libeditorconfig, which
# is not there); the package refuses to guess where one applies.
file(GLOB wasm_node_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/cli/config/*.cpp
  ${PROJECT_SOURCE_DIR}/cli/platform/*.cpp
  ${PROJECT_SOURCE_DIR}/cli/platform/posix/*.cpp)
add_executable(cssformat_wasm_node ${wasm_node_sources}
  ${PROJECT_SOURCE_DIR}/bindings/node/src/FormatCall.cpp
  ${PROJECT_SOURCE_DIR}/bindings/node/src/FileSettings.cpp
  ${PROJECT_SOURCE_DIR}/wasm/FileCall.cpp
  ${PROJECT_SOURCE_DIR}/wasm/compat/MemoryResource.cpp)
target_link_libraries(cssformat_wasm_node PRIVATE ${CSSFORMAT_CORE})
target_include_directories(cssformat_wasm_node SYSTEM BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/wasm/compat)
target_include_directories(cssformat_wasm_node PRIVATE ${PROJECT_SOURCE_DIR}/include
  ${PROJECT_SOURCE_DIR}/cli/config ${PROJECT_SOURCE_DIR}/cli/platform ${PROJECT_SOURCE_DIR}/src/settings/table
  ${PROJECT_SOURCE_DIR}/bindings/node/src)
target_compile_options(cssformat_wasm_node PRIVATE ${CSSFORMAT_WARNINGS} ${wasm_exception_flags})
# The native library shows the configuration layer and the addon its C functions only;
# linked with the modules here, the C++ names both sides define stay each side's own
# (scripts/build-wasm.sh fails when another such name appears).
target_compile_definitions(cssformat_wasm_node PRIVATE PresetName=ConfigPresetName FormatOutcome=AddonFormatOutcome)
set(wasm_node_exports ${wasm_exports} _cssformat_wasm_format_file _cssformat_wasm_file_kind
  _cssformat_wasm_file_text _cssformat_wasm_file_text_length _cssformat_wasm_file_number _cssformat_wasm_file_free)
string(JOIN "," wasm_node_exports_list ${wasm_node_exports})
target_link_options(cssformat_wasm_node PRIVATE ${wasm_link_options}
  -sEXPORT_NAME=createCssformatNodeModule
  -sENVIRONMENT=node
  -sNODERAWFS=1
  -sEXPORTED_FUNCTIONS=${wasm_node_exports_list})
set_target_properties(cssformat_wasm_node PROPERTIES
  OUTPUT_NAME cssformat-node
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
