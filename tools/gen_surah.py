#!/usr/bin/python3
"""Make the surah reader's content: ten short surahs, 114 down to 105.

    /usr/bin/python3 tools/gen_surah.py [--extract] [--no-audio] [--out assets]

The text lives in tools/data/surahs.json, extracted from the `quran-json` npm package (Arabic,
Indonesian and English). Every run fetches the package with npm and fails when the data file
differs from it by a single letter; --extract writes the data file afresh from the package.
Writes, under assets/ (or --out):
  sprites/surat/<id>_title.png      the title ribbon: the surah's Arabic name and its Latin name
  sprites/surat/<id>_arab.png       the Arabic text with verse numbers (Amiri Quran), fitted to the page
  sprites/surat/<id>_id.png, _en.png  the translations, verse by verse
  sprites/surat/<id>_button.png     the surah's button on the surah menu
  sprites/surat/button_arab.png, button_terjemahan.png, page.png
  audio/surat/<id>.ogg              PLACEHOLDER recitations: espeak-ng's Arabic voice reading the
                                    text. Replace them with real recitations (see the README).
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, features

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gen_arabic as GA  # noqa: E402
import gen_audio_arabic as GAA  # noqa: E402
import quran  # noqa: E402
from art import quran_text as QT  # noqa: E402
from art.gfx import Canvas, INK, WHITE, at2x, current_scale, fit_font, font, hexc, mix, output_scale, save_png  # noqa: E402

ASSETS = os.path.join(os.path.dirname(HERE), "assets")
DATA = os.path.join(HERE, "data", "surahs.json")

# The reader's ids in its record order, with their surah numbers.
SURAHS = [("annas", 114), ("alfalaq", 113), ("alikhlas", 112), ("allahab", 111), ("annashr", 110),
          ("alkafirun", 109), ("alkautsar", 108), ("almaun", 107), ("quraisy", 106), ("alfiil", 105)]

PAGE = (1160, 530)       # the paper the text lies on
TEXT_BOX = (1020, 400)   # what the text may fill: within the page's inner frame, with room to spare
TEXT_INK = (0x23, 0x2B, 0x5C)
TILE_COLOURS = ["#4FB3F6", "#6CCB5F", "#FFB938", "#FF7EB6", "#9B7BF0", "#2EC4B6", "#FF8A65", "#5C9DF5",
                "#E0A33B", "#D16BD8"]


def out(*parts):
    path = os.path.join(ASSETS, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def extract():
    surahs = []
    for sid, number in SURAHS:
        ar, ind, eng = quran.chapter(number), quran.chapter(number, "id"), quran.chapter(number, "en")
        surahs.append({
            "id": sid, "number": number, "name": ar["name"], "latin": ar["transliteration"],
            "meaning": {"id": ind["translation"], "en": eng["translation"]},
            "verses": [{"ar": v["text"], "id": i["translation"], "en": e["translation"]}
                       for v, i, e in zip(ar["verses"], ind["verses"], eng["verses"])],
        })
    data = {"comment": "The reader's ten surahs as the quran-json package gives them (CC-BY-4.0): Arabic text, "
                       "Indonesian and English translations. Written by tools/gen_surah.py --extract, checked "
                       "against the package on every run.", "surahs": surahs}
    with open(DATA, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def verify(surahs):
    """Every verse and translation of the data file is the package's, letter for letter."""
    for s in surahs:
        ar, ind, eng = quran.chapter(s["number"]), quran.chapter(s["number"], "id"), quran.chapter(s["number"], "en")
        if len(s["verses"]) != ar["total_verses"] or s["name"] != ar["name"]:
            sys.exit("%s: verse count or name differs from quran-json" % s["id"])
        for n, v in enumerate(s["verses"], 1):
            quran.verify(s["number"], n, v["ar"])
            for lang, ch in (("id", ind), ("en", eng)):
                if v[lang] != ch["verses"][n - 1]["translation"]:
                    sys.exit("%s %d: the %s translation differs from quran-json" % (s["id"], n, lang))


def ink_only(im):
    """The picture as one ink colour and its coverage, saved as an exact palette image."""
    alpha = im.getchannel("A")
    flat = Image.new("RGBA", im.size, TEXT_INK + (0,))
    flat.putalpha(alpha)
    return flat


def arabic_page(s):
    """The surah's text at the largest size that fits the page, and its double-size copy."""
    tokens = []
    for n, v in enumerate(s["verses"], 1):
        tokens += QT.verse_tokens(v["ar"], colour=TEXT_INK + (255,)) + [(QT.ayah_mark(n), TEXT_INK + (255,))]
    for px in range(60, 26, -2):
        lines = QT.wrap(tokens, px, TEXT_BOX[0])
        im = QT.render_lines(lines, px, TEXT_BOX[0], line_h=int(px * 1.85))
        if im.height <= TEXT_BOX[1]:
            once = ink_only(im)
            big = QT.render_lines(lines, 2 * px, 2 * TEXT_BOX[0], line_h=2 * int(px * 1.85))
            return once, GA.twice_like(once, ink_only(big))
    sys.exit("%s does not fit the page" % s["id"])


