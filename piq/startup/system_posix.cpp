// The start-up layer on POSIX systems (see system.hpp).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "system.hpp"

// Weak: a program that uses nothing of the library but this start-up layer
// links without it.
extern "C" void piq_library_start(void) __attribute__((weak));
extern "C" void piq_library_shutdown(void) __attribute__((weak));

namespace piq_startup {

LibraryHooks library_hooks()
{
    LibraryHooks hooks;
    if (piq_library_start) hooks.start = piq_library_start;
    if (piq_library_shutdown) hooks.shutdown = piq_library_shutdown;
    return hooks;
}

// Keeps the numbers of a closed standard input, output or error from being
// given to the next file the process opens (output meant for the terminal
// would go into it): each closed one is opened on /dev/null the other way
// round (output read-only, input write-only), so that using it still fails
// as on a closed stream.
void prepare_standard_streams()
{
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

}  // namespace piq_startup
