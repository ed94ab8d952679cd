# The Windows libraries (scripts/windows-deps installs them into
# PIQ_WINDOWS_PREFIX) as imported targets named as on Linux, where
# pkg-config makes them.
if(NOT PIQ_WINDOWS_PREFIX OR NOT EXISTS ${PIQ_WINDOWS_PREFIX}/include/SDL/SDL.h)
  message(FATAL_ERROR "PIQ_WINDOWS_PREFIX (${PIQ_WINDOWS_PREFIX}) holds no SDL 1.2 for Windows: "
                      "scripts/windows builds it (scripts/windows-deps)")
endif()
set(prefix ${PIQ_WINDOWS_PREFIX})
# SDL's headers declare its functions dllexport, libxml2's dllimport; PIQ
# defines forwarders under some of those names (the libraries it opens on
# demand). Declared plain, they stay out of piq.dll's exports, and the
# import libraries still reach the DLLs.
set(plain_declarations DECLSPEC= LIBXML_STATIC)
function(piq_windows_target name)
  cmake_parse_arguments(arg "" "" "LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib ${arg_LIBS})
    list(APPEND libs ${prefix}/lib/lib${lib}.dll.a)
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include;${prefix}/include/SDL;${prefix}/include/libxml2"
    INTERFACE_COMPILE_DEFINITIONS "${plain_declarations}"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()
piq_windows_target(PkgConfig::SDL12 LIBS SDL_gfx SDL_ttf SDL_image SDL_mixer SDL)
piq_windows_target(PkgConfig::SDL12_CORE LIBS SDL_ttf SDL)
piq_windows_target(PkgConfig::SDL12_ALONE LIBS SDL)
piq_windows_target(PkgConfig::LIBXML2 LIBS xml2)
piq_windows_target(PkgConfig::X11)
set(SDL12_sdl_VERSION 1.2.15)
# The DLLs that the programs load, copied beside them (bin/), as in the zip.
file(GLOB PIQ_WINDOWS_DLLS ${prefix}/bin/*.dll)
find_file(PIQ_WINPTHREAD_DLL libwinpthread-1.dll PATHS /usr/${PIQ_MINGW_TRIPLET}/lib NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
list(APPEND PIQ_WINDOWS_DLLS ${PIQ_WINPTHREAD_DLL})
# The C++ and GCC runtimes are linked into each DLL and program: a student's
# own compiler may bring other versions of them.
add_link_options(-static-libgcc -static-libstdc++)
