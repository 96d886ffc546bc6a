#!/usr/bin/python3
"""Generate Qalamora's non-Arabic UI art.

Run from the repository root with Debian's Python (needs Pillow with raqm):

    /usr/bin/python3 tools/gen_art.py [--out FOLDER] [PART ...]

Writes PNG sprites to assets/sprites/{ui,bg,menu}/ (some also at twice their size, as
NAME@2x.png beside NAME.png), copies the run-time fonts
and their licence texts to assets/fonts/, and writes
assets/sprites/manifest-ui.json with the size of every sprite.
Output is deterministic: re-running produces identical bytes. With PARTs only the sprites
whose paths hold one of them are drawn again; with --out FOLDER (another assets folder, as
tools/check_generated.py compares them) they alone are written there, or without PARTs every
sprite and the manifest (no fonts: those are Debian's files).
"""
import json
import math
import os
import shutil
import sys
from multiprocessing import Pool

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art.gfx import (Canvas, WHITE, INK, hexc, mix, with_alpha, union, sub, inter, shift,  # noqa: E402
                     dilate, erode, star_points, square_pts, fit_font, save_png, output_scale, at2x)
from art import icons as I  # noqa: E402
from art import backgrounds as BG  # noqa: E402
from art import parents as PA  # noqa: E402
from art import practice as PR  # noqa: E402
import texts  # noqa: E402  the words on the pictures

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
SPR = os.path.join(ASSETS, "sprites")

# Section colours: (main, dark)
SECT = {
    "huruf": ("#2EC4B6", "#13897F"),
    "harakat": ("#FF8A65", "#D4553A"),
    "tajwid": ("#9B7BF0", "#6445C2"),
    "kenal": ("#FFC23C", "#D98F00"),
    "menulis": ("#6CCB5F", "#38952F"),
    "surat": ("#4FB3F6", "#1F77C4"),
    "kosakata": ("#FF7EB6", "#D1467F"),
    "doa": ("#5C8DF6", "#3457C4"),
    "kuis": ("#FFA23A", "#D27200"),
    "permainan": ("#A3D84A", "#6B9F1A"),
    "hasil": ("#FFC23C", "#D98F00"),
    "pengaturan": ("#7B8DB8", "#4C5C86"),
    "bagikan": ("#3FA9F5", "#1D6FB8"),
    "orangtua": ("#FFA23A", "#D27200"),
    "anak": ("#6CCB5F", "#38952F"),
    "suara": ("#FF7A6B", "#D0473A"),
    "menu": ("#2EC4B6", "#13897F"),
}

# The words on the pictures come from the app's catalogues (tools/texts.py): LABELS names each
# section's text, the tiles' tables the text of each tile, by its key.
LABELS = {name: "screen." + name for name in ("huruf", "harakat", "tajwid", "kenal", "menulis", "surat", "kosakata",
                                                "doa", "kuis", "permainan", "menu", "hasil", "pengaturan", "bagikan",
                                                "orangtua", "anak", "suara")}

QUIZ = {
    "kuis_huruf": ("screen.kuis_huruf", "huruf"),
    "kuis_harakat": ("screen.kuis_harakat", "harakat"),
    "kuis_tajwid": ("screen.kuis_tajwid", "tajwid"),
    "kuis_surat": ("screen.kuis_surat", "surat"),
}
GAMES = {
    "game_memori": ("screen.game_memori", "#9B7BF0", "#6445C2"),
    "game_puzzle": ("screen.game_puzzle", "#FF9F2E", "#D27200"),
}
# The parents' corner: (text, main, dark, icon).
PARENTS = {
    "parents_web": ("parents.web", "#4FB3F6", "#1F77C4", PA.icon_web),
    "parents_rate": ("parents.rate", "#FFC23C", "#D98F00", PA.icon_rate),
    "parents_mail": ("parents.mail", "#FF7EB6", "#D1467F", PA.icon_mail),
    "parents_clear": ("parents.clear", "#9AA7BF", "#66728C", PA.icon_clear),
    "parents_voice": ("screen.suara", "#FF7A6B", "#D0473A", PA.icon_voice),
}
# Practice: its tile on the quiz menu, and the parents' corner's way to each child's letters.
PRACTICE = {
    "latihan": ("screen.latihan", "#6CCB5F", "#38952F", PR.icon_latihan),
    "parents_anak": ("parents.children", "#2EC4B6", "#13897F", PR.icon_mastery),
}
HARAKAT = {
    "fathah": ("harakat.fathah", "#FF8A65", "#D4553A"),
    "kasrah": ("harakat.kasrah", "#4FB3F6", "#1F77C4"),
    "dammah": ("harakat.dammah", "#6CCB5F", "#38952F"),
    "fathatain": ("harakat.fathatain", "#FF7EB6", "#D1467F"),
    "kasratain": ("harakat.kasratain", "#9B7BF0", "#6445C2"),
    "dammatain": ("harakat.dammatain", "#2EC4B6", "#13897F"),
    "sukun": ("harakat.sukun", "#FFA23A", "#D27200"),
}

LABEL_INK = hexc("#27334F")


# ---------------------------------------------------------------------------
# shared pieces
# ---------------------------------------------------------------------------
def sticker(c, layers, border=4.0, border_col=WHITE, shadow=0.25, sdy=3):
    u = union(*[m for m, _ in layers])
    o = dilate(u, c.s(border)) if border else u
    if shadow:
        c.shadow(o, 0, sdy, 3, shadow)
    if border:
        c.paint(o, border_col)
    for m, f in layers:
        c.paint(m, f)


def glyph(c, m, dark, dy=3.0):
    """White glyph with a soft darker under-shadow (embossed look)."""
    c.paint(shift(m, 0, c.s(dy)), with_alpha(dark, 150))
    c.paint(m, WHITE)


def chunky_card(c, box, r, main, dark, depth=7, light=None, outline=3.0, gloss=True, shadow=0.28):
    """A card/button with a darker 3D base, gradient face and gloss."""
    x0, y0, x1, y1 = box
    base = c.rrect((x0, y0 + depth, x1, y1 + depth), r)
    face = c.rrect(box, r)
    c.shadow(union(base, face), 0, 4, 4, shadow)
    c.paint(base, dark)
    light = light or mix(main, WHITE, 0.35)
    c.paint(face, c.vgrad([(0, light), (1, main)], y0, y1))
    if outline:
        inner = c.rrect((x0 + outline, y0 + outline, x1 - outline, y1 - outline), max(1, r - outline))
        rim = sub(face, inner)
        c.paint(rim, with_alpha(mix(main, WHITE, 0.55), 255), opacity=0.8)
    if gloss:
        h = (y1 - y0)
        g = inter(face, c.rrect((x0 + 10, y0 + 6, x1 - 10, y0 + h * 0.42), r * 0.8))
        c.paint(g, c.vgrad([(0, (255, 255, 255, 110)), (1, (255, 255, 255, 0))], y0, y0 + h * 0.42))
    return face


