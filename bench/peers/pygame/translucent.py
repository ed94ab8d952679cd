"""Translucent primitives (alpha 128) over a cleared window, every frame:
40 filled circles, 40 filled rectangles and 40 lines, then 20 each of
circle outlines, ellipse outlines, filled ellipses and filled triangles,
drawn with pygame.gfxdraw, which blends them; 1000 frames."""
import peer
from peer import pygame
import pygame.gfxdraw as gfx  # noqa: E402 (after peer, which quiets pygame)

impl = peer.variant("pygame_gfxdraw")
frames = peer.count(2, 1000)
screen = peer.window("translucent")
t0 = peer.now()
for frame in range(frames):
    peer.drain()
    screen.fill((0, 0, 0))
    o = frame % 20
    for i in range(40):
        x, y = 20 + (i * 83 + 5 * o) % 600, 20 + (i * 59 + 3 * o) % 440
        color = ((i * 67) % 256, (i * 131) % 256, (i * 197) % 256, 128)
        gfx.filled_circle(screen, x, y, 24, color)
        gfx.box(screen, (x - 30, y - 18, 60, 36), color)
        gfx.line(screen, x - 40, y + 30, x + 40, y - 30, color)
        if i >= 20:
            continue
        gfx.circle(screen, x, y, 32, color)
        gfx.ellipse(screen, x, y, 44, 22, color)
        gfx.filled_ellipse(screen, x + 10, y + 10, 30, 14, color)
        gfx.filled_polygon(screen, ((x, y - 30), (x + 28, y + 20), (x - 28, y + 20)), color)
    pygame.display.flip()
peer.report_fps("translucent", impl, frames, t0, peer.now())
