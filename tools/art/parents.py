"""Icons of the parents' corner: its round button, the web page, the store rating, the
feedback mail, clearing the record and recording the app's clips in one's own voice.  Same conventions as icons.py: layers of (mask, fill) in a square of side s."""
import math

from .gfx import WHITE, hexc, mix, union, sub, inter, dilate
from .icons import Box, BLUE, GRN, GOLD, DGOLD, RED, PAPER, star

NAVY = hexc("#27334F")


def g_parents(c, cx, cy, s):
    """White glyph: a grown-up and a child side by side."""
    b = Box(cx, cy, s)
    big = union(c.circle(*b.P(-0.15, -0.27), b.L(0.16)),
                c.rrect(b.B(-0.4, -0.06, 0.1, 0.44), b.L(0.15)))
    small = union(c.circle(*b.P(0.27, -0.03), b.L(0.12)),
                  c.rrect(b.B(0.1, 0.13, 0.44, 0.44), b.L(0.12)))
    # a thin gap keeps the two figures apart
    return union(sub(big, dilate(small, c.s(b.L(0.06)))), small)


def icon_web(c, cx, cy, s, accent):
    """A globe with its meridians and parallels."""
    b = Box(cx, cy, s)
    r = b.L(0.42)
    disc = c.circle(cx, cy, r)
    th = b.L(0.045)
    grid = union(c.line([b.P(-0.42, 0), b.P(0.42, 0)], th),
                 c.line([b.P(0, -0.42), b.P(0, 0.42)], th),
                 sub(c.ellipse(b.B(-0.2, -0.42, 0.2, 0.42)), c.ellipse(b.B(-0.2 + 0.045, -0.42 + 0.045, 0.2 - 0.045, 0.42 - 0.045))),
                 c.line([b.P(-0.37, -0.2), b.P(0.37, -0.2)], th),
                 c.line([b.P(-0.37, 0.2), b.P(0.37, 0.2)], th))
    land = union(c.ellipse(b.B(-0.34, -0.3, -0.06, -0.04)), c.ellipse(b.B(0.06, 0.02, 0.32, 0.34)),
                 c.ellipse(b.B(0.1, -0.34, 0.3, -0.16)))
    return [(disc, BLUE), (inter(land, disc), GRN), (inter(grid, disc), (255, 255, 255, 200)),
            (c.ellipse(b.B(-0.3, -0.36, 0.02, -0.16)), (255, 255, 255, 70))]


def icon_rate(c, cx, cy, s, accent):
    """Three stars, the middle one larger, as on a store page."""
    b = Box(cx, cy, s)
    L = []
    for x, y, r in ((-0.3, 0.08, 0.17), (0.3, 0.08, 0.17), (0, -0.04, 0.25)):
        m = star(c, *b.P(x, y), b.L(r), inner=0.48)
        L.append((m, DGOLD))
        L.append((star(c, *b.P(x, y - 0.02), b.L(r * 0.92), inner=0.48), GOLD))
    return L


def icon_mail(c, cx, cy, s, accent):
    """An envelope with a small heart on its flap."""
    b = Box(cx, cy, s)
    body = c.rrect(b.B(-0.44, -0.28, 0.44, 0.3), b.L(0.07))
    flap = c.line([b.P(-0.38, -0.22), b.P(0, 0.06), b.P(0.38, -0.22)], b.L(0.06))
    heart = union(c.circle(*b.P(-0.05, -0.01), b.L(0.065)), c.circle(*b.P(0.05, -0.01), b.L(0.065)),
                  c.poly(b.Ps([(-0.11, 0.01), (0.11, 0.01), (0, 0.14)]), round_w=b.L(0.03)))
    return [(body, PAPER), (inter(flap, body), mix(NAVY, WHITE, 0.55)), (heart, RED)]


def icon_clear(c, cx, cy, s, accent):
    """A waste bin with its lid lifted a little."""
    b = Box(cx, cy, s)
    body = c.poly(b.Ps([(-0.26, -0.12), (0.26, -0.12), (0.2, 0.42), (-0.2, 0.42)]), round_w=b.L(0.04))
    lid = c.rrect(b.B(-0.34, -0.26, 0.34, -0.16), b.L(0.04))
    knob = c.rrect(b.B(-0.09, -0.34, 0.09, -0.24), b.L(0.03))
    th = b.L(0.04)
    ribs = union(c.line([b.P(-0.1, -0.02), b.P(-0.08, 0.32)], th), c.line([b.P(0.1, -0.02), b.P(0.08, 0.32)], th),
                 c.line([b.P(0, -0.02), b.P(0, 0.32)], th))
    return [(union(lid, knob), NAVY), (body, PAPER), (inter(ribs, body), mix(NAVY, WHITE, 0.45))]


def g_microphone(c, cx, cy, s):
    """White glyph: a microphone on its stand."""
    b = Box(cx, cy, s)
    head = c.rrect(b.B(-0.15, -0.42, 0.15, 0.1), b.L(0.15))
    cradle = sub(c.arc(*b.P(0, -0.06), b.L(0.25), 0, 180, b.L(0.07)), c.rrect(b.B(-0.5, -0.6, 0.5, -0.08), 0))
    stand = union(c.line([b.P(0, 0.19), b.P(0, 0.36)], b.L(0.07)), c.line([b.P(-0.16, 0.38), b.P(0.16, 0.38)], b.L(0.08)))
    return union(head, cradle, stand)


def icon_voice(c, cx, cy, s, accent):
    """A microphone in a round badge, with two sound waves beside it."""
    b = Box(cx, cy, s)
    disc = c.circle(cx, cy, b.L(0.42))
    mic = g_microphone(c, cx, cy + b.L(0.02), s * 0.78)
    waves = union(c.arc(*b.P(0.05, -0.08), b.L(0.3), -40, 40, b.L(0.045)), c.arc(*b.P(-0.05, -0.08), b.L(0.3), 140, 220, b.L(0.045)))
    return [(disc, mix(NAVY, WHITE, 0.2)), (inter(waves, disc), (255, 255, 255, 150)), (mic, WHITE)]


def g_tray_arrow(c, cx, cy, s, down):
    """White glyph: an open tray with an arrow going into it (down) or out of it (up): a voice
    pack taken in, or handed over."""
    b = Box(cx, cy, s)
    tray = c.line([b.P(-0.36, 0.08), b.P(-0.36, 0.36), b.P(0.36, 0.36), b.P(0.36, 0.08)], b.L(0.1))
    y0, y1 = (-0.4, 0.14) if down else (0.16, -0.38)
    shaft = c.line([b.P(0, y0), b.P(0, y1 - 0.12 * (1 if down else -1))], b.L(0.12))
    k = 1 if down else -1
    head = c.poly(b.Ps([(0, y1), (-0.2, y1 - 0.22 * k), (0.2, y1 - 0.22 * k)]), round_w=b.L(0.06))
    return union(tray, shaft, head)