def label_text(c, txt, cx, cy, max_w, max_px, col=LABEL_INK, min_px=16):
    px = fit_font(txt, max_w, max_px, min_px)
    c.paint(c.text(txt, px, cx, cy), col)


def outlined_text(c, txt, cx, cy, max_w, max_px, fill=WHITE, edge=INK, stroke=None, shadow=True,
                  min_px=16):
    px0 = fit_font(txt, max_w, max_px, min_px, stroke=stroke or max_px * 0.12)
    st = stroke if stroke is not None else max(2.5, px0 * 0.11)
    outer = c.text(txt, px0, cx, cy, stroke=st)
    if shadow:
        c.shadow(outer, 0, 3, 2, 0.3)
    c.paint(outer, edge)
    c.paint(c.text(txt, px0, cx, cy), fill)


# ---------------------------------------------------------------------------
# menu tiles
# ---------------------------------------------------------------------------
def make_tile(w, h, main, dark, icon_fn, label, icon_scale=1.0, badge=False, hk=None, label_px=30, band_h=46,
              label_min=None):
    """A menu tile: its icon over a label band. With `label_min`, the label must fit at that
    size at least (the generator fails on one too long)."""
    c = Canvas(w, h)
    main, dark = hexc(main), hexc(dark)
    m = 10
    box = (m, 6, w - m, h - 16)
    r = 34
    chunky_card(c, box, r, main, dark, depth=8)
    # decorative faint star motif on the face
    face = c.rrect(box, r)
    deco = union(c.poly(square_pts(w - m - 30, 34, 26, 0), round_w=3),
                 c.poly(square_pts(w - m - 30, 34, 26, 45), round_w=3))
    deco = sub(deco, union(c.poly(square_pts(w - m - 30, 34, 19, 0)), c.poly(square_pts(w - m - 30, 34, 19, 45))))
    c.paint(inter(deco, face), (255, 255, 255, 70))
    c.paint(inter(c.circle(m + 22, h - 70, 30), face), (255, 255, 255, 35))
    # label band
    by1 = h - 16 - 10
    by0 = by1 - band_h
    band = c.rrect((m + 12, by0, w - m - 12, by1), 20)
    c.paint(shift(band, 0, c.s(3)), with_alpha(dark, 120))
    c.paint(band, hexc("#FFFDF6"))
    if label_min and fit_font(label, w - 2 * m - 44, label_px) < label_min:
        sys.exit("label %r does not fit its tile at %d pixels" % (label, label_min))
    label_text(c, label, w / 2, (by0 + by1) / 2 + 1, w - 2 * m - 44, label_px)
    # icon
    top = 12
    avail = by0 - top - 6
    s = min(avail, w * 0.5) * icon_scale
    icx, icy = w / 2, top + avail / 2 + 3
    # soft halo behind icon
    c.paint(c.circle(icx, icy, s * 0.56), (255, 255, 255, 60))
    if hk:
        layers = I.harakat_icon(c, icx, icy, s, hk)
        card = c.rrect((icx - s * 0.5, icy - s * 0.5, icx + s * 0.5, icy + s * 0.5), s * 0.2)
        c.shadow(card, 0, 3, 3, 0.2)
        c.paint(card, hexc("#FFFDF6"))
        for mm, f in layers:
            c.paint(mm, f)
    else:
        layers = icon_fn(c, icx, icy, s, main)
        if badge:
            layers = [(mm, f) for mm, f in layers]
            layers += I.question_badge(c, icx + s * 0.42, icy + s * 0.3, s * 0.2)
        sticker(c, layers, border=4)
    return c.result()


def job_menu_tile(name, lang):
    main, dark = SECT[name]
    return make_tile(260, 200, main, dark, I.MENU_ICONS[name], texts.text(lang, LABELS[name]))


def job_quiz_tile(name, lang):
    key, sect = QUIZ[name]
    main, dark = SECT[sect]
    return make_tile(300, 200, main, dark, I.MENU_ICONS[sect], texts.text(lang, key), badge=True)


def job_game_tile(name, lang):
    key, main, dark = GAMES[name]
    return make_tile(300, 200, main, dark, I.MENU_ICONS[name], texts.text(lang, key))


# The parents' corner shows its tiles at 0.66 of their size (tools/scenes/parents.py): a label
# drawn at 36 pixels stands 16 pixels tall there, capitals and ascenders, as a parent reads it.
PARENTS_LABEL = 36


def job_parents_tile(name, lang):
    key, main, dark, icon = PARENTS[name]
    return make_tile(300, 200, main, dark, icon, texts.text(lang, key), label_px=PARENTS_LABEL, band_h=54,
                     label_min=PARENTS_LABEL)


def job_practice_tile(name, lang):
    key, main, dark, icon = PRACTICE[name]
    if name.startswith("parents_"):  # the parents' corner's own tile
        return make_tile(300, 200, main, dark, icon, texts.text(lang, key), label_px=PARENTS_LABEL, band_h=54,
                         label_min=PARENTS_LABEL)
    return make_tile(300, 200, main, dark, icon, texts.text(lang, key))


# A child's picture: an animal face with the sticker's white edge, laid on a disc the app tints
# in the child's colour.
def job_avatar(name):
    w = 160
    c = Canvas(w, w)
    face = dict(PR.ANIMALS)[name]
    sticker(c, face(c, w / 2, w / 2, w * 0.8), border=4, shadow=0.2, sdy=2)
    return c.result()


def job_avatar_disc():
    w = 200
    c = Canvas(w, w)
    disc = c.circle(w / 2, w / 2 - 2, w / 2 - 12)
    c.shadow(disc, 0, 4, 5, 0.3)
    c.paint(disc, WHITE)
    ring = sub(disc, c.circle(w / 2, w / 2 - 2, w / 2 - 20))
    c.paint(ring, (255, 255, 255, 255))
    c.paint(sub(c.circle(w / 2, w / 2 - 2, w / 2 - 20), c.circle(w / 2, w / 2 - 2, w / 2 - 23)), (0, 0, 0, 40))
    return c.result()


