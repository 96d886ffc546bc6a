"""1600x800 scene backgrounds (no words).  Important art stays in the middle
1280 pixels; the outer 160 px on each side only extend the scenery."""
import math
import random

from PIL import ImageDraw, ImageFilter

from .gfx import Canvas, hexc, with_alpha, union, sub, inter, shift, star_points, square_pts
from . import icons as I

W, H = 1600, 800
BACKGROUNDS = ["splash", "menu", "learn", "quiz", "score", "games", "write", "surah"]


def new():
    return Canvas(W, H, ss=2)


def fill(c, stops):
    c.img.alpha_composite(c.vgrad(stops))


def cloud(c, x, y, s, alpha=235):
    parts = [(0, 0, 0.55), (-0.55, 0.18, 0.4), (0.55, 0.16, 0.42), (-0.2, -0.25, 0.42), (0.3, -0.18, 0.36)]
    m = union(*[c.circle(x + dx * s, y + dy * s, r * s) for dx, dy, r in parts],
              c.rrect((x - 0.95 * s, y + 0.0 * s, x + 0.97 * s, y + 0.52 * s), 0.26 * s))
    c.shadow(m, 0, s * 0.08, s * 0.08, 0.08, color=hexc("#3A78A8"))
    c.paint(m, (255, 255, 255, alpha))
    c.paint(inter(m, shift(c.ellipse((x - s, y + 0.28 * s, x + s, y + 0.9 * s)), 0, 0)), hexc("#DDF1FF", 150))


def hill(c, y, amp, period, phase, col_top, col_bot, bottom=H):
    pts = [(0, bottom)]
    for i in range(81):
        x = W * i / 80
        pts.append((x, y + amp * math.sin(2 * math.pi * x / period + phase)
                    + amp * 0.35 * math.sin(2 * math.pi * x / (period * 0.47) + phase * 1.7)))
    pts.append((W, bottom))
    m = c.poly(pts)
    c.paint(m, c.vgrad([(0, col_top), (1, col_bot)], y - amp, bottom))
    return m


def geo_pattern(c, spacing, r, width, color, x0=0, y0=0, region=None, offset_rows=True):
    m = c.blank()
    d = ImageDraw.Draw(m)
    ss = c.ss
    row = 0
    y = y0
    while y < H + spacing:
        x = x0 + (spacing / 2 if offset_rows and row % 2 else 0)
        while x < W + spacing:
            for deg in (0, 45):
                pts = [(px * ss, py * ss) for px, py in square_pts(x, y, r, deg)]
                d.line(pts + [pts[0]], fill=255, width=int(width * ss), joint="curve")
            x += spacing
        y += spacing
        row += 1
    if region is not None:
        m = inter(m, region)
    c.paint(m, color)


def sparkle(c, x, y, r, col, alpha=255):
    c.paint(c.poly(star_points(x, y, r, r * 0.28, 4, -90), round_w=r * 0.1), with_alpha(col, alpha))


def mosque(c, x, base_y, s, col):
    """Simple mosque silhouette centred at x; s = overall height scale."""
    ms = [c.rrect((x - 1.1 * s, base_y - 0.6 * s, x + 1.1 * s, base_y + 2), 0)]
    ms.append(c.ellipse((x - 0.62 * s, base_y - 1.35 * s, x + 0.62 * s, base_y - 0.25 * s)))
    ms.append(c.poly([(x - 0.3 * s, base_y - 1.2 * s), (x, base_y - 1.6 * s), (x + 0.3 * s, base_y - 1.2 * s)]))
    ms.append(c.rrect((x - 0.012 * s, base_y - 1.78 * s, x + 0.012 * s, base_y - 1.55 * s), 0))
    for k in (-1, 1):
        mx = x + k * 1.35 * s
        ms.append(c.rrect((mx - 0.12 * s, base_y - 1.7 * s, mx + 0.12 * s, base_y + 2), 0))
        ms.append(c.poly([(mx - 0.16 * s, base_y - 1.7 * s), (mx, base_y - 2.15 * s), (mx + 0.16 * s, base_y - 1.7 * s)]))
        ms.append(c.rrect((mx - 0.17 * s, base_y - 1.25 * s, mx + 0.17 * s, base_y - 1.17 * s), 0.03 * s))
        sx = x + k * 0.82 * s
        ms.append(c.ellipse((sx - 0.3 * s, base_y - 0.95 * s, sx + 0.3 * s, base_y - 0.4 * s)))
    m = union(*ms)
    c.paint(m, col)
    moon = I.crescent(c, x, base_y - 1.86 * s, 0.09 * s, deg=-30, cut=0.8, off=0.45)
    c.paint(moon, col)
    return m


