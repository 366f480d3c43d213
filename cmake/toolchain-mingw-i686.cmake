# 32-bit Windows (i686) with Debian's mingw-w64 cross compiler.
#
# The posix thread variant: the win32 one has no <mutex> or <thread>, which
# GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(QUELVARN_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${QUELVARN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUELVARN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUELVARN_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUELVARN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# SSE2 math, so that this target computes the same bits as the others.
# msvcrt's malloc aligns to 8 only, while the compiler would assume 16 for
# plain new: anything aligned above 8 must take the aligned operator new.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -faligned-new=8")

# Static runtime: programs and the plug-in import only Windows system DLLs,
# never libstdc++, libgcc or winpthread.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