# The parents' gate: a number key, and the shade laid over the screen while it asks.
def job_gate_key(digit):
    w = 112
    c = Canvas(w, w)
    cx, cy, r = round_button(c, w, hexc("#4FB3F6"), hexc("#1F77C4"), depth=6)
    outlined_text(c, str(digit), cx, cy, r * 1.3, r * 1.25, edge=hexc("#1A5A96"), stroke=4)
    return c.result()


def job_shade():
    return Image.new("RGBA", (8, 8), (20, 28, 52, 150))


# A square of the parents' corner's letter grid: white, tinted by how the letter stands.
def job_cell():
    w = 96
    c = Canvas(w, w)
    box = (5, 4, w - 5, w - 9)
    c.shadow(c.rrect(box, 18), 0, 3, 3, 0.25)
    c.paint(c.rrect(box, 18), WHITE)
    return c.result()


def job_harakat_tile(name, lang):
    key, main, dark = HARAKAT[name]
    w, h = 240, 160
    c = Canvas(w, h)
    main, dark = hexc(main), hexc(dark)
    m = 8
    box = (m, 6, w - m, h - 14)
    chunky_card(c, box, 28, main, dark, depth=7)
    # icon card on top, label band below
    band = c.rrect((m + 10, h - 14 - 48, w - m - 10, h - 14 - 10), 18)
    c.paint(shift(band, 0, c.s(3)), with_alpha(dark, 120))
    c.paint(band, hexc("#FFFDF6"))
    label_text(c, texts.text(lang, key), w / 2, h - 14 - 29 + 1, w - 2 * m - 40, 28)
    s = 90
    icx, icy = w / 2, 52
    hw = 56 if name == "sukun" else 46
    card = c.rrect((icx - hw, icy - 40, icx + hw, icy + 40), 20)
    c.shadow(card, 0, 3, 3, 0.22)
    c.paint(card, hexc("#FFFDF6"))
    for mm, f in I.harakat_icon(c, icx, icy, s, name):
        c.paint(mm, f)
    return c.result()


# ---------------------------------------------------------------------------
# title ribbons
# ---------------------------------------------------------------------------
def job_title(name, lang):
    main, dark = (hexc(x) for x in SECT[name])
    txt = texts.text(lang, LABELS[name])
    w, h = 560, 110
    c = Canvas(w, h)
    deep = mix(dark, INK, 0.25)
    # tails
    for k in (-1, 1):
        xo = 0 if k < 0 else w
        def X(v):
            return xo - k * v
        tail = c.poly([(X(6), 36), (X(86), 36), (X(86), 96), (X(6), 96), (X(30), 66)], round_w=6)
        c.shadow(tail, 0, 4, 4, 0.25)
        c.paint(tail, c.vgrad([(0, mix(main, dark, 0.55)), (1, dark)], 36, 96))
        fold = c.poly([(X(58), 84), (X(86), 96), (X(86), 84)])
        c.paint(fold, deep)
    band = c.rrect((50, 10, w - 50, 86), 24)
    c.shadow(band, 0, 5, 5, 0.28)
    c.paint(band, c.vgrad([(0, mix(main, WHITE, 0.3)), (0.55, main), (1, mix(main, dark, 0.4))], 10, 86))
    # stitching
    st = sub(c.rrect((58, 17, w - 58, 79), 18), c.rrect((60, 19, w - 60, 77), 16))
    dash = c.blank()
    from PIL import ImageDraw
    d = ImageDraw.Draw(dash)
    for x in range(0, w * c.ss, 14 * c.ss):
        d.rectangle((x, 0, x + 8 * c.ss, h * c.ss), fill=255)
    side = c.blank()
    ImageDraw.Draw(side).rectangle((0, 30 * c.ss, w * c.ss, 66 * c.ss), fill=255)
    st_m = union(inter(st, sub(dash, side)), inter(st, side))
    c.paint(st_m, (255, 255, 255, 140))
    gloss = inter(band, c.rrect((64, 14, w - 64, 42), 14))
    c.paint(gloss, c.vgrad([(0, (255, 255, 255, 90)), (1, (255, 255, 255, 0))], 14, 42))
    # little stars at the ends of the band
    for x in (80, w - 80):
        c.paint(I.star(c, x, 48, 11), (255, 255, 255, 235))
    outlined_text(c, txt, w / 2, 47, w - 200, 46, edge=mix(dark, INK, 0.35), stroke=4.5)
    return c.result()


# ---------------------------------------------------------------------------
# round buttons
# ---------------------------------------------------------------------------
BTN = {
    "button_corner_back": ("#FFB938", "#D98200", lambda c, x, y, s: I.g_arrow(c, x, y, s, -1), 120),
    "buttonReload": ("#4FB3F6", "#1F77C4", I.g_reload, 120),
    "buttonNext": ("#6CCB5F", "#38952F", lambda c, x, y, s: I.g_arrow(c, x, y, s, 1, th=0.22), 140),
    "buttonPrev": ("#6CCB5F", "#38952F", lambda c, x, y, s: I.g_arrow(c, x, y, s, -1, th=0.22), 140),
    "buttonHome": ("#2EC4B6", "#13897F", I.g_home, 120),
    "button_setting": ("#9B7BF0", "#6445C2", I.g_gear, 120),
    "button_share": ("#4FB3F6", "#1F77C4", I.g_share, 120),
    "button_exit": ("#FF7A6B", "#D0473A", I.g_exit, 120),
    "suara": ("#2EC4B6", "#13897F", I.g_speaker, 120),
    "buttonSoundPlay": ("#FF8A65", "#D4553A", I.g_speaker_play, 120),
    "button_music": ("#FF7EB6", "#D1467F", I.g_note, 120),
    "button_mute": ("#9AA7BF", "#66728C", I.g_note, 120),
    "button_playall": ("#6CCB5F", "#38952F", I.g_play, 120),
    "button_close": ("#FF7A6B", "#D0473A", I.g_cross, 96),
    "button_parents": ("#FFA23A", "#D27200", PA.g_parents, 96),
    # "rekam suara": record (a microphone), keep (a tick), back to the app's own clip.
    "button_record": ("#FF5A5F", "#C7323A", PA.g_microphone, 120),
    "button_keep": ("#5CC85C", "#2F8F36", I.g_tick, 120),
    "button_unkeep": ("#9AA7BF", "#66728C", I.g_reload, 120),
    "button_pack_in": ("#4FB3F6", "#1F77C4", lambda c, x, y, s: PA.g_tray_arrow(c, x, y, s, True), 96),
    "button_pack_out": ("#4FB3F6", "#1F77C4", lambda c, x, y, s: PA.g_tray_arrow(c, x, y, s, False), 96),
    "button_add": ("#6CCB5F", "#38952F", PR.g_plus, 96),
    "button_change": ("#4FB3F6", "#1F77C4", PR.g_swap, 96),
    "button_remove": ("#FF7A6B", "#D0473A", PR.g_bin, 96),
}


