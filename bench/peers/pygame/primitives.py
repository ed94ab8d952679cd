"""Opaque primitives over a cleared window, every frame: 40 circle outlines
and 40 lines, 20 filled ellipses and 20 filled hexagons, then 300 single
points, drawn with pygame.draw and Surface.set_at (the surface locked once for
the points); 1000 frames. The shapes
move from frame to frame."""
import peer
from peer import pygame

impl = peer.variant("pygame_draw")
frames = peer.count(2, 1000)
screen = peer.window("primitives")
# A hexagon of radius 20 around its centre.
hexagon = ((20, 0), (10, 17), (-10, 17), (-20, 0), (-10, -17), (10, -17))
draw = pygame.draw
t0 = peer.now()
for frame in range(frames):
    peer.drain()
    screen.fill((0, 0, 0))
    o = frame % 40
    for i in range(40):
        x, y = 20 + (i * 83 + 5 * o) % 600, 20 + (i * 59 + 3 * o) % 440
        color = ((i * 67) % 256, (i * 131) % 256, (i * 197) % 256)
        draw.circle(screen, color, (x, y), 12 + i % 20, 1)
        draw.line(screen, color, (x - 40, y + 30), (x + 40, y - 30))
        if i >= 20:
            continue
        # The ellipse of radii 30 and 14 around (x + 10, y + 10).
        draw.ellipse(screen, color, (x - 20, y - 4, 61, 29))
        draw.polygon(screen, color, [(x - 10 + hx, y - 10 + hy) for hx, hy in hexagon])
    # Locked once for the points rather than by each set_at.
    screen.lock()
    set_at = screen.set_at
    for j in range(300):
        set_at(((j * 37 + frame * 3) % 640, (j * 53 + frame * 2) % 480), (255, 255, (j * 5) % 256))
    screen.unlock()
    pygame.display.flip()
peer.report_fps("primitives", impl, frames, t0, peer.now())