def flowers(c, rng, y0, y1, n, cols):
    for _ in range(n):
        x = rng.uniform(0, W)
        y = rng.uniform(y0, y1)
        r = rng.uniform(5, 9)
        col = hexc(rng.choice(cols))
        for k in range(5):
            a = 2 * math.pi * k / 5
            c.paint(c.circle(x + r * math.cos(a), y + r * math.sin(a), r * 0.7), col)
        c.paint(c.circle(x, y, r * 0.55), hexc("#FFE066"))


def grass_tufts(c, rng, y0, y1, n, col):
    m = c.blank()
    for _ in range(n):
        x = rng.uniform(0, W)
        y = rng.uniform(y0, y1)
        for k in (-1, 0, 1):
            m = union(m, c.line([(x + k * 5, y), (x + k * 9, y - 14 - 4 * (k == 0))], 3.5))
    c.paint(m, col)


# ---------------------------------------------------------------------------
def bg_splash():
    c = new()
    rng = random.Random(11)
    fill(c, [(0, hexc("#56C3F0")), (0.6, hexc("#A8E4FA")), (1, hexc("#D8F6FF"))])
    c.img.alpha_composite(c.radial(800, 300, 520, hexc("#FFFFFF", 120), hexc("#FFFFFF", 0)))
    geo_pattern(c, 150, 30, 2.5, hexc("#FFFFFF", 28))
    # sun rays
    rays = c.blank()
    d = ImageDraw.Draw(rays)
    for i in range(18):
        a0 = math.radians(i * 20)
        a1 = math.radians(i * 20 + 9)
        pts = c.sp([(800, 330), (800 + 1400 * math.cos(a0), 330 + 1400 * math.sin(a0)),
                    (800 + 1400 * math.cos(a1), 330 + 1400 * math.sin(a1))])
        d.polygon(pts, fill=255)
    rays = rays.filter(ImageFilter.GaussianBlur(6 * c.scale))
    fade = c.radial(800, 330, 260, (0, 0, 0, 0), (0, 0, 0, 255)).getchannel("A")
    c.paint(inter(rays, fade), hexc("#FFFFFF", 30))
    # moon and stars
    c.paint(c.circle(1300, 150, 95).filter(ImageFilter.GaussianBlur(40 * c.scale)), hexc("#FFF6C0", 150))
    moon = I.crescent(c, 1300, 150, 68, deg=-35)
    c.shadow(moon, 0, 6, 8, 0.15)
    c.paint(moon, c.vgrad([(0, hexc("#FFF49A")), (1, hexc("#FFC93C"))], 80, 220))
    for (x, y, r) in ((1200, 90, 16), (1395, 240, 12), (250, 120, 14), (330, 220, 9), (1130, 260, 9),
                      (470, 80, 8), (1500, 90, 10), (100, 260, 9)):
        sparkle(c, x, y, r, hexc("#FFFFFF"), 230)
    for x, y, s in ((260, 330, 70), (1360, 380, 60), (60, 180, 50), (560, 150, 45), (1560, 210, 55)):
        cloud(c, x, y, s)
    # hills
    hill(c, 585, 28, 1100, 0.7, hexc("#A6E3A1"), hexc("#7CCB78"))
    mosque(c, 800, 612, 62, hexc("#FFFFFF", 110))
    hill(c, 655, 26, 900, 2.1, hexc("#7FD37A"), hexc("#4DAF53"))
    hill(c, 730, 18, 700, 4.0, hexc("#5FC062"), hexc("#3E9B47"))
    flowers(c, rng, 700, 790, 26, ["#FF8FB1", "#FFFFFF", "#FFB86B", "#B89CFF"])
    return c.result(fade=0)


