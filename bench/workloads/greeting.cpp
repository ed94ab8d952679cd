// The shortest PIQ program that greets: a window, one line of text,
// presented once. It reports the time from its exec to that first frame
// (bench/launch puts the clock reading taken just before the exec into
// BENCH_EXEC_T0) and its resident memory at that moment, then ends.
#include "common.hpp"

namespace {

// VmRSS of this process in KiB, from /proc/self/status; -1 if unknown.
long resident_kib()
{
    long kib = -1;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmRSS: %ld", &kib) == 1) break;
        std::fclose(f);
    }
    return kib;
}

}  // namespace

int SDL_main(int argc, char** argv)
{
    const char* t0 = std::getenv("BENCH_EXEC_T0");
    if (!t0) {
        std::fprintf(stderr, "%s: BENCH_EXEC_T0 is not set (run it through bench/launch)\n", argv[0]);
        return 2;
    }
    PIQ_create_window("greeting", "greeting", 640, 480);
    PIQ_draw_text(10, 120, "Bonjour !", PIQ_rgba(255, 0, 255, 255));
    PIQ_actualise_window();
    const double t1 = workload::now_s();
    std::printf("workload=startup impl=piq metric=%.3f unit=ms frames=1 rss_kib=%ld\n",
                (t1 - std::atof(t0)) * 1000.0, resident_kib());
    std::fflush(stdout);
    PIQ_free_window();
    return 0;
}
