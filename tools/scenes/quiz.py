"""The four quizzes: question pages of four choices under one set of answer objects (letters,
harakat, tajwid), and the surah quiz's verse picture with four option cards."""
import json
import os
import random

from scenes.learning import card_face
from scenes.common import (PRAISE_EN, PRAISE_ID, WRONG, CLICK, LAYER_BUTTONS, LAYER_CONTENT, LAYER_DECOR, LAYER_TOP, ROOT, back_button, background, lang,
                           language_setting, navigation, obj, png_size, scene)

# Row i asks for this letter, with the answer key of the same row (the quiz's own table).
LETTER_QUIZ = [(row["letter"], row["key"]) for row in
               json.load(open(os.path.join(ROOT, "tools", "data", "letter_quiz.json"), encoding="utf-8"))["rows"]]

# The 28 letters a choice may show (no lam-alif, no hamzah).
SINGLE_LETTERS = [row["id"] for row in
                  json.load(open(os.path.join(ROOT, "tools", "data", "hijaiyah.json"), encoding="utf-8"))["letters"]
                  if row.get("alphabet", True)]

# Where the four choices stand: a 2 x 2 grid right of the question card.
CHOICES = {"a": (2.3, 1.85), "b": (5.55, 1.85), "c": (2.3, -1.35), "d": (5.55, -1.35)}
CARD = 2.875  # choice card size in units (230 px)
CARD_CONTENT = 176  # the square a letter picture is fitted into on a choice card, in pixels
PREFIX = "soal"


CHOICE_MARGIN = 12  # reference pixels between a choice card's face and the box its picture fits in


def choice_pages(pages, positions, scale=0.95, extra=lambda n: [], content_px=None, card=None):
    """Question pages "soal1".."soalN"; `pages` lists per page the sprite of each choice "a" to "d".
    With `content_px`, each picture is fitted into a square of that many pixels instead. With
    `card` (its sprite and scale), each picture also stays inside the card's face, centred on it."""
    face_box, lift = None, 0
    if card:
        sprite, card_scale = card
        l, t, r, b = card_face(sprite)
        w, h = png_size(sprite)
        face_box = ((r - l) * card_scale - 2 * CHOICE_MARGIN, (b - t) * card_scale - 2 * CHOICE_MARGIN)
        lift = (h / 2 - (t + b) / 2) * card_scale / 80.0
    out = []
    for n, shown in enumerate(pages, start=1):
        def s(answer):
            w, h = png_size(shown[answer])
            k = scale if content_px is None else min(1.0, content_px / w, content_px / h)
            if face_box:
                k = min(k, face_box[0] / w, face_box[1] / h)
            return round(k, 4)
        children = extra(n) + [obj("pilihan_%s" % answer, (positions[answer][0], positions[answer][1] + lift),
                                   shown[answer], LAYER_CONTENT, 2, scale=(s(answer), s(answer), 1)) for answer in "abcd"]
        out.append(obj(PREFIX + str(n), (0, 0), children=children))
    return out


def letter_pages():
    pages = []
    for n, (letter, key) in enumerate(LETTER_QUIZ, start=1):
        rng = random.Random(n)
        others = rng.sample([x for x in SINGLE_LETTERS if x != letter], 3)
        shown = {}
        for answer in "abcd":
            shown[answer] = "sprites/hijaiyah/%s.png" % (letter if answer == key else others.pop())
        pages.append(shown)
    # Every letter sprite has one size, so every letter stands at one scale with the same margin.
    return choice_pages(pages, CHOICES, content_px=CARD_CONTENT, card=("sprites/ui/choice_card.png", 1.0))


def quiz_script(cls, entries, prefix=PREFIX, fields=None):
    s = {"class": cls}
    if prefix:
        s["soalHijaiyahNamePrefix"] = prefix
    s.update(fields or {"soal": entries})
    s.update({
        "audioClipDefault": CLICK,
        "audioJawabanBenarIndo": PRAISE_ID,
        "audioJawabanBenarEnglish": PRAISE_EN,
        "audioJawabanSalah": WRONG,
    })
    return obj("quiz", audio=CLICK, scripts=[s])


