#!/usr/bin/python3
"""Pictures and sounds of the Arabic-words screen and the prayers, from tools/data/kosakata.json
and tools/data/doa.json.

    /usr/bin/python3 tools/gen_words_prayers.py [--out assets] [--no-audio]

Needs Debian's Python (Pillow with raqm), espeak-ng, sox and fonts-noto-color-emoji. Writes
(relative to --out), and removes what it no longer makes from those folders:
  sprites/kosakata/NN_<slug>.png        every word in Amiri, page order
  sprites/kosakata/pic_NN.png           the picture beside every word
  sprites/kosakata/tab_<id>_{id,en}.png the category tabs that jump to a category's first word
  sprites/doa/NN_arab.png               every prayer in Amiri, wrapped to the detail screen's panel
  sprites/doa/doa_NN_{id,en}.png        the prayer cards of the list, each with its drawn picture
  sprites/banding/tile_{id,en}.png      the menu tile of the fathah-or-kasrah screen, and its two tabs
  audio/kosakata/NN_<slug>.ogg          every word, read in its pausal form
  audio/doa/NN.ogg                      every prayer, read as it is joined in speech
"""
import argparse
import json
import os
import re
import sys
import tempfile
import time
from multiprocessing import Pool

from PIL import Image, ImageDraw, ImageFont, features

START = time.time()  # files older than this run in its folders are stale
HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, HERE)

import gen_arabic as A  # noqa: E402
from gen_art import chunky_card, label_text, outlined_text  # noqa: E402
from art import icons as I  # noqa: E402
from art.prayer_icons import PRAYER_ICONS  # noqa: E402
from art.gfx import Canvas, WHITE, at2x, hexc, mix, output_scale, save_png, shift, with_alpha  # noqa: E402

EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
WORDS = os.path.join(HERE, "data", "kosakata.json")
PRAYERS = os.path.join(HERE, "data", "doa.json")

WORD_SIZE = 190          # font size of a word: ~150 px tall glyphs on the word card
PRAYER_BOX = (900, 236)  # the detail screen's room for the Arabic text, in pixels
PRAYER_SIZES = range(62, 38, -2)
TAB = (200, 78)
TAB_INK = hexc("#2B3A55")  # what a tab's word is darkened toward
CARD = (900, 150)
CATEGORY_COLOURS = {  # (main, dark) per category
    "warna": ("#FF7EB6", "#D1467F"), "angka": ("#FFA23A", "#D27200"), "keluarga": ("#5C8DF6", "#3457C4"),
    "tubuh": ("#2EC4B6", "#13897F"), "hewan": ("#A3D84A", "#6B9F1A"), "buah": ("#9B7BF0", "#6445C2"),
}
DOA_COLOURS = [("#5C8DF6", "#3457C4"), ("#2EC4B6", "#13897F"), ("#FF8A65", "#D4553A"), ("#9B7BF0", "#6445C2")]

VOWELS = "\u064b\u064c\u064d\u064e\u064f\u0650"
SUKUN, SHADDA, DAGGER = "\u0652", "\u0651", "\u0670"
MARKS = VOWELS + SUKUN + SHADDA + DAGGER


def slug(latin):
    return re.sub(r"[^a-z0-9]+", "-", latin.lower().replace("'", "")).strip("-")


def words(data):
    return [(c, w) for c in data["categories"] for w in c["words"]]


def check_marks(text):
    """Shadda before its vowel, as espeak-ng needs, and no letter with two vowels."""
    if re.search("[%s]%s" % (VOWELS, SHADDA), text):
        sys.exit("vowel before shadda in %r" % text)
    if re.search("[%s][%s]" % (VOWELS + SUKUN, VOWELS + SUKUN), text):
        sys.exit("two vowels on one letter in %r" % text)


# --- what the voice reads -------------------------------------------------------------------

def pausal(word):
    """A word as said at a stop: its last vowel or tanwin falls silent, ta marbuta is read as ha."""
    word = re.sub("\u064b\u0627$", "\u064e\u0627", word)  # -an written with alif: -aa
    m = re.match("^(.*?)([%s]*)$" % MARKS, word)
    body, marks = m.group(1), m.group(2)
    if not marks or marks[-1] == "\u0627":
        return word
    keep = SHADDA if SHADDA in marks else ""
    if body.endswith("\u0629"):
        body = body[:-1] + "\u0647"
    return body + keep + SUKUN


