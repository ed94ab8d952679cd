/* Starts a greeting program several times, one after the other, and prints
 * the medians of what it reports: the time from exec to its first frame and
 * its resident memory then. Each child gets the monotonic clock reading
 * taken just before its exec in BENCH_EXEC_T0 and prints one line
 *   workload=startup impl=NAME metric=MS unit=ms frames=1 rss_kib=KIB
 * Output: one startup and one memory result line.
 *   launch RUNS PROGRAM [ARGUMENTS...] */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static int by_value(const void* a, const void* b)
{
    double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

static double median(double* v, int n)
{
    qsort(v, (size_t)n, sizeof *v, by_value);
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/* One run; its line into line (size n). 0 on success. */
static int run_once(char** command, char* line, size_t n)
{
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        struct timespec ts;
        char stamp[64];
        clock_gettime(CLOCK_MONOTONIC, &ts);
        snprintf(stamp, sizeof stamp, "%ld.%09ld", (long)ts.tv_sec, ts.tv_nsec);
        setenv("BENCH_EXEC_T0", stamp, 1);
        execvp(command[0], command);
        perror(command[0]);
        _exit(127);
    }
    close(fds[1]);
    size_t used = 0;
    ssize_t got;
    while ((got = read(fds[0], line + used, n - 1 - used)) > 0) used += (size_t)got;
    line[used] = 0;
    close(fds[0]);
    int status;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return 0;
}

int main(int argc, char** argv)
{
    int runs = argc > 2 ? atoi(argv[1]) : 0;
    if (runs <= 0) {
        fprintf(stderr, "usage: launch RUNS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    double* ms = calloc((size_t)runs, sizeof *ms);
    double* kib = calloc((size_t)runs, sizeof *kib);
    char impl[64] = "", line[4096];
    for (int i = 0; i < runs; ++i) {
        const char *p, *q, *r;
        if (run_once(argv + 2, line, sizeof line) != 0 || !(p = strstr(line, " impl=")) ||
            !(q = strstr(line, " metric=")) || !(r = strstr(line, " rss_kib="))) {
            fprintf(stderr, "launch: %s failed or printed no result: %s\n", argv[2], line);
            return 1;
        }
        sscanf(p, " impl=%63s", impl);
        ms[i] = atof(q + 8);
        kib[i] = atof(r + 9);
    }
    const double lowest = (qsort(ms, (size_t)runs, sizeof *ms, by_value), ms[0]);
    printf("workload=startup impl=%s metric=%.3f unit=ms frames=%d min_ms=%.3f\n", impl, median(ms, runs),
           runs, lowest);
    printf("workload=memory impl=%s metric=%.0f unit=kib frames=%d\n", impl, median(kib, runs), runs);
    return 0;
}
