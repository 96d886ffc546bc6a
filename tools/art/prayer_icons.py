"""The pictures on the prayer cards: when each prayer is said, drawn in the menu icons' style
(flat shapes, a soft highlight, the same colours). Each function returns (mask, fill) layers in a
square of side s centred on (cx, cy), like the icons of icons.py."""
import math

from .gfx import WHITE, INK, mix, union, sub
from .icons import (BLUE, DGREY, GOLD, GREY, GRN, ORNG, PAPER, PINK, PURP, RED, TEAL, YEL, Box, crescent,
                    open_book, star)


def _arrow(c, b, x, y, direction, col):
    """A short fat arrow pointing right (direction 1) or left (-1), for going in and out."""
    k = direction
    shaft = c.line(b.Ps([(x - 0.13 * k, y), (x + 0.06 * k, y)]), b.L(0.09))
    head = c.poly(b.Ps([(x + 0.17 * k, y), (x + 0.03 * k, y - 0.12), (x + 0.03 * k, y + 0.12)]), round_w=b.L(0.05))
    return (union(shaft, head), col)


def _house(c, b, x, col):
    L = [(c.poly(b.Ps([(x - 0.3, -0.02), (x, -0.3), (x + 0.3, -0.02), (x + 0.3, 0.36), (x - 0.3, 0.36)]),
                 round_w=b.L(0.05)), YEL)]
    L.append((c.line(b.Ps([(x - 0.38, 0.0), (x, -0.36), (x + 0.38, 0.0)]), b.L(0.11)), col))
    L.append((c.rrect(b.B(x - 0.09, 0.1, x + 0.09, 0.36), b.L(0.04)), mix(col, INK, 0.25)))
    L.append((c.circle(*b.P(x + 0.05, 0.24), b.L(0.018)), GOLD))
    return L


def _drop(c, b, x, y, r):
    cx, cy = b.P(x, y)
    rr = b.L(r)
    m = union(c.circle(cx, cy, rr), c.poly([(cx - rr * 0.92, cy - rr * 0.35), (cx, cy - rr * 2.1),
                                            (cx + rr * 0.92, cy - rr * 0.35)], round_w=rr * 0.2))
    return [(m, BLUE), (c.ellipse((cx - rr * 0.6, cy - rr * 0.55, cx - rr * 0.2, cy + rr * 0.1)), (255, 255, 255, 150))]


def plate(c, cx, cy, s):
    b = Box(cx, cy, s)
    L = [(c.circle(*b.P(0, 0.02), b.L(0.3)), GREY), (c.circle(*b.P(0, 0.02), b.L(0.24)), PAPER),
         (c.circle(*b.P(0, 0.02), b.L(0.15)), mix(PAPER, GREY, 0.35))]
    # fork on the left, spoon on the right
    L.append((c.line(b.Ps([(-0.42, -0.06), (-0.42, 0.4)]), b.L(0.06)), DGREY))
    for dx in (-0.06, 0, 0.06):
        L.append((c.line(b.Ps([(-0.42 + dx, -0.38), (-0.42 + dx, -0.14)]), b.L(0.035)), DGREY))
    L.append((c.rrect(b.B(-0.49, -0.16, -0.35, -0.04), b.L(0.04)), DGREY))
    L.append((c.ellipse(b.B(0.35, -0.38, 0.49, -0.12)), DGREY))
    L.append((c.line(b.Ps([(0.42, -0.14), (0.42, 0.4)]), b.L(0.06)), DGREY))
    return L


def bowl_done(c, cx, cy, s):
    b = Box(cx, cy, s)
    bowl = sub(c.circle(*b.P(0, -0.06), b.L(0.38)), c.rrect(b.B(-0.5, -0.5, 0.5, -0.06), 0))
    L = [(c.ellipse(b.B(-0.4, -0.13, 0.4, 0.01)), mix(ORNG, WHITE, 0.35)), (bowl, ORNG),
         (c.rrect(b.B(-0.16, 0.28, 0.16, 0.36), b.L(0.03)), mix(ORNG, INK, 0.25)),
         (c.ellipse(b.B(-0.26, 0.0, -0.1, 0.1)), (255, 255, 255, 110))]
    L.append((c.circle(*b.P(0.28, -0.3), b.L(0.17)), GRN))
    L.append((c.line(b.Ps([(0.2, -0.3), (0.26, -0.23), (0.37, -0.37)]), b.L(0.05)), WHITE))
    return L


def moon_night(c, cx, cy, s):
    b = Box(cx, cy, s)
    L = [(c.circle(cx, cy, b.L(0.44)), mix(PURP, INK, 0.35))]
    L.append((crescent(c, *b.P(-0.04, 0.04), b.L(0.26), deg=-30, cut=0.82, off=0.46), GOLD))
    for x, y, r in ((0.2, -0.2, 0.08), (0.24, 0.16, 0.05), (-0.18, -0.28, 0.045)):
        L.append((star(c, *b.P(x, y), b.L(r)), YEL))
    return L