def joined(text):
    """A prayer as it is said: hamzat wasl falls silent inside the phrase and the words around it
    join; the article's lam is silent before a sun letter; a long vowel before the join is short;
    the last word is read at a stop."""
    out = []
    for i, w in enumerate(text.split()):
        wasl = w.startswith("\u0627") and len(w) > 1 and w[1] not in MARKS
        if out and wasl:
            rest = w[1:]
            if rest.startswith("\u0644") and len(rest) > 1 and rest[1] != SUKUN and rest[1] not in MARKS:
                if len(rest) > 2 and rest[2] == SHADDA and not rest.startswith("\u0644\u0644"):
                    rest = rest[1:]  # the sun letter takes the lam's place
            prev = out.pop()
            prev = re.sub("[\u0627\u064a\u0649\u0648]%s?$" % SUKUN, "", prev)  # fii al- -> fil-
            out.append(prev + rest)
        else:
            out.append(w)
    # bi + ism, wa + irham: a wasl alif inside a word is silent too
    said = " ".join(re.sub("([%s])\u0627(?=[^%s\\s][%s]|\u0644\u0644)" % (VOWELS, MARKS, SUKUN), r"\1", w) for w in out)
    parts = said.split()
    parts[-1] = pausal(parts[-1])
    return " ".join(parts)


# --- pictures ---------------------------------------------------------------------------------

def prayer_lines(text, size):
    f = A.font(size)
    lines, line = [], ""
    for w in text.split():
        trial = (line + " " + w).strip()
        if line and f.getlength(trial, direction="rtl", language="ar") > PRAYER_BOX[0]:
            lines.append(line)
            line = w
        else:
            line = trial
    return lines + [line]


def prayer_lines_picture(lines, size, k=1):
    """The lines at font size `size`, drawn k times as large."""
    step = int(size * 1.55) * k
    f = A.font(size * k)
    pad = size * k
    w = PRAYER_BOX[0] * k + 2 * pad
    im = Image.new("L", (w, step * len(lines) + 2 * pad), 0)
    d = ImageDraw.Draw(im)
    for i, line in enumerate(lines):
        lw = f.getlength(line, direction="rtl", language="ar")
        d.text(((w - lw) / 2, pad + i * step), line, font=f, fill=255, direction="rtl", language="ar")
    return A.colourise(A.pad_mask(im.crop(im.getbbox()), 6 * k), A.INK)


def prayer_picture(text):
    """The prayer at the largest size whose wrapped lines fit the detail panel, and its
    double-size copy."""
    for size in PRAYER_SIZES:
        lines = prayer_lines(text, size)
        im = prayer_lines_picture(lines, size)
        if im.height <= PRAYER_BOX[1] and im.width <= PRAYER_BOX[0] + 12:
            return im, A.twice_like(im, prayer_lines_picture(lines, size, 2))
    sys.exit("prayer does not fit: %r" % text)


def save_with_copy(make, path, quantize=True):
    """A picture the Canvas draws, and its double-size copy (of its 1x copy's kind)."""
    palette = save_png(make(), path, quantize=quantize)
    with output_scale(2):
        save_png(make(), at2x(path), quantize=palette, max_err=None)


def picture(emoji):
    """A word's picture: its emoji at the colour font's one bitmap size, trimmed."""
    f = ImageFont.truetype(EMOJI, 109, layout_engine=ImageFont.Layout.RAQM)
    im = Image.new("RGBA", (200, 200), (0, 0, 0, 0))
    ImageDraw.Draw(im).text((30, 30), emoji, font=f, embedded_color=True)
    box = im.getbbox()
    if box is None:
        sys.exit("no picture for %r" % emoji)
    return im.crop(box)


