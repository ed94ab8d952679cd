"""Text redrawn every frame: a counter of milliseconds, a fixed date and a
clock line, over a cleared window; 3000 frames. font.render every frame."""
import time

import peer
from peer import pygame

impl = peer.variant("pygame")
frames = peer.count(2, 3000)
screen = peer.window("redraw_text")
font = peer.font()
green = (0, 255, 0)
t0 = peer.now()
for frame in range(frames):
    peer.drain()
    second = time.localtime().tm_sec
    screen.fill((0, 0, 0))
    screen.blit(font.render("Temps écoulé depuis le debut du programme : %d ms" % pygame.time.get_ticks(),
                            True, green), (10, 120))
    screen.blit(font.render("Date :  Mardi, 22 Décembre 2026", True, green), (10, 240))
    screen.blit(font.render("Heure :  3 h 05 : %.2d" % second, True, green), (10, 260))
    pygame.display.flip()
peer.report_fps("redraw_text", impl, frames, t0, peer.now())
