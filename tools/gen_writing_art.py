#!/usr/bin/python3
"""The writing screen's own pictures: the start dot of a stroke, the dot of a replayed stroke, the
crayons and the clear button.

    /usr/bin/python3 tools/gen_writing_art.py [--out assets]

Writes sprites/writing/start_dot.png, pen_dot.png, crayon_1..5.png (the colours of CRAYONS, which the scene
generator also reads) and button_clear.png, each also as NAME@2x.png at twice its size.
"""
import argparse
import os

from PIL import Image, ImageDraw

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
S = 4  # drawn at four times the size, then scaled down for smooth edges
# The crayon colours, in the order of the crayons on screen.
CRAYONS = [(0x2B, 0x4C, 0xC8), (0xE5, 0x3B, 0x3B), (0x2E, 0xA8, 0x4F), (0xF2, 0x9E, 0x1A), (0x8E, 0x4C, 0xC9)]


def finish(im, size, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    im.resize(size, Image.LANCZOS).save(path, optimize=True)
    # and at twice the size (NAME@2x.png), for large windows
    im.resize((2 * size[0], 2 * size[1]), Image.LANCZOS).save(path[:-4] + "@2x.png", optimize=True)


def dot(path, size, rim, rgb, shine=False):
    """A round dot of `size` pixels in `rgb`, in a white rim `rim` pixels wide."""
    n = size * S
    im = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    d.ellipse((0, 0, n - 1, n - 1), fill=(255, 255, 255, 255))
    d.ellipse((rim * S, rim * S, n - rim * S, n - rim * S), fill=rgb + (255,))
    if shine:
        d.ellipse((13 * S, 11 * S, 23 * S, 19 * S), fill=(255, 255, 255, 150))
    finish(im, (size, size), path)


def start_dot(path):
    dot(path, 44, 4, (0x2E, 0xB8, 0x4F))


def pen_dot(path):
    """The dot that runs ahead of a stroke the guide replays: the replay's orange."""
    dot(path, 48, 5, (0xFF, 0x6B, 0x1A), shine=True)


def crayon(rgb, path):
    w, h = 44 * S, 120 * S
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    dark = tuple(int(c * 0.7) for c in rgb)
    d.polygon([(w // 2, 0), (w - 6 * S, 34 * S), (6 * S, 34 * S)], fill=rgb + (255,))
    d.rounded_rectangle((4 * S, 30 * S, w - 4 * S, h - 2 * S), radius=8 * S, fill=rgb + (255,))
    d.rectangle((4 * S, 52 * S, w - 4 * S, 60 * S), fill=dark + (255,))
    d.rectangle((4 * S, 92 * S, w - 4 * S, 100 * S), fill=dark + (255,))
    d.rounded_rectangle((12 * S, 38 * S, 18 * S, h - 14 * S), radius=3 * S, fill=(255, 255, 255, 90))
    finish(im, (44, 120), path)


def clear_button(path):
    n = 120 * S
    im = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    d.ellipse((0, 6 * S, n - 1, n - 1), fill=(0xC2, 0x3E, 0x6E, 255))
    d.ellipse((0, 0, n - 1, n - 7 * S), fill=(0xF0, 0x6A, 0x9B, 255))
    # an eraser: a tilted block, pink tip on a white sleeve
    cx, cy = n // 2, n // 2 - 2 * S
    body = [(cx - 34 * S, cy + 10 * S), (cx + 6 * S, cy - 30 * S), (cx + 34 * S, cy - 2 * S), (cx - 6 * S, cy + 38 * S)]
    d.polygon(body, fill=(255, 255, 255, 255))
    tip = [(cx - 34 * S, cy + 10 * S), (cx - 14 * S, cy - 10 * S), (cx + 14 * S, cy + 18 * S), (cx - 6 * S, cy + 38 * S)]
    d.polygon(tip, fill=(0xFF, 0xC2, 0xD6, 255))
    d.line([(cx - 30 * S, cy + 44 * S), (cx + 30 * S, cy + 44 * S)], fill=(255, 255, 255, 255), width=5 * S)
    finish(im, (120, 120), path)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(REPO, "assets"))
    out = os.path.join(ap.parse_args().out, "sprites", "writing")
    start_dot(os.path.join(out, "start_dot.png"))
    pen_dot(os.path.join(out, "pen_dot.png"))
    for i, rgb in enumerate(CRAYONS, 1):
        crayon(rgb, os.path.join(out, "crayon_%d.png" % i))
    clear_button(os.path.join(out, "button_clear.png"))
    print("wrote %d sprites under %s" % (3 + len(CRAYONS), out))


if __name__ == "__main__":
    main()
