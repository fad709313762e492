# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (GCC, POSIX threads).
# KT_WIN_QT_PREFIX, when set, is searched as well: the Qt built by scripts/build_windows.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KT_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KT_MINGW_TRIPLE}-windres)

# No interprocedural register allocation (-fipa-ra, on from -O2): with it, a caller keeps
# values in registers across a call into a function of its own file whose code leaves them
# alone. For an inline or template function the linker keeps one copy of many files' copies,
# and MinGW's GCC does not allow for that: QCustomPlot's search of a graph's points called
# another file's copy, which overwrote the key and the flag it had kept in registers, so a
# Cq mark whose point lay at one heap address in sixteen could not be hovered.
set(CMAKE_C_FLAGS_INIT "-fno-ipa-ra")
set(CMAKE_CXX_FLAGS_INIT "-fno-ipa-ra")

set(CMAKE_FIND_ROOT_PATH /usr/${KT_MINGW_TRIPLE})
if(DEFINED ENV{KT_WIN_QT_PREFIX})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{KT_WIN_QT_PREFIX})
endif()
if(DEFINED ENV{KT_WIN_DEPS_PREFIX})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{KT_WIN_DEPS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