def sunrise(c, cx, cy, s):
    b = Box(cx, cy, s)
    sx, sy = b.P(0, 0.1)
    L = []
    for i in range(7):
        a = math.radians(180 + 30 * i)
        L.append((c.line([(sx + math.cos(a) * b.L(0.27), sy + math.sin(a) * b.L(0.27)),
                          (sx + math.cos(a) * b.L(0.38), sy + math.sin(a) * b.L(0.38))], b.L(0.06)), ORNG))
    L.append((c.circle(sx, sy, b.L(0.2)), YEL))
    L.append((c.ellipse(b.B(-0.46, 0.06, 0.46, 0.38)), GRN))
    L.append((c.ellipse(b.B(-0.26, 0.1, 0.04, 0.17)), (255, 255, 255, 90)))
    return L


def house_in(c, cx, cy, s):
    b = Box(cx, cy, s)
    return _house(c, b, 0.08, RED) + [_arrow(c, b, -0.3, 0.24, 1, GRN)]


def house_out(c, cx, cy, s):
    b = Box(cx, cy, s)
    return _house(c, b, -0.08, RED) + [_arrow(c, b, 0.3, 0.24, 1, ORNG)]


def parents(c, cx, cy, s):
    b = Box(cx, cy, s)

    def heart(x, y, r, col):
        px, py = b.P(x, y)
        hr = b.L(r)
        m = union(c.circle(px - hr * 0.7, py - hr * 0.3, hr), c.circle(px + hr * 0.7, py - hr * 0.3, hr),
                  c.poly([(px - hr * 1.6, py), (px + hr * 1.6, py), (px, py + hr * 1.9)], round_w=hr * 0.3))
        return [(m, col), (c.circle(px - hr * 0.8, py - hr * 0.55, hr * 0.3), (255, 255, 255, 120))]
    return heart(-0.12, -0.04, 0.17, RED) + heart(0.22, 0.1, 0.11, PINK)


def book(c, cx, cy, s):
    return open_book(c, Box(cx, cy, s), y=0.04, cover=TEAL, h=0.56)


def washroom_in(c, cx, cy, s):
    b = Box(cx, cy, s)
    return _drop(c, b, 0.12, 0.1, 0.2) + [_arrow(c, b, -0.3, 0.18, 1, GRN)]


def washroom_out(c, cx, cy, s):
    b = Box(cx, cy, s)
    return _drop(c, b, -0.12, 0.1, 0.2) + [_arrow(c, b, 0.3, 0.18, 1, ORNG)]


def shirt(c, cx, cy, s):
    b = Box(cx, cy, s)
    body = c.poly(b.Ps([(-0.16, -0.34), (-0.44, -0.16), (-0.34, 0.02), (-0.24, -0.04), (-0.24, 0.38),
                        (0.24, 0.38), (0.24, -0.04), (0.34, 0.02), (0.44, -0.16), (0.16, -0.34)]), round_w=b.L(0.06))
    neck = c.ellipse(b.B(-0.12, -0.42, 0.12, -0.24))
    return [(sub(body, neck), BLUE), (c.line(b.Ps([(-0.24, 0.2), (0.24, 0.2)]), b.L(0.05)), mix(BLUE, WHITE, 0.45)),
            (c.ellipse(b.B(-0.2, -0.16, -0.08, -0.02)), (255, 255, 255, 100))]


def world(c, cx, cy, s):
    b = Box(cx, cy, s)
    L = [(c.circle(cx, cy, b.L(0.4)), BLUE)]
    L.append((c.poly(b.Ps([(-0.3, -0.18), (-0.08, -0.3), (0.0, -0.14), (-0.14, 0.02), (-0.26, 0.04)]),
                     round_w=b.L(0.08)), GRN))
    L.append((c.poly(b.Ps([(0.08, 0.06), (0.28, -0.02), (0.3, 0.16), (0.12, 0.3)]), round_w=b.L(0.08)), GRN))
    L.append((c.ellipse(b.B(-0.26, -0.3, -0.08, -0.2)), (255, 255, 255, 90)))
    L.append((star(c, *b.P(0.34, -0.34), b.L(0.12)), GOLD))
    return L


PRAYER_ICONS = {
    "plate": plate, "bowl_done": bowl_done, "moon_night": moon_night, "sunrise": sunrise,
    "house_in": house_in, "house_out": house_out, "parents": parents, "book": book,
    "washroom_in": washroom_in, "washroom_out": washroom_out, "shirt": shirt, "world": world,
}