def round_button(c, w, main, dark, depth=None):
    cx = w / 2
    r = w / 2 - 9
    depth = depth or max(6, w * 0.055)
    cy = r + 5
    base = c.circle(cx, cy + depth, r)
    face = c.circle(cx, cy, r)
    c.shadow(union(base, face), 0, 4, 5, 0.3)
    c.paint(base, dark)
    c.paint(face, WHITE)
    inner = c.circle(cx, cy, r - w * 0.05)
    c.paint(inner, c.vgrad([(0, mix(main, WHITE, 0.35)), (1, main)], cy - r, cy + r))
    # gloss
    g = inter(inner, c.ellipse((cx - r * 0.62, cy - r * 0.86, cx + r * 0.62, cy - r * 0.05)))
    c.paint(g, c.vgrad([(0, (255, 255, 255, 120)), (1, (255, 255, 255, 0))], cy - r, cy))
    return cx, cy, r


def job_button(name):
    main, dark, fn, w = BTN[name]
    main, dark = hexc(main), hexc(dark)
    c = Canvas(w, w)
    cx, cy, r = round_button(c, w, main, dark)
    s = r * 1.15
    m = fn(c, cx, cy + 1, s)
    glyph(c, m, dark, dy=w * 0.025)
    if name == "buttonSoundPlay":
        bx, by, br = cx + s * 0.28, cy + s * 0.26, s * 0.24
        badge = c.circle(bx, by, br)
        c.paint(dilate(badge, c.s(2.5)), with_alpha(dark, 255))
        c.paint(badge, WHITE)
        c.paint(I.g_play(c, bx + br * 0.12, by, br * 1.25), main)
    if name == "button_mute":
        sl = c.line([(cx - s * 0.36, cy + s * 0.36), (cx + s * 0.36, cy - s * 0.36)], s * 0.13)
        c.paint(dilate(sl, c.s(3)), WHITE)
        c.paint(sl, hexc("#FF4D4D"))
    return c.result()


def job_score_badge(kind):
    w = 110
    c = Canvas(w, w)
    if kind == "good":
        main, dark, fn = hexc("#5CC85C"), hexc("#2F8F36"), I.g_tick
    else:
        main, dark, fn = hexc("#FF5A5F"), hexc("#C7323A"), I.g_cross
    cx, cy, r = round_button(c, w, main, dark, depth=5)
    glyph(c, fn(c, cx, cy + 1, r * 1.25), dark, dy=2.5)
    return c.result()


# ---------------------------------------------------------------------------
# language buttons
# ---------------------------------------------------------------------------
def setting_card(w, h):
    """The white card of a settings choice (a language, a hand), its canvas."""
    c = Canvas(w, h)
    box = (8, 5, w - 8, h - 14)
    chunky_card(c, box, 20, hexc("#FFFFFF"), hexc("#BFD3E6"), depth=6, light=hexc("#FFFFFF"),
                outline=0, gloss=False)
    c.paint(sub(c.rrect(box, 20), c.rrect((11, 8, w - 11, h - 17), 17)), hexc("#DCE8F3"))
    return c


def job_lang(kind):
    w, h = 150, 100
    c = setting_card(w, h)
    fb = (36, 12, 114, 57)
    flag = c.rrect(fb, 7)
    c.shadow(flag, 0, 2, 2, 0.25)
    if kind == "indo":
        c.paint(flag, WHITE)
        c.paint(inter(flag, c.rrect((fb[0], fb[1], fb[2], (fb[1] + fb[3]) / 2), 0)), hexc("#E5262D"))
        txt = "ID"
    else:
        c.paint(flag, hexc("#1F3F94"))
        x0, y0, x1, y1 = fb
        xm, ym = (x0 + x1) / 2, (y0 + y1) / 2
        diag = union(c.line([(x0, y0), (x1, y1)], 10, caps=False), c.line([(x0, y1), (x1, y0)], 10, caps=False))
        c.paint(inter(diag, flag), WHITE)
        rdiag = union(c.line([(x0, y0), (x1, y1)], 3.5, caps=False), c.line([(x0, y1), (x1, y0)], 3.5, caps=False))
        c.paint(inter(rdiag, flag), hexc("#D8232F"))
        cross = union(c.rrect((xm - 8, y0, xm + 8, y1), 0), c.rrect((x0, ym - 8, x1, ym + 8), 0))
        c.paint(inter(cross, flag), WHITE)
        rc = union(c.rrect((xm - 4.5, y0, xm + 4.5, y1), 0), c.rrect((x0, ym - 4.5, x1, ym + 4.5), 0))
        c.paint(inter(rc, flag), hexc("#D8232F"))
        txt = "EN"
    c.paint(sub(flag, c.rrect((fb[0] + 1.5, fb[1] + 1.5, fb[2] - 1.5, fb[3] - 1.5), 6)), (40, 50, 80, 90))
    c.paint(c.text(txt, 27, w / 2, 72), LABEL_INK)
    return c.result()


