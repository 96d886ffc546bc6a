#!/usr/bin/python3
"""Puts the writing screen's guide strokes on the letters as the font draws them.

    /usr/bin/python3 tools/fit_strokes.py [--check | --out assets]

A teacher sketches each stroke in tools/data/menulis_strokes.json as a few points on the letter's
guide picture (assets/menulis/, made by gen_arabic.py). This moves every stroke onto the middle of
the letter's ink and writes assets/data/menulis_strokes.json, which the app reads: it walks along
the sketched line, takes at each step the deepest point of the ink near it (where the line runs
past the letter's end, the stroke ends with the ink), and keeps as few of those points as give
the same curve within a pixel or so; a stroke's ends go on into the letter's pointed tips as far
as the teacher drew them. Dots move to the middle of the dot they stand on. The app draws a
smooth curve through the points, and --check-content fails when a curve leaves the ink.
--check writes nothing and fails when the app's file is not what the sketch gives, or when a part
of a letter lies away from every stroke (each part of the letter must be on a stroke).
"""
import glob
import json
import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(HERE), "assets")
SKETCH = os.path.join(HERE, "data", "menulis_strokes.json")
STROKES = os.path.join(ASSETS, "data", "menulis_strokes.json")
STEP = 6        # pixels between the points looked at along a stroke
REACH = 14      # how far from the teacher's line the middle of the ink is looked for
PULL = 0.35     # depth given up for each pixel away from the teacher's line
KEEP = 0.6      # pixels by which the kept points may differ from the fitted line
TIP_DEPTH = 4   # a stroke's end is carried on into the letter's tip while the ink is this deep
TIP_REACH = 30  # and this far at most
COVER = 30      # every part of a letter lies this near one of its strokes (pixels)


def depth_map(path):
    """For every pixel: how many steps of erosion its ink survives (0 outside the ink)."""
    with Image.open(path) as im:
        cur = im.convert("RGBA").getchannel("A").point(lambda v: 255 if v >= 8 else 0)
    w, h = cur.size
    depth = [0] * (w * h)
    while cur.getbbox():
        for i, v in enumerate(cur.getdata()):
            if v:
                depth[i] += 1
        cur = cur.filter(ImageFilter.MinFilter(3))
    return w, h, depth


def deepest(w, h, depth, x, y, reach):
    """The deepest ink near (x, y), less what it lies away; None when no ink is that near."""
    best, at = -1e9, None
    for yy in range(max(0, int(y) - reach), min(h, int(y) + reach + 1)):
        for xx in range(max(0, int(x) - reach), min(w, int(x) + reach + 1)):
            d = depth[yy * w + xx]
            if not d:
                continue
            far = math.hypot(xx - x, yy - y)
            if far > reach:
                continue
            score = d - PULL * far
            if score > best:
                best, at = score, (xx + 0.5, yy + 0.5)
    return at


