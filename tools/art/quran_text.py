"""Qur'an text as pictures (and as text a speech synthesiser can read): verses laid out right to left in the Amiri Quran font, word by word
(Arabic joins only inside a word), so a run of words can be coloured and lines wrapped to a width."""
import re

from PIL import Image, ImageDraw, ImageFont

QURAN_FONT = "/usr/share/fonts/opentype/fonts-hosny-amiri/AmiriQuran.ttf"
INK = (0x23, 0x2B, 0x5C, 255)
MARK = (0xD8, 0x3A, 0x5A, 255)

_fonts = {}


def font(px):
    if px not in _fonts:
        _fonts[px] = ImageFont.truetype(QURAN_FONT, px, layout_engine=ImageFont.Layout.RAQM)
    return _fonts[px]


def arabic_number(n):
    return "".join("٠١٢٣٤٥٦٧٨٩"[int(d)] for d in str(n))


def ayah_mark(n):
    """The end-of-verse sign with the verse number inside it."""
    return "\u06DD" + arabic_number(n)


def width(word, px):
    return font(px).getlength(word, direction="rtl", language="ar")


def is_ayah_mark(text):
    return text.startswith("\u06DD")


def wrap(tokens, px, max_w):
    """Tokens (text, colour) into lines no wider than max_w, greedily. A verse's end sign never
    starts a line: it goes to the next line together with the verse's last word."""
    space = width(" ", px)
    groups = []
    for tok in tokens:
        if groups and is_ayah_mark(tok[0]):
            groups[-1].append(tok)
        else:
            groups.append([tok])
    lines, line, used = [], [], 0.0
    for group in groups:
        w = sum(width(t[0], px) for t in group) + space * (len(group) - 1)
        if line and used + space + w > max_w:
            lines.append(line)
            line, used = [], 0.0
        used += (space if line else 0) + w
        line += group
    if line:
        lines.append(line)
    return lines


def render_lines(lines, px, box_w, line_h=None, align="center"):
    """RGBA picture of the lines, each word in its colour, right to left."""
    f = font(px)
    line_h = line_h or int(px * 1.9)
    space = width(" ", px)
    im = Image.new("RGBA", (int(box_w), int(line_h * len(lines) + px * 0.6)), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    for i, line in enumerate(lines):
        total = sum(width(t, px) for t, _ in line) + space * (len(line) - 1)
        right = box_w - (box_w - total) / 2 if align == "center" else box_w
        base = line_h * i + px * 1.25
        for text, colour in line:
            d.text((right, base), text, font=f, fill=colour, anchor="rs", direction="rtl", language="ar")
            right -= width(text, px) + space
    return im.crop(im.getbbox()) if im.getbbox() else im


# The package writes the open (following) tanwin with marks the Qur'an font draws wrongly or not at
# all; the pictures show them with the open tanwin marks made for them.
OPEN_TANWIN = str.maketrans({"\u0657": "\u08F0", "\u065E": "\u08F1", "\u0656": "\u08F2"})


def display_form(text):
    return text.translate(OPEN_TANWIN)


def verse_tokens(text, marked=None, colour=INK, mark_colour=MARK):
    """The verse's words as tokens; the run of words `marked` (if any) in mark_colour."""
    words = display_form(text).split(" ")
    hit = display_form(marked).split(" ") if marked else []
    out, i = [], 0
    while i < len(words):
        if hit and words[i:i + len(hit)] == hit:
            out += [(w, mark_colour) for w in hit]
            i += len(hit)
        else:
            out.append((words[i], colour))
            i += 1
    return out


def speakable(text):
    """What espeak-ng can read: Qur'anic annotation marks dropped, alif wasla as a plain alif."""
    text = text.replace("\u0671", "\u0627")
    return re.sub("[\u06D6-\u06ED\u0640]", "", text)
