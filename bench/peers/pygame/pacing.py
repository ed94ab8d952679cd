"""240 frames at 24 frames a second, each clearing and presenting the
window, paced by Clock.tick (pygame_clock) or Clock.tick_busy_loop
(pygame_clock_busy). Metric: the achieved rate; also the mean and the 99th
percentile (nearest rank) of each period's distance from 1/24 s."""
import math

import peer
from peer import pygame

impl = peer.variant("pygame_clock", "pygame_clock_busy")
FRAMES, RATE = 240, 24
screen = peer.window("pacing")
clock = pygame.time.Clock()
wait = clock.tick_busy_loop if impl == "pygame_clock_busy" else clock.tick
stamp = []
for i in range(FRAMES):
    stamp.append(peer.now())
    peer.drain()
    screen.fill((0, 0, 0))
    pygame.display.flip()
    wait(RATE)
stamp.append(peer.now())
dev = sorted(abs((stamp[i + 1] - stamp[i]) - 1.0 / RATE) * 1000.0 for i in range(FRAMES))
print("workload=pacing impl=%s metric=%.3f unit=fps frames=%d mean_abs_dev_ms=%.3f p99_abs_dev_ms=%.3f"
      % (impl, FRAMES / (stamp[FRAMES] - stamp[0]), FRAMES, sum(dev) / FRAMES,
         dev[math.ceil(0.99 * FRAMES) - 1]))
