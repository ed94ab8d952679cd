/* An LD_PRELOAD library that makes one allocation fail. With
 * PIQ_FAIL_ALLOCATION=N in the environment, the Nth call of malloc, calloc,
 * realloc, aligned_alloc, posix_memalign or memalign (operator new goes
 * through malloc) made after the program calls fail_allocation_start()
 * returns null (ENOMEM); every other one succeeds. When the process ends,
 * a line "allocations: COUNT" tells how many were counted. A crash (a
 * fatal signal, an abort) writes one line, "crash: SIGNAL in OBJECT+OFFSET
 * after the allocation in OBJECT+OFFSET", naming the first frame of the
 * stack that is not in the C or C++ run-time libraries (the code where it
 * ended), and the same frame of the allocation that failed.
 * The lines go to the file PIQ_FAIL_ALLOCATION_REPORT names, or to
 * standard error. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
extern void* __libc_memalign(size_t, size_t);

static atomic_long counted;
static atomic_int counting;
static long failing = -1;
static int report_fd = STDERR_FILENO;

static void trace_failure(void);
static __thread int tracing;
/* Where the failing allocation was asked for: the first frame outside the
 * run-time, as "OBJECT+OFFSET" (a crash line names it too: a library that
 * does not report its own failed allocation and goes on with what it has
 * crashes in its caller). */
static char failed_at[512] = "";


/* True for the one allocation that fails. */
static int fails(void)
{
    if (!atomic_load(&counting) || tracing) return 0;
    long n = atomic_fetch_add(&counted, 1) + 1;
    if (n == failing) {
        trace_failure();
        errno = ENOMEM;
        return 1;
    }
    return 0;
}

void* malloc(size_t size) { return fails() ? NULL : __libc_malloc(size); }
void* calloc(size_t n, size_t size) { return fails() ? NULL : __libc_calloc(n, size); }
void* realloc(void* p, size_t size) { return fails() ? NULL : __libc_realloc(p, size); }
void* memalign(size_t alignment, size_t size) { return fails() ? NULL : __libc_memalign(alignment, size); }
void* aligned_alloc(size_t alignment, size_t size) { return fails() ? NULL : __libc_memalign(alignment, size); }
int posix_memalign(void** out, size_t alignment, size_t size)
{
    if (fails()) return ENOMEM;
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

/* Whether a frame's object is part of the run-time: the C library, the
 * C++ library (std::terminate, the exception machinery), this library. */
static int run_time(const char* object)
{
    static const char* const names[] = {"libc.so", "libstdc++.so", "libgcc_s.so", "ld-linux", "fail_alloc"};
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i)
        if (strstr(object, names[i])) return 1;
    return 0;
}

/* Writes "WHAT in OBJECT+OFFSET" for the first frame of the stack outside
 * the run-time (addr2line turns the offset into a function and a line). */
static void tell_where(const char* what)
{
    void* frames[64];
    int n = backtrace(frames, 64);
    const char* object = "?";
    unsigned long offset = 0;
    /* Frame 0 is here; the return addresses of the others point just after
     * their call: one byte back is inside it. */
    for (int i = 1; i < n; ++i) {
        Dl_info info;
        if (!dladdr(frames[i], &info) || !info.dli_fname) continue;
        if (run_time(info.dli_fname)) continue;
        object = info.dli_fname;
        offset = (unsigned long)((char*)frames[i] - (char*)info.dli_fbase) - 1;
        break;
    }
    char line[1024];
    int length = snprintf(line, sizeof line, "%s in %s+0x%lx after the allocation in %s\n", what, object, offset,
                          failed_at[0] ? failed_at : "?+0x0");
    if (length > 0) (void)!write(report_fd, line, (size_t)length < sizeof line ? (size_t)length : sizeof line - 1);
}


static void trace_failure(void)
{
    tracing = 1;
    void* frames[32];
    int n = backtrace(frames, 32);
    /* The dynamic loader ends the process (status 127, "out of memory") when
     * an allocation of its own fails while it opens a library, before any
     * handler or destructor of the program runs: said at once, since
     * nothing can be written after. */
    for (int i = 1; i < n; ++i) {
        Dl_info caller;
        if (!dladdr(frames[i], &caller) || !caller.dli_fname || strstr(caller.dli_fname, "fail_alloc")) continue;
        if (strstr(caller.dli_fname, "ld-linux")) {
            static const char line[] = "loader: the allocation failed inside the dynamic loader\n";
            (void)!write(report_fd, line, sizeof line - 1);
        }
        break;
    }
    for (int i = 1; i < n; ++i) {
        Dl_info info;
        if (!dladdr(frames[i], &info) || !info.dli_fname || run_time(info.dli_fname)) continue;
        snprintf(failed_at, sizeof failed_at, "%s+0x%lx", info.dli_fname,
                 (unsigned long)((char*)frames[i] - (char*)info.dli_fbase) - 1);
        break;
    }
    tracing = 0;
}

static void on_crash(int signal_number)
{
    atomic_store(&counting, 0);
    char what[128];
    snprintf(what, sizeof what, "crash: %s", strsignal(signal_number));
    tell_where(what);
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

/* A library that ends the process when an allocation fails (SDL_mixer's
 * MIDI player exits with status 10) is told apart from the program's own
 * exit: any status but 0 and 1 writes "exit: STATUS in OBJECT+OFFSET". */
void exit(int status)
{
    static void (*real_exit)(int);
    if (!real_exit) real_exit = (void (*)(int))dlsym(RTLD_NEXT, "exit");
    if (status != 0 && status != 1 && atomic_load(&counting)) {
        atomic_store(&counting, 0);
        char what[64];
        snprintf(what, sizeof what, "exit: %d", status);
        tell_where(what);
    }
    real_exit(status);
    __builtin_unreachable();
}

__attribute__((destructor)) static void report(void)
{
    if (failing < 0 && !atomic_load(&counting)) return; /* never started */
    char line[64];
    int length = snprintf(line, sizeof line, "allocations: %ld\n", atomic_load(&counted));
    if (length > 0) (void)!write(report_fd, line, (size_t)length);
}

void fail_allocation_start(void)
{
    const char* n = getenv("PIQ_FAIL_ALLOCATION");
    failing = n ? atol(n) : -1;
    /* A file of its own, since libraries point standard error elsewhere at times. */
    const char* report = getenv("PIQ_FAIL_ALLOCATION_REPORT");
    if (report) {
        int fd = open(report, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) report_fd = fd;
    }
    /* backtrace() loads libgcc_s on its first use: load it now. */
    void* frames[2];
    backtrace(frames, 2);
    static const int signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};
    for (size_t i = 0; i < sizeof signals / sizeof signals[0]; ++i) signal(signals[i], on_crash);
    atomic_store(&counting, 1);
}