def job_handed(side, lang):
    """The settings panel's choice of the hand that writes, beside the language buttons: a hand
    as the child sees its own, back up and the thumb towards the middle, holding a crayon whose
    tip comes out by the thumb, and the hand's name; the left hand's is the right's in a mirror."""
    w, h = 150, 100
    c = setting_card(w, h)
    m = -1 if side == "left" else 1

    def X(x):
        return w / 2 + m * (x - w / 2)

    def rr(x0, y0, x1, y1, r):
        return c.rrect((min(X(x0), X(x1)), y0, max(X(x0), X(x1)), y1), r)

    palm = rr(64, 29, 94, 55, 10)
    fingers = union(*[rr(x, top, x + 7.5, 40, 3.75) for x, top in ((64, 17), (71.5, 12), (79, 13), (86.5, 19))])
    thumb = c.line([(X(67), 47), (X(54), 36)], 8.5)
    hand = union(palm, fingers, thumb)
    # the crayon, held across the palm, its tip out below the thumb and the first finger
    crayon = c.line([(X(98), 31), (X(62), 54)], 8)
    tip = c.poly([(X(64.5), 50.5), (X(52), 61), (X(67), 57.5)], round_w=1)
    c.shadow(union(hand, crayon, tip), 0, 2, 2, 0.25)
    c.paint(dilate(hand, c.s(2)), hexc("#8A5A3C"))
    c.paint(hand, c.vgrad([(0, hexc("#FFE2C4")), (1, hexc("#F5B98A"))], 12, 55))
    c.paint(crayon, hexc("#F29E1A"))
    c.paint(inter(crayon, c.line([(X(84), 39), (X(80), 42)], 12, caps=False)), hexc("#B86F0A"))
    c.paint(tip, hexc("#8A4E00"))
    c.paint(c.text(texts.text(lang, "settings.hand_" + side), 25, w / 2, 72), LABEL_INK)
    return c.result()


# ---------------------------------------------------------------------------
# stars
# ---------------------------------------------------------------------------
def job_star(kind):
    w = 240 if kind == "2" else 200
    c = Canvas(w, w)
    cx, cy = w / 2, w / 2 - 2
    R = w * (0.43 if kind in ("2", "empty") else 0.405)
    rot = {"1": -100, "2": -90, "3": -80, "empty": -90}[kind]
    pts = star_points(cx, cy + R * 0.06, R, R * 0.5, 5, rot)
    shape = c.poly(pts, round_w=R * 0.22)
    if kind == "empty":
        c.paint(dilate(shape, c.s(4)), hexc("#FFFFFF", 200))
        c.paint(shape, hexc("#A7B2C4"))
        inner = erode(shape, c.s(w * 0.05))
        c.paint(inner, hexc("#E4E9F1"))
        return c.result()
    outer = dilate(shape, c.s(w * 0.025))
    c.shadow(outer, 0, w * 0.03, w * 0.03, 0.3)
    c.paint(outer, hexc("#D98200"))
    c.paint(shape, c.vgrad([(0, hexc("#FFF07A")), (0.5, hexc("#FFD23F")), (1, hexc("#FFA81A"))],
                           cy - R, cy + R))
    # bevel: lighter inner star
    inner = c.poly(star_points(cx, cy + R * 0.06, R * 0.62, R * 0.31, 5, rot), round_w=R * 0.12)
    c.paint(inner, c.vgrad([(0, hexc("#FFF7B0", 200)), (1, hexc("#FFD23F", 0))], cy - R * 0.6, cy + R * 0.6))
    # shine
    sh = c.line([(cx - R * 0.42, cy - R * 0.0), (cx - R * 0.22, cy - R * 0.26)], R * 0.09)
    c.paint(sh, (255, 255, 255, 200))
    c.paint(c.circle(cx - R * 0.47, cy + R * 0.1, R * 0.05), (255, 255, 255, 200))
    # sparkles
    for (x, y, r) in ((0.86, 0.16, 0.07), (0.12, 0.8, 0.05)):
        p = star_points(w * x, w * y, w * r, w * r * 0.3, 4, -90)
        c.paint(c.poly(p, round_w=1.5), (255, 255, 255, 230))
    return c.result()


# ---------------------------------------------------------------------------
# cards, panels, tiles, pad
# ---------------------------------------------------------------------------
def job_quiz_card():
    w, h = 420, 320
    c = Canvas(w, h)
    box = (10, 8, w - 10, h - 20)
    chunky_card(c, box, 38, hexc("#FFFFFF"), hexc("#9FD8E8"), depth=9, light=hexc("#FFFFFF"),
                outline=0, gloss=False, shadow=0.3)
    face = c.rrect(box, 38)
    c.paint(sub(face, c.rrect((18, 16, w - 18, h - 28), 31)), hexc("#BDE8F2"))
    # dashed inner border
    ring = sub(c.rrect((30, 28, w - 30, h - 40), 24), c.rrect((32.5, 30.5, w - 32.5, h - 42.5), 22))
    c.paint(ring, hexc("#D7EEF5"))
    for (x, y, r, col) in ((44, 42, 10, "#FFC83D"), (w - 46, h - 56, 8, "#FF9EBB")):
        c.paint(I.star(c, x, y, r), hexc(col))
    c.paint(I.crescent(c, w - 46, 44, 10, deg=-30), hexc("#7FD3C9"))
    return c.result()


def job_choice_card():
    w = 230
    c = Canvas(w, w)
    box = (10, 8, w - 10, w - 18)
    chunky_card(c, box, 34, hexc("#FFF3C9"), hexc("#F0B443"), depth=8, light=hexc("#FFF9E3"),
                outline=0, gloss=False)
    face = c.rrect(box, 34)
    c.paint(sub(face, c.rrect((17, 15, w - 17, w - 25), 28)), hexc("#FFD66B"))
    c.paint(c.rrect((26, 24, w - 26, w - 34), 22), hexc("#FFFCF0"))
    gl = inter(c.rrect((26, 24, w - 26, w - 34), 22), c.rrect((26, 24, w - 26, 60), 22))
    c.paint(gl, c.vgrad([(0, hexc("#FFFFFF", 160)), (1, hexc("#FFFFFF", 0))], 24, 60))
    return c.result()


def geo_star(c, cx, cy, r, width):
    o = union(c.poly(square_pts(cx, cy, r, 0)), c.poly(square_pts(cx, cy, r, 45)))
    i = union(c.poly(square_pts(cx, cy, r - width, 0)), c.poly(square_pts(cx, cy, r - width, 45)))
    return sub(o, i), i


