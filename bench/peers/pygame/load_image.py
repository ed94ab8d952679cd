"""Image files loaded again and again, each with pygame.image.load and
converted to the display format (convert_alpha when the file has alpha),
then dropped. One repetition loads every file given. Metric: mean
milliseconds a repetition.
    load_image.py VARIANT WORKLOAD REPETITIONS FILE..."""
import sys

import peer
from peer import pygame

impl = peer.variant("pygame")
workload = sys.argv[2]
reps = peer.count(3, 1)
files = sys.argv[4:]
screen = peer.window("load_image")
total, lowest = 0.0, 1e9
for rep in range(reps):
    peer.drain()
    t0 = peer.now()
    for path in files:
        loaded = pygame.image.load(path)
        ready = loaded.convert_alpha() if loaded.get_flags() & pygame.SRCALPHA else loaded.convert()
        del loaded, ready
    ms = (peer.now() - t0) * 1000.0
    total += ms
    lowest = min(lowest, ms)
pygame.display.flip()
print("workload=%s impl=%s metric=%.3f unit=ms_per_rep frames=%d min_ms=%.3f" % (workload, impl, total / reps, reps, lowest))
