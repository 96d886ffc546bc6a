#!/usr/bin/python3
"""Generate the art of the two games: the memory cards and the matching puzzle.

Run from anywhere with Debian's Python (needs Pillow with raqm):

    /usr/bin/python3 tools/gen_games_art.py [--out assets] [PATH-PART ...]

Writes
  hijaiyah/NN_<id>.png           28 letter cards (card faces of the memory game: the letter alone,
                                 in every language), in letter order, each also as NN_<id>@2x.png
                                 at twice its size
  sprites/games/*.png            card back, board-size buttons, badges, puzzle pieces and boxes,
                                 each also as NAME@2x.png
Output is deterministic: re-running produces identical bytes.
"""
import json
import os
import sys
from multiprocessing import Pool

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from art.gfx import (Canvas, WHITE, INK, hexc, mix, with_alpha, union, sub, inter, shift, dilate, save_png,  # noqa: E402
                     output_scale, at2x)
from art import icons as I  # noqa: E402
import gen_art  # noqa: E402
from gen_art import chunky_card, outlined_text, label_text  # noqa: E402
import texts  # noqa: E402  the words on the pictures
from scenes.games import BOARDS  # noqa: E402  the memory menu's boards, listed once

ROOT = os.path.dirname(HERE)
ASSETS = os.path.join(ROOT, "assets")
ARABIC = "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf"
DATA = os.path.join(HERE, "data", "hijaiyah.json")

# Card colours, cycled over the letters: (face, rim)
CARD_COLOURS = [("#FFE3E0", "#F0645A"), ("#FFF0D2", "#F2A23A"), ("#DDF5E2", "#3FB065"),
                ("#DCEEFF", "#3E95E0"), ("#EDE3FF", "#8E66D8"), ("#FFE1EF", "#E0609C"),
                ("#D8F6F3", "#1FA8A0")]
CARD = 240      # memory card size (shown in 110 to 180 pixel cells, magnified by the board)
PIECE = 200     # puzzle pieces and boxes


def letters():
    with open(DATA, encoding="utf-8") as f:
        rows = json.load(f)["letters"]
    return [r for r in rows if r.get("alphabet", True)]  # no lam-alif, no hamzah


_fonts = {}


def arabic_mask(c, text, px, cx, cy):
    """Shaped Arabic text as a mask on the canvas, its ink box centred on (cx, cy)."""
    size = int(px * c.ss)
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(ARABIC, size, layout_engine=ImageFont.Layout.RAQM)
    f = _fonts[size]
    l, t, r, b = f.getbbox(text, direction="rtl", language="ar")
    pad = size
    im = Image.new("L", (r - l + 2 * pad, b - t + 2 * pad), 0)
    ImageDraw.Draw(im).text((pad - l, pad - t), text, font=f, fill=255, direction="rtl", language="ar")
    box = im.getbbox()
    im = im.crop(box)
    m = c.blank()
    m.paste(im, (int(cx * c.ss - im.width / 2), int(cy * c.ss - im.height / 2)))
    return m


CARD_FACE = (20, 18, CARD - 20, CARD - 28)  # the coloured face inside the card's white rim


def letter_card(index, row):
    """A memory card's face: its letter alone, in the middle of the face, the same in every
    language (the game's cards are one set of pictures)."""
    face_col, rim = (hexc(x) for x in CARD_COLOURS[index % len(CARD_COLOURS)])
    c = Canvas(CARD, CARD)
    box = (10, 8, CARD - 10, CARD - 18)
    chunky_card(c, box, 30, WHITE, rim, depth=8, light=WHITE, outline=0, gloss=False)
    c.paint(c.rrect(CARD_FACE, 22), face_col)
    left, top, right, bottom = CARD_FACE
    shadow = 3  # the letter's soft shadow below it: the two together stand in the middle
    glyph = arabic_mask(c, row["isolated"], 150, (left + right) / 2, (top + bottom - shadow) / 2)
    c.paint(shift(glyph, 0, c.s(shadow)), with_alpha(mix(rim, INK, 0.4), 110))
    c.paint(glyph, hexc("#2B2B6B"))
    return c.result()


def card_back():
    c = Canvas(CARD, CARD)
    box = (10, 8, CARD - 10, CARD - 18)
    main, dark = hexc("#8E6CEF"), hexc("#5A3CB8")
    chunky_card(c, box, 30, main, dark, depth=8)
    inner = c.rrect((24, 22, CARD - 24, CARD - 32), 20)
    ring = sub(inner, c.rrect((28, 26, CARD - 28, CARD - 36), 17))
    c.paint(ring, with_alpha(WHITE, 150))
    for (x, y, r) in ((52, 50, 10), (CARD - 52, CARD - 64, 10), (CARD - 56, 52, 7), (54, CARD - 66, 7)):
        c.paint(I.star(c, x, y, r), hexc("#FFD65C"))
    c.paint(I.crescent(c, CARD / 2, CARD / 2 - 6, 52, deg=-35), hexc("#FFD65C"))
    c.paint(I.star(c, CARD / 2 + 22, CARD / 2 - 22, 16), WHITE)
    return c.result()


