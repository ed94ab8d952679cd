#include "lost_output.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

void report_lost_output_at_exit() { std::atexit(check_output); }

}  // namespace piq_startup
