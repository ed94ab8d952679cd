# Cross-compiling for 64-bit Windows with Debian's mingw-w64. The compilers
# are the POSIX thread model's (std::thread and std::mutex work, as
# GoogleTest needs); libwinpthread-1.dll comes with the programs.
# PIQ_WINDOWS_PREFIX: where scripts/windows-deps installed SDL 1.2 and the
# libraries it uses for Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PIQ_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PIQ_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PIQ_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PIQ_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${PIQ_MINGW_TRIPLET})
if(DEFINED ENV{PIQ_WINDOWS_PREFIX})
  set(PIQ_WINDOWS_PREFIX $ENV{PIQ_WINDOWS_PREFIX} CACHE PATH "Windows libraries (scripts/windows-deps)")
endif()
if(PIQ_WINDOWS_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${PIQ_WINDOWS_PREFIX})
  # pkg-config reads the Windows libraries' .pc files only.
  set(ENV{PKG_CONFIG_LIBDIR} ${PIQ_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