def score_badges():
    return [obj("badge_benar", (-5.96, -3.3), "sprites/ui/score_good.png", LAYER_DECOR, scale=(0.8, 0.8, 1)),
            obj("badge_salah", (6.69, -3.3), "sprites/ui/score_bad.png", LAYER_DECOR, scale=(0.8, 0.8, 1)),
            # flies from a right answer to the right-answer count; waits out of view
            obj("feedback_star", (-200, 0), "sprites/ui/star_1.png", LAYER_TOP, 5, scale=(0.45, 0.45, 1)),
            # stands over a wrong answer's card; waits out of view
            obj("feedback_cross", (-200, 0), "sprites/ui/cross.png", LAYER_TOP, 6, scale=(0.75, 0.75, 1))]


def letter_quiz():
    cards = [obj("card_" + a, CHOICES[a], "sprites/ui/choice_card.png", LAYER_CONTENT, 0) for a in "abcd"]
    answers = [obj(a, CHOICES[a], collider={"box": [CARD, CARD]}) for a in "abcd"]
    quiz = quiz_script("TebakHijaiyah", [{"audioName": "audio/hijaiyah/%s.ogg" % letter} for letter, _ in LETTER_QUIZ])
    # The question word is drawn over the card at (370, 130, 200, 300) of the 1280 x 800 canvas,
    # the counts at the two lower corners.
    decor = [obj("question_card", (-2.125, 1.5), "sprites/ui/quiz_card.png", LAYER_DECOR)] + score_badges()
    return scene([background("quiz")] + decor + cards + letter_pages() + answers
                 + [back_button(), navigation("menu kuis"), quiz])


def load(name):
    with open(os.path.join(ROOT, "tools", "data", name), encoding="utf-8") as f:
        return json.load(f)


def practice():
    """"latihan": the letter quiz's form on one page whose four choices the script changes for
    each question, chosen from the child's record; the 28 letters with their sounds and pictures."""
    huruf = [{"id": l, "audio": "audio/hijaiyah/%s.ogg" % l, "sprite": "sprites/hijaiyah/%s.png" % l}
             for l in SINGLE_LETTERS]
    first = {a: "sprites/hijaiyah/%s.png" % SINGLE_LETTERS[i] for i, a in enumerate("abcd")}
    cards = [obj("card_" + a, CHOICES[a], "sprites/ui/choice_card.png", LAYER_CONTENT, 0) for a in "abcd"]
    answers = [obj(a, CHOICES[a], collider={"box": [CARD, CARD]}) for a in "abcd"]
    quiz = quiz_script("LatihanHuruf", None, fields={"huruf": huruf})
    decor = [obj("question_card", (-2.125, 1.5), "sprites/ui/quiz_card.png", LAYER_DECOR)] + score_badges()
    return scene([background("quiz")] + decor + cards + choice_pages([first], CHOICES, content_px=CARD_CONTENT)
                 + answers + [back_button(), navigation("menu kuis"), quiz])


# The harakat quiz: four choices in a row under the speech bubbles; the boy stands left, the girl
# right. The question is drawn at (370, 130, 200, 300) for the boy and (700, ...) for the girl,
# so each bubble's anchor sits where its local position puts the bubble under that text.
HARAKAT_CHOICES = {"a": (-4.05, -2.6), "b": (-1.35, -2.6), "c": (1.35, -2.6), "d": (4.05, -2.6)}
BUBBLES = {"cowok": ((0.075, 0.37), (-2.2, 0.89), (-5.75, 0.55)), "cewek": ((0.01, -0.04), (1.99, 1.3), (5.75, 0.55))}


