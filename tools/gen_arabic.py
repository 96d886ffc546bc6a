#!/usr/bin/python3
"""Render the Arabic sprites of Qalamora from tools/data/hijaiyah.json.

Run with Debian's Python (Pillow + raqm for Arabic shaping, python3-numpy and python3-scipy):

    /usr/bin/python3 tools/gen_arabic.py [--out assets]

Writes (relative to --out, default <repo>/assets):
  sprites/hijaiyah/<id>.png                 30 isolated letters, ~180 px
  Hijaiyah_fill_sprite/NN_<id>.png          28 big coloured letters (no lamalif/hamzah)
  (both also as <name>@2x.png: the same letter at twice the width and height)
  menulis/NN_<id>.png                       28 faint outline guides for the writing pad
  harakat_marks/<harakat>/NN_<id>.png       each harakat's mark alone, where it stands on the big
                                            letter (also as @2x), whole however far it reaches
  sprites/harakat/<harakat>/NN_<slug>.png   every syllable and example of each harakat
  sprites/sukun/NN_<slug>.png               13 sukun / tasydid words
  sprites/tajwid/<id>.png                   8 tajwid examples
  (the guides, the examples and the words also as <name>@2x.png)
"""
import argparse
import json
import os
import re
import sys

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, features
from scipy import ndimage

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
DATA = os.path.join(HERE, "data", "hijaiyah.json")
FONT = "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf"

HARAKAT = ["fatkha", "kasroh", "dumma", "fatkhatain", "kasrohtain", "dummatain"]
# letters left out of the per-letter detail pages

INK = (0x2B, 0x2B, 0x6B)
OUTLINE_GREY = (0xB4, 0xB4, 0xBE)
FILL_COLOURS = [  # friendly, saturated but not harsh; cycled over the letters
    (0xE5, 0x5B, 0x4D), (0xF2, 0x9E, 0x38), (0x3F, 0xA7, 0x5A), (0x2F, 0x8F, 0xD8),
    (0x8E, 0x5C, 0xC9), (0xE0, 0x5F, 0x9A), (0x1F, 0xA5, 0xA0), (0xD9, 0x8A, 0x1E),
]

# font sizes chosen so that a typical glyph lands near the wanted height
SIZE_LETTER = 150    # the letters on one canvas of ~180 x 212 px
LETTER_PAD = 8       # clear border around the letter sprites
SIZE_FILL = 300      # the big letters on one canvas of ~350 x 420 px
SIZE_WRITE = 560     # ~420 px glyphs
SIZE_SYLLABLE = 150  # ~150 px syllables (letter + mark)
SIZE_WORD = 130      # words in the sukun / tajwid pages


def slug(latin):
    s = latin.lower().replace("'", "").replace("\u2019", "")
    s = re.sub(r"[^a-z0-9]+", "-", s).strip("-")
    return s


_fonts = {}


def font(size):
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(FONT, size, layout_engine=ImageFont.Layout.RAQM)
    return _fonts[size]


