"""Drawn icons.  Each icon function returns a list of (mask, fill) layers that
are painted in order; the caller decides about sticker borders and shadows.

Icons are laid out in a square of side ``s`` centred on (cx, cy); the helper
``P`` maps unit coordinates in [-0.5, 0.5] to canvas coordinates.
"""
import math

from .gfx import WHITE, INK, hexc, mix, union, sub, dilate, star_points, rot_pts

RED = hexc("#FF5A5F")
BLUE = hexc("#3FA9F5")
YEL = hexc("#FFC83D")
GRN = hexc("#5CC85C")
TEAL = hexc("#2EC4B6")
PURP = hexc("#8E6CEF")
PINK = hexc("#FF7EB6")
ORNG = hexc("#FF9F2E")
CREAM = hexc("#FFF8E7")
PAPER = hexc("#FFFDF7")
GREY = hexc("#C9D3E0")
DGREY = hexc("#8A97AB")
BROWN = hexc("#B9773F")
DBROWN = hexc("#8A5427")
GOLD = hexc("#FFC928")
DGOLD = hexc("#E79A00")


class Box:
    def __init__(self, cx, cy, s):
        self.cx, self.cy, self.s = cx, cy, s

    def P(self, x, y):
        return (self.cx + x * self.s, self.cy + y * self.s)

    def Ps(self, pts):
        return [self.P(x, y) for x, y in pts]

    def B(self, x0, y0, x1, y1):
        a = self.P(x0, y0)
        b = self.P(x1, y1)
        return (a[0], a[1], b[0], b[1])

    def L(self, v):
        return v * self.s


def rrect_rot(c, b, x, y, w, h, r, deg):
    """Rounded rectangle rotated by deg around its centre (unit coords)."""
    cx, cy = b.P(x, y)
    hw, hh = b.L(w) / 2 - b.L(r), b.L(h) / 2 - b.L(r)
    pts = [(cx - hw, cy - hh), (cx + hw, cy - hh), (cx + hw, cy + hh), (cx - hw, cy + hh)]
    pts = rot_pts(pts, cx, cy, deg)
    return c.poly(pts, round_w=2 * b.L(r))


def crescent(c, cx, cy, r, deg=-35, cut=0.78, off=0.42):
    """Crescent moon mask: circle minus an offset circle."""
    a = math.radians(deg)
    ox, oy = cx + r * off * math.cos(a), cy + r * off * math.sin(a)
    return sub(c.circle(cx, cy, r), c.circle(ox, oy, r * cut))


def star(c, cx, cy, r, inner=0.5, rot=-90, n=5, round_w=None):
    pts = star_points(cx, cy, r, r * inner, n, rot)
    if round_w is None:
        round_w = r * 0.18
    return c.poly(pts, round_w=round_w)


def block3d(c, b, x, y, w, col, letter):
    dark = mix(col, INK, 0.35)
    L = []
    L.append((c.rrect(b.B(x - w / 2, y - w / 2 + 0.05, x + w / 2, y + w / 2 + 0.05), b.L(0.09)), dark))
    L.append((c.rrect(b.B(x - w / 2, y - w / 2, x + w / 2, y + w / 2), b.L(0.09)), col))
    L.append((c.rrect(b.B(x - w / 2 + 0.04, y - w / 2 + 0.04, x + w / 2 - 0.04, y - w / 2 + 0.11),
                      b.L(0.04)), (255, 255, 255, 80)))
    px, py = b.P(x, y + 0.01)
    L.append((c.text(letter, b.L(w * 0.72), px, py), WHITE))
    return L


# ---------------------------------------------------------------------------
# Menu icons (colourful)
# ---------------------------------------------------------------------------
def icon_huruf(c, cx, cy, s, accent):
    b = Box(cx, cy, s)
    L = []
    L += block3d(c, b, -0.23, 0.2, 0.42, RED, "A")
    L += block3d(c, b, 0.23, 0.2, 0.42, BLUE, "B")
    L += block3d(c, b, 0.0, -0.24, 0.42, YEL, "C")
    return L


def dotted_circle(c, b, x, y, r, n=10, dot=0.045, col=DGREY):
    ms = []
    for i in range(n):
        a = 2 * math.pi * i / n
        px, py = b.P(x + r * math.cos(a), y + r * math.sin(a))
        ms.append(c.circle(px, py, b.L(dot)))
    return (union(*ms), col)


