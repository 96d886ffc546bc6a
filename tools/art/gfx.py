"""Small anti-aliased drawing toolkit on top of Pillow.

Everything is drawn on a supersampled canvas (``ss`` times the output size)
and downsampled with LANCZOS at the end.  Coordinates passed to the helpers are
in *output* pixels; the canvas scales them.  A canvas made inside
``output_scale(2)`` draws the same picture at twice the width and height (the
``@2x`` copy for large windows): its ``ss`` doubles and its result is 2w x 2h.

Shapes are built as greyscale masks ("L" images) and then painted with a flat
colour or a gradient, which makes outlines, shadows and clipping easy.
"""
import contextlib
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

LANCZOS = Image.Resampling.LANCZOS

FONT_BOLD = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"
FONT_REG = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf"


def hexc(s, a=255):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


def mix(c1, c2, t):
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(4))


def with_alpha(c, a):
    return (c[0], c[1], c[2], int(a))


WHITE = (255, 255, 255, 255)
INK = hexc("#2B3A55")          # dark navy used for text and outlines
SHADOW = (22, 38, 70, 255)

_font_cache = {}


def font(size, bold=True):
    key = (int(size), bold)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(FONT_BOLD if bold else FONT_REG, int(size))
    return _font_cache[key]


_scale = 1  # the output scale of the canvases made now (see output_scale)


@contextlib.contextmanager
def output_scale(n):
    """Canvases made inside draw their pictures n times as wide and high."""
    global _scale
    before, _scale = _scale, n
    try:
        yield
    finally:
        _scale = before


def current_scale():
    """The output scale of the canvases made now: 2 inside output_scale(2)."""
    return _scale


def at2x(path):
    """The file name of a picture's double-size copy: NAME@2x.png beside NAME.png."""
    root, ext = path.rsplit(".", 1)
    return root + "@2x." + ext


class Canvas:
    def __init__(self, w, h, ss=4):
        # ss is the supersampling of a 1x picture; a scaled canvas keeps that per output pixel
        self.w, self.h, self.scale = w, h, _scale
        self.ss = ss * self.scale
        self.size = (w * self.ss, h * self.ss)
        self.img = Image.new("RGBA", self.size, (0, 0, 0, 0))

    # ---- coordinate helpers -------------------------------------------
    def s(self, v):
        return v * self.ss

    def sp(self, pts):
        return [(x * self.ss, y * self.ss) for x, y in pts]

    def sb(self, box):
        return [v * self.ss for v in box]

    # ---- masks ----------------------------------------------------------
    def blank(self, v=0):
        return Image.new("L", self.size, v)

    def rrect(self, box, r):
        m = self.blank()
        ImageDraw.Draw(m).rounded_rectangle(self.sb(box), radius=r * self.ss, fill=255)
        return m

    def ellipse(self, box):
        m = self.blank()
        ImageDraw.Draw(m).ellipse(self.sb(box), fill=255)
        return m

    def circle(self, cx, cy, r):
        return self.ellipse((cx - r, cy - r, cx + r, cy + r))

    def poly(self, pts, round_w=0):
        m = self.blank()
        d = ImageDraw.Draw(m)
        sp = self.sp(pts)
        d.polygon(sp, fill=255)
        if round_w:
            d.line(sp + [sp[0]], fill=255, width=int(round_w * self.ss), joint="curve")
            rr = round_w * self.ss / 2
            for x, y in sp:
                d.ellipse((x - rr, y - rr, x + rr, y + rr), fill=255)
        return m

    def line(self, pts, width, caps=True):
        m = self.blank()
        d = ImageDraw.Draw(m)
        sp = self.sp(pts)
        w = width * self.ss
        d.line(sp, fill=255, width=int(w), joint="curve")
        if caps:
            r = w / 2
            for x, y in (sp[0], sp[-1]):
                d.ellipse((x - r, y - r, x + r, y + r), fill=255)
        return m

    def arc(self, cx, cy, r, a0, a1, width, caps=True, steps=64):
        pts = []
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        return self.line(pts, width, caps)

    def text(self, txt, fnt_px, cx, cy, stroke=0, bold=True, anchor="mm"):
        m = self.blank()
        f = font(fnt_px * self.ss, bold)
        ImageDraw.Draw(m).text((cx * self.ss, cy * self.ss), txt, font=f, fill=255,
                               anchor=anchor, stroke_width=int(stroke * self.ss),
                               stroke_fill=255)
        return m

    # ---- painting --------------------------------------------------------
    def paint(self, mask, fill, opacity=1.0):
        if isinstance(fill, Image.Image):
            layer = fill.copy()
            a = ImageChops.multiply(layer.getchannel("A"), mask)
        else:
            layer = Image.new("RGBA", self.size, fill)
            a = mask if fill[3] == 255 else ImageChops.multiply(mask, self.blank(fill[3]))
        if opacity < 1.0:
            a = a.point(lambda v: int(v * opacity))
        layer.putalpha(a)
        self.img.alpha_composite(layer)

    def shadow(self, mask, dx=0, dy=6, blur=6, alpha=0.28, color=SHADOW):
        m = shift(mask, dx * self.ss, dy * self.ss)
        if blur:
            m = m.filter(ImageFilter.GaussianBlur(blur * self.ss))
        self.paint(m, with_alpha(color, 255), opacity=alpha)

    def vgrad(self, stops, y0=0, y1=None):
        """Vertical gradient image. stops: list of (t, colour)."""
        if y1 is None:
            y1 = self.h
        H = self.size[1]
        strip = Image.new("RGBA", (1, H))
        px = strip.load()
        for y in range(H):
            t = (y / self.ss - y0) / max(1e-6, (y1 - y0))
            px[0, y] = _stop_color(stops, t)
        return strip.resize(self.size, Image.Resampling.NEAREST)

    def hgrad(self, stops, x0=0, x1=None):
        if x1 is None:
            x1 = self.w
        W = self.size[0]
        strip = Image.new("RGBA", (W, 1))
        px = strip.load()
        for x in range(W):
            t = (x / self.ss - x0) / max(1e-6, (x1 - x0))
            px[x, 0] = _stop_color(stops, t)
        return strip.resize(self.size, Image.Resampling.NEAREST)

    def radial(self, cx, cy, r, inner, outer):
        """Radial gradient image (inner colour at centre, outer at radius r+)."""
        n = 256
        g = Image.new("L", (n, n))
        px = g.load()
        for y in range(n):
            for x in range(n):
                d = math.hypot(x - n / 2 + 0.5, y - n / 2 + 0.5) / (n / 2)
                px[x, y] = min(255, int(d * 255))
        size = max(2, int(2 * r * self.ss))
        g = g.resize((size, size), Image.Resampling.BILINEAR)
        t = Image.new("L", self.size, 255)
        t.paste(g, (int((cx - r) * self.ss), int((cy - r) * self.ss)))
        base = Image.new("RGBA", self.size, outer)
        top = Image.new("RGBA", self.size, inner)
        return Image.composite(base, top, t)

    def result(self, fade=4):
        """Downsample to output size.  With fade>0 the alpha tapers to zero in
        the outermost pixels so soft shadows never end in a hard cut."""
        w, h = self.w * self.scale, self.h * self.scale
        out = self.img.resize((w, h), LANCZOS)
        fade *= self.scale
        if fade:
            m = Image.new("L", (w, h), 0)
            d = ImageDraw.Draw(m)
            for i in range(fade):
                v = int(255 * (i + 1) / (fade + 1))
                d.rectangle((i, i, w - 1 - i, h - 1 - i), fill=v)
            d.rectangle((fade, fade, w - 1 - fade, h - 1 - fade), fill=255)
            out.putalpha(ImageChops.multiply(out.getchannel("A"), m))
        return out