def bg_menu():
    c = new()
    rng = random.Random(22)
    fill(c, [(0, hexc("#7ED3F7")), (0.7, hexc("#C6EEFF")), (1, hexc("#E6F9FF"))])
    geo_pattern(c, 140, 28, 2.5, hexc("#FFFFFF", 40))
    c.img.alpha_composite(c.radial(800, 400, 620, hexc("#FFFFFF", 90), hexc("#FFFFFF", 0)))
    c.paint(c.circle(130, 110, 120).filter(ImageFilter.GaussianBlur(30 * c.scale)), hexc("#FFF3B0", 140))
    sun = c.circle(130, 110, 62)
    c.paint(sun, c.vgrad([(0, hexc("#FFE766")), (1, hexc("#FFC33A"))], 48, 172))
    for x, y, s in ((420, 70, 48), (1180, 60, 56), (1500, 160, 60), (760, 40, 34), (40, 330, 40)):
        cloud(c, x, y, s)
    m = I.crescent(c, 1440, 80, 30, deg=-35)
    c.paint(m, hexc("#FFFFFF", 200))
    for (x, y, r) in ((1390, 50, 9), (300, 170, 8), (980, 120, 8), (620, 190, 7)):
        sparkle(c, x, y, r, hexc("#FFFFFF"), 220)
    hill(c, 700, 20, 1200, 0.3, hexc("#A6E3A1"), hexc("#7CCB78"))
    hill(c, 750, 14, 800, 2.5, hexc("#6FCB6E"), hexc("#4DAF53"))
    flowers(c, rng, 752, 795, 22, ["#FF8FB1", "#FFFFFF", "#FFB86B", "#B89CFF"])
    return c.result(fade=0)


def bg_learn():
    c = new()
    fill(c, [(0, hexc("#FFF4DA")), (1, hexc("#FFE3B8"))])
    geo_pattern(c, 120, 26, 2.5, hexc("#F2B766", 50))
    c.img.alpha_composite(c.radial(800, 380, 640, hexc("#FFFBEF", 200), hexc("#FFFBEF", 0)))
    for (x, y, r, col) in ((90, 120, 150, "#FFD3A0"), (1540, 680, 190, "#FFD3A0"), (1520, 90, 90, "#BDEBDF"),
                           (120, 720, 110, "#BDEBDF")):
        c.paint(c.circle(x, y, r), hexc(col, 110))
    for (x, y, r, col) in ((240, 90, 13, "#FFB84D"), (1350, 130, 11, "#2EC4B6"), (200, 560, 10, "#FF8A65"),
                           (1420, 470, 12, "#FFB84D"), (700, 60, 8, "#2EC4B6"), (960, 740, 9, "#FF8A65")):
        c.paint(I.star(c, x, y, r), hexc(col, 170))
    hill(c, 772, 8, 900, 1.0, hexc("#9ADB8F"), hexc("#6EC06A"))
    return c.result(fade=0)


def bg_quiz():
    c = new()
    rng = random.Random(44)
    fill(c, [(0, hexc("#D9D0FF")), (0.55, hexc("#D6ECFF")), (1, hexc("#E7FAF6"))])
    geo_pattern(c, 140, 30, 2.5, hexc("#FFFFFF", 55))
    c.img.alpha_composite(c.radial(800, 400, 600, hexc("#FFFFFF", 110), hexc("#FFFFFF", 0)))
    cols = ["#B6A2FF", "#8FD3FF", "#9DE6C8", "#FFC2DA", "#FFE08A"]
    for i in range(26):
        x = rng.uniform(0, W)
        y = rng.uniform(0, H)
        if 260 < x < 1340 and 120 < y < 700:
            x = x * 0.15 if x < 800 else W - (W - x) * 0.15
        r = rng.uniform(14, 46)
        col = hexc(rng.choice(cols))
        ring = sub(c.circle(x, y, r), c.circle(x, y, r * 0.78))
        c.paint(c.circle(x, y, r), with_alpha(col, 50))
        c.paint(ring, with_alpha(col, 130))
        c.paint(c.circle(x - r * 0.35, y - r * 0.35, r * 0.16), (255, 255, 255, 150))
    for (x, y, r) in ((230, 120, 13), (1370, 90, 15), (140, 640, 11), (1470, 620, 12), (760, 40, 9)):
        sparkle(c, x, y, r, hexc("#FFFFFF"), 240)
    return c.result(fade=0)