def text_lines(text, f, max_w):
    words, lines, line = text.split(), [], ""
    for w in words:
        trial = (line + " " + w).strip()
        if line and f.getlength(trial) > max_w:
            lines.append(line)
            line = w
        else:
            line = trial
    if line:
        lines.append(line)
    return lines


def closed_quotes(texts):
    """The verses' translations with every quotation mark that opens closed: the package opens
    the command "Say, ..." in the first verse and never closes it; the speech runs to the surah's
    end, so the closing mark goes after its last verse."""
    texts = list(texts)
    if "".join(texts).count('"') % 2:
        texts[-1] += '"'
    return texts


def translation_page(s, lang):
    """The translation at the largest size that fits the page, and its double-size copy."""
    from PIL import ImageDraw
    verses = closed_quotes(v[lang] for v in s["verses"])
    for px in range(34, 16, -1):
        f = font(px, bold=False)
        rows = []
        for n, text in enumerate(verses, 1):
            for k, line in enumerate(text_lines("%d. %s" % (n, text), f, TEXT_BOX[0] - 30)):
                rows.append(("    " if k else "") + line)
        line_h = int(px * 1.45)
        if line_h * len(rows) <= TEXT_BOX[1]:
            break

    def draw(k):
        f = font(px * k, bold=False)
        im = Image.new("RGBA", (TEXT_BOX[0] * k, (line_h * len(rows) + px // 2) * k), (0, 0, 0, 0))
        d = ImageDraw.Draw(im)
        for i, row in enumerate(rows):
            d.text((0, i * line_h * k), row, font=f, fill=TEXT_INK + (255,))
        return ink_only(im.crop(im.getbbox()))
    once = draw(1)
    return once, GA.twice_like(once, draw(2))


def title_ribbon(s):
    w, h = 640, 120
    c = Canvas(w, h)
    k = current_scale()  # the ribbon is drawn k times as large; so is the name laid on it
    main, dark = hexc("#2EC4B6"), hexc("#13897F")
    band = c.rrect((10, 8, w - 10, h - 14), 44)
    c.shadow(band, 0, 5, 5, 0.28)
    c.paint(band, c.vgrad([(0, mix(main, WHITE, 0.3)), (1, dark)], 8, h - 14))
    latin = "%s" % s["latin"]
    px = fit_font(latin, 250, 44, 20, stroke=4)
    c.paint(c.text(latin, px, 170, h / 2 - 4, stroke=4), mix(dark, INK, 0.4))
    c.paint(c.text(latin, px, 170, h / 2 - 4), WHITE)
    im = c.result()
    name = white(GA.ink_sprite("سُورَةُ " + s["name"], 62 * k, pad=2 * k))
    room = (w - 330 - 48) * k
    if name.width > room:
        name = name.resize((room, int(name.height * room / name.width)), Image.LANCZOS)
    im.alpha_composite(name, (w * k - 48 * k - name.width, max(0, ((h - 14) * k - name.height) // 2 + 2 * k)))
    return im


def white(glyphs):
    """Ink glyphs in white, their coverage kept."""
    return Image.merge("RGBA", [Image.new("L", glyphs.size, 255)] * 3 + [glyphs.getchannel("A")])


def menu_tile(s, colour):
    w, h = 250, 170
    c = Canvas(w, h)
    k = current_scale()
    main = hexc(colour)
    dark = mix(main, INK, 0.3)
    base = c.rrect((8, 14, w - 8, h - 4), 30)
    c.shadow(base, 0, 5, 5, 0.28)
    c.paint(base, dark)
    c.paint(c.rrect((8, 6, w - 8, h - 14), 30), c.vgrad([(0, mix(main, WHITE, 0.35)), (1, main)], 6, h - 14))
    c.paint(c.rrect((20, 14, w - 20, 52), 16), hexc("#FFFFFF", 60))
    px = fit_font(s["latin"], w - 40, 30, 14, stroke=3)
    c.paint(c.text(s["latin"], px, w / 2, h - 42, stroke=3), dark)
    c.paint(c.text(s["latin"], px, w / 2, h - 42), WHITE)
    c.paint(c.circle(34, 34, 18), hexc("#FFFFFF", 230))
    c.paint(c.text(str(s["number"]), 16, 34, 34), dark)
    im = c.result()
    name = GA.ink_sprite(s["name"], 64 * k, pad=2 * k)
    if name.width > (w - 60) * k:
        name = name.resize(((w - 60) * k, int(name.height * (w - 60) * k / name.width)), Image.LANCZOS)
    im.alpha_composite(name, ((w * k - name.width) // 2, max(8 * k, 62 * k - name.height // 2)))
    return im


def page():
    w, h = PAGE
    c = Canvas(w, h, ss=2)
    c.shadow(c.rrect((8, 8, w - 8, h - 8), 36), 0, 6, 7, 0.25)
    c.paint(c.rrect((8, 8, w - 8, h - 8), 36), hexc("#E9B949"))
    c.paint(c.rrect((16, 16, w - 16, h - 16), 30), hexc("#FFFBEF"))
    c.paint(c.rrect((30, 30, w - 30, h - 30), 22), hexc("#F3E3B5"))
    c.paint(c.rrect((33, 33, w - 33, h - 33), 20), hexc("#FFFBEF"))
    return c.result()


def mode_button(label, arabic):
    w = 120
    c = Canvas(w, w)
    k = current_scale()
    main, dark = (hexc("#9B7BF0"), hexc("#6445C2")) if arabic else (hexc("#4FB3F6"), hexc("#1F77C4"))
    c.shadow(c.circle(w / 2, w / 2 + 3, w / 2 - 9), 0, 4, 4, 0.3)
    c.paint(c.circle(w / 2, w / 2 + 5, w / 2 - 9), dark)
    c.paint(c.circle(w / 2, w / 2, w / 2 - 9), c.vgrad([(0, mix(main, WHITE, 0.3)), (1, main)], 9, w - 9))
    im = c.result()
    if arabic:
        g = white(GA.ink_sprite(label, 54 * k, pad=0))
        im.alpha_composite(g, ((w * k - g.width) // 2, (w * k - g.height) // 2))
    else:
        c2 = Canvas(w, w)
        c2.paint(c2.text(label, 40, w / 2, w / 2 - 2, stroke=4), dark)
        c2.paint(c2.text(label, 40, w / 2, w / 2 - 2), WHITE)
        im.alpha_composite(c2.result())
    return im


def save_with_copy(make, path):
    """A picture and its double-size copy (drawn anew at twice the size, of its 1x copy's kind)."""
    palette = save_png(make(), path, quantize=True)
    with output_scale(2):
        save_png(make(), at2x(path), quantize=palette, max_err=None)


def recitation(s, tmp):
    raw = os.path.join(tmp, s["id"] + ".wav")
    text = " . ".join(QT.speakable(v["ar"]) for v in s["verses"])
    subprocess.run(["espeak-ng", "-v", "ar", "-s", "115", "-p", "50", "-g", "6", "-w", raw, text], check=True)
    trimmed = os.path.join(tmp, s["id"] + "_trim.wav")
    subprocess.run(["sox", "-R", raw, "-r", "16000", "-c", "1", "-e", "floating-point", trimmed, "silence", "1", "0.01", "0.1%",
                    "reverse", "silence", "1", "0.01", "0.1%", "reverse", "pad", "0.05", "0.1"], check=True)
    # At the loudness of every spoken clip of the app, or as near as its peaks allow: they stay
    # well clear of full scale, since Vorbis at its lowest quality moves them by a decibel or more.
    GAA.encode_levelled(trimmed, out("audio", "surat", s["id"] + ".ogg"), quality="-1", comment="Qalamora placeholder recitation",
                        peak_db=-3.0)


def main(argv):
    global ASSETS
    if "--out" in argv:  # another assets folder (a scratch one to compare)
        ASSETS = argv[argv.index("--out") + 1]
    if not features.check("raqm"):
        sys.exit("Pillow without raqm: run with /usr/bin/python3")
    if "--extract" in argv or not os.path.exists(DATA):
        extract()
    surahs = json.load(open(DATA, encoding="utf-8"))["surahs"]
    verify(surahs)
    for k, s in enumerate(surahs):
        pages = [("_arab", arabic_page(s))] + [("_" + lang, translation_page(s, lang)) for lang in ("id", "en")]
        for suffix, (once, twice) in pages:
            path = out("sprites", "surat", s["id"] + suffix + ".png")
            GA.save(once, path)
            GA.save(twice, at2x(path))
        save_with_copy(lambda: title_ribbon(s), out("sprites", "surat", s["id"] + "_title.png"))
        save_with_copy(lambda: menu_tile(s, TILE_COLOURS[k]), out("sprites", "surat", s["id"] + "_button.png"))
    save_with_copy(page, out("sprites", "surat", "page.png"))
    save_with_copy(lambda: mode_button("أ ب", True), out("sprites", "surat", "button_arab.png"))
    save_with_copy(lambda: mode_button("Aa", False), out("sprites", "surat", "button_terjemahan.png"))
    if "--no-audio" in argv:
        print("wrote the reader's pictures for %d surahs" % len(surahs))
        return
    with tempfile.TemporaryDirectory() as tmp:
        for s in surahs:
            recitation(s, tmp)
    print("wrote the reader's pictures and placeholder recitations for %d surahs" % len(surahs))


if __name__ == "__main__":
    main(sys.argv)
