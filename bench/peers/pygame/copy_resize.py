"""A 420 x 300 photo loaded once; every frame resized with
pygame.transform.smoothscale to a width going from 64 to 640 pixels (its
height in proportion), drawn at the top-left corner of a cleared window;
600 frames. argv[3]: the photo."""
import math
import sys

import peer
from peer import pygame

impl = peer.variant("pygame_smoothscale")
frames = peer.count(2, 600)
screen = peer.window("copy_resize")
photo = pygame.image.load(sys.argv[3]).convert()
pw, ph = photo.get_size()
t0 = peer.now()
for frame in range(frames):
    peer.drain()
    screen.fill((0, 0, 0))
    w = 64 + (frame * 7) % 577
    h = int(math.floor(ph * w / pw + 0.5))
    screen.blit(pygame.transform.smoothscale(photo, (w, h)), (0, 0))
    pygame.display.flip()
peer.report_fps("copy_resize", impl, frames, t0, peer.now())
