// The tour's launcher on POSIX systems (see launch.hpp).
#include "launch.hpp"

#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Process id of the one child not yet waited for, -1 when there is none.
static pid_t running_pid = -1;

bool find_directories(char* bin, size_t bin_size, char* run, size_t run_size)
{
    char self[PATH_MAX];
    // readlink writes no terminator, so one byte is kept back for it.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return false;
    self[n] = '\0';
    char* slash = strrchr(self, '/');
    if (!slash) return false;
    *slash = '\0';
    if (snprintf(bin, bin_size, "%s", self) >= (int)bin_size) return false;
    // Cutting a second component gives the parent: /p/build/bin/tour yields bin /p/build/bin and
    // run /p/build/run.
    slash = strrchr(self, '/');
    if (!slash) return false;
    *slash = '\0';
    return snprintf(run, run_size, "%s/run", self) < (int)run_size;
}

const char* source_directory(void) { return PIQ_SOURCE_DIR; }

bool program_built(const char* bin, const char* name)
{
    char path[PATH_MAX];
    if (snprintf(path, sizeof path, "%s/%s", bin, name) >= (int)sizeof path) return false;
    return access(path, X_OK) == 0;
}

bool start_program_in(const char* bin, const char* name, const char* run)
{
    char path[PATH_MAX];
    if (snprintf(path, sizeof path, "%s/%s", bin, name) >= (int)sizeof path) return false;
    // Puts the tour's buffered text out ahead of whatever the child prints.
    fflush(stdout);
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // The child keeps only standard input, output and error.
        closefrom(3);
        if (chdir(run) == 0) {
            char* argv[] = {const_cast<char*>(name), nullptr};
            execv(path, argv);
        }
        // Reached only when chdir or execv failed; program_ending turns 127 into NOT_STARTED.
        // _exit skips the exit handlers and stdio buffers copied from the tour.
        _exit(127);
    }
    running_pid = pid;
    return true;
}

Ending program_ending(int* code)
{
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child runs, so the event loop can poll without
    // blocking.
    if (running_pid < 0 || waitpid(running_pid, &status, WNOHANG) != running_pid) return STILL_RUNNING;
    running_pid = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return NOT_STARTED;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        *code = WEXITSTATUS(status);
        return FAILED;
    }
    if (WIFSIGNALED(status)) {
        *code = WTERMSIG(status);
        return STOPPED;
    }
    return ENDED;
}

bool program_running(void) { return running_pid >= 0; }

void stop_program(void)
{
    if (running_pid <= 0) return;
    kill(running_pid, SIGTERM);
    // Collects the child, so that no zombie remains.
    waitpid(running_pid, nullptr, 0);
    running_pid = -1;
}