def job_panel(w=760, h=520):
    c = Canvas(w, h, ss=3)
    box = (12, 10, w - 12, h - 24)
    chunky_card(c, box, 46, hexc("#FFFFFF"), hexc("#1FA596"), depth=10, light=hexc("#FFFFFF"),
                outline=0, gloss=False, shadow=0.3)
    face = c.rrect(box, 46)
    c.paint(sub(face, c.rrect((24, 22, w - 24, h - 36), 36)), c.vgrad([(0, hexc("#5FD8CB")), (1, hexc("#2EC4B6"))], 10, h))
    inner = c.rrect((24, 22, w - 24, h - 36), 36)
    c.paint(inner, c.vgrad([(0, hexc("#FFFFFF")), (1, hexc("#FFF8E8"))], 22, h - 36))
    ring = sub(c.rrect((38, 36, w - 38, h - 50), 26), c.rrect((41, 39, w - 41, h - 53), 23))
    c.paint(ring, hexc("#FFD873"))
    for (x, y) in ((62, 60), (w - 62, 60), (62, h - 74), (w - 62, h - 74)):
        o, i = geo_star(c, x, y, 17, 3.5)
        c.paint(i, hexc("#FFE9A8"))
        c.paint(o, hexc("#F4B63A"))
    return c.result()


# ---------------------------------------------------------------------------
# the volume slider and the share panel's word buttons
# ---------------------------------------------------------------------------
SLIDER_W, SLIDER_H = 520, 44


def job_slider(part):
    """The slider's track (an inset groove), its fill (what is turned up) and its knob."""
    if part == "knob":
        w = 84
        c = Canvas(w, w)
        cx, cy, r = round_button(c, w, hexc("#FF7EB6"), hexc("#D1467F"), depth=5)
        c.paint(c.circle(cx, cy, r * 0.34), (255, 255, 255, 235))
        return c.result()
    c = Canvas(SLIDER_W, SLIDER_H)
    box = (4, 6, SLIDER_W - 4, SLIDER_H - 6)
    r = (box[3] - box[1]) / 2
    if part == "track":
        groove = c.rrect(box, r)
        c.paint(groove, hexc("#C9D6EA"))
        c.paint(sub(groove, shift(groove, 0, c.s(4))), hexc("#8FA3C4"))
    else:
        bar = c.rrect(box, r)
        c.paint(bar, c.vgrad([(0, hexc("#FFB3D2")), (1, hexc("#FF6FA8"))], box[1], box[3]))
        c.paint(inter(bar, c.rrect((box[0] + 8, box[1] + 3, box[2] - 8, box[1] + 12), 5)), (255, 255, 255, 110))
    return c.result()


WORD_BUTTONS = {"bagikan": ("share.button_share", "#6CCB5F", "#38952F"),
                "nanti": ("share.button_later", "#FFB938", "#D98200")}


def job_word_button(name, lang):
    key, main, dark = WORD_BUTTONS[name]
    txt = texts.text(lang, key)
    main, dark = hexc(main), hexc(dark)
    w, h = 280, 100
    c = Canvas(w, h)
    chunky_card(c, (8, 6, w - 8, h - 16), 38, main, dark, depth=8)
    outlined_text(c, txt, w / 2, (h - 16) / 2 + 4, w - 60, 44, edge=mix(dark, INK, 0.35), stroke=4)
    return c.result()


def job_cross():
    """A wrong answer's mark: a bold red cross, outlined in white so it reads on any card."""
    w = 200
    c = Canvas(w, w)
    a, b = 46, w - 46
    x = union(c.line([(a, a), (b, b)], 34), c.line([(b, a), (a, b)], 34))
    c.shadow(x, 0, 4, 4, 0.3)
    c.paint(dilate(x, c.s(8)), WHITE)
    c.paint(x, c.vgrad([(0, hexc("#FF6B6B")), (1, hexc("#D62828"))], a, b))
    return c.result()


def job_hand():
    """The hint's pointing hand: a round fist with the index finger up, the tip at the top."""
    w, h = 130, 170
    c = Canvas(w, h)
    finger = c.rrect((44, 6, 76, 96), 16)
    fist = union(c.rrect((26, 72, 112, 160), 34), c.rrect((14, 92, 50, 132), 17))
    knuckles = union(*[c.rrect((x, 64, x + 28, 100), 14) for x in (70, 92)])
    hand = union(finger, fist, knuckles)
    c.shadow(hand, 0, 4, 4, 0.3)
    c.paint(dilate(hand, c.s(5)), hexc("#8A5A3C"))
    c.paint(hand, c.vgrad([(0, hexc("#FFE2C4")), (1, hexc("#F5B98A"))], 6, 160))
    c.paint(c.rrect((50, 12, 70, 30), 8), hexc("#FFF6EC"))
    return c.result()


def job_dim():
    """What a panel darkens the screen with: plain black, made see-through by its tint."""
    return Image.new("RGBA", (16, 10), (0, 0, 0, 255))


def job_pad(w=900, h=640):
    c = Canvas(w, h, ss=3)
    box = (12, 10, w - 12, h - 24)
    chunky_card(c, box, 40, hexc("#E8B77A"), hexc("#B77B3D"), depth=10, light=hexc("#F3CC94"),
                outline=0, gloss=False, shadow=0.32)
    paper_box = (34, 32, w - 34, h - 46)
    paper = c.rrect(paper_box, 26)
    c.paint(shift(paper, 0, c.s(-2)), hexc("#C98D4E"))
    c.paint(paper, c.vgrad([(0, hexc("#FFFEF8")), (1, hexc("#FFF9EA"))], 32, h - 46))
    from PIL import ImageDraw
    lines = c.blank()
    d = ImageDraw.Draw(lines)
    for y in range(120, h - 60, 96):
        d.rectangle((0, y * c.ss, w * c.ss, y * c.ss + 2 * c.ss), fill=255)
    c.paint(inter(lines, paper), hexc("#BFD9F2", 170))
    dots = c.blank()
    d = ImageDraw.Draw(dots)
    for y in range(72, h - 60, 96):
        for x in range(60, w - 50, 18):
            d.rectangle((x * c.ss, y * c.ss, (x + 8) * c.ss, y * c.ss + 1.5 * c.ss), fill=255)
    c.paint(inter(dots, paper), hexc("#D8E6F3", 160))
    # tiny decorative stars in paper corners
    c.paint(I.star(c, 58, 56, 9), hexc("#FFD36B"))
    c.paint(I.crescent(c, w - 60, 58, 10, deg=-30), hexc("#9ED9CF"))
    return c.result()


