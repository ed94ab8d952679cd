"""What every pygame peer program shares: the window, the font, the clock,
the per-frame event drain and the result line. Each program selects its
variant with argv[1] and takes its count of frames from argv[2]."""
import os
import sys
import time

os.environ.setdefault("PYGAME_HIDE_SUPPORT_PROMPT", "1")
import pygame  # noqa: E402

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
POINTS = 12


def now():
    return time.perf_counter()


def variant(*known):
    asked = sys.argv[1] if len(sys.argv) > 1 else known[0]
    if asked not in known:
        sys.stderr.write("%s: unknown variant %s\n" % (sys.argv[0], asked))
        sys.exit(2)
    return asked


def count(index, fallback):
    if len(sys.argv) <= index:
        return fallback
    n = int(sys.argv[index])
    if n <= 0:
        sys.stderr.write("%s: bad count %s\n" % (sys.argv[0], sys.argv[index]))
        sys.exit(2)
    return n


def window(title):
    """The 640x480 32-bit window every workload draws into. Only the display
    and the fonts are started: no workload plays sound."""
    pygame.display.init()
    pygame.font.init()
    screen = pygame.display.set_mode((640, 480), 0, 32)
    pygame.display.set_caption(title)
    return screen


def font():
    return pygame.font.Font(FONT, POINTS)


def drain():
    """Takes every pending event at the start of a frame; a quit ends the run."""
    for event in pygame.event.get():
        if event.type == pygame.QUIT:
            sys.exit(1)


def report_fps(workload, impl, frames, t0, t1):
    print("workload=%s impl=%s metric=%.1f unit=fps frames=%d" % (workload, impl, frames / (t1 - t0), frames))