def tab(label, main, dark):
    """A tab: a pale face of its colour with the word in its deep colour, at least 6.5:1 against
    the face, so it reads at 4.5:1 and more also dimmed, as the tabs not chosen are."""
    c = Canvas(*TAB)
    face = mix(hexc(main), WHITE, 0.72)
    chunky_card(c, (6, 4, TAB[0] - 6, TAB[1] - 12), 26, face, hexc(dark), depth=6, light=mix(face, WHITE, 0.5),
                outline=0, gloss=False)
    label_text(c, label, TAB[0] / 2, (TAB[1] - 10) / 2, TAB[0] - 36, 32, col=mix(hexc(dark), TAB_INK, 0.7))
    return c.result()


def prayer_card(number, label, main, dark, icon):
    w, h = CARD
    c = Canvas(w, h, ss=2)  # a wide card: half the usual supersampling is smooth enough, and quick
    main, dark = hexc(main), hexc(dark)
    chunky_card(c, (8, 6, w - 8, h - 16), 34, main, dark, depth=8)
    # the number on a round badge at the reading start
    c.paint(c.circle(74, (h - 16) / 2 + 3, 44), with_alpha(dark, 140))
    c.paint(c.circle(74, (h - 16) / 2, 44), hexc("#FFFDF6"))
    label_text(c, str(number), 74, (h - 16) / 2 + 1, 60, 46, col=dark)
    band = c.rrect((136, 26, w - 30, h - 40), 22)
    c.paint(band, hexc("#FFFDF6"))
    label_text(c, label, (136 + w - 140) / 2, (26 + h - 40) / 2 + 1, w - 320, 40)
    for mask, fill in PRAYER_ICONS[icon](c, w - 40 - 44, (h - 16) / 2 + 1, 80):
        c.paint(mask, fill)
    return c.result()


def compare_tile(label):
    """A harakat-menu tile with a fathah and a kasrah side by side."""
    w, h, m = 240, 160, 8
    c = Canvas(w, h)
    main, dark = hexc("#FFC23C"), hexc("#D98F00")
    chunky_card(c, (m, 6, w - m, h - 14), 28, main, dark, depth=7)
    band = c.rrect((m + 10, h - 14 - 48, w - m - 10, h - 14 - 10), 18)
    c.paint(shift(band, 0, c.s(3)), with_alpha(dark, 120))
    c.paint(band, hexc("#FFFDF6"))
    label_text(c, label, w / 2, h - 14 - 29 + 1, w - 2 * m - 40, 28)
    icx, icy = w / 2, 52
    card = c.rrect((icx - 76, icy - 40, icx + 76, icy + 40), 20)
    c.shadow(card, 0, 3, 3, 0.22)
    c.paint(card, hexc("#FFFDF6"))
    for dx, name in ((-36, "fathah"), (36, "kasrah")):
        for mm, f in I.harakat_icon(c, icx + dx, icy, 90, name):
            c.paint(mm, f)
    return c.result()


def word_job(out, i, w):
    check_marks(w["arabic"])
    A.save_word(w["arabic"], WORD_SIZE, os.path.join(out, "sprites", "kosakata", "%02d_%s.png" % (i, slug(w["latin"]))))
    # The colour font has one bitmap size: the copy is that bitmap enlarged once, smoothly.
    pic = picture(w["picture"])
    path = os.path.join(out, "sprites", "kosakata", "pic_%02d.png" % i)
    palette = save_png(pic, path, quantize=True)
    save_png(pic.resize((2 * pic.width, 2 * pic.height), Image.LANCZOS), at2x(path), quantize=palette, max_err=None)
    return 4


def tab_job(path, label, main, dark):
    save_with_copy(lambda: tab(label, main, dark), path)
    return 2


def prayer_job(out, i, p):
    check_marks(p["arabic"])
    once, twice = prayer_picture(p["arabic"])
    path = os.path.join(out, "sprites", "doa", "%02d_arab.png" % i)
    A.save(once, path)
    A.save(twice, at2x(path))
    return 2


