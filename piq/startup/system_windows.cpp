// The start-up layer on Windows (see system.hpp).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <initializer_list>

#include "system.hpp"

namespace piq_startup {

LibraryHooks library_hooks()
{
    // A DLL's functions cannot be weak references: piq.dll is asked for
    // them, when the program loaded it.
    LibraryHooks hooks;
    HMODULE library = GetModuleHandleW(L"piq.dll");
    if (!library) return hooks;
    hooks.start = reinterpret_cast<void (*)(void)>(GetProcAddress(library, "piq_library_start"));
    hooks.shutdown = reinterpret_cast<void (*)(void)>(GetProcAddress(library, "piq_library_shutdown"));
    return hooks;
}

void prepare_standard_streams()
{
    // A closed standard stream keeps its number: opened on the null device
    // the other way round (output read-only, input write-only), so that
    // using it still fails as on a closed stream.
    for (int fd : {0, 1, 2}) {
        if (_get_osfhandle(fd) != -1) continue;
        const int opened = _open("NUL", fd == 0 ? _O_WRONLY : _O_RDONLY);
        if (opened >= 0 && opened != fd) {
            _dup2(opened, fd);
            _close(opened);
        }
    }
    // The programs write UTF-8 (their French texts): so the console shows it.
    SetConsoleOutputCP(CP_UTF8);
}

}  // namespace piq_startup
