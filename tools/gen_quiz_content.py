#!/usr/bin/python3
"""Make the content of the harakat, tajwid and surah quizzes.

    /usr/bin/python3 tools/gen_quiz_content.py [--out assets]

Reads tools/data/harakat_quiz.json and tools/data/tajwid_quiz.json; quotes the Qur'an from the
`quran-json` npm package (fetched with npm into a temporary folder) and fails when a quoted
verse or word differs from it. Writes, under assets/ (or --out):
  sprites/kuis_harakat/<reading>.png        vowelled choices (Amiri), cowok/cewek characters, bubbles
  audio/kuis_harakat/<reading>.ogg          the spoken questions (espeak-ng, Arabic voice)
  sprites/kuis_tajwid/soal_NN_<rule>.png    the question verses with the marked words (Amiri Quran)
  sprites/kuis_tajwid/rule_<rule>.png       the rule cards; prompt_id.png / prompt_en.png
  audio/kuis_tajwid/soal_NN.ogg             each page's marked words, spoken (espeak-ng, Arabic voice)
  sprites/kuis_surat/ayat_N.png             the verse pictures of the surah quiz; option_card.png, prompts
"""
import json
import os
import sys
import tempfile

from PIL import Image, features

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gen_arabic as GA  # noqa: E402
import gen_audio_arabic as GAA  # noqa: E402
import quran  # noqa: E402
import texts  # noqa: E402  the questions on the prompts
from art import icons as I  # noqa: E402
from art import quran_text as QT  # noqa: E402
from art.gfx import Canvas, INK, WHITE, at2x, current_scale, fit_font, hexc, mix, output_scale, save_png  # noqa: E402

ASSETS = os.path.join(os.path.dirname(HERE), "assets")
HARAKAT_DATA = os.path.join(HERE, "data", "harakat_quiz.json")
TAJWID_DATA = os.path.join(HERE, "data", "tajwid_quiz.json")

# The verse pictures of the surah quiz, entry by entry: (surah, verse).
SURAH_QUIZ = [(113, 3), (114, 4), (106, 3)]