def _stop_color(stops, t):
    t = max(0.0, min(1.0, t))
    for i in range(len(stops) - 1):
        t0, c0 = stops[i]
        t1, c1 = stops[i + 1]
        if t <= t1:
            u = 0 if t1 == t0 else (t - t0) / (t1 - t0)
            return mix(c0, c1, u)
    return stops[-1][1]


# ---- mask algebra ------------------------------------------------------
def shift(mask, dx, dy):
    out = Image.new("L", mask.size, 0)
    out.paste(mask, (int(round(dx)), int(round(dy))))
    return out


def union(*ms):
    out = ms[0]
    for m in ms[1:]:
        out = ImageChops.lighter(out, m)
    return out


def sub(a, b):
    return ImageChops.subtract(a, b)


def inter(a, b):
    return ImageChops.multiply(a, b)


def dilate(mask, r):
    """Approximate round dilation by radius r (in canvas pixels)."""
    if r <= 0:
        return mask
    sigma = r / 2.0
    b = mask.filter(ImageFilter.GaussianBlur(sigma))
    # a threshold at ~2.3% of the edge value moves the edge outwards by ~2 sigma
    lut = [0 if v < 4 else min(255, (v - 4) * 40) for v in range(256)]
    return b.point(lut)


def erode(mask, r):
    inv = ImageChops.invert(mask)
    return ImageChops.invert(dilate(inv, r))


def scale_alpha(mask, a):
    return mask.point(lambda v: int(v * a))


# ---- geometry ---------------------------------------------------------
def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rot_pts(pts, cx, cy, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca)
            for x, y in pts]


def square_pts(cx, cy, r, deg):
    pts = [(cx - r, cy - r), (cx + r, cy - r), (cx + r, cy + r), (cx - r, cy + r)]
    return rot_pts(pts, cx, cy, deg)


def fit_font(txt, max_w, max_px, min_px=12, stroke=0, bold=True):
    """Largest font size (output px) whose rendering fits in max_w."""
    px = max_px
    while px > min_px:
        f = font(px * 4, bold)
        b = f.getbbox(txt, stroke_width=int(stroke * 4))
        if (b[2] - b[0]) / 4 <= max_w:
            return px
        px -= 1
    return min_px


def quant_error(img, q):
    """Largest visible difference between img (RGBA) and its quantized copy."""
    q = q.convert("RGBA")
    da = ImageChops.difference(img.getchannel("A"), q.getchannel("A")).getextrema()[1]
    m = img.getchannel("A").point(lambda v: 255 if v > 160 else 0)
    d = ImageChops.difference(img.convert("RGB"), q.convert("RGB"))
    d = ImageChops.multiply(d, Image.merge("RGB", (m, m, m)))
    return max(da, max(e[1] for e in d.getextrema()))


def save_png(img, path, quantize=False, colors=256, max_err=48):
    """Save optimized PNG.  With quantize=True a 256-colour palette is used
    unless it would visibly damage the image, then full colour is kept
    (max_err=None: the palette always).  True when the palette was used."""
    if quantize:
        q = img.quantize(colors=colors, method=Image.Quantize.LIBIMAGEQUANT)
        if max_err is None or quant_error(img.convert("RGBA"), q) <= max_err:
            q.save(path, optimize=True)
            return True
    img.save(path, optimize=True)
    return False
