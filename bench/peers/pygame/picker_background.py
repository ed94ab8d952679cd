"""The background of a colour picker, 50 repetitions timed from the clear to
the rectangle without presenting: a shaded triangle plotted pixel by pixel
with Surface.set_at, a grey ramp of lines and a white rectangle. Metric:
mean milliseconds a repetition."""
import sys

import peer
from peer import pygame

RX, RY, GX, GY, BX, BY = 50, 359, 350, 359, 200, 100
EXPECTED = 39002


def draw(screen):
    plotted = 0
    screen.fill((0, 0, 0))
    set_at = screen.set_at
    for x in range(640):
        for y in range(480):
            rx, ry, gx, gy, bx, by = float(RX - x), float(RY - y), float(GX - x), float(GY - y), float(BX - x), float(BY - y)
            det = ((bx - gx) * ry - rx * (by - gy)) - bx * gy + by * gx
            a = (by * gx - bx * gy) / det
            b = (bx * ry - by * rx) / det
            c = (gy * rx - ry * gx) / det
            if a < 0 or b < 0 or c < 0:
                continue
            # round() rounds halves to even, as nearbyint does.
            set_at((x, y), (round(a * 255), round(b * 255), round(c * 255)))
            plotted += 1
    for i in range(640):
        v = 255 * i // 640
        pygame.draw.line(screen, (v, v, v), (i, 440), (i, 480))
    pygame.draw.rect(screen, (255, 255, 255), (520, 80, 120, 80))
    return plotted


impl = peer.variant("pygame")
reps = peer.count(2, 50)
screen = peer.window("picker_background")
total, lowest, bad, plotted = 0.0, 1e9, False, 0
for rep in range(reps):
    t0 = peer.now()
    plotted = draw(screen)
    ms = (peer.now() - t0) * 1000.0
    total += ms
    lowest = min(lowest, ms)
    bad = bad or plotted != EXPECTED
    peer.drain()
pygame.display.flip()
print("workload=picker_background impl=%s metric=%.3f unit=ms_per_rep frames=%d min_ms=%.3f plotted=%d"
      % (impl, total / reps, reps, lowest, plotted))
sys.exit(1 if bad else 0)