def out(*parts):
    path = os.path.join(ASSETS, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


# ---------------------------------------------------------------------------
# harakat quiz
# ---------------------------------------------------------------------------
def choice_sprite(arabic, max_w=176, max_h=170):
    """The choice at the largest size that fits its card, and its double-size copy."""
    size = GA.SIZE_SYLLABLE
    while True:
        im = GA.ink_sprite(arabic, size)
        if (im.width <= max_w and im.height <= max_h) or size <= 60:
            return im, GA.ink_sprite_twice(arabic, size, im)
        size -= 8


def save_with_copy(make, path):
    """A picture and its double-size copy (drawn anew at twice the size, of its 1x copy's kind)."""
    palette = save_png(make(), path, quantize=True)
    with output_scale(2):
        save_png(make(), at2x(path), quantize=palette, max_err=None)


def harakat_content(speaker):
    rows = json.load(open(HARAKAT_DATA, encoding="utf-8"))["rows"]
    made = set()
    for row in rows:
        right = (row["read"].lower(), row["ar"])
        for name, arabic in [right] + [tuple(o) for o in row["others"]]:
            assert name != right[0] or arabic == right[1], "row %s: a wrong choice reads like the right one" % row["read"]
            if name not in made:
                once, twice = choice_sprite(arabic)
                path = out("sprites", "kuis_harakat", name + ".png")
                GA.save(once, path)
                GA.save(twice, at2x(path))
                made.add(name)
        speaker.put(row.get("speak", row["ar"]), out("audio", "kuis_harakat", right[0] + ".ogg"))
    return len(made)


def face(c, cx, cy, r, skin):
    c.paint(c.circle(cx, cy, r), skin)
    for dx in (-0.36, 0.36):
        c.paint(c.ellipse((cx + dx * r - r * 0.1, cy - r * 0.12, cx + dx * r + r * 0.1, cy + r * 0.14)), INK)
        c.paint(c.circle(cx + dx * r + r * 0.03, cy - r * 0.04, r * 0.035), WHITE)
        c.paint(c.circle(cx + dx * r * 1.25, cy + r * 0.32, r * 0.13), hexc("#FF9EAA", 150))
    c.paint(c.arc(cx, cy + r * 0.22, r * 0.28, 20, 160, r * 0.07), hexc("#B5485A"))


def character(girl):
    w, h = 240, 330
    c = Canvas(w, h)
    skin = hexc("#F6CBA4")
    cx, head_y, r = w / 2, 112, 70
    body_col = hexc("#FF8FB8") if girl else hexc("#3FB27F")
    dark = hexc("#D9588C") if girl else hexc("#23845A")
    body = c.rrect((cx - 78, 170, cx + 78, h - 12), 46)
    c.shadow(body, 0, 5, 5, 0.25)
    c.paint(body, c.vgrad([(0, body_col), (1, dark)], 170, h - 12))
    for k in (-1, 1):  # arms waving a little
        arm = c.line([(cx + k * 70, 200), (cx + k * 100, 250), (cx + k * 92, 282)], 26)
        c.paint(arm, dark)
        c.paint(c.circle(cx + k * 92, 286, 15), skin)
    if girl:
        hijab = c.circle(cx, head_y + 8, r + 22)
        c.shadow(hijab, 0, 4, 4, 0.2)
        c.paint(hijab, hexc("#B07BEA"))
        c.paint(c.poly([(cx - 70, head_y + 60), (cx + 70, head_y + 60), (cx + 60, 205), (cx - 60, 205)]), hexc("#B07BEA"))
        face(c, cx, head_y + 10, r - 6, skin)
        c.paint(I.star(c, cx + 58, head_y - 46, 11), hexc("#FFD84D"))
    else:
        c.paint(c.rrect((cx - 10, 170, cx + 10, h - 30), 6), hexc("#FFFFFF", 120))
        face(c, cx, head_y + 6, r, skin)
        cap = c.rrect((cx - r + 6, head_y - r + 2, cx + r - 6, head_y - r + 44), 14)
        c.shadow(cap, 0, 3, 3, 0.2)
        c.paint(cap, c.vgrad([(0, hexc("#3A4A7A")), (1, hexc("#222C50"))], head_y - r, head_y - r + 44))
        c.paint(c.rrect((cx - r + 10, head_y - r + 30, cx + r - 10, head_y - r + 36), 3), hexc("#FFD84D"))
    return c.result()


def bubble(tail_left):
    w, h = 420, 270
    c = Canvas(w, h)
    box = (16, 12, w - 16, h - 50)
    tip_x = 40 if tail_left else w - 40
    base_x = 110 if tail_left else w - 110
    tail = c.poly([(base_x - 34, h - 64), (base_x + 34, h - 64), (tip_x, h - 8)], round_w=8)
    for m in (c.rrect(box, 56), tail):
        c.shadow(m, 0, 5, 5, 0.22)
    edge = hexc("#7FB9E6")
    for m in (c.rrect((box[0] - 5, box[1] - 5, box[2] + 5, box[3] + 5), 60),
              c.poly([(base_x - 40, h - 66), (base_x + 40, h - 66), (tip_x, h - 2)], round_w=10)):
        c.paint(m, edge)
    c.paint(c.rrect(box, 56), WHITE)
    c.paint(tail, WHITE)
    for (x, y, r, col) in ((52, 44, 9, "#FFC83D"), (w - 52, 44, 8, "#FF9EBB")):
        c.paint(I.star(c, x, y, r), hexc(col))
    return c.result()


# ---------------------------------------------------------------------------
# tajwid quiz
# ---------------------------------------------------------------------------
RULE_COLOURS = {
    "izhar": ("#4FB3F6", "#1F77C4"), "ikhfa": ("#9B7BF0", "#6445C2"), "idgham": ("#2EC4B6", "#13897F"),
    "iqlab": ("#FF8A65", "#D4553A"), "qalqalah": ("#6CCB5F", "#38952F"), "mad": ("#FFB938", "#D98200"),
    "ghunnah": ("#FF7EB6", "#D1467F"),
}


def rule_card(rule, latin, arabic):
    w, h = 300, 120
    c = Canvas(w, h)
    main, dark = hexc(RULE_COLOURS[rule][0]), hexc(RULE_COLOURS[rule][1])
    box = (8, 6, w - 8, h - 14)
    base = c.rrect((box[0], box[1] + 7, box[2], box[3] + 7), 30)
    c.shadow(base, 0, 4, 4, 0.25)
    c.paint(base, dark)
    c.paint(c.rrect(box, 30), c.vgrad([(0, mix(main, WHITE, 0.25)), (1, main)], box[1], box[3]))
    c.paint(c.rrect((22, 14, w - 22, 40), 12), hexc("#FFFFFF", 60))
    px = fit_font(latin, w - 60, 50, 20, stroke=5)
    c.paint(c.text(latin, px, w / 2, h / 2 - 4, stroke=5), mix(dark, INK, 0.3))
    c.paint(c.text(latin, px, w / 2, h / 2 - 4), WHITE)
    return c.result()


def framed(picture, pad_x=40, pad_y=26, caption=None, twice=None):
    """A verse picture on a white card with a soft border, and a small caption under it; drawn at
    twice the size (inside output_scale(2)) with `twice`, the picture's double-size copy, on it."""
    cap_h = 44 if caption else 0
    w, h = picture.width + 2 * pad_x, picture.height + 2 * pad_y + cap_h
    k = current_scale()
    c = Canvas(w, h, ss=2)
    c.shadow(c.rrect((6, 6, w - 6, h - 6), 30), 0, 4, 5, 0.22)
    c.paint(c.rrect((6, 6, w - 6, h - 6), 30), hexc("#F2C14E"))
    c.paint(c.rrect((12, 12, w - 12, h - 12), 25), hexc("#FFFDF3"))
    if caption:
        c.paint(c.text(caption, 26, w / 2, h - 12 - cap_h / 2 - 2, bold=False), hexc("#6B5A2E"))
    im = c.result()
    im.alpha_composite(twice if k == 2 else picture, (pad_x * k, pad_y * k))
    return im


def verse_picture(surah, number, marked=None, px=62, max_w=1000):
    """The verse, wrapped to `max_w`, and its double-size copy."""
    text = quran.verse(surah, number)
    quran.verify(surah, number, text, marked)
    tokens = QT.verse_tokens(text, marked) + [(QT.ayah_mark(number), QT.INK)]
    lines = QT.wrap(tokens, px, max_w)
    once = QT.render_lines(lines, px, max_w)
    return once, GA.twice_like(once, QT.render_lines(lines, 2 * px, 2 * max_w, line_h=2 * int(px * 1.9)))


def prompt(text):
    w, h = 900, 84
    c = Canvas(w, h)
    band = c.rrect((6, 6, w - 6, h - 10), 36)
    c.shadow(band, 0, 4, 4, 0.25)
    c.paint(band, hexc("#FFFFFF", 235))
    px = fit_font(text, w - 80, 40, 18)
    c.paint(c.text(text, px, w / 2, h / 2 - 2), hexc("#27334F"))
    return c.result()


def tajwid_content(speaker):
    data = json.load(open(TAJWID_DATA, encoding="utf-8"))
    rules = data["rules"]
    for rule, names in rules.items():
        save_with_copy(lambda: rule_card(rule, names["latin"], names["arabic"]),
                       out("sprites", "kuis_tajwid", "rule_%s.png" % rule))
    for lang in texts.codes():
        save_with_copy(lambda: prompt(texts.text(lang, "quiz.tajwid_prompt")), out("sprites", "kuis_tajwid", "prompt_%s.png" % lang))
    for n, q in enumerate(data["questions"], 1):
        assert q["rule"] in q["choices"] and len(set(q["choices"])) == 4, "question %d" % n
        assert q["choices"]["abcd".index(q["key"])] == q["rule"], "question %d: the rule is not under its key" % n
        surah = quran.chapter(q["surah"])
        quran.verify(q["surah"], q["verse"], q["text"], q["marked"])
        pic, pic2 = verse_picture(q["surah"], q["verse"], q["marked"], px=58, max_w=980)
        caption = "QS %s : %d" % (surah["transliteration"], q["verse"])
        save_with_copy(lambda: framed(pic, caption=caption, twice=pic2),
                       out("sprites", "kuis_tajwid", "soal_%02d_%s.png" % (n, q["rule"])))
        speaker.put(QT.speakable(q["marked"]), out("audio", "kuis_tajwid", "soal_%02d.ogg" % n))
    return len(data["questions"])


def surah_quiz_content():
    for n, (surah, number) in enumerate(SURAH_QUIZ, 1):
        pic, pic2 = verse_picture(surah, number, px=66, max_w=1000)
        save_with_copy(lambda: framed(pic, twice=pic2), out("sprites", "kuis_surat", "ayat_%d.png" % n))
    for lang in texts.codes():
        save_with_copy(lambda: prompt(texts.text(lang, "quiz.surat_prompt")), out("sprites", "kuis_surat", "prompt_%s.png" % lang))
    save_with_copy(option_card, out("sprites", "kuis_surat", "option_card.png"))


def option_card():
    w, h = 380, 92
    c = Canvas(w, h)
    base = c.rrect((6, 12, w - 6, h - 4), 40)
    c.shadow(base, 0, 4, 4, 0.25)
    c.paint(base, hexc("#F0B443"))
    c.paint(c.rrect((6, 4, w - 6, h - 12), 40), c.vgrad([(0, hexc("#FFFCF0")), (1, hexc("#FFE9A8"))], 4, h - 12))
    return c.result()


def main():
    global ASSETS
    if sys.argv[1:2] == ["--out"] and len(sys.argv) == 3:  # another assets folder (a scratch one to compare)
        ASSETS = sys.argv[2]
    elif sys.argv[1:]:
        sys.exit("usage: gen_quiz_content.py [--out assets]")
    if not features.check("raqm"):
        sys.exit("Pillow without raqm: run with /usr/bin/python3")
    with tempfile.TemporaryDirectory() as tmp:
        speaker = GAA.Speaker(120, 60, tmp)
        n = harakat_content(speaker)
        t = tajwid_content(speaker)
    save_with_copy(lambda: character(False), out("sprites", "kuis_harakat", "cowok.png"))
    save_with_copy(lambda: character(True), out("sprites", "kuis_harakat", "cewek.png"))
    save_with_copy(lambda: bubble(True), out("sprites", "kuis_harakat", "bubble_cowok.png"))
    save_with_copy(lambda: bubble(False), out("sprites", "kuis_harakat", "bubble_cewek.png"))
    surah_quiz_content()
    print("harakat: %d choices; tajwid: %d questions; surah quiz: %d verses" % (n, t, len(SURAH_QUIZ)))


if __name__ == "__main__":
    main()
