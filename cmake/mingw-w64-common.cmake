# Shared part of the mingw-w64 toolchains; the arch files set QV_MINGW_TRIPLE.
set(CMAKE_SYSTEM_NAME Windows)
if(QV_MINGW_TRIPLE MATCHES "^i686")
  set(CMAKE_SYSTEM_PROCESSOR x86)
else()
  set(CMAKE_SYSTEM_PROCESSOR AMD64)
endif()

set(CMAKE_C_COMPILER ${QV_MINGW_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${QV_MINGW_TRIPLE}-g++)
set(CMAKE_RC_COMPILER ${QV_MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${QV_MINGW_TRIPLE}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${QV_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The DLL and the programs must run on a bare Windows (or a fresh Wine
# prefix) without the compiler's runtime DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Each build runs under the Wine loader of its own width: Debian's wine64
# runs 64-bit programs, and wine32:i386 brings the 32-bit loader, which is
# not on PATH (/usr/bin/wine picks one of the two). The tests give each
# width its own prefix; a 32-bit one must be created with WINEARCH=win32.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "AMD64")
  find_program(QV_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
  find_program(QV_WINE NAMES wine64)
  set(QV_WINEARCH win64)
else()
  find_program(QV_WINE NAMES wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
  set(QV_WINEARCH win32)
endif()
if(QV_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QV_WINE})
endif()