def harakat_quiz():
    rows = load("harakat_quiz.json")["rows"]
    pages = []
    for row in rows:
        others = [o[0] for o in row["others"]]
        shown = {}
        for answer in "abcd":
            name = row["read"].lower() if answer == row["key"] else others.pop(0)
            shown[answer] = "sprites/kuis_harakat/%s.png" % name
        pages.append(shown)
    cards = [obj("card_" + a, HARAKAT_CHOICES[a], "sprites/ui/choice_card.png", LAYER_CONTENT, 0, scale=(0.8, 0.8, 1))
             for a in "abcd"]
    answers = [obj(a, HARAKAT_CHOICES[a], collider={"box": [CARD * 0.8, CARD * 0.8]}) for a in "abcd"]
    people = []
    for who, (anchor, local, stand) in BUBBLES.items():
        people.append(obj(who, stand, "sprites/kuis_harakat/%s.png" % who, LAYER_DECOR, 1, scale=(0.85, 0.85, 1)))
        bubble = obj("bubble_" + who, local, "sprites/kuis_harakat/bubble_%s.png" % who, LAYER_DECOR, 2)
        people.append(obj("tempat_bubble_" + who, anchor, children=[bubble]))
    quiz = quiz_script("TebakHarokat", [{"audioName": "audio/kuis_harakat/%s.ogg" % r["read"].lower()} for r in rows])
    return scene([background("quiz")] + people + score_badges() + cards + choice_pages(pages, HARAKAT_CHOICES, 0.8, card=("sprites/ui/choice_card.png", 0.8))
                 + answers + [back_button(), navigation("menu kuis"), quiz])


TAJWID_CHOICES = {"a": (-2.1, -1.55), "b": (2.1, -1.55), "c": (-2.1, -3.25), "d": (2.1, -3.25)}
RULE_CARD = (3.75, 1.5)


def tajwid_quiz():
    data = load("tajwid_quiz.json")
    questions = data["questions"]
    pages = [{a: "sprites/kuis_tajwid/rule_%s.png" % q["choices"]["abcd".index(a)] for a in "abcd"} for q in questions]

    def question(n):
        q = questions[n - 1]
        return [obj("pertanyaan", (0, 1.45), "sprites/kuis_tajwid/soal_%02d_%s.png" % (n, q["rule"]), LAYER_CONTENT, 1)]

    ind, eng = lang("sprites/kuis_tajwid/prompt")
    answers = [obj(a, TAJWID_CHOICES[a], collider={"box": list(RULE_CARD)}) for a in "abcd"]
    quiz = quiz_script("TebakTajwid", [{"audioName": "audio/kuis_tajwid/soal_%02d.ogg" % n}
                                       for n in range(1, len(questions) + 1)])
    return scene([background("quiz"), obj("prompt", (0.35, 4.05), ind, LAYER_DECOR, 3)] + score_badges()
                 + choice_pages(pages, TAJWID_CHOICES, 1.0, question) + answers
                 + [back_button(), navigation("menu kuis"), quiz, language_setting([("prompt", ind, eng)])])


# The surah quiz: option j's label is drawn at (x, y, 200, 300) of the 1280 x 800 canvas, so its
# card and answer object stand at the centre of that rectangle.
SURAH_OPTIONS = {"a": (330, 350), "b": (748, 350), "c": (330, 490), "d": (748, 490)}


def canvas_to_world(x, y):
    return ((x - 640) / 80.0, (400 - y) / 80.0)


def surah_quiz():
    centres = {a: canvas_to_world(x + 100, y + 150) for a, (x, y) in SURAH_OPTIONS.items()}
    cards = [obj("kartu_" + a, centres[a], "sprites/kuis_surat/option_card.png", LAYER_CONTENT, 0) for a in "abcd"]
    answers = [obj(a, centres[a], collider={"box": [4.75, 1.15]}) for a in "abcd"]
    ind, eng = lang("sprites/kuis_surat/prompt")
    entries = [{"soal": "sprites/kuis_surat/ayat_%d.png" % n} for n in (1, 2, 3)]
    quiz = quiz_script("TebakSurat", entries, prefix=None)
    return scene([background("quiz"), obj("prompt", (0.35, 4.05), ind, LAYER_DECOR, 3),
                  obj("pic_soal", (0, 1.75), entries[0]["soal"], LAYER_CONTENT, 1)] + score_badges() + cards + answers
                 + [back_button(), navigation("menu kuis"), quiz, language_setting([("prompt", ind, eng)])])


def scenes():
    return {"kuis huruf": letter_quiz(), "kuis harakat": harakat_quiz(), "kuis tajwid": tajwid_quiz(),
            "kuis surat": surah_quiz(), "latihan": practice()}
