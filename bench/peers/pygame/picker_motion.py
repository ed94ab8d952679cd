"""A colour picker following the pointer: the background (a shaded
triangle, a bar, the picked colour's box and values) is drawn once into a
surface of its own; on each of 2000 pointer motions the program puts back
what the previous values covered, fills the box of the colour under the
pointer, writes its values, and updates only those rectangles
(pygame.display.update). Metric: motions a second."""
import math

import peer
from peer import pygame

W, H, BOX_W, BOX_H, BAR_H = 640, 480, 120, 80, 40
RX, RY, GX, GY, BX, BY = 50, 359, 350, 359, 200, 100


def triangle_color(x, y):
    rx, ry, gx, gy, bx, by = float(RX - x), float(RY - y), float(GX - x), float(GY - y), float(BX - x), float(BY - y)
    det = ((bx - gx) * ry - rx * (by - gy)) - bx * gy + by * gx
    a = (by * gx - bx * gy) / det
    inside = False
    b = c = 0.0
    if a >= 0:
        b = (bx * ry - by * rx) / det
        if b >= 0:
            c = (gy * rx - ry * gx) / det
            inside = c >= 0
    if not inside:
        a = b = c = 1.0 / 3.0
    return inside, (round(a * 255), round(b * 255), round(c * 255))


def saturate(c):
    top = max(c) or 1
    return tuple(v * 255 // top for v in c)


def pointer_color(x, y, bar):
    if y >= H - BAR_H:
        s = saturate(bar)
        nuance = x / W
        return tuple(round(v * nuance) for v in s)
    return triangle_color(x, y)[1]


def draw_values(surface, font, c, top):
    text = font.render("R:%d, G:%d, B:%d, A:%d " % (c[0], c[1], c[2], 255), True, (255, 0, 0))
    at = pygame.Rect(W - BOX_W - text.get_width(), top + BOX_H // 2 - text.get_height() // 2,
                     text.get_width(), text.get_height())
    surface.blit(text, at)
    return at


def draw_background(surface, font, bar, picked):
    surface.fill((0, 0, 0))
    pixels = pygame.PixelArray(surface)
    for x in range(W):
        for y in range(H):
            inside, c = triangle_color(x, y)
            if inside:
                pixels[x, y] = c
    del pixels
    s = saturate(bar)
    for i in range(W):
        pygame.draw.line(surface, (s[0] * i // W, s[1] * i // W, s[2] * i // W), (i, H - BAR_H), (i, H))
    surface.fill(picked, (W - BOX_W, BOX_H, BOX_W, BOX_H))
    draw_values(surface, font, picked, BOX_H)


impl = peer.variant("pygame_dirty")
motions = peer.count(2, 2000)
screen = peer.window("picker_motion")
font = peer.font()
background = screen.copy()
picked = (128, 128, 0)
draw_background(background, font, picked, picked)
screen.blit(background, (0, 0))
box = pygame.Rect(W - BOX_W, 0, BOX_W, BOX_H)
screen.fill(pointer_color(0, 0, picked), box)
values = draw_values(screen, font, pointer_color(0, 0, picked), 0)
pygame.display.flip()
t0 = peer.now()
for i in range(motions):
    peer.drain()
    x, y = 320 + int(300 * math.sin(i * 0.013)), 240 + int(235 * math.sin(i * 0.021))
    old = values
    screen.blit(background, old, old)
    c = pointer_color(x, y, picked)
    screen.fill(c, box)
    values = draw_values(screen, font, c, 0)
    pygame.display.update([box, old.union(values)])
peer.report_fps("picker_motion", impl, motions, t0, peer.now())
