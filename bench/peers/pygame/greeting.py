"""The shortest pygame program that greets: a window, one line of text,
presented once. It reports the time from its exec to that first frame (the
launcher puts the clock reading taken just before the exec into
BENCH_EXEC_T0) and its resident memory at that moment, then ends."""
import os
import sys
import time

t0 = os.environ.get("BENCH_EXEC_T0")
if t0 is None:
    sys.stderr.write("%s: BENCH_EXEC_T0 is not set (run it through the launcher)\n" % sys.argv[0])
    sys.exit(2)

import peer  # noqa: E402
from peer import pygame  # noqa: E402

impl = peer.variant("pygame")
screen = peer.window("greeting")
screen.blit(peer.font().render("Bonjour !", True, (255, 0, 255)), (10, 120))
pygame.display.flip()
t1 = time.clock_gettime(time.CLOCK_MONOTONIC)
rss = -1
with open("/proc/self/status") as status:
    for line in status:
        if line.startswith("VmRSS:"):
            rss = int(line.split()[1])
print("workload=startup impl=%s metric=%.3f unit=ms frames=1 rss_kib=%d" % (impl, (t1 - float(t0)) * 1000.0, rss))
sys.stdout.flush()
