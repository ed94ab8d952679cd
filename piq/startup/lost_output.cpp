/*
 * Protects standard output at both ends of a process: closed descriptors 0 to 2 are filled before
 * another file can take them, and a handler at exit flushes stdout and turns a failed write into
 * status 1.
 */
#include "lost_output.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace piq_startup {

namespace {

void check_output()
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int reason = errno;
    if (flushed && !std::ferror(stdout)) return;
    // A write that failed before the last flush left no reason behind.
    std::fprintf(stderr, "PIQ: the standard output could not be written: %s\n",
                 !flushed && reason ? std::strerror(reason) : "a write to it failed");
    std::fflush(stderr);
    // A handler run by exit must not call exit again; _exit flushes no stdio buffer, hence the
    // flush of stderr before it.
    _exit(1);
}

}  // namespace

void hold_closed_standard_streams()
{
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        // open gives the lowest free number, so going upwards it normally returns fd itself and
        // nothing needs moving.
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

void report_lost_output_at_exit() { std::atexit(check_output); }

}  // namespace piq_startup