def mark_fathah(c, b, x, y, w=0.26, th=0.075, col=RED):
    return (c.line(b.Ps([(x - w / 2, y + w * 0.22), (x + w / 2, y - w * 0.22)]), b.L(th)), col)


def mark_dammah(c, b, x, y, sz=0.26, th=0.065, col=RED):
    """A small loop with a short tail curling down-left (like a tiny '9')."""
    k = sz / 0.26
    r = 0.055 * k
    lx, ly = x + 0.02 * k, y - 0.06 * k
    loop = c.arc(*b.P(lx, ly), b.L(r), 0, 360, b.L(th), caps=False)
    p0, p1, p2 = (lx + r, ly), (lx + r + 0.01 * k, ly + 0.13 * k), (x - 0.08 * k, y + 0.12 * k)
    pts = []
    for i in range(17):
        t = i / 16
        pts.append(((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
                    (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]))
    return (union(loop, c.line(b.Ps(pts), b.L(th))), col)


def mark_sukun(c, b, x, y, r=0.08, th=0.06, col=RED):
    return (c.arc(*b.P(x, y), b.L(r), 0, 360, b.L(th), caps=False), col)


def mark_shaddah(c, b, x, y, w=0.3, th=0.06, col=RED):
    """A small 'w' with three tips and two round bottoms."""
    pts = []
    for i in range(37):
        t = i / 36
        pts.append((x - w / 2 + w * t, y - 0.05 + 0.1 * abs(math.sin(t * 2 * math.pi))))
    return (c.line(b.Ps(pts), b.L(th)), col)


def icon_harakat(c, cx, cy, s, accent):
    b = Box(cx, cy, s)
    L = [(c.rrect(b.B(-0.42, -0.44, 0.42, 0.44), b.L(0.14)), PAPER)]
    L.append((c.rrect(b.B(-0.42, 0.36, 0.42, 0.44), b.L(0.04)), (0, 0, 0, 0)))
    L.append(dotted_circle(c, b, 0, 0.0, 0.15, n=10, dot=0.04))
    L.append(mark_fathah(c, b, 0.0, -0.28, w=0.28, th=0.08, col=RED))
    L.append(mark_fathah(c, b, 0.0, 0.28, w=0.28, th=0.08, col=BLUE))
    L.append(mark_sukun(c, b, 0.25, -0.27, r=0.065, th=0.055, col=GRN))
    return L


def open_book(c, b, y=0.0, cover=GRN, w=0.9, h=0.55, lines=True, line_col=None):
    L = []
    x0, x1 = -w / 2, w / 2
    top, bot = y - h / 2, y + h / 2
    cov = b.Ps([(x0 - 0.04, top + 0.06), (0, top + 0.13), (x1 + 0.04, top + 0.06),
                (x1 + 0.04, bot + 0.06), (0, bot + 0.12), (x0 - 0.04, bot + 0.06)])
    L.append((c.poly(cov, round_w=b.L(0.05)), cover))
    lp = b.Ps([(x0, top), (-0.01, top + 0.08), (-0.01, bot + 0.06), (x0, bot)])
    rp = b.Ps([(0.01, top + 0.08), (x1, top), (x1, bot), (0.01, bot + 0.06)])
    L.append((c.poly(lp, round_w=b.L(0.03)), PAPER))
    L.append((c.poly(rp, round_w=b.L(0.03)), mix(PAPER, GREY, 0.25)))
    if lines:
        lc = line_col or mix(cover, WHITE, 0.35)
        for i in range(3):
            yy = top + 0.14 + i * (h - 0.2) / 3
            L.append((c.line(b.Ps([(x0 + 0.08, yy), (-0.08, yy + 0.05)]), b.L(0.035)), lc))
            L.append((c.line(b.Ps([(0.08, yy + 0.05), (x1 - 0.08, yy)]), b.L(0.035)), lc))
    return L


def icon_tajwid(c, cx, cy, s, accent):
    b = Box(cx, cy, s)
    L = open_book(c, b, y=0.14, cover=PURP, h=0.5)
    for i, r in enumerate((0.12, 0.22, 0.32)):
        px, py = b.P(0, -0.08)
        col = [ORNG, PINK, TEAL][i]
        L.append((c.arc(px, py, b.L(r), 215, 325, b.L(0.055)), col))
    return L


def icon_kenal(c, cx, cy, s, accent):
    b = Box(cx, cy, s)
    L = []
    for (x, deg, col) in ((-0.18, -16, TEAL), (0.18, 16, PINK)):
        L.append((rrect_rot(c, b, x, 0.03, 0.46, 0.66, 0.08, deg), col))
    L.append((rrect_rot(c, b, 0, -0.02, 0.5, 0.7, 0.09, 0), PAPER))
    L.append((rrect_rot(c, b, 0, -0.02, 0.38, 0.58, 0.06, 0), mix(YEL, WHITE, 0.75)))
    px, py = b.P(0, -0.04)
    L.append((star(c, px, py, b.L(0.16)), YEL))
    L.append((c.rrect(b.B(-0.1, 0.18, 0.1, 0.22), b.L(0.02)), DGREY))
    return L


def pencil(c, cx, cy, length, thick, deg, body=YEL):
    """Pencil pointing along +x rotated by deg, tip at the +x end. Returns layers."""
    L = []
    hl, ht = length / 2, thick / 2
    def R(pts):
        return rot_pts(pts, cx, cy, deg)
    tip_len = thick * 1.1
    er = thick * 0.55
    # eraser
    L.append((c.poly(R([(cx - hl, cy - ht), (cx - hl + er, cy - ht), (cx - hl + er, cy + ht), (cx - hl, cy + ht)]),
                     round_w=thick * 0.25), PINK))
    # metal band
    L.append((c.poly(R([(cx - hl + er, cy - ht), (cx - hl + er * 1.7, cy - ht),
                         (cx - hl + er * 1.7, cy + ht), (cx - hl + er, cy + ht)])), GREY))
    # body
    bx0, bx1 = cx - hl + er * 1.7, cx + hl - tip_len
    L.append((c.poly(R([(bx0, cy - ht), (bx1, cy - ht), (bx1, cy + ht), (bx0, cy + ht)])), body))
    L.append((c.poly(R([(bx0, cy - ht * 0.2), (bx1, cy - ht * 0.2), (bx1, cy + ht * 0.25), (bx0, cy + ht * 0.25)])),
              mix(body, ORNG, 0.5)))
    L.append((c.poly(R([(bx0, cy - ht), (bx1, cy - ht), (bx1, cy - ht * 0.55), (bx0, cy - ht * 0.55)])),
              mix(body, WHITE, 0.45)))
    # wood tip
    L.append((c.poly(R([(bx1, cy - ht), (cx + hl, cy), (bx1, cy + ht)]), round_w=thick * 0.12), hexc("#F6D7A7")))
    L.append((c.poly(R([(bx1 + tip_len * 0.62, cy - ht * 0.38), (cx + hl, cy), (bx1 + tip_len * 0.62, cy + ht * 0.38)]),
                     round_w=thick * 0.1), INK))
    return L


def icon_menulis(c, cx, cy, s, accent):
    b = Box(cx, cy, s)
    L = [(rrect_rot(c, b, -0.06, 0.02, 0.66, 0.82, 0.08, -6), PAPER)]
    for i in range(3):
        yy = -0.22 + i * 0.17
        L.append((c.line(b.Ps([(-0.3, yy + 0.03), (0.16, yy - 0.02)]), b.L(0.028)), mix(BLUE, WHITE, 0.6)))
    pts = []
    for i in range(31):
        t = i / 30
        pts.append((-0.3 + 0.4 * t, 0.28 + 0.06 * math.sin(t * 3 * math.pi)))
    L.append((c.line(b.Ps(pts), b.L(0.05)), accent))
    px, py = b.P(0.17, 0.02)
    L += pencil(c, px, py, b.L(0.78), b.L(0.17), 122)
    return L


def icon_surat(c, cx, cy, s, accent):
    b = Box(cx, cy, s)
    L = []
    wood = BROWN
    # X stand (rehal)
    L.append((c.line(b.Ps([(-0.36, 0.46), (0.3, 0.0)]), b.L(0.1)), mix(wood, INK, 0.2)))
    L.append((c.line(b.Ps([(0.36, 0.46), (-0.3, 0.0)]), b.L(0.1)), wood))
    L += open_book(c, b, y=-0.08, cover=hexc("#1E9E6A"), h=0.46)
    px, py = b.P(0.0, -0.43)
    L.append((crescent(c, px, py, b.L(0.11), deg=-30), GOLD))
    return L


def icon_kosakata(c, cx, cy, s, accent):
    b = Box(cx, cy, s)
    bub = union(c.ellipse(b.B(-0.46, -0.42, 0.46, 0.32)),
                c.poly(b.Ps([(-0.28, 0.15), (-0.36, 0.46), (-0.02, 0.22)]), round_w=b.L(0.04)))
    L = [(bub, PAPER)]
    # apple
    ax, ay = b.P(0.0, -0.03)
    r = b.L(0.2)
    apple = union(c.circle(ax - r * 0.42, ay, r * 0.85), c.circle(ax + r * 0.42, ay, r * 0.85),
                  c.circle(ax, ay + r * 0.2, r * 0.8))
    L.append((apple, RED))
    L.append((c.ellipse((ax - r * 0.75, ay - r * 0.5, ax - r * 0.35, ay - r * 0.05)), (255, 255, 255, 150)))
    L.append((c.line([(ax, ay - r * 0.7), (ax + r * 0.1, ay - r * 1.15)], b.L(0.04)), DBROWN))
    leaf = rot_pts([(ax + r * 0.15, ay - r * 1.05), (ax + r * 0.6, ay - r * 1.35),
                    (ax + r * 0.9, ay - r * 1.0), (ax + r * 0.45, ay - r * 0.85)], ax, ay, 0)
    L.append((c.poly(leaf, round_w=b.L(0.03)), GRN))
    return L


def icon_doa(c, cx, cy, s, accent):
    b = Box(cx, cy, s)
    L = []
    body = PAPER
    dome = hexc("#46C2A8")
    # minarets
    for x in (-0.36, 0.36):
        L.append((c.rrect(b.B(x - 0.06, -0.2, x + 0.06, 0.42), b.L(0.02)), body))
        L.append((c.poly(b.Ps([(x - 0.09, -0.2), (x, -0.42), (x + 0.09, -0.2)]), round_w=b.L(0.03)), dome))
        L.append((c.rrect(b.B(x - 0.08, 0.02, x + 0.08, 0.06), b.L(0.02)), mix(dome, WHITE, 0.3)))
    # main hall
    L.append((c.rrect(b.B(-0.28, 0.02, 0.28, 0.42), b.L(0.03)), body))
    # onion dome
    dx, dy = b.P(0, 0.02)
    r = b.L(0.24)
    domem = union(c.ellipse((dx - r, dy - r * 1.15, dx + r, dy + r * 0.5)),
                  c.poly([(dx - r * 0.5, dy - r * 0.95), (dx, dy - r * 1.6), (dx + r * 0.5, dy - r * 0.95)],
                         round_w=r * 0.12))
    domem = sub(domem, c.rrect((dx - r * 1.2, dy, dx + r * 1.2, dy + r), 0))
    L.append((domem, dome))
    L.append((c.line([(dx, dy - r * 1.6), (dx, dy - r * 1.85)], b.L(0.025)), DGOLD))
    L.append((crescent(c, dx, dy - r * 2.02, b.L(0.06), deg=-30, cut=0.8, off=0.45), GOLD))
    # door
    L.append((union(c.rrect(b.B(-0.08, 0.2, 0.08, 0.42), 0), c.circle(*b.P(0, 0.2), b.L(0.08))), hexc("#7A5BD0")))
    for x in (-0.19, 0.19):
        L.append((union(c.rrect(b.B(x - 0.04, 0.14, x + 0.04, 0.25), 0), c.circle(*b.P(x, 0.14), b.L(0.04))),
                  mix(dome, INK, 0.2)))
    return L


def icon_kuis(c, cx, cy, s, accent):
    b = Box(cx, cy, s)
    L = [(c.circle(cx, cy, b.L(0.44)), YEL),
         (c.ellipse(b.B(-0.3, -0.38, 0.12, -0.12)), (255, 255, 255, 90))]
    L.append((c.text("?", b.L(0.78), cx, cy + b.L(0.02)), WHITE))
    return L


def icon_permainan(c, cx, cy, s, accent):
    b = Box(cx, cy, s)
    body = union(c.rrect(b.B(-0.42, -0.2, 0.42, 0.16), b.L(0.17)),
                 c.circle(*b.P(-0.28, 0.14), b.L(0.16)), c.circle(*b.P(0.28, 0.14), b.L(0.16)))
    L = [(body, PURP)]
    L.append((c.rrect(b.B(-0.34, -0.16, 0.34, -0.1), b.L(0.03)), (255, 255, 255, 70)))
    # d-pad
    L.append((union(c.rrect(b.B(-0.34, -0.04, -0.14, 0.04), b.L(0.02)),
                    c.rrect(b.B(-0.28, -0.1, -0.2, 0.1), b.L(0.02))), WHITE))
    for (x, y, col) in ((0.22, -0.08, RED), (0.32, 0.02, YEL), (0.12, 0.02, GRN), (0.22, 0.11, BLUE)):
        L.append((c.circle(*b.P(x, y), b.L(0.05)), col))
    return L


def icon_memori(c, cx, cy, s, accent):
    b = Box(cx, cy, s)
    L = [(rrect_rot(c, b, -0.17, 0.02, 0.48, 0.66, 0.08, -12), PURP)]
    # star pattern on the back card
    L.append((rrect_rot(c, b, -0.17, 0.02, 0.38, 0.56, 0.05, -12), mix(PURP, WHITE, 0.25)))
    px, py = b.P(-0.17, 0.02)
    L.append((star(c, px, py, b.L(0.11)), mix(PURP, WHITE, 0.7)))
    L.append((rrect_rot(c, b, 0.18, -0.01, 0.48, 0.66, 0.08, 10), PAPER))
    px, py = b.P(0.18, -0.01)
    hr = b.L(0.09)
    heart = union(c.circle(px - hr * 0.7, py - hr * 0.3, hr), c.circle(px + hr * 0.7, py - hr * 0.3, hr),
                  c.poly([(px - hr * 1.6, py), (px + hr * 1.6, py), (px, py + hr * 1.9)], round_w=hr * 0.3))
    L.append((heart, RED))
    return L


def puzzle_piece(c, x, y, w, knobs):
    """knobs: dict side->+1 (out) / -1 (hole)."""
    m = c.rrect((x, y, x + w, y + w), w * 0.12)
    r = w * 0.17
    cen = {"t": (x + w / 2, y), "b": (x + w / 2, y + w), "l": (x, y + w / 2), "r": (x + w, y + w / 2)}
    for side, k in knobs.items():
        px, py = cen[side]
        d = r * 0.7
        ox = {"t": 0, "b": 0, "l": -d, "r": d}[side]
        oy = {"t": -d, "b": d, "l": 0, "r": 0}[side]
        if k > 0:
            m = union(m, c.circle(px + ox, py + oy, r))
        else:
            m = sub(m, c.circle(px - ox, py - oy, r))
    return m


def icon_puzzle(c, cx, cy, s, accent):
    b = Box(cx, cy, s)
    w = b.L(0.42)
    x0, y0 = b.P(-0.42, -0.2)
    a = puzzle_piece(c, x0, y0, w, {"r": 1, "t": -1})
    x1, y1 = b.P(0.06, -0.3)
    bb = puzzle_piece(c, x1, y1, w, {"l": -1, "b": 1})
    bb = sub(bb, dilate(a, b.L(0.02)))
    L = [(a, ORNG), (bb, TEAL)]
    L.append((c.circle(*b.P(-0.28, -0.06), b.L(0.05)), (255, 255, 255, 110)))
    L.append((c.circle(*b.P(0.2, -0.16), b.L(0.05)), (255, 255, 255, 110)))
    return L


def question_badge(c, cx, cy, r, col=RED):
    return [(c.circle(cx, cy, r), col),
            (c.text("?", r * 1.45, cx, cy + r * 0.04), WHITE)]


MENU_ICONS = {
    "huruf": icon_huruf, "harakat": icon_harakat, "tajwid": icon_tajwid, "kenal": icon_kenal,
    "menulis": icon_menulis, "surat": icon_surat, "kosakata": icon_kosakata, "doa": icon_doa,
    "kuis": icon_kuis, "permainan": icon_permainan, "game_memori": icon_memori,
    "game_puzzle": icon_puzzle,
}


def harakat_icon(c, cx, cy, s, name):
    """Dotted base circle(s) with the named mark(s) drawn as shapes."""
    b = Box(cx, cy, s)
    col = RED
    dc = mix(DGREY, WHITE, 0.15)
    r = 0.15
    double = name.endswith("tain")
    y = 0.2 if double else 0.12
    if name in ("kasrah", "kasratain"):
        y = -y
    if name == "sukun":
        L = [dotted_circle(c, b, -0.22, y, 0.15, n=9, dot=0.035, col=dc),
             dotted_circle(c, b, 0.22, y, 0.15, n=9, dot=0.035, col=dc)]
        L.append(mark_sukun(c, b, -0.22, y - 0.36, r=0.075, th=0.06, col=col))
        L.append(mark_shaddah(c, b, 0.22, y - 0.36, w=0.26, th=0.055, col=BLUE))
        return L
    L = [dotted_circle(c, b, 0, y, r, n=10, dot=0.038, col=dc)]
    gap = 0.17 if double else 0.2
    top = y - r - gap
    bot = y + r + gap
    if name == "fathah":
        L.append(mark_fathah(c, b, 0, top, w=0.3, th=0.08, col=col))
    elif name == "kasrah":
        L.append(mark_fathah(c, b, 0, bot, w=0.3, th=0.08, col=col))
    elif name == "dammah":
        L.append(mark_dammah(c, b, 0, top - 0.03, sz=0.28, th=0.07, col=col))
    elif name == "fathatain":
        L.append(mark_fathah(c, b, 0, top, w=0.28, th=0.075, col=col))
        L.append(mark_fathah(c, b, 0, top - 0.12, w=0.28, th=0.075, col=col))
    elif name == "kasratain":
        L.append(mark_fathah(c, b, 0, bot, w=0.28, th=0.075, col=col))
        L.append(mark_fathah(c, b, 0, bot + 0.12, w=0.28, th=0.075, col=col))
    elif name == "dammatain":
        L.append(mark_dammah(c, b, -0.12, top - 0.04, sz=0.24, th=0.065, col=col))
        L.append(mark_dammah(c, b, 0.14, top - 0.04, sz=0.24, th=0.065, col=col))
    return L


# ---------------------------------------------------------------------------
# White glyph icons for round buttons (single mask)
# ---------------------------------------------------------------------------
def g_arrow(c, cx, cy, s, direction=-1, th=0.2):
    b = Box(cx, cy, s)
    k = direction
    shaft = c.line(b.Ps([(-0.32 * k, 0), (0.3 * k, 0)]), b.L(th))
    head = c.poly(b.Ps([(0.36 * k, 0), (-0.02 * k, -0.34), (-0.02 * k, 0.34)]), round_w=b.L(0.12))
    return union(shaft, head)


def g_chevron(c, cx, cy, s, direction=1):
    b = Box(cx, cy, s)
    k = direction
    return c.line(b.Ps([(-0.14 * k, -0.32), (0.2 * k, 0), (-0.14 * k, 0.32)]), b.L(0.2))


def g_reload(c, cx, cy, s):
    b = Box(cx, cy, s)
    r = b.L(0.29)
    a0, a1 = -20, 250
    ring = c.arc(cx, cy, r, a0, a1 - 12, b.L(0.13))
    a = math.radians(a1)
    ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)      # direction of travel (clockwise)
    nx, ny = math.cos(a), math.sin(a)       # radial
    L, Wd = b.L(0.2), b.L(0.2)
    head = c.poly([(ex + tx * L, ey + ty * L), (ex + nx * Wd - tx * L * 0.35, ey + ny * Wd - ty * L * 0.35),
                   (ex - nx * Wd - tx * L * 0.35, ey - ny * Wd - ty * L * 0.35)], round_w=b.L(0.06))
    return union(ring, head)


