// What the start-up layer does differently on each system: system_posix.cpp
// (Linux) and system_windows.cpp; CMake builds the one of the system.
#pragma once

namespace piq_startup {

// The library's lifetime hooks (exported by the library, not in piq.h);
// null when the program does not use the library (it links the start-up
// layer alone).
struct LibraryHooks {
    void (*start)(void) = nullptr;
    void (*shutdown)(void) = nullptr;
};
LibraryHooks library_hooks();

// Before anything else: standard streams as the program expects them (a
// closed one keeps its number; on Windows, the console shows UTF-8).
void prepare_standard_streams();

}  // namespace piq_startup
