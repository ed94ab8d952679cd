"""A photo resized every frame to a height going from 60 to 480 pixels (its
width in proportion) with pygame.transform.smoothscale, drawn at the
top-left corner of a cleared window; 600 frames. argv[3]: the photo."""
import math
import sys

import peer
from peer import pygame

impl = peer.variant("pygame_smoothscale")
frames = peer.count(2, 600)
screen = peer.window("resize")
photo = pygame.image.load(sys.argv[3]).convert()
pw, ph = photo.get_size()
t0 = peer.now()
for frame in range(frames):
    peer.drain()
    screen.fill((0, 0, 0))
    h = 60 + (frame * 7) % 421
    w = int(math.floor(pw * h / ph + 0.5))
    screen.blit(pygame.transform.smoothscale(photo, (w, h)), (0, 0))
    pygame.display.flip()
peer.report_fps("resize", impl, frames, t0, peer.now())