def job_tile(wide):
    w, h = (300, 150) if wide else (150, 150)
    c = Canvas(w, h)
    box = (8, 6, w - 8, h - 16)
    chunky_card(c, box, 28, hexc("#FFFFFF"), hexc("#E9B04B"), depth=7, light=hexc("#FFFFFF"),
                outline=0, gloss=False, shadow=0.26)
    face = c.rrect(box, 28)
    c.paint(sub(face, c.rrect((13, 11, w - 13, h - 21), 23)), hexc("#FFCF66"))
    c.paint(c.rrect((13, 11, w - 13, h - 21), 23), c.vgrad([(0, hexc("#FFFFFF")), (1, hexc("#FFF6E0"))], 11, h - 21))
    return c.result()


# ---------------------------------------------------------------------------
# logo and splash text
# ---------------------------------------------------------------------------
def job_logo():
    from art.gfx import font
    w, h = 640, 220
    c = Canvas(w, h)
    word = "Qalamora"
    cols = ["#2EC4B6", "#FF8A65", "#FFC23C", "#6CCB5F", "#4FB3F6", "#FF7EB6", "#9B7BF0", "#FFA23A"]
    px = 128
    f = font(px * c.ss)
    adv = [f.getlength(ch) / c.ss for ch in word]
    track = -2
    total = sum(adv) + track * (len(word) - 1)
    x = (w - total) / 2 - 18
    base_y = 116
    letters = []
    for i, ch in enumerate(word):
        cx = x + adv[i] / 2
        dy = -7 if i % 2 == 0 else 5
        deg = (-6, 5, -4, 6, -5, 4, -6, 5)[i]
        letters.append((ch, cx, base_y + dy, deg, hexc(cols[i])))
        x += adv[i] + track

    def lmask(ch, cx, cy, deg, stroke=0):
        m = c.text(ch, px, cx, cy, stroke=stroke, anchor="ms")
        return m.rotate(deg, resample=3, center=(cx * c.ss, (cy - px * 0.35) * c.ss))

    # swoosh under the word, ending in a pencil
    pts = []
    for i in range(41):
        t = i / 40
        pts.append((70 + 440 * t, 168 + 10 * math.sin(t * math.pi * 1.0) - 4 * t))
    sw = c.line(pts, 9)
    # outer outline of all letters together
    outer = union(*[lmask(ch, cx, cy, deg, stroke=13) for ch, cx, cy, deg, col in letters])
    mid = union(*[lmask(ch, cx, cy, deg, stroke=6.5) for ch, cx, cy, deg, col in letters])
    pen = I.pencil(c, 566, 130, 124, 26, 145)
    pen_u = union(*[m for m, _ in pen])
    allm = union(outer, dilate(sw, c.s(5)), dilate(pen_u, c.s(5)))
    moon = I.crescent(c, 590, 48, 30, deg=-40)
    st = I.star(c, 548, 30, 13)
    st2 = I.star(c, 36, 40, 9)
    allm = union(allm, dilate(moon, c.s(5)), dilate(st, c.s(5)), dilate(st2, c.s(4)))
    c.shadow(allm, 0, 6, 6, 0.3)
    c.paint(allm, WHITE)
    c.paint(dilate(sw, c.s(2.5)), hexc("#1D6F7A"))
    c.paint(sw, hexc("#2EC4B6"))
    for m, fl in pen:
        c.paint(m, fl)
    c.paint(mid, hexc("#2A4B6E"))
    for ch, cx, cy, deg, col in letters:
        m = lmask(ch, cx, cy, deg)
        c.paint(m, c.vgrad([(0, mix(col, WHITE, 0.35)), (0.6, col), (1, mix(col, INK, 0.15))],
                           cy - px * 0.75, cy))
        # small shine on each letter
        c.paint(sub(m, shift(m, -c.s(1.5), -c.s(2.5))), (255, 255, 255, 110))
    c.paint(moon, c.vgrad([(0, hexc("#FFF07A")), (1, hexc("#FFB31A"))], 16, 76))
    c.paint(st, hexc("#FFD23F"))
    c.paint(st2, hexc("#FF9EBB"))
    return c.result()


def job_splash_text(lang):
    w, h = 700, 90
    c = Canvas(w, h)
    txt = texts.text(lang, "splash.tagline").replace("'", "\u2019")
    outlined_text(c, txt, w / 2, h / 2 - 2, w - 30, 60, fill=WHITE, edge=hexc("#156E7A"), stroke=6)
    return c.result()


# ---------------------------------------------------------------------------
# job table
# ---------------------------------------------------------------------------
def jobs():
    J = []
    for name in ("huruf", "harakat", "tajwid", "kenal", "menulis", "surat", "kosakata", "doa", "kuis", "permainan"):
        for lang in texts.codes():
            J.append((f"menu/{name}_{lang}.png", "menu_tile", (name, lang)))
    for name in QUIZ:
        for lang in texts.codes():
            J.append((f"menu/{name}_{lang}.png", "quiz_tile", (name, lang)))
    for name in GAMES:
        for lang in texts.codes():
            J.append((f"menu/{name}_{lang}.png", "game_tile", (name, lang)))
    for name in PARENTS:
        for lang in texts.codes():
            J.append((f"menu/{name}_{lang}.png", "parents_tile", (name, lang)))
    for name in HARAKAT:
        for lang in texts.codes():
            J.append((f"menu/{name}_{lang}.png", "harakat_tile", (name, lang)))
    for name in PRACTICE:
        for lang in texts.codes():
            J.append((f"menu/{name}_{lang}.png", "practice_tile", (name, lang)))
    for name, _ in PR.ANIMALS:
        J.append((f"ui/avatar_{name}.png", "avatar", (name,)))
    J.append(("ui/avatar_disc.png", "avatar_disc", ()))
    for name in ("menu", "huruf", "harakat", "tajwid", "kenal", "menulis", "surat", "kosakata", "doa",
                 "kuis", "permainan", "hasil", "pengaturan", "bagikan", "orangtua", "anak", "suara"):
        for lang in texts.codes():
            J.append((f"ui/title_{name}_{lang}.png", "title", (name, lang)))
    for name in BTN:
        J.append((f"ui/{name}.png", "button", (name,)))
    J.append(("ui/score_good.png", "score_badge", ("good",)))
    J.append(("ui/score_bad.png", "score_badge", ("bad",)))
    J.append(("ui/lang_indo.png", "lang", ("indo",)))
    J.append(("ui/lang_eng.png", "lang", ("eng",)))
    for side in ("right", "left"):
        for lang in texts.codes():
            J.append((f"ui/hand_{side}_{lang}.png", "handed", (side, lang)))
    for k in ("1", "2", "3", "empty"):
        J.append((f"ui/star_{k}.png", "star", (k,)))
    J.append(("ui/quiz_card.png", "quiz_card", ()))
    J.append(("ui/choice_card.png", "choice_card", ()))
    J.append(("ui/panel.png", "panel", ()))
    J.append(("ui/panel_setting.png", "panel", (800, 560)))
    J.append(("ui/panel_share.png", "panel", (1000, 660)))
    for part in ("track", "fill", "knob"):
        J.append((f"ui/slider_{part}.png", "slider", (part,)))
    for name in WORD_BUTTONS:
        for lang in texts.codes():
            J.append((f"ui/button_word_{name}_{lang}.png", "word_button", (name, lang)))
    J.append(("ui/cross.png", "cross", ()))
    J.append(("ui/hand.png", "hand", ()))
    J.append(("ui/dim.png", "dim", ()))
    J.append(("ui/pad.png", "pad", ()))
    # The writing screen's pad at the size it is shown: a 1:1 copy is the cheap one to draw.
    J.append(("ui/pad_write.png", "pad", (774, 576)))
    J.append(("ui/tile.png", "tile", (False,)))
    J.append(("ui/tile_wide.png", "tile", (True,)))
    for d in range(10):
        J.append((f"ui/gate_key_{d}.png", "gate_key", (d,)))
    J.append(("ui/shade.png", "shade", ()))
    J.append(("ui/cell.png", "cell", ()))
    J.append(("ui/logo.png", "logo", ()))
    for lang in texts.codes():
        J.append((f"ui/splash_text_{lang}.png", "splash_text", (lang,)))
    for name in BG.BACKGROUNDS:
        J.append((f"bg/{name}.png", "bg", (name,)))
    return J


