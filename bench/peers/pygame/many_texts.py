"""Thirty lines of text that all change every frame, over a cleared
window; 1000 frames. Each string is rendered with font.render and blitted."""
import peer
from peer import pygame

impl = peer.variant("pygame")
frames = peer.count(2, 1000)
screen = peer.window("many_texts")
font = peer.font()
t0 = peer.now()
for frame in range(frames):
    peer.drain()
    screen.fill((0, 0, 0))
    for k in range(30):
        line = "Objet %02d : x = %d, y = %d, vitesse = %d.%02d m/s" % (
            k, (frame * 7 + k * 31) % 640, (frame * 3 + k * 17) % 480, (frame + k) % 10, (frame * 13 + k) % 100)
        screen.blit(font.render(line, True, ((k * 8) % 256, 255, 128)), (10, 10 + 15 * k))
    pygame.display.flip()
peer.report_fps("many_texts", impl, frames, t0, peer.now())
