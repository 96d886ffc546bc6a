#!/usr/bin/python3
"""App icons for the desktop: the logo's mark (qaf on a cream disc, the logo's moon and star)
drawn natively at each hicolor size, and the same geometry as a scalable SVG.

    /usr/bin/python3 tools/gen_icons.py [--out assets] [--icons packaging/icons/hicolor]

The 64-pixel one is also the window's icon, assets/sprites/ui/icon.png.

Needs Debian's python3-pil and python3-fonttools (the SVG takes the qaf's outline from Amiri).
"""
import math
import os
import sys

from PIL import ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art import icons as I  # noqa: E402
from art.gfx import Canvas, INK, hexc, star_points  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
APP_ID = "app.qalamora.Qalamora"
OUT = os.path.join(ROOT, "packaging", "icons", "hicolor")
AMIRI = "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf"
QAF = "\u0642"
SIZES = (48, 64, 128, 256)
WINDOW_ICON = 64

# The mark in a 256-unit square; every size is drawn from these numbers.
TILE = (8, 8, 248, 248, 54)
TEAL, TEAL_DARK = hexc("#2EC4B6"), hexc("#17808C")
DISC = (128, 136, 90)
CREAM = hexc("#FFF6E0")
NAVY = hexc("#2A4B6E")
MOON = (194, 60, 26, -40)
GOLD_TOP, GOLD_BOTTOM = hexc("#FFF07A"), hexc("#FFB31A")
STAR = (60, 58, 12)
PINK = hexc("#FF9EBB")
GLYPH_HEIGHT = 118  # ink height of the qaf, units


def png(size):
    k = size / 256
    c = Canvas(size, size, ss=8)
    x0, y0, x1, y1, r = TILE
    tile = c.rrect((x0 * k, y0 * k, x1 * k, y1 * k), r * k)
    c.paint(tile, c.vgrad([(0, TEAL), (1, TEAL_DARK)], y0 * k, y1 * k))
    dx, dy, dr = DISC
    disc = c.circle(dx * k, dy * k, dr * k)
    c.shadow(disc, 0, 3 * k, 3 * k, 0.25)
    c.paint(disc, CREAM)
    # The qaf scaled so its ink is GLYPH_HEIGHT units tall, centred on the disc.
    probe = ImageFont.truetype(AMIRI, 1000)
    bx0, by0, bx1, by1 = probe.getbbox(QAF)
    px = GLYPH_HEIGHT * k / ((by1 - by0) / 1000) * c.ss
    f = ImageFont.truetype(AMIRI, max(1, int(px)))
    gx0, gy0, gx1, gy1 = f.getbbox(QAF)
    from PIL import ImageDraw
    m = c.blank()
    ImageDraw.Draw(m).text((dx * k * c.ss - (gx0 + gx1) / 2, dy * k * c.ss - (gy0 + gy1) / 2), QAF, font=f, fill=255)
    c.paint(m, NAVY)
    mx, my, mr, deg = MOON
    moon = I.crescent(c, mx * k, my * k, mr * k, deg=deg)
    c.paint(moon, c.vgrad([(0, GOLD_TOP), (1, GOLD_BOTTOM)], (my - mr) * k, (my + mr) * k))
    sx, sy, sr = STAR
    c.paint(I.star(c, sx * k, sy * k, sr * k), PINK)
    return c.result(fade=0)


def svg_colour(col):
    return "#%02x%02x%02x" % col[:3]


def qaf_path():
    """The qaf's outline from Amiri as SVG path data in icon units, centred on the disc."""
    from fontTools.pens.boundsPen import BoundsPen
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    from fontTools.ttLib import TTFont
    font = TTFont(AMIRI)
    glyphs = font.getGlyphSet()
    name = font.getBestCmap()[ord(QAF)]
    bp = BoundsPen(glyphs)
    glyphs[name].draw(bp)
    xmin, ymin, xmax, ymax = bp.bounds
    s = GLYPH_HEIGHT / (ymax - ymin)
    dx, dy, _ = DISC
    # font units grow upwards; icon units grow downwards
    t = (s, 0, 0, -s, dx - s * (xmin + xmax) / 2, dy + s * (ymin + ymax) / 2)
    pen = SVGPathPen(glyphs, ntos=lambda v: ("%.2f" % v).rstrip("0").rstrip("."))
    glyphs[name].draw(TransformPen(pen, t))
    return pen.getCommands()


def svg():
    x0, y0, x1, y1, r = TILE
    dx, dy, dr = DISC
    mx, my, mr, deg = MOON
    a = math.radians(deg)
    ox, oy = mx + mr * 0.42 * math.cos(a), my + mr * 0.42 * math.sin(a)
    sx, sy, sr = STAR
    star = " ".join("%.2f,%.2f" % p for p in star_points(sx, sy, sr, sr * 0.5, 5, -90))
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <linearGradient id="tile" x1="0" y1="{y0}" x2="0" y2="{y1}" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="{svg_colour(TEAL)}"/><stop offset="1" stop-color="{svg_colour(TEAL_DARK)}"/>
    </linearGradient>
    <linearGradient id="gold" x1="0" y1="{my - mr}" x2="0" y2="{my + mr}" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="{svg_colour(GOLD_TOP)}"/><stop offset="1" stop-color="{svg_colour(GOLD_BOTTOM)}"/>
    </linearGradient>
    <mask id="moon"><rect width="256" height="256" fill="#000"/>
      <circle cx="{mx}" cy="{my}" r="{mr}" fill="#fff"/><circle cx="{ox:.2f}" cy="{oy:.2f}" r="{mr * 0.78:.2f}" fill="#000"/>
    </mask>
  </defs>
  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="{r}" fill="url(#tile)"/>
  <circle cx="{dx}" cy="{dy + 3}" r="{dr}" fill="{svg_colour(INK)}" opacity="0.2"/>
  <circle cx="{dx}" cy="{dy}" r="{dr}" fill="{svg_colour(CREAM)}"/>
  <path d="{qaf_path()}" fill="{svg_colour(NAVY)}"/>
  <rect width="256" height="256" fill="url(#gold)" mask="url(#moon)"/>
  <polygon points="{star}" fill="{svg_colour(PINK)}" stroke="{svg_colour(PINK)}" stroke-width="{sr * 0.18:.2f}" stroke-linejoin="round"/>
</svg>
"""


def main(argv):
    # Other folders for the window's icon (an assets folder) and the hicolor tree, e.g. scratch ones
    # to compare with the committed files (tools/check_generated.py).
    global OUT
    assets = os.path.join(ROOT, "assets")
    if "--out" in argv:
        assets = argv[argv.index("--out") + 1]
    if "--icons" in argv:
        OUT = argv[argv.index("--icons") + 1]
    for size in SIZES:
        d = os.path.join(OUT, f"{size}x{size}", "apps")
        os.makedirs(d, exist_ok=True)
        png(size).save(os.path.join(d, APP_ID + ".png"), optimize=True)
    os.makedirs(os.path.join(assets, "sprites", "ui"), exist_ok=True)
    png(WINDOW_ICON).save(os.path.join(assets, "sprites", "ui", "icon.png"), optimize=True)
    d = os.path.join(OUT, "scalable", "apps")
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, APP_ID + ".svg"), "w") as f:
        f.write(svg())
    print(f"wrote {len(SIZES)} PNG icons and one SVG under {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main(sys.argv[1:])
