"""A box of seven lines of text (the last one empty) redrawn every frame:
the lines are rendered, a black box as wide as the widest is filled, each
line is blitted in green; 2000 frames."""
import peer
from peer import pygame

impl = peer.variant("pygame")
frames = peer.count(2, 2000)
lines = ["Information sur la touche:", "-------------------------", "Sym : PIQ_KEYBOARD_a ",
         "Mod : PIQ_KEYBOARD_KMOD_NONE ", "Unicode : 97 ", "Caractère : a ", ""]
screen = peer.window("text_box")
font = peer.font()
h = font.get_height()
green = (0, 255, 0)
t0 = peer.now()
for frame in range(frames):
    peer.drain()
    screen.fill((0, 0, 0))
    rendered = [font.render(line, True, green) for line in lines]
    widest = max(s.get_width() for s in rendered)
    screen.fill((0, 0, 0), (10, 160, widest, 7 * h + 6 * 6))
    for k, s in enumerate(rendered):
        screen.blit(s, (10, 160 + k * (h + 6)))
    pygame.display.flip()
peer.report_fps("text_box", impl, frames, t0, peer.now())