def bg_score():
    c = new()
    rng = random.Random(55)
    fill(c, [(0, hexc("#FFE9A3")), (1, hexc("#FFD27A"))])
    cx, cy = 800, 380
    rays = c.blank()
    d = ImageDraw.Draw(rays)
    n = 24
    for i in range(n):
        a0 = math.radians(i * 360 / n)
        a1 = math.radians(i * 360 / n + 360 / n / 2)
        pts = c.sp([(cx, cy), (cx + 1500 * math.cos(a0), cy + 1500 * math.sin(a0)),
                    (cx + 1500 * math.cos(a1), cy + 1500 * math.sin(a1))])
        d.polygon(pts, fill=255)
    c.paint(rays, hexc("#FFF6D2", 150))
    c.img.alpha_composite(c.radial(cx, cy, 520, hexc("#FFFDF0", 230), hexc("#FFFDF0", 0)))
    # bunting
    cols = ["#FF5A5F", "#2EC4B6", "#FFC23C", "#4FB3F6", "#9B7BF0", "#6CCB5F", "#FF7EB6"]
    for row, (y0, sag, size, off) in enumerate(((10, 60, 46, 0), (-8, 40, 38, 30))):
        pts = [(x, y0 + sag * math.sin(math.pi * x / W)) for x in range(0, W + 1, 16)]
        c.paint(c.line(pts, 3), hexc("#B7792F"))
        k = 0
        x = 20 + off
        while x < W:
            y = y0 + sag * math.sin(math.pi * x / W)
            x2 = x + size * 1.1
            y2 = y0 + sag * math.sin(math.pi * x2 / W)
            tip = ((x + x2) / 2, (y + y2) / 2 + size * 1.15)
            f = c.poly([(x, y), (x2, y2), tip], round_w=4)
            c.shadow(f, 0, 3, 3, 0.15)
            c.paint(f, hexc(cols[(k + row * 3) % len(cols)]))
            x += size * 1.5
            k += 1
        if row == 0:
            break
    # confetti
    for i in range(150):
        x = rng.uniform(0, W)
        y = rng.uniform(90, H)
        col = hexc(rng.choice(cols))
        s = rng.uniform(6, 13)
        deg = rng.uniform(0, 180)
        if rng.random() < 0.3:
            m = c.circle(x, y, s * 0.5)
        elif rng.random() < 0.5:
            m = c.poly(square_pts(x, y, s * 0.55, deg), round_w=1.5)
            m = c.poly([(px, py) for px, py in
                        [(x - s, y - s * 0.35), (x + s, y - s * 0.35), (x + s, y + s * 0.35), (x - s, y + s * 0.35)]],
                       round_w=2)
            m = m.rotate(deg, center=(x * c.ss, y * c.ss), resample=2)
        else:
            m = c.poly(star_points(x, y, s, s * 0.45, 5, deg), round_w=2)
        a = 200 if not (420 < x < 1180 and 160 < y < 660) else 90
        c.paint(m, with_alpha(col, a))
    return c.result(fade=0)


