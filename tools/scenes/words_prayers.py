"""The Arabic-words browser, the prayers list with its detail screen, and the fathah-or-kasrah
screen. Words and prayers come from tools/data/kosakata.json and tools/data/doa.json; their
pictures and sounds from tools/gen_words_prayers.py."""
import json
import os

from scenes.common import (CLICK, LAYER_BUTTONS, LAYER_CONTENT, LAYER_DECOR, LAYER_TOP, ROOT, obj, png_size)
from scenes.learning import (INK, LETTERS, NAV_SCALE, NAV_SIZE, PAGE_CLICK, browser, files, fit, grid_positions,
                             latin_label, letter_page, nav_buttons, screen, tile)

WORDS = json.load(open(os.path.join(ROOT, "tools", "data", "kosakata.json"), encoding="utf-8"))
PRAYERS = json.load(open(os.path.join(ROOT, "tools", "data", "doa.json"), encoding="utf-8"))["prayers"]
PLAY = "sprites/ui/buttonSoundPlay.png"
READING = [0.1, 0.42, 0.45]  # the Latin reading, a calm teal
PRAYERS_PER_PAGE = 3
WORD_X = 1.4  # the word's centre on its card, in world units


def on_card(card, shows=()):
    """OnCard: what this object shows keeps inside the face of `card` (a content check)."""
    s = {"class": "OnCard", "card": card}
    if shows:
        s["shows"] = list(shows)
    return [s]


def word_list():
    return [(c, w) for c in WORDS["categories"] for w in c["words"]]


def play_button(pos):
    return obj("buttonSoundPlay", pos, PLAY, LAYER_BUTTONS, collider=True)


# --- Arabic words -----------------------------------------------------------------------------

def kosakata():
    words = word_list()
    sprites = files("sprites/kosakata", ".png")
    names = [os.path.basename(p) for p in sprites]
    pictures = [p for p, n in zip(sprites, names) if n[0].isdigit()]
    drawings = [p for p, n in zip(sprites, names) if n.startswith("pic_")]
    clips = files("audio/kosakata", ".ogg")
    assert len(pictures) == len(drawings) == len(clips) == len(words), (len(pictures), len(clips), len(words))
    # The word reads from the right, beside its picture on the left; its meaning stands under it.
    pages = []
    for n, ((_, w), picture, drawing) in enumerate(zip(words, pictures, drawings), start=1):
        s = fit(picture, (360, 150))  # with its marks, the word keeps inside the card's face
        pages.append(obj("page%d" % n, children=[
            # wide enough for the longest meaning ("Saudara perempuan") under the word
            obj("card%d" % n, (0, -0.2), "sprites/ui/panel.png", LAYER_DECOR, 1, scale=(1.12, 0.7, 1)),
            obj("picture%d" % n, (WORD_X - 4.0, -0.25), drawing, LAYER_CONTENT, 2, scale=(1.25, 1.25, 1)),
            obj("word%d" % n, (WORD_X, 0.62), picture, LAYER_CONTENT, 2, scale=(s, s, 1), scripts=on_card("card%d" % n)),
            obj("reading%d" % n, (WORD_X, -0.7), text={"text": w["latin"], "size": 46, "box": [360, 64],
                                                        "color": READING, "face": "ui", "layer": LAYER_TOP},
                scripts=on_card("card%d" % n)),
        ]))
    # A tab per category jumps to its first word.
    tabs, jumps, language = [], [], []
    first = 1
    for c, x in zip(WORDS["categories"], [(i - 2.5) * 2.3 for i in range(6)]):
        ind, eng = "sprites/kosakata/tab_%s_id.png" % c["id"], "sprites/kosakata/tab_%s_en.png" % c["id"]
        name = os.path.splitext(os.path.basename(ind))[0]
        tabs.append(obj(name, (x, 3.0), ind, LAYER_BUTTONS, collider=True, scale=(0.9, 0.9, 1)))
        jumps.append({"mode": ind, "page": first})
        language.append((name, ind, eng))
        first += len(c["words"])
    pager = browser("page", len(words), [w["id"] for _, w in words], [w["en"] for _, w in words])
    pager["scripts"][0].update({"modes": jumps, "fontSize": 50, "fontXposition": round(640 + WORD_X * 80 - 50),
                                "fontYposition": 400 + 124 - 125})
    sound = obj("kosakata_sound", audio=CLICK, scripts=[{"class": "SoundBahasaArab", "audioList": clips,
                                                          "audioClipDefault": CLICK}])
    return screen("learn", "kosakata", "main menu",
                  pages + tabs + nav_buttons(-0.2) + [play_button((0, -3.45)), pager, sound], language)


# --- prayers ----------------------------------------------------------------------------------

