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
target_link_options(cssformat_wasm PRIVATE
  -sMODULARIZE=1
  -sEXPORT_NAME=createCssformatModule
  -sENVIRONMENT=node,web
  -sWASM_ASYNC_COMPILATION=0
  -sFILESYSTEM=0
  -sALLOW_MEMORY_GROWTH=1
  -sMAXIMUM_MEMORY=2GB
  -sINITIAL_MEMORY=16MB
  -sTOTAL_STACK=8MB
  ${wasm_exception_link}
  -sEXPORTED_FUNCTIONS=${wasm_exports_list}
  -sEXPORTED_RUNTIME_METHODS=[]
  -sINCOMING_MODULE_JS_API=[wasmBinary]
  -sDYNAMIC_EXECUTION=0
  -sTEXTDECODER=2)
set_target_properties(cssformat_wasm PROPERTIES
  OUTPUT_NAME cssformat-wasm
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
