# Cross-compiling for 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686). The
# compilers are the POSIX-threads variant, whose libstdc++ has std::thread and std::mutex
# (the command's workers need them; the win32-threads variant of gcc 12 has neither).
# Everything is linked statically, winpthread included, so that the DLL and the programs
# need only Windows' own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CSSFORMAT_MINGW i686-w64-mingw32)
set(CMAKE_C_COMPILER ${CSSFORMAT_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CSSFORMAT_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${CSSFORMAT_MINGW}-windres)
set(CMAKE_DLLTOOL ${CSSFORMAT_MINGW}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${CSSFORMAT_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