def g_home(c, cx, cy, s):
    b = Box(cx, cy, s)
    roof = c.line(b.Ps([(-0.4, -0.02), (0, -0.38), (0.4, -0.02)]), b.L(0.14))
    body = c.poly(b.Ps([(-0.27, -0.08), (0, -0.3), (0.27, -0.08), (0.27, 0.34), (-0.27, 0.34)]), round_w=b.L(0.08))
    door = union(c.rrect(b.B(-0.08, 0.08, 0.08, 0.5), b.L(0.06)))
    chim = c.rrect(b.B(0.16, -0.36, 0.27, -0.12), b.L(0.02))
    return sub(union(roof, body, chim), door)


def g_gear(c, cx, cy, s):
    b = Box(cx, cy, s)
    m = c.circle(cx, cy, b.L(0.3))
    for i in range(8):
        deg = i * 45
        w, h = b.L(0.15), b.L(0.18)
        pts = [(cx - w / 2, cy - b.L(0.28)), (cx + w / 2, cy - b.L(0.28)),
               (cx + w / 2 * 0.8, cy - b.L(0.28) - h), (cx - w / 2 * 0.8, cy - b.L(0.28) - h)]
        m = union(m, c.poly(rot_pts(pts, cx, cy, deg), round_w=b.L(0.05)))
    return sub(m, c.circle(cx, cy, b.L(0.13)))