def doa():
    pages, language = [], []
    count = (len(PRAYERS) + PRAYERS_PER_PAGE - 1) // PRAYERS_PER_PAGE
    for p in range(count):
        cards = []
        for k, prayer in enumerate(PRAYERS[p * PRAYERS_PER_PAGE:(p + 1) * PRAYERS_PER_PAGE]):
            i = p * PRAYERS_PER_PAGE + k + 1
            ind, eng = "sprites/doa/doa_%02d_id.png" % i, "sprites/doa/doa_%02d_en.png" % i
            name = "doa_%02d" % i
            cards.append(obj(name, (0, 2.1 - k * 1.95), ind, LAYER_BUTTONS, collider=True, audio=CLICK,
                             scale=(0.92, 0.92, 1), scripts=[{"class": "ButtonDoa", "namaDoa": prayer["name"]}]))
            language.append((name, ind, eng))
        cards.append(obj("doa_page_number%d" % (p + 1), (0, -3.75),
                         text={"text": "%d / %d" % (p + 1, count), "size": 40, "box": [200, 60], "color": INK,
                               "outline": [1, 1, 1], "layer": LAYER_TOP}))
        pages.append(obj("doa_page%d" % (p + 1), children=cards))
    page_names = [pg["name"] for pg in pages]

    def switcher(name, kind, sprite, x):
        return obj(name, (x, 0.15), sprite, LAYER_BUTTONS, collider=True, audio=PAGE_CLICK,
                   scale=(NAV_SCALE, NAV_SCALE, 1), size=(NAV_SIZE, NAV_SIZE),
                   scripts=[{"class": "ButtonPage", "buttonType": kind, "gameobjectPage": page_names}])
    buttons = [switcher("button_page_next", "NEXT", "sprites/ui/buttonNext.png", 7.0),
               switcher("button_page_prev", "PREV", "sprites/ui/buttonPrev.png", -7.0)]
    return screen("learn", "doa", "main menu", pages + buttons, language)


def detail():
    entries = []
    for i, prayer in enumerate(PRAYERS, start=1):
        entries.append({"namaDoa": prayer["name"], "judulIndo": prayer["title_id"], "judulEnglish": prayer["title_en"],
                        "arab": "sprites/doa/%02d_arab.png" % i, "latin": prayer["latin"],
                        "artiIndo": prayer["id"], "artiEnglish": prayer["en"], "audio": "audio/doa/%02d.ogg" % i})
    text = {"color": INK, "layer": LAYER_TOP}
    content = [
        obj("judul", (0, 3.08), text=dict(text, text="", size=46, box=[1000, 64], outline=[1, 1, 1])),
        # The reading and the meaning are for the parent who reads them out: big enough to read
        # at arm's length, two lines each at most.
        obj("panel", (0, -0.22), "sprites/ui/panel.png", LAYER_DECOR, 0, scale=(1.61, 0.975, 1)),
        obj("arab", (0, 0.95), entries[0]["arab"], LAYER_CONTENT, 2,
            scripts=on_card("panel", [e["arab"] for e in entries])),
        obj("latin", (0, -0.98), text=dict(text, text="", size=37, box=[960, 84], color=READING, face="ui"),
            scripts=on_card("panel")),
        obj("arti", (0, -2.05), text=dict(text, text="", size=37, box=[960, 84], face="ui"), scripts=on_card("panel")),
        play_button((0, -3.9)),
        obj("detail_doa", audio=CLICK, scripts=[{
            "class": "DetailDoa", "listDoa": entries, "spriteArab": "arab", "textJudul": "judul",
            "textLatin": "latin", "textArti": "arti", "audioClipDefault": CLICK}]),
    ]
    return screen("learn", "doa", "doa", content)


# --- fathah or kasrah ----------------------------------------------------------------------

def fathah_kasrah():
    """The first fifteen letters under fathah or under kasrah, a tab for each."""
    letters = LETTERS[:15]
    pages = []
    for folder, mode in (("fatkha", "Fatkha"), ("kasroh", "Kasroh")):
        sprites = files("sprites/harakat/" + folder, ".png")[:15]
        clips = files("audio/harakat/" + folder, ".ogg")[:15]
        names = ["%s_%s" % (folder, letter) for letter in letters]
        tiles = [tile(name, pos, sprite, 0.9, 112)
                 for name, sprite, pos in zip(names, sprites, grid_positions(15, 5, 1.95, [1.45, -0.3, -2.05]))]
        voice = letter_page(mode, list(zip(names, clips)))
        voice["name"] = "letters_" + folder
        pages.append(obj("page_" + folder, children=tiles + [voice]))
    tabs = [obj("button_fatkha", (1.3, 2.95), "sprites/banding/tab_fathah.png", LAYER_BUTTONS, collider=True),
            obj("button_kasroh", (-1.3, 2.95), "sprites/banding/tab_kasrah.png", LAYER_BUTTONS, collider=True)]
    selector = obj("harakat_tabs", scripts=[{"class": "ButtonHarokat",
                                             "gameObjectName": [p["name"] for p in pages]}])
    return screen("learn", "harakat", "menu harakat", pages + tabs + latin_label((0, -3.85), 1.7) + [selector])


def scenes():
    return {"kosakata": kosakata(), "doa": doa(), "Detail": detail(), "fathah kasrah": fathah_kasrah()}