def prayer_card_job(out, i, p, lang):
    main, dark = DOA_COLOURS[(i - 1) // 3 % len(DOA_COLOURS)]
    save_with_copy(lambda: prayer_card(i, p["title_" + lang], main, dark, p["icon"]),
                   os.path.join(out, "sprites", "doa", "doa_%02d_%s.png" % (i, lang)))
    return 2


def compare_job(path, label):
    save_with_copy(lambda: compare_tile(label), path)
    return 2


def run_job(job):
    return job[0](*job[1:])


def write_sprites(out, wdata, pdata):
    """Every picture, each with its double-size copy, drawn side by side on the machine's cores."""
    for folder in ("kosakata", "doa", "banding"):
        os.makedirs(os.path.join(out, "sprites", folder), exist_ok=True)
    jobs = [(word_job, out, i, w) for i, (_, w) in enumerate(words(wdata), 1)]
    for c in wdata["categories"]:
        main, dark = CATEGORY_COLOURS[c["id"]]
        for lang in ("id", "en"):
            jobs.append((tab_job, os.path.join(out, "sprites", "kosakata", "tab_%s_%s.png" % (c["id"], lang)),
                         c["name_" + lang], main, dark))
    for i, p in enumerate(pdata["prayers"], 1):
        jobs.append((prayer_job, out, i, p))
        jobs += [(prayer_card_job, out, i, p, lang) for lang in ("id", "en")]
    for lang, label in (("id", "Fathah & Kasrah"), ("en", "Fathah or Kasrah")):
        jobs.append((compare_job, os.path.join(out, "sprites", "banding", "tile_%s.png" % lang), label))
    for name, label, (main, dark) in (("fathah", "Fathah", ("#FF8A65", "#D4553A")), ("kasrah", "Kasrah", ("#4FB3F6", "#1F77C4"))):
        jobs.append((tab_job, os.path.join(out, "sprites", "banding", "tab_%s.png" % name), label, main, dark))
    with Pool(min(8, os.cpu_count() or 1)) as pool:
        return sum(pool.map(run_job, jobs))


def write_audio(out, wdata, pdata, speed, pitch):
    from gen_audio_arabic import Speaker
    n = 0
    with tempfile.TemporaryDirectory() as tmp:
        sp = Speaker(speed, pitch, tmp)
        for i, (_, w) in enumerate(words(wdata), 1):
            sp.put(w.get("speak", pausal(w["arabic"])), os.path.join(out, "audio", "kosakata", "%02d_%s.ogg" % (i, slug(w["latin"]))))
            n += 1
        for i, p in enumerate(pdata["prayers"], 1):
            sp.put(p.get("speak", joined(p["arabic"])), os.path.join(out, "audio", "doa", "%02d.ogg" % i))
            n += 1
    return n


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(REPO, "assets"))
    ap.add_argument("--no-audio", action="store_true")
    ap.add_argument("--speed", type=int, default=120)
    ap.add_argument("--pitch", type=int, default=60)
    ap.add_argument("--said", action="store_true", help="print what the voice reads, and stop")
    args = ap.parse_args()
    if not features.check("raqm"):
        sys.exit("Pillow without raqm: run with /usr/bin/python3")
    wdata = json.load(open(WORDS, encoding="utf-8"))
    pdata = json.load(open(PRAYERS, encoding="utf-8"))
    if args.said:
        for _, w in words(wdata):
            print(w["latin"], "\t", w.get("speak", pausal(w["arabic"])))
        for p in pdata["prayers"]:
            print(p["latin"], "\n\t", p.get("speak", joined(p["arabic"])))
        return
    folders = [os.path.join(args.out, *f) for f in
               (("sprites", "kosakata"), ("sprites", "doa"), ("sprites", "banding"), ("audio", "kosakata"), ("audio", "doa"))]
    before = {os.path.join(d, f) for d in folders if os.path.isdir(d) for f in os.listdir(d)}
    n = write_sprites(args.out, wdata, pdata)
    print("wrote %d sprites under %s" % (n, args.out))
    if not args.no_audio:
        print("wrote %d clips under %s" % (write_audio(args.out, wdata, pdata, args.speed, args.pitch), args.out))
    for path in sorted(before):
        audio = path.endswith(".ogg")
        if os.path.getmtime(path) < START and not (audio and args.no_audio):
            os.remove(path)
            print("removed", os.path.relpath(path, args.out))


if __name__ == "__main__":
    main()