def g_share(c, cx, cy, s):
    b = Box(cx, cy, s)
    pa, pb, pc = b.P(0.22, -0.26), b.P(-0.24, 0.0), b.P(0.22, 0.26)
    m = union(c.line([pa, pb, pc], b.L(0.09)),
              c.circle(*pa, b.L(0.13)), c.circle(*pb, b.L(0.13)), c.circle(*pc, b.L(0.13)))
    return m


def g_exit(c, cx, cy, s):
    b = Box(cx, cy, s)
    frame = sub(c.rrect(b.B(-0.38, -0.4, 0.12, 0.4), b.L(0.07)), c.rrect(b.B(-0.27, -0.29, 0.01, 0.29), b.L(0.02)))
    frame = sub(frame, c.rrect(b.B(-0.01, -0.14, 0.2, 0.14), 0))
    arrow = union(c.line(b.Ps([(-0.12, 0), (0.24, 0)]), b.L(0.12)),
                  c.poly(b.Ps([(0.42, 0), (0.2, -0.2), (0.2, 0.2)]), round_w=b.L(0.08)))
    return union(frame, arrow)


def g_speaker_body(c, b, x=0.0):
    box = c.rrect(b.B(-0.38 + x, -0.13, -0.18 + x, 0.13), b.L(0.04))
    cone = c.poly(b.Ps([(-0.24 + x, -0.13), (0.02 + x, -0.34), (0.02 + x, 0.34), (-0.24 + x, 0.13)]), round_w=b.L(0.07))
    return union(box, cone)


