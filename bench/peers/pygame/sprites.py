"""200 sprites with soft alpha edges blended over a two-colour background
every frame; 1000 frames. The 79x79 sprite is made here, converted once."""
import math

import peer
from peer import pygame

impl = peer.variant("pygame")
frames = peer.count(2, 1000)
screen = peer.window("sprites")
raw = pygame.Surface((79, 79), pygame.SRCALPHA, 32)
for y in range(79):
    for x in range(79):
        d = math.sqrt((x - 39) ** 2 + (y - 39) ** 2)
        a = 255 if d <= 31 else 0 if d >= 39 else round(255 * (39 - d) / 8)
        raw.set_at((x, y), (3 * x, 3 * y, 200, a))
sprite = raw.convert_alpha()
places = [(29 * (i % 20), 44 * (i // 20)) for i in range(200)]
t0 = peer.now()
for frame in range(frames):
    peer.drain()
    screen.fill((165, 42, 42))
    screen.fill((255, 255, 0), (320, 0, 320, 480))
    for at in places:
        screen.blit(sprite, at)
    pygame.display.flip()
peer.report_fps("sprites", impl, frames, t0, peer.now())