def board_button(board):
    """A board-size button of the memory menu: the card count over a little fan of its cards, in
    two rows, in the board's colours."""
    count = board["cards"]
    w, h = 260, 230
    c = Canvas(w, h)
    main, dark = (hexc(x) for x in board["colours"])
    chunky_card(c, (10, 6, w - 10, h - 16), 34, main, dark, depth=8)
    cols = (count + 1) // 2
    rows = (count + cols - 1) // cols
    cw = min(34, 150 / cols)
    chh = cw * 1.2
    gap = 6
    gw = cols * cw + (cols - 1) * gap
    gh = rows * chh + (rows - 1) * gap
    x0, y0 = w / 2 - gw / 2, 62 - gh / 2
    for i in range(count):
        r, k = divmod(i, cols)
        x, y = x0 + k * (cw + gap), y0 + r * (chh + gap)
        card = c.rrect((x, y, x + cw, y + chh), 6)
        c.paint(shift(card, 0, c.s(2)), with_alpha(dark, 160))
        c.paint(card, WHITE if i % 3 else hexc("#FFF3C9"))
    outlined_text(c, str(count), w / 2, 158, 150, 74, fill=WHITE, edge=dark)
    return c.result()


def badge(kind):
    """Round badges beside the game's counters: a clock for the time, a heart pair for matches."""
    w = 120
    c = Canvas(w, w)
    main, dark = (hexc(x) for x in {"timer": ("#FFC23C", "#D98F00"), "pairs": ("#FF7EB6", "#D1467F"),
                                    "level": ("#4FB3F6", "#1F77C4"), "score": ("#6CCB5F", "#38952F")}[kind])
    cx, cy, r = w / 2, w / 2 - 4, w / 2 - 12
    c.shadow(c.circle(cx, cy + 4, r), 0, 3, 3, 0.25)
    c.paint(c.circle(cx, cy + 5, r), dark)
    c.paint(c.circle(cx, cy, r), WHITE)
    c.paint(c.circle(cx, cy, r - 6), main)
    if kind == "timer":
        c.paint(c.circle(cx, cy, r - 16), WHITE)
        c.paint(c.line([(cx, cy), (cx, cy - r * 0.45)], 6), INK)
        c.paint(c.line([(cx, cy), (cx + r * 0.32, cy + r * 0.12)], 6), INK)
        c.paint(c.circle(cx, cy, 5), INK)
    elif kind == "level":
        flag = c.poly([(cx - 14, cy - 22), (cx + 22, cy - 12), (cx - 14, cy - 1)], round_w=4)
        c.paint(c.line([(cx - 16, cy - 24), (cx - 16, cy + 24)], 6), WHITE)
        c.paint(flag, WHITE)
    elif kind == "score":
        c.paint(I.star(c, cx, cy + 2, 30), WHITE)
        c.paint(I.star(c, cx, cy + 2, 22), hexc("#FFC23C"))
    else:
        for dx, col in ((-12, WHITE), (12, hexc("#FFF3C9"))):
            card = c.rrect((cx + dx - 14, cy - 19, cx + dx + 14, cy + 19), 5)
            c.paint(dilate(card, c.s(2)), dark)
            c.paint(card, col)
        c.paint(I.star(c, cx, cy, 12), hexc("#FFC23C"))
    return c.result()


def piece(index, row):
    """A draggable letter piece of the matching puzzle."""
    face_col, rim = (hexc(x) for x in CARD_COLOURS[index % len(CARD_COLOURS)])
    c = Canvas(PIECE, PIECE)
    chunky_card(c, (10, 8, PIECE - 10, PIECE - 18), 40, mix(face_col, WHITE, 0.3), rim, depth=8,
                light=WHITE, outline=0, gloss=True)
    glyph = arabic_mask(c, row["isolated"], 140, PIECE / 2, PIECE / 2 - 6)
    c.paint(shift(glyph, 0, c.s(3)), with_alpha(rim, 120))
    c.paint(glyph, hexc("#2B2B6B"))
    return c.result()


def name_card(row, lang):
    """The prompt of a picture round: the letter's name in the app language (the English one of
    its letter page), to be matched by its letter."""
    w, h = 300, 200
    c = Canvas(w, h)
    chunky_card(c, (10, 8, w - 10, h - 18), 34, hexc("#FFFFFF"), hexc("#4FB3F6"), depth=8,
                light=WHITE, outline=0, gloss=False)
    c.paint(c.rrect((22, 20, w - 22, h - 30), 24), hexc("#E6F4FF"))
    outlined_text(c, row["name_" + lang], w / 2, h / 2 - 6, w - 70, 84, fill=hexc("#1F77C4"), edge=WHITE,
                  shadow=False)
    return c.result()


def drop_box():
    """The box a piece is dropped into: a dashed, softly lit frame."""
    w = PIECE + 20
    c = Canvas(w, w)
    outer = c.rrect((6, 6, w - 6, w - 6), 44)
    c.paint(outer, hexc("#FFFFFF", 150))
    ring = sub(outer, c.rrect((12, 12, w - 12, w - 12), 38))
    c.paint(ring, hexc("#FF9F2E"))
    c.paint(I.star(c, w / 2, w / 2, 22), hexc("#FFD9A8"))
    return c.result()