def mask_for(text, size, scale=1):
    """Anti-aliased coverage mask (mode L) of the shaped text, tightly cropped."""
    f = font(size * scale)
    l, t, r, b = f.getbbox(text, direction="rtl", language="ar")
    pad = size * scale  # generous room: some glyphs reach outside their box
    w, h = (r - l) + 2 * pad, (b - t) + 2 * pad
    im = Image.new("L", (w, h), 0)
    ImageDraw.Draw(im).text((pad - l, pad - t), text, font=f, fill=255,
                            direction="rtl", language="ar")
    box = im.getbbox()
    if box is None:
        raise ValueError("nothing drawn for %r" % text)
    im = im.crop(box)
    if scale != 1:
        im = im.resize((max(1, im.width // scale), max(1, im.height // scale)),
                       Image.LANCZOS)
    return im


def stroke_weight(mask):
    """Mean stroke width in pixels: twice the mean chessboard distance from an inked pixel
    (coverage >= 50 %) to the nearest bare one. The app's content check measures the same."""
    cur = mask.point(lambda v: 255 if v >= 128 else 0)
    box = cur.getbbox()
    if box is None:
        return 0.0
    cur = pad_mask(cur.crop(box), 2)
    inked = cur.histogram()[255]
    total = 0
    while True:
        n = cur.histogram()[255]
        if not n:
            break
        total += n
        cur = cur.filter(ImageFilter.MinFilter(3))
    return 2 * total / inked if inked else 0.0


def aligned_masks(texts, size, scale=1, marks=(), double=False):
    """Coverage masks of single letters at one font size, all of one pixel size: each letter
    stands on a common baseline and is centred across, so letters shown at one scale keep their
    place on the line (a small ha stays small beside a tall alif). The font draws a few letters
    (alif, ra, zai, hamzah) with a finer pen; those are drawn with a slight outline so that
    every letter has the same stroke weight.

    With `marks` (combining harakat), also returns for each mark the masks of that mark alone,
    where the font places it on each letter; the common canvas then has room for the marks too.
    Returns the letter masks, or (letter masks, {mark: [mask per letter]}) with marks.

    With `double`, also returns the letter masks at twice the size (for the @2x copies): the font
    at twice its size and outline placed as the 1x letters are, on a canvas exactly twice as
    wide and high; returns (letter masks, doubled masks) or (letter masks, marks, doubled masks)."""
    f = font(size * scale)
    side = 4 * size * scale
    base = side * 11 // 20

    def draw(text, stroke):
        im = Image.new("L", (side, side), 0)
        ImageDraw.Draw(im).text((side // 4, base), text, font=f, fill=255, anchor="ls", direction="rtl",
                                language="ar", stroke_width=stroke, stroke_fill=255)
        if im.getbbox() is None:
            raise ValueError("nothing drawn for %r" % text)
        return im

    drawn = [draw(t, 0) for t in texts]
    weights = [stroke_weight(im) / scale for im in drawn]
    # the median weight, or a little more when a heavy letter would stand out from it
    target = max(sorted(weights)[len(weights) // 2], max(weights) / 1.12)
    stroke_widths = []
    for i, (text, w) in enumerate(zip(texts, weights)):
        # the outline width (0 to 3 pixels) that brings the letter nearest to the median weight
        stroke, best = 0, abs(w - target)
        while stroke < 3 and w < target:
            im = draw(text, stroke + 1)
            w = stroke_weight(im) / scale
            if abs(w - target) >= best:
                break
            stroke, best, drawn[i] = stroke + 1, abs(w - target), im
        stroke_widths.append(stroke)
    strokes = stroke_widths
    marked = {mk: [ImageChops.subtract(draw(t + mk, st), im).point(lambda v: 255 if v > 60 else v)
                   for t, st, im in zip(texts, strokes, drawn)] for mk in marks}
    boxes = [im.getbbox() for im in drawn]
    reach = boxes + [m.getbbox() for ms in marked.values() for m in ms if m.getbbox()]
    top = min(b[1] for b in reach)
    bottom = max(b[3] for b in reach)
    width = max(b[2] - b[0] for b in boxes)
    # A mark may reach past its letter's sides (over a narrow alif, the kasrah of ra): the
    # marks' canvas is wider by `spare` on each side, centred as the letter's, so each mark is
    # whole and still stands where the font puts it when both are drawn at one place.
    spare = 0
    for ms in marked.values():
        for m, b in zip(ms, boxes):
            mb = m.getbbox()
            if mb:
                left = b[0] - (width - (b[2] - b[0])) // 2
                spare = max(spare, left - mb[0], mb[2] - (left + width))
    spare = -(-spare // scale) * scale  # whole pixels of the picture as made

    def place(im, l, r, extra=0):
        m = Image.new("L", (width + 2 * extra, bottom - top), 0)
        left = l - (width - (r - l)) // 2 - extra
        m.paste(im.crop((left, top, left + width + 2 * extra, bottom)), (0, 0))
        if scale != 1:
            m = m.resize((max(1, m.width // scale), max(1, m.height // scale)), Image.LANCZOS)
        return m
    out = [place(im, b[0], b[2]) for im, b in zip(drawn, boxes)]
    if marks:
        out = out, {mk: [place(m, b[0], b[2], spare) for m, b in zip(ms, boxes)] for mk, ms in marked.items()}
    if not double:
        return out
    assert scale == 1, "the doubled letters are drawn from the 1x layout"
    f2 = font(2 * size)
    reach2 = 4  # the larger glyph may reach a pixel or two past twice its 1x box

    def draw2(text, stroke):
        im = Image.new("L", (2 * side, 2 * side), 0)
        ImageDraw.Draw(im).text((2 * (side // 4), 2 * base), text, font=f2, fill=255, anchor="ls", direction="rtl",
                                language="ar", stroke_width=2 * stroke, stroke_fill=255)
        return im

    def doubled(im, l, r, extra=0):
        m = Image.new("L", (2 * (width + 2 * extra), 2 * (bottom - top)), 0)
        left = 2 * (l - (width - (r - l)) // 2 - extra)
        m.paste(im.crop((left, 2 * top, left + m.width, 2 * bottom)), (0, 0))
        return m
    big = [draw2(t, st) for t, st in zip(texts, strokes)]
    twice = [doubled(im, b[0], b[2]) for im, b in zip(big, boxes)]
    if not marks:
        return out, twice
    marks2 = {mk: [doubled(ImageChops.subtract(draw2(t + mk, st), im).point(lambda v: 255 if v > 60 else v), b[0], b[2], spare)
                   for t, st, im, b in zip(texts, strokes, big, boxes)] for mk in marks}
    return out + (twice, marks2)


def pad_mask(m, pad):
    out = Image.new("L", (m.width + 2 * pad, m.height + 2 * pad), 0)
    out.paste(m, (pad, pad))
    return out


def colourise(m, rgb):
    im = Image.new("RGBA", m.size, rgb + (0,))
    im.putalpha(m)
    return im


def save(im, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # one flat colour + alpha and no metadata: output is byte-stable
    colours = im.getcolors(256)
    if colours is None:
        im.save(path, optimize=True)
        return
    # At most 256 colours (a flat ink with its edge alphas): an exact palette image, a quarter
    # of the pixels to inflate when the app loads it.
    entries = sorted(c for _, c in colours)
    index = {c: i for i, c in enumerate(entries)}
    pal = Image.new("P", im.size)
    pal.putdata([index[c] for c in im.getdata()])
    pal.putpalette([v for c in entries for v in c[:3]])
    pal.save(path, optimize=True, transparency=bytes(c[3] for c in entries))


def ink_sprite(text, size, pad=None):
    m = mask_for(text, size)
    pad = pad if pad is not None else max(6, size // 16)
    return colourise(pad_mask(m, pad), INK)


def twice_like(once, big):
    """`big`, the picture drawn anew at twice the size, on a canvas exactly twice as wide and high
    as `once` (its 1x picture), its ink centred where the 1x ink stands: the double-size copy of a
    picture whose size its trimmed ink decides."""
    l, t, r, b = once.getchannel("A").getbbox()
    big = big.crop(big.getchannel("A").getbbox())
    corner = once.getpixel((0, 0))  # bare, in the colour its bare pixels have
    out = Image.new("RGBA", (2 * once.width, 2 * once.height), corner if corner[3] == 0 else (0, 0, 0, 0))
    out.paste(big, (round(l + r - big.width / 2), round(t + b - big.height / 2)))
    return out


def ink_sprite_twice(text, size, once):
    """The same word drawn with the font at twice the size, as the double-size copy of `once`."""
    return twice_like(once, colourise(mask_for(text, 2 * size), INK))


def save_word(text, size, path):
    """A word picture and its double-size copy."""
    once = ink_sprite(text, size)
    save(once, path)
    save(ink_sprite_twice(text, size, once), at2x(path))


def fill_sprite(mask, rgb, scale=1):
    m = pad_mask(mask, 16 * scale)
    # a slightly darker rim around the fill gives the letter some body
    rim = m.filter(ImageFilter.MaxFilter(4 * scale + 1))
    dark = tuple(int(c * 0.72) for c in rgb)
    base = colourise(rim, dark)
    base.alpha_composite(colourise(m, rgb))
    return base


GUIDE_PX = 470  # the guides are made to fill the pad's 470-pixel writing area
GUIDE_ALPHA = 0.55  # faint enough to write over
GUIDE_SS = 2  # guides are drawn at double resolution, then scaled down for smooth edges


# The writing guides of letters whose dots the font sets touching: there a child's finger on one
# dot is on the other too, and the two start dots of the guide would overlap. On the guide the
# dots stand apart: so many dots, and at least GUIDE_DOT_GAP pixels between two dots' middles
# (two start dots of 44 pixels then keep 20 pixels clear).
GUIDE_SPREAD_DOTS = {"3_ta": 2, "4_tsa": 3, "13_syin": 3, "21_qof": 2, "30_ya": 2}
GUIDE_DOT_GAP = 64
GUIDE_MARGIN = 24  # clear border around a guide's letter, in pixels of its 1x drawing


def guide_factor(big):
    """How the guide's drawing (an aligned mask at GUIDE_SS times the size) is scaled to the pad."""
    p = GUIDE_MARGIN * GUIDE_SS
    return GUIDE_PX / max(big.width + 2 * p, big.height + 2 * p)


def dot_pixels(a):
    """The pixels of a letter mask (an array) that belong to its dots, not to its body: every inked
    pixel goes with the solid part nearest to it, so the soft rims go with their dot."""
    strong, n = ndimage.label(a >= 100)
    sizes = ndimage.sum(np.ones_like(a), strong, range(1, n + 1))
    body = 1 + int(np.argmax(sizes))
    far, (iy, ix) = ndimage.distance_transform_edt(strong == 0, return_indices=True)
    return (a > 0) & (strong[iy, ix] != body) & (far <= 6)


def dot_shape(big):
    """The letter's one dot, cut out (an array), and its middle within the cut."""
    a = np.array(big, dtype=np.uint8)
    ys, xs = np.nonzero(dot_pixels(a))
    cut = np.zeros((ys.max() - ys.min() + 1, xs.max() - xs.min() + 1), dtype=np.uint8)
    cut[ys - ys.min(), xs - xs.min()] = a[ys, xs]
    cy, cx = ndimage.center_of_mass(cut)
    return cut, (cx, cy)


def spread_dots(big, count, gap, dot):
    """The letter with its `count` dots moved apart from their common middle until no two
    middles are nearer than `gap` pixels (of the mask); the body stays where it is. Dots that
    touch are told apart by clustering their pixels around `count` middles, and each is drawn
    again whole, in the shape of `dot` (from dot_shape)."""
    a = np.array(big, dtype=np.uint8)
    dots = dot_pixels(a)
    ys, xs = np.nonzero(dots)
    pts = np.stack([xs, ys], axis=1).astype(float)
    weight = a[ys, xs].astype(float)
    # farthest-point start, then a few rounds of weighted k-means
    centres = [pts[int(np.argmax(weight))]]
    while len(centres) < count:
        d = np.min([np.hypot(*(pts - c).T) for c in centres], axis=0)
        centres.append(pts[int(np.argmax(d))])
    centres = np.array(centres)
    for _ in range(20):
        which = np.argmin([np.hypot(*(pts - c).T) for c in centres], axis=0)
        centres = np.array([np.average(pts[which == k], axis=0, weights=weight[which == k]) for k in range(count)])
    nearest = min(np.hypot(*(centres[i] - centres[j])) for i in range(count) for j in range(i + 1, count))
    middle = centres.mean(axis=0)
    cut, (cx, cy) = dot
    out = a.copy()
    out[dots] = 0
    for c in middle + (centres - middle) * max(1.0, gap / nearest):
        x0, y0 = int(round(c[0] - cx)), int(round(c[1] - cy))
        assert x0 >= 0 and y0 >= 0 and x0 + cut.shape[1] <= a.shape[1] and y0 + cut.shape[0] <= a.shape[0], \
            "a dot left the canvas"
        region = out[y0:y0 + cut.shape[0], x0:x0 + cut.shape[1]]
        np.maximum(region, cut, out=region)
    return Image.fromarray(out, mode="L")


def write_guide(big, out_scale=1):
    """Faint outline of the letter (an aligned mask at GUIDE_SS times the size) with a soft
    dotted centre for tracing; with `out_scale` 2, the same guide at twice the width and height
    (drawn finer than the 1x guide, it needs no blowing up)."""
    s = GUIDE_SS
    p = GUIDE_MARGIN * s
    k = guide_factor(big)
    big = pad_mask(big, p)
    w = 5 * s  # outline half-width
    outer = big.filter(ImageFilter.MaxFilter(2 * (w // 2) + 1))
    inner = big.filter(ImageFilter.MinFilter(2 * w + 1))
    ring = ImageChops.subtract(outer, inner)
    # soft centre: a very light wash plus a grid of dots inside the letter
    wash = inner.point(lambda v: v * 40 // 255)
    dots = Image.new("L", big.size, 0)
    dd = ImageDraw.Draw(dots)
    step, rad = 16 * s, 3 * s
    for y in range(0, big.height, step):
        off = (step // 2) if (y // step) % 2 else 0
        for x in range(off, big.width, step):
            dd.ellipse((x - rad, y - rad, x + rad, y + rad), fill=150)
    deep = inner.filter(ImageFilter.MinFilter(2 * 3 * s + 1))
    dots = ImageChops.multiply(dots, deep)
    alpha = ImageChops.lighter(ImageChops.lighter(ring.point(lambda v: v * 220 // 255), wash), dots)
    # Made at the size and faintness the writing pad shows it, so the app draws it 1:1.
    w, h = round(big.width * k), round(big.height * k)
    alpha = alpha.resize((w * out_scale, h * out_scale), Image.LANCZOS).point(lambda v: round(v * GUIDE_ALPHA))
    return colourise(alpha, OUTLINE_GREY)


# The mark of each harakat, drawn over the big letters of the detail pages in MARK_COLOUR.
MARKS = {"fatkha": "\u064e", "kasroh": "\u0650", "dumma": "\u064f",
         "fatkhatain": "\u064b", "kasrohtain": "\u064d", "dummatain": "\u064c"}
MARK_COLOUR = (0xD8, 0x1B, 0x60)


def round_dilate(mask, r):
    """The mask grown by a disc of radius r pixels (a square filter would leave flat sides)."""
    out = mask
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            if (dx or dy) and dx * dx + dy * dy <= r * r + r:
                out = ImageChops.lighter(out, ImageChops.offset(mask, dx, dy))
    return out


def mark_sprite(mask, scale=1):
    """The mark alone, in the accent colour with a white rim, on its canvas: the big letter's,
    widened where a mark reaches past its letter (centred alike)."""
    m = pad_mask(mask, 16 * scale)
    base = colourise(round_dilate(m, 3 * scale), (0xFF, 0xFF, 0xFF))
    base.alpha_composite(colourise(m, MARK_COLOUR))
    return base


def at2x(path):
    """A picture's copy at twice its size, for large windows: NAME@2x.png beside NAME.png."""
    root, ext = path.rsplit(".", 1)
    return root + "@2x." + ext


def detail_letters(letters):
    return [r for r in letters if r.get("alphabet", True)]  # no lam-alif, no hamzah


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(REPO, "assets"))
    args = ap.parse_args()
    if not features.check("raqm"):
        sys.exit("Pillow without raqm: run with /usr/bin/python3")
    data = json.load(open(DATA, encoding="utf-8"))
    out = args.out
    letters = data["letters"]
    n = 0

    singles, doubled = aligned_masks([r["isolated"] for r in letters], SIZE_LETTER, double=True)
    for r, m, m2 in zip(letters, singles, doubled):
        path = os.path.join(out, "sprites", "hijaiyah", r["id"] + ".png")
        save(colourise(pad_mask(m, LETTER_PAD), INK), path)
        save(colourise(pad_mask(m2, 2 * LETTER_PAD), INK), at2x(path))
        n += 2
    detail = detail_letters(letters)
    fills, marks, fills2, marks2 = aligned_masks([r["isolated"] for r in detail], SIZE_FILL,
                                                 marks=list(MARKS.values()), double=True)
    guides = aligned_masks([r["isolated"] for r in detail], SIZE_WRITE, GUIDE_SS)
    dot = dot_shape(guides[[r["id"] for r in detail].index("2_ba")])  # the font's dot, as ba has it alone
    for i, (r, fill, fill2, guide) in enumerate(zip(detail, fills, fills2, guides), 1):
        name = "%02d_%s.png" % (i, r["id"])
        colour = FILL_COLOURS[(i - 1) % len(FILL_COLOURS)]
        path = os.path.join(out, "Hijaiyah_fill_sprite", name)
        save(fill_sprite(fill, colour), path)
        save(fill_sprite(fill2, colour, 2), at2x(path))
        if r["id"] in GUIDE_SPREAD_DOTS:
            guide = spread_dots(guide, GUIDE_SPREAD_DOTS[r["id"]], GUIDE_DOT_GAP / guide_factor(guide), dot)
        save(write_guide(guide), os.path.join(out, "menulis", name))
        save(write_guide(guide, 2), at2x(os.path.join(out, "menulis", name)))
        n += 4
        for h, mark in MARKS.items():
            path = os.path.join(out, "harakat_marks", h, name)
            save(mark_sprite(marks[mark][i - 1]), path)
            save(mark_sprite(marks2[mark][i - 1], 2), at2x(path))
            n += 2
    for h in HARAKAT:
        # The letter syllables share one canvas and stroke weight, as the single letters do.
        syllables = aligned_masks([e["arabic"] for e in data[h][:len(letters)]], SIZE_SYLLABLE)
        for i, e in enumerate(data[h], 1):
            path = os.path.join(out, "sprites", "harakat", h, "%02d_%s.png" % (i, slug(e["latin"])))
            if i <= len(letters):
                save(colourise(pad_mask(syllables[i - 1], LETTER_PAD), INK), path)
                n += 1
            else:  # the longer examples, shown large on wide tiles
                save_word(e["arabic"], SIZE_WORD, path)
                n += 2
    for i, e in enumerate(data["sukunTasydid"], 1):
        save_word(e["arabic"], SIZE_WORD, os.path.join(out, "sprites", "sukun", "%02d_%s.png" % (i, slug(e["latin"]))))
        n += 2
    for e in data["tajwid"]:
        save_word(e["arabic"], SIZE_WORD, os.path.join(out, "sprites", "tajwid", e["id"] + ".png"))
        n += 2
    print("wrote %d sprites under %s" % (n, out))


if __name__ == "__main__":
    main()