def along(points, step):
    """Points every `step` pixels along a polyline, its corners and ends included."""
    out = [points[0]]
    for a, b in zip(points, points[1:]):
        n = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) // step))
        out += [(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(1, n + 1)]
    return out


def simplify(points, tolerance):
    """Douglas-Peucker: the fewest points that stay within `tolerance` of the line."""
    if len(points) < 3:
        return points
    (ax, ay), (bx, by) = points[0], points[-1]
    if math.hypot(bx - ax, by - ay) < 1:  # a closed loop: each half alone
        half = len(points) // 2
        return simplify(points[:half + 1], tolerance)[:-1] + simplify(points[half:], tolerance)
    length = math.hypot(bx - ax, by - ay) or 1e-9
    far, index = 0.0, 0
    for i, (px, py) in enumerate(points[1:-1], 1):
        d = abs((bx - ax) * (ay - py) - (ax - px) * (by - ay)) / length
        if d > far:
            far, index = d, i
    if far <= tolerance:
        return [points[0], points[-1]]
    return simplify(points[:index + 1], tolerance)[:-1] + simplify(points[index:], tolerance)


def smoothed(points):
    if len(points) < 3:
        return points
    return [points[0]] + [((a[0] + 2 * b[0] + c[0]) / 4, (a[1] + 2 * b[1] + c[1]) / 4)
                          for a, b, c in zip(points, points[1:], points[2:])] + [points[-1]]


def onward(w, h, depth, points, sketched):
    """The stroke's last point carried on along its way towards the letter's tip, where the
    deepest middle of the ink stops short of a pointed end: as far as the teacher's line reaches
    (`sketched`, its end) while the ink stays TIP_DEPTH deep, at most TIP_REACH pixels."""
    (ex, ey), back = points[-1], None
    for p in reversed(points[:-1]):
        if math.hypot(ex - p[0], ey - p[1]) >= 8:
            back = p
            break
    if back is None:
        return points[-1]
    dx, dy = ex - back[0], ey - back[1]
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    end = points[-1]
    reach = min(TIP_REACH, int((sketched[0] - ex) * dx + (sketched[1] - ey) * dy))
    for step in range(1, reach + 1):
        x, y = ex + dx * step, ey + dy * step
        if not (0 <= x < w and 0 <= y < h) or depth[int(y) * w + int(x)] < TIP_DEPTH:
            break
        end = (x, y)
    return end


def fit(stroke, w, h, depth):
    px = [(x * w, y * h) for x, y in stroke]
    if len(px) == 1:
        fitted = [deepest(w, h, depth, px[0][0], px[0][1], 2 * REACH) or px[0]]
    else:
        # Where the teacher's line runs past the letter's end, the stroke ends with the ink; and
        # it goes on to the letter's tips, where the middle of the ink stops short of them.
        inked = [p for p in (deepest(w, h, depth, x, y, REACH) for x, y in along(px, STEP)) if p]
        if len(inked) > 1:
            inked = [onward(w, h, depth, inked[::-1], px[0])] + inked + [onward(w, h, depth, inked, px[-1])]
        fitted = simplify(smoothed(inked), KEEP) if len(inked) > 1 else px
    return [[round(x / w, 3), round(y / h, 3)] for x, y in fitted]


def uncovered(path, strokes):
    """Where the letter has ink that no stroke goes along: the ink pixels of the guide picture
    farther than COVER pixels from every stroke, a dot's ink set aside when a dot stroke stands on
    it. A guide that leaves out a part of the letter (a loop's far side, a jaw, an arm above the
    start) teaches the wrong shape. Returns (how many, one of them as (x, y) on the picture)."""
    with Image.open(path) as im:
        ink = im.convert("RGBA").getchannel("A").point(lambda v: 255 if v >= 8 else 0)
    w, h = ink.size
    for s in strokes:
        if len(s) == 1:
            at = (min(w - 1, int(s[0][0] * w)), min(h - 1, int(s[0][1] * h)))
            if ink.getpixel(at):
                ImageDraw.floodfill(ink, at, 0)
    reach = Image.new("L", ink.size, 0)
    draw = ImageDraw.Draw(reach)
    for s in strokes:
        px = [(x * w, y * h) for x, y in s]
        for x, y in along(px, 2) if len(px) > 1 else px:
            draw.ellipse((x - COVER, y - COVER, x + COVER, y + COVER), fill=255)
    left = ImageChops.subtract(ink, reach)
    count = left.histogram()[255]
    box = left.getbbox()
    return count, (box and ((box[0] + box[2]) / 2 / w, (box[1] + box[3]) / 2 / h))


def main(argv):
    data = json.load(open(SKETCH, encoding="utf-8"))
    guides = {os.path.basename(p).split("_", 1)[1][:-4]: p for p in glob.glob(os.path.join(ASSETS, "menulis", "*.png"))}
    for letter in data["letters"]:
        w, h, depth = depth_map(guides[letter["id"]])
        letter["strokes"] = [fit(s, w, h, depth) for s in letter["strokes"]]
    about = ("How each letter of the writing screen is written: its strokes in writing order, each a list of points "
             "[x, y] on the letter's guide picture (0..1 from its left and top edges) along the middle of the "
             "letter's ink. The first point of a stroke is where the child starts; a stroke of one point is a dot. "
             "Written by tools/fit_strokes.py from the teacher's sketch in tools/data/menulis_strokes.json.")
    lines = ['  {"id": %s, "strokes": %s}' % (json.dumps(l["id"]), json.dumps(l["strokes"])) for l in data["letters"]]
    text = '{\n "about": %s,\n "letters": [\n%s\n ]\n}\n' % (json.dumps(about), ",\n".join(lines))
    if "--out" in argv:  # another assets folder (a scratch one to compare); the guides stay these
        strokes = os.path.join(argv[argv.index("--out") + 1], "data", "menulis_strokes.json")
        os.makedirs(os.path.dirname(strokes), exist_ok=True)
        with open(strokes, "w", encoding="utf-8") as f:
            f.write(text)
        return 0
    if "--check" in argv:
        same = os.path.exists(STROKES) and open(STROKES, encoding="utf-8").read() == text
        print("%s is %s" % (os.path.relpath(STROKES), "what the sketch gives" if same else "not what the sketch gives"))
        bare = 0
        for letter in data["letters"]:
            count, at = uncovered(guides[letter["id"]], letter["strokes"])
            if count:
                print("%s: %d pixels of the letter's ink lie farther than %d pixels from every stroke, around (%.2f, %.2f)"
                      % (letter["id"], count, COVER, at[0], at[1]))
                bare += 1
        return 0 if same and not bare else 1
    with open(STROKES, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote %d letters' strokes to %s" % (len(data["letters"]), os.path.relpath(STROKES)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
