#!/usr/bin/python3
"""Every Arabic word picture is the word as HarfBuzz shapes it in the app's Amiri.

The word pictures (the Arabic words, the sukun and tajwid examples, the harakat browsers' longer
examples) are drawn by the generators; this test asks HarfBuzz's own renderer, hb-view, for the
same text at the same size and compares the two inks: trimmed, they must be the same size within
two pixels, and each ink must lie within a pixel of the other's. A letter joined wrongly, a mark
placed where the font does not put it, or a word drawn at another size fails.

hb-view clips its pictures to the line's height, and Amiri puts many marks above that line, so
the picture is taken from its SVG output with the clip taken away.
"""
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
FONT = os.path.join(ASSETS, "fonts", "Amiri-Regular.ttf")
DATA = os.path.join(ROOT, "tools", "data")
WORD_PX, EXAMPLE_PX = 190, 130  # the generators' font sizes (gen_words_prayers.py, gen_arabic.py)
LETTER_ROWS = 30
HARAKAT = ["fatkha", "kasroh", "dumma", "fatkhatain", "kasrohtain", "dummatain"]
MIN_AGREEMENT, MAX_SIZE_DIFF = 0.98, 2


def once(pattern):
    """The pictures a pattern names, without their double-size copies."""
    return sorted(p for p in glob.glob(os.path.join(ASSETS, pattern)) if not p.endswith("@2x.png"))


def word_pictures():
    """(text, font size, picture path) of every word picture, in the generators' order."""
    words = json.load(open(os.path.join(DATA, "kosakata.json"), encoding="utf-8"))
    texts = [w["arabic"] for c in words["categories"] for w in c["words"]]
    yield from zip(texts, [WORD_PX] * len(texts), once("sprites/kosakata/[0-9]*.png"))
    letters = json.load(open(os.path.join(DATA, "hijaiyah.json"), encoding="utf-8"))
    sukun = once("sprites/sukun/*.png")
    yield from zip([e["arabic"] for e in letters["sukunTasydid"]], [EXAMPLE_PX] * len(sukun), sukun)
    for e in letters["tajwid"]:
        yield e["arabic"], EXAMPLE_PX, os.path.join(ASSETS, "sprites/tajwid/%s.png" % e["id"])
    for h in HARAKAT:
        files = once(os.path.join("sprites/harakat", h, "*.png"))[LETTER_ROWS:]
        yield from zip([e["arabic"] for e in letters[h][LETTER_ROWS:]], [EXAMPLE_PX] * len(files), files)


def pictures():
    """Every word picture, then its double-size copy, which is the word at twice the font size."""
    for text, px, path in word_pictures():
        yield text, px, path
        twice = path[:-4] + "@2x.png"
        if os.path.exists(twice):
            yield text, 2 * px, twice


def ink(im, alpha):
    """The trimmed ink of a picture: its coverage (alpha, or darkness on white) at least a half."""
    from PIL import Image
    if alpha:
        cover = im.convert("RGBA").getchannel("A")
    else:
        flat = Image.new("RGBA", im.size, (255, 255, 255, 255))
        flat.alpha_composite(im.convert("RGBA"))
        cover = flat.convert("L").point(lambda v: 255 - v)
    m = cover.point(lambda v: 255 if v >= 128 else 0)
    return m.crop(m.getbbox())


def harfbuzz(text, px, tmp):
    svg, png = os.path.join(tmp, "word.svg"), os.path.join(tmp, "word.png")
    subprocess.run(["hb-view", "--font-size=%d" % px, "--margin=%d" % px, "-O", "svg", "-o", svg, FONT, text], check=True)
    with open(svg, encoding="utf-8") as f:
        unclipped = re.sub(r' clip-path="[^"]*"', "", f.read())
    with open(svg, "w", encoding="utf-8") as f:
        f.write(unclipped)
    subprocess.run(["rsvg-convert", "-d", "72", "-p", "72", "-b", "white", "-o", png, svg], check=True)
    from PIL import Image
    with Image.open(png) as im:
        return ink(im, alpha=False)


def agreement(a, b):
    """How much of each ink lies within a pixel of the other's (the smaller share): 1 for the same
    drawing, whatever its anti-aliasing; a mark or a letter out of place lowers it by its share."""
    from PIL import Image, ImageChops, ImageFilter
    w, h = max(a.width, b.width), max(a.height, b.height)
    pa, pb = Image.new("L", (w, h)), Image.new("L", (w, h))
    pa.paste(a, (0, 0))
    pb.paste(b, (0, 0))

    def share(x, y):
        inked = x.histogram()[255]
        near = ImageChops.multiply(x, y.filter(ImageFilter.MaxFilter(3))).histogram()[255]
        return near / inked if inked else 0.0
    return min(share(pa, pb), share(pb, pa))


def main():
    missing = [t for t in ("hb-view", "rsvg-convert") if not shutil.which(t)]
    try:
        import PIL  # noqa: F401
    except ImportError:
        missing.append("python3-pil")
    if missing:
        print("skipped: needs %s (tools/setup.sh installs them)" % ", ".join(missing))
        return 77
    from PIL import Image
    faults, count = [], 0
    with tempfile.TemporaryDirectory() as tmp:
        for text, px, path in pictures():
            count += 1
            with Image.open(path) as im:
                got = ink(im, alpha=True)
            want = harfbuzz(text, px, tmp)
            score = agreement(got, want)
            name = os.path.relpath(path, ASSETS)
            if abs(got.width - want.width) > MAX_SIZE_DIFF or abs(got.height - want.height) > MAX_SIZE_DIFF:
                faults.append("%s (%s): %dx%d, HarfBuzz draws %dx%d" % (name, text, got.width, got.height,
                                                                        want.width, want.height))
            elif score < MIN_AGREEMENT:
                faults.append("%s (%s): only %.3f of the ink lies where HarfBuzz draws it" % (name, text, score))
    for f in faults:
        print(f)
    print("%d word pictures, %d unlike HarfBuzz's" % (count, len(faults)))
    return 1 if faults or count == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
