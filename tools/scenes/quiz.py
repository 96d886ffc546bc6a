"""The letter quiz: twenty question pages of four letter choices under one set of answer objects."""
import random

from scenes.common import CLICK, LAYER_BUTTONS, LAYER_CONTENT, LAYER_DECOR, back_button, background, navigation, obj, scene

# Row i asks for this letter, with the answer key of the same row (the quiz's own table).
LETTER_QUIZ = [
    ("3_ta", "c"), ("13_syin", "b"), ("6_kha", "d"), ("10_ro", "b"), ("5_ja", "a"), ("20_fa", "b"),
    ("25_nun", "c"), ("30_ya", "d"), ("12_sin", "d"), ("14_sho", "a"), ("24_mim", "c"), ("23_lam", "b"),
    ("21_qof", "c"), ("4_tsa", "b"), ("9_dzal", "b"), ("11_za", "d"), ("16_tho", "c"), ("18_ain", "d"),
    ("19_ghoin", "a"), ("26_wau", "c"),
]

SINGLE_LETTERS = ["1_alif", "2_ba", "3_ta", "4_tsa", "5_ja", "6_kha", "7_kho", "8_dal", "9_dzal", "10_ro",
                  "11_za", "12_sin", "13_syin", "14_sho", "15_dlo", "16_tho", "17_dzo", "18_ain", "19_ghoin",
                  "20_fa", "21_qof", "22_kaf", "23_lam", "24_mim", "25_nun", "26_wau", "27_ha", "30_ya"]

# Where the four choices stand: a 2 x 2 grid right of the question card.
CHOICES = {"a": (2.3, 1.85), "b": (5.55, 1.85), "c": (2.3, -1.35), "d": (5.55, -1.35)}
CARD = 2.875  # choice card size in units (230 px)
PREFIX = "soal"


def letter_pages():
    pages = []
    for n, (letter, key) in enumerate(LETTER_QUIZ, start=1):
        rng = random.Random(n)
        others = rng.sample([x for x in SINGLE_LETTERS if x != letter], 3)
        shown = {}
        for answer in "abcd":
            shown[answer] = letter if answer == key else others.pop()
        children = [obj("pilihan_%s" % answer, CHOICES[answer], "sprites/hijaiyah/%s.png" % shown[answer],
                        LAYER_CONTENT, 2, scale=(0.95, 0.95, 1)) for answer in "abcd"]
        pages.append(obj(PREFIX + str(n), (0, 0), children=children))
    return pages


def letter_quiz():
    cards = [obj("card_" + a, CHOICES[a], "sprites/ui/choice_card.png", LAYER_CONTENT, 0) for a in "abcd"]
    answers = [obj(a, CHOICES[a], collider={"box": [CARD, CARD]}) for a in "abcd"]
    quiz = obj("quiz", audio=CLICK, scripts=[{
        "class": "TebakHijaiyah",
        "soalHijaiyahNamePrefix": PREFIX,
        "soal": [{"audioName": "audio/hijaiyah/%s.ogg" % letter} for letter, _ in LETTER_QUIZ],
        "audioClipDefault": CLICK,
        "audioJawabanBenarIndo": ["audio/ui/praise_id_%d.ogg" % i for i in range(1, 6)],
        "audioJawabanBenarEnglish": ["audio/ui/praise_en_%d.ogg" % i for i in range(1, 6)],
        "audioJawabanSalah": "audio/ui/wrong.ogg",
    }])
    # The question word is drawn over the card at (370, 130, 200, 300) of the 1280 x 800 canvas,
    # the counts at the two lower corners.
    decor = [
        obj("question_card", (-2.125, 1.5), "sprites/ui/quiz_card.png", LAYER_DECOR),
        obj("badge_benar", (-5.96, -3.3), "sprites/ui/score_good.png", LAYER_DECOR, scale=(0.8, 0.8, 1)),
        obj("badge_salah", (6.69, -3.3), "sprites/ui/score_bad.png", LAYER_DECOR, scale=(0.8, 0.8, 1)),
    ]
    return scene([background("quiz")] + decor + cards + letter_pages() + answers
                 + [back_button(), navigation("menu kuis"), quiz])


def scenes():
    return {"kuis huruf": letter_quiz()}