def bg_games():
    c = new()
    rng = random.Random(66)
    fill(c, [(0, hexc("#C8F3E2")), (1, hexc("#9FE3C4"))])
    c.img.alpha_composite(c.radial(800, 380, 620, hexc("#F2FFF9", 200), hexc("#F2FFF9", 0)))
    cols = ["#FFFFFF", "#FFE27A", "#FFB3C9", "#9FD8FF", "#C7B5FF"]
    dots = []
    for y in range(30, H, 70):
        for x in range(30 + (35 if (y // 70) % 2 else 0), W, 70):
            dots.append((x, y))
    for x, y in dots:
        r = 7 + 5 * (0.5 + 0.5 * math.sin(x * 0.013 + y * 0.021))
        col = hexc(cols[(x * 7 + y * 3) % len(cols)])
        c.paint(c.circle(x, y, r), with_alpha(col, 80))
    # playful floating shapes, kept mostly away from the middle
    palette = ["#FFC23C", "#FF7EB6", "#4FB3F6", "#9B7BF0", "#FF8A65", "#6CCB5F", "#2EC4B6"]
    placed = []
    tries = 0
    while len(placed) < 34 and tries < 2000:
        tries += 1
        x, y = rng.uniform(20, W - 20), rng.uniform(20, 730)
        r = rng.uniform(16, 44)
        if 330 < x < 1270 and 110 < y < 690:
            continue
        if any(math.hypot(x - px, y - py) < r + pr + 26 for px, py, pr in placed):
            continue
        placed.append((x, y, r))
    for i, (x, y, r) in enumerate(placed):
        kind = i % 4
        deg = rng.uniform(-25, 25)
        if kind == 0:
            m = I.star(c, x, y, r, rot=-90 + deg)
        elif kind == 1:
            m = I.puzzle_piece(c, x - r * 0.75, y - r * 0.75, r * 1.5, {"r": 1, "t": -1, "b": 1})
        elif kind == 2:
            m = sub(c.circle(x, y, r * 0.8), c.circle(x, y, r * 0.45))
        else:
            m = c.poly(star_points(x, y, r * 0.85, r * 0.85 * 0.5, 3, -90 + deg)[::2], round_w=r * 0.3)
        col = hexc(palette[i % len(palette)])
        c.shadow(m, 0, 4, 5, 0.1)
        c.paint(m, with_alpha(col, 200))
        c.paint(inter(m, shift(m, -r * 0.25 * c.ss, -r * 0.25 * c.ss)), (255, 255, 255, 40))
    hill(c, 760, 14, 900, 1.3, hexc("#7ED47F"), hexc("#55B35A"))
    grass_tufts(c, rng, 770, 800, 40, hexc("#4BA650"))
    return c.result(fade=0)


def bg_write():
    c = new()
    rng = random.Random(77)
    fill(c, [(0, hexc("#3C7463")), (1, hexc("#2C5C4E"))])
    # chalk smudges
    sm = c.blank()
    d = ImageDraw.Draw(sm)
    for i in range(40):
        x, y = rng.uniform(0, W) * c.ss, rng.uniform(60, H - 60) * c.ss
        rx, ry = rng.uniform(60, 220) * c.ss, rng.uniform(20, 60) * c.ss
        d.ellipse((x - rx, y - ry, x + rx, y + ry), fill=int(rng.uniform(30, 90)))
    sm = sm.filter(ImageFilter.GaussianBlur(40 * c.scale))
    c.paint(sm, hexc("#FFFFFF", 40))
    c.img.alpha_composite(c.radial(800, 400, 620, hexc("#4A8A76", 120), hexc("#4A8A76", 0)))
    # faint chalk doodles near the edges
    chalk = hexc("#FFFFFF", 55)
    for (x, y, r) in ((110, 150, 26), (1490, 620, 24), (230, 640, 16), (1400, 170, 18)):
        m = I.star(c, x, y, r)
        c.paint(sub(m, I.star(c, x, y, r * 0.7)), chalk)
    for (x, y, r) in ((1480, 300, 30), (120, 420, 22)):
        m = I.crescent(c, x, y, r, deg=-35)
        c.paint(m, chalk)
    sw = [(60 + i * 6, 540 + 14 * math.sin(i * 0.35)) for i in range(30)]
    c.paint(c.line(sw, 4), chalk)
    sw = [(1360 + i * 6, 430 + 14 * math.sin(i * 0.35)) for i in range(30)]
    c.paint(c.line(sw, 4), chalk)
    # wooden frame top and bottom (also chalk ledge)
    wood_top = c.rrect((-20, -20, W + 20, 26), 0)
    c.paint(wood_top, c.vgrad([(0, hexc("#D39A5A")), (1, hexc("#A76A31"))], 0, 26))
    ledge = c.rrect((-20, H - 40, W + 20, H + 20), 0)
    c.shadow(ledge, 0, -4, 6, 0.3)
    c.paint(ledge, c.vgrad([(0, hexc("#DDA666")), (0.3, hexc("#C4864A")), (1, hexc("#96602D"))], H - 40, H))
    grain = c.blank()
    d = ImageDraw.Draw(grain)
    for i in range(18):
        y = rng.uniform(H - 34, H - 4) * c.ss
        x0 = rng.uniform(0, W) * c.ss
        d.line((x0, y, x0 + rng.uniform(200, 600) * c.ss, y + rng.uniform(-3, 3) * c.scale), fill=255, width=c.ss)
    c.paint(grain, hexc("#7E4E22", 90))
    # chalk pieces on the ledge
    for (x, col) in ((1280, "#FFFFFF"), (1330, "#FFD36B"), (1370, "#FF9EBB")):
        m = c.rrect((x, H - 50, x + 38, H - 38), 6)
        c.shadow(m, 0, 2, 2, 0.3)
        c.paint(m, hexc(col))
    return c.result(fade=0)


def bg_surah():
    c = new()
    rng = random.Random(88)
    fill(c, [(0, hexc("#1D2F66")), (0.55, hexc("#2C5F8F")), (1, hexc("#3E8FA0"))])
    geo_pattern(c, 150, 32, 2.5, hexc("#FFFFFF", 16))
    # stars
    for i in range(110):
        x, y = rng.uniform(0, W), rng.uniform(0, 520)
        r = rng.uniform(1.2, 3.2)
        c.paint(c.circle(x, y, r), hexc("#FFFFFF", int(rng.uniform(120, 230))))
    for (x, y, r) in ((300, 110, 13), (1150, 80, 11), (560, 210, 9), (1450, 260, 12), (140, 300, 9)):
        sparkle(c, x, y, r, hexc("#FFF6C8"), 240)
    # moon glow and crescent
    c.paint(c.circle(1270, 150, 110).filter(ImageFilter.GaussianBlur(40 * c.scale)), hexc("#FFF3B0", 90))
    moon = I.crescent(c, 1270, 150, 72, deg=-35)
    c.paint(moon, c.vgrad([(0, hexc("#FFF7C2")), (1, hexc("#FFD56B"))], 80, 220))
    # lanterns hanging from the top
    for (x, L, col) in ((230, 150, "#FFB84D"), (330, 90, "#FF8A65"), (1420, 120, "#FFB84D"), (1510, 190, "#2EC4B6")):
        c.paint(c.line([(x, -5), (x, L)], 2.5), hexc("#E8C77A", 220))
        glow = c.circle(x, L + 40, 55).filter(ImageFilter.GaussianBlur(20 * c.scale))
        c.paint(glow, hexc("#FFD27A", 90))
        body = union(c.poly([(x - 22, L + 20), (x + 22, L + 20), (x + 30, L + 45), (x + 18, L + 72), (x - 18, L + 72),
                             (x - 30, L + 45)], round_w=6),
                     c.poly([(x - 12, L + 6), (x + 12, L + 6), (x + 22, L + 20), (x - 22, L + 20)], round_w=4))
        c.paint(body, hexc(col))
        c.paint(c.poly([(x - 12, L + 28), (x + 12, L + 28), (x + 18, L + 46), (x + 10, L + 64), (x - 10, L + 64),
                        (x - 18, L + 46)], round_w=4), hexc("#FFF3C4", 230))
        c.paint(c.rrect((x - 10, L + 72, x + 10, L + 80), 3), hexc(col))
    # mosque skyline and ground
    hill(c, 700, 10, 1400, 0.4, hexc("#23506E"), hexc("#1D4560"))
    mosque(c, 800, 705, 95, hexc("#1C3F5E"))
    mosque(c, 300, 712, 48, hexc("#1F4766"))
    mosque(c, 1320, 712, 52, hexc("#1F4766"))
    hill(c, 745, 12, 900, 2.0, hexc("#1A3B57"), hexc("#152F47"))
    return c.result(fade=0)


def make(name):
    return globals()["bg_" + name]()