FUNCS = {
    "menu_tile": job_menu_tile, "quiz_tile": job_quiz_tile, "game_tile": job_game_tile,
    "harakat_tile": job_harakat_tile, "parents_tile": job_parents_tile, "practice_tile": job_practice_tile,
    "avatar": job_avatar, "avatar_disc": job_avatar_disc,
    "title": job_title, "button": job_button,
    "score_badge": job_score_badge, "lang": job_lang, "handed": job_handed, "star": job_star, "quiz_card": job_quiz_card,
    "choice_card": job_choice_card, "panel": job_panel, "slider": job_slider, "word_button": job_word_button, "cross": job_cross, "hand": job_hand, "dim": job_dim, "pad": job_pad, "tile": job_tile,
    "gate_key": job_gate_key, "shade": job_shade, "cell": job_cell,
    "logo": job_logo, "splash_text": job_splash_text, "bg": BG.make,
}
# The pictures also written at twice their size (NAME@2x.png), for windows larger than 1280x800:
# the backgrounds, which fill the window, the menus' tiles, the round buttons, the screens' titles,
# the cards, panels and pads the pages are laid on, and every other picture a 2560x1440 window
# draws larger than its size (badges, stars, keys, the slider, the hand, the logo, the splash). Only the
# flat shade and dim, which look the same at any size, have none.
DOUBLED = {"bg", "menu_tile", "quiz_tile", "game_tile", "parents_tile", "practice_tile", "harakat_tile", "button",
           "avatar", "avatar_disc",
           "title", "quiz_card", "choice_card", "panel", "pad", "tile",
           "score_badge", "lang", "handed", "star", "slider", "word_button", "cross", "hand", "gate_key", "cell", "logo",
           "splash_text"}


def save(img, path, kind, palette=None):
    """Writes one picture; palette (True/False) makes it of the kind its 1x copy is."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if kind == "bg":
        # A 256-colour palette with error diffusion keeps the smooth gradients clean (a plain
        # palette bands them) and makes the picture five times quicker to decode when a
        # screen opens: the backgrounds are the largest images the app loads.
        img.convert("RGB").quantize(256, method=Image.Quantize.MEDIANCUT,
                                    dither=Image.Dither.FLOYDSTEINBERG).save(path, optimize=True)
        return True
    if palette is None:
        return save_png(img, path, quantize=True)
    return save_png(img, path, quantize=palette, max_err=None)


def run_job(job):
    rel, kind, args = job
    img = FUNCS[kind](*args)
    palette = save(img, os.path.join(SPR, rel), kind)
    if kind in DOUBLED:
        with output_scale(2):
            save(FUNCS[kind](*args), at2x(os.path.join(SPR, rel)), kind, palette)
    return rel, img.size[0], img.size[1]


def copy_fonts():
    fdir = os.path.join(ASSETS, "fonts")
    os.makedirs(fdir, exist_ok=True)
    for src in ("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
                "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf"):
        shutil.copyfile(src, os.path.join(fdir, os.path.basename(src)))
    shutil.copyfile("/usr/share/doc/fonts-comic-neue/copyright", os.path.join(fdir, "COPYRIGHT-ComicNeue.txt"))
    shutil.copyfile("/usr/share/doc/fonts-hosny-amiri/copyright", os.path.join(fdir, "COPYRIGHT-Amiri.txt"))


def write_into(sprites):
    global SPR
    SPR = sprites


def main(argv):
    only = argv[1:]  # optional substrings to regenerate a subset (manifest is still complete)
    out = None
    if "--out" in only:  # another assets folder (tools/check_generated.py): the pictures asked for, or all
        i = only.index("--out")
        out, only = only[i + 1], only[:i] + only[i + 2:]
        write_into(os.path.join(out, "sprites"))
    J = jobs()
    todo = [j for j in J if not only or any(o in j[0] for o in only)]
    with Pool(min(16, os.cpu_count() or 1), initializer=write_into, initargs=(SPR,)) as pool:
        pool.map(run_job, todo)
    if out and only:
        print(f"wrote {len(todo)} sprites under {out}")
        return
    if not out:
        copy_fonts()  # Debian's own files, which the assets keep copies of
    from PIL import Image
    manifest = []
    for rel, _, _ in J:
        with Image.open(os.path.join(SPR, rel)) as im:
            manifest.append({"path": "sprites/" + rel, "w": im.size[0], "h": im.size[1]})
    manifest.sort(key=lambda e: e["path"])
    with open(os.path.join(SPR, "manifest-ui.json"), "w") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")
    print(f"wrote {len(J) if not only else len(todo)} sprites")


if __name__ == "__main__":
    main(sys.argv)