def feedback(lang):
    """"Bagus!" ("Great!") burst shown when the right piece is in the box."""
    w, h = 300, 150
    c = Canvas(w, h)
    burst = I.star(c, 60, h / 2, 48, inner=0.62, n=10)
    c.paint(dilate(burst, c.s(4)), WHITE)
    c.paint(burst, hexc("#FFC23C"))
    tick = c.line([(40, h / 2 + 2), (55, h / 2 + 18), (82, h / 2 - 16)], 10)
    c.paint(tick, WHITE)
    outlined_text(c, texts.text(lang, "games.great"), 190, h / 2, 170, 60, fill=hexc("#3FB065"), edge=WHITE)
    return c.result()


def token():
    """A puzzle-piece token of the matching screen's top row."""
    w = 110
    c = Canvas(w, w)
    body = union(c.rrect((14, 22, w - 22, w - 14), 14), c.circle(w / 2 - 4, 18, 12), c.circle(w - 16, w / 2 + 4, 12))
    c.shadow(body, 0, 3, 3, 0.25)
    c.paint(dilate(body, c.s(3)), WHITE)
    c.paint(body, c.vgrad([(0, hexc("#FFD65C")), (1, hexc("#FF9F2E"))], 10, w))
    c.paint(I.star(c, w / 2 - 4, w / 2 + 4, 16), WHITE)
    return c.result()


# The games' titles: their texts in the catalogues (tools/texts.py) and their colours.
TITLES = {"memori": ("screen.game_memori", "#9B7BF0", "#6445C2"),
          "puzzle": ("games.title_puzzle", "#FF9F2E", "#D27200")}

# Words shown over a game screen, by their keys in the catalogues.
BANNERS = {
    "pilih_kartu": "games.choose_cards",
    "cari_pasangan": "games.find_pairs",
    "tarik_huruf": "games.drag_letter",
}


def title(name, lang):
    key, main, dark = TITLES[name]
    gen_art.SECT[name] = (main, dark)
    gen_art.LABELS[name] = key
    return gen_art.job_title(name, lang)


def banner(name, lang):
    txt = texts.text(lang, BANNERS[name])
    w, h = 720, 76
    c = Canvas(w, h)
    band = c.rrect((8, 6, w - 8, h - 10), 30)
    c.shadow(band, 0, 3, 3, 0.2)
    c.paint(band, hexc("#FFFDF6", 235))
    label_text(c, txt, w / 2, h / 2 - 2, w - 70, 40, col=hexc("#2B3A55"))
    return c.result()


# The pictures also written at twice their size (NAME@2x.png beside NAME.png), for large windows:
# every picture of the games, all drawn larger than their size in a 2560x1440 window.
DOUBLED = {letter_card, piece, name_card, card_back, board_button, badge, drop_box, feedback, token, title, banner}


def jobs():
    J = []
    for i, row in enumerate(letters()):
        J.append(("hijaiyah/%02d_%s.png" % (i + 1, row["id"].split("_", 1)[1]), letter_card, (i, row)))
        J.append(("sprites/games/piece_%s.png" % row["id"], piece, (i, row)))
        for lang in ("id", "en"):  # the names the letters' data gives (name_id, name_en)
            J.append(("sprites/games/name_%s_%s.png" % (row["id"], lang), name_card, (row, lang)))
    J.append(("sprites/games/card_back.png", card_back, ()))
    for board in BOARDS:
        J.append(("sprites/games/board_%d.png" % board["cards"], board_button, (board,)))
    J.append(("sprites/games/badge_timer.png", badge, ("timer",)))
    for kind in ("pairs", "level", "score"):
        J.append(("sprites/games/badge_%s.png" % kind, badge, (kind,)))
    J.append(("sprites/games/drop_box.png", drop_box, ()))
    for lang in texts.codes():
        J.append(("sprites/games/feedback_%s.png" % lang, feedback, (lang,)))
    J.append(("sprites/games/token.png", token, ()))
    for lang in texts.codes():
        for name in TITLES:
            J.append(("sprites/games/title_%s_%s.png" % (name, lang), title, (name, lang)))
        for name in BANNERS:
            J.append(("sprites/games/banner_%s_%s.png" % (name, lang), banner, (name, lang)))
    return J


def run(job):
    rel, fn, args = job
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    palette = save_png(fn(*args), path, quantize=True)
    if fn in DOUBLED:
        with output_scale(2):
            save_png(fn(*args), at2x(path), quantize=palette, max_err=None)  # of its 1x copy's kind


def main(only=()):
    global ASSETS
    if "--out" in only:  # another assets folder (tools/check_generated.py writes into a scratch one)
        i = only.index("--out")
        ASSETS, only = only[i + 1], only[:i] + only[i + 2:]
    J = [j for j in jobs() if not only or any(o in j[0] for o in only)]  # optional subset by path
    with Pool(min(8, os.cpu_count() or 1)) as pool:
        pool.map(run, J)
    print("wrote %d sprites" % len(J))


if __name__ == "__main__":
    main(sys.argv[1:])