def g_speaker(c, cx, cy, s):
    b = Box(cx, cy, s)
    m = g_speaker_body(c, b, x=-0.02)
    px, py = b.P(0.02, 0)
    m = union(m, c.arc(px, py, b.L(0.16), -45, 45, b.L(0.08)), c.arc(px, py, b.L(0.32), -48, 48, b.L(0.08)))
    return m


def g_speaker_play(c, cx, cy, s):
    b = Box(cx, cy, s)
    m = g_speaker_body(c, b, x=-0.06)
    px, py = b.P(-0.02, -0.04)
    return union(m, c.arc(px, py, b.L(0.2), -60, 20, b.L(0.08)))


def g_note(c, cx, cy, s):
    b = Box(cx, cy, s)
    h1 = c.ellipse(b.B(-0.38, 0.12, -0.1, 0.36))
    h2 = c.ellipse(b.B(0.1, 0.04, 0.38, 0.28))
    s1 = c.rrect(b.B(-0.17, -0.3, -0.1, 0.24), b.L(0.02))
    s2 = c.rrect(b.B(0.31, -0.38, 0.38, 0.16), b.L(0.02))
    beam = c.poly(b.Ps([(-0.17, -0.3), (0.38, -0.4), (0.38, -0.25), (-0.17, -0.15)]), round_w=b.L(0.03))
    return union(h1, h2, s1, s2, beam)


def g_play(c, cx, cy, s):
    b = Box(cx, cy, s)
    return c.poly(b.Ps([(-0.2, -0.34), (0.36, 0.0), (-0.2, 0.34)]), round_w=b.L(0.14))


def g_tick(c, cx, cy, s):
    b = Box(cx, cy, s)
    return c.line(b.Ps([(-0.3, 0.02), (-0.08, 0.24), (0.32, -0.22)]), b.L(0.17))


def g_cross(c, cx, cy, s):
    b = Box(cx, cy, s)
    return union(c.line(b.Ps([(-0.24, -0.24), (0.24, 0.24)]), b.L(0.17)),
                 c.line(b.Ps([(0.24, -0.24), (-0.24, 0.24)]), b.L(0.17)))
