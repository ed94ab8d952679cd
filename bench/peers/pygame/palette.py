"""752 filled 23x17 rectangles in a grid over a cleared window; 2000 frames."""
import peer
from peer import pygame

impl = peer.variant("pygame")
frames = peer.count(2, 2000)
screen = peer.window("palette")
cells = [((23 * (i % 27), 17 * (i // 27), 23, 17), ((i % 16) * 17, ((i // 16) % 16) * 17, (i // 256) * 85))
         for i in range(752)]
t0 = peer.now()
for frame in range(frames):
    peer.drain()
    screen.fill((0, 0, 0))
    for rect, color in cells:
        pygame.draw.rect(screen, color, rect)
    pygame.display.flip()
peer.report_fps("palette", impl, frames, t0, peer.now())
