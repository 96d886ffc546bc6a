"""The parents' corner: a small button on the main menu and the screen it opens, with what the
child did (the record kept on the device), the app's web page, its store page for a rating, a
feedback mail and a button that clears the record; and the parents' gate, before all of them.
The addresses, the mail address and the subject are build settings, named here as "${SETTING}"."""
from scenes.common import (CLICK, LAYER_BUTTONS, LAYER_CONTENT, LAYER_DECOR, LAYER_PANEL, LAYER_TOP, back_button, background, lang,
                           language_setting, navigation, obj, pinned, scene, scene_button, title)

SCREEN = "orang tua"
CHILDREN_SCREEN = "anak"  # each child's letters, and the children's profiles

# (object name, tile sprite base, script)
LINKS = [
    ("button_parents_web", "parents_web", {"class": "ButtonLink", "url": "${QALAMORA_WEB_URL}"}),
    ("button_parents_rate", "parents_rate", {"class": "ButtonLink", "url": "${QALAMORA_STORE_URL}"}),
    ("button_parents_mail", "parents_mail", {"class": "ButtonEmail", "email": "${QALAMORA_FEEDBACK_EMAIL}",
                                              "subject": "${QALAMORA_FEEDBACK_SUBJECT}"}),
    ("button_parents_clear", "parents_clear", {"class": "ButtonClearRecord"}),
    ("button_parents_anak", "parents_anak", {"class": "ButtonScene", "levelName": CHILDREN_SCREEN,
                                              "isExitButton": False, "loadInterstitialAds": False}),
    ("button_parents_voice", "parents_voice", {"class": "ButtonScene", "levelName": "rekam suara", "isExitButton": False,
                                               "loadInterstitialAds": False}),
]

# The letters of the record's grid, in the order of frame/ChildRecord.cpp, and the tints of the
# legend (frame/ParentsCorner.cpp tints the grid itself).
LETTERS = "ا ب ت ث ج ح خ د ذ ر ز س ش ص ض ط ظ ع غ ف ق ك ل م ن و ه ي".split()
STANDING_COLOURS = [(0.86, 0.88, 0.91, 1), (0.55, 0.76, 1.0, 1), (0.45, 0.82, 0.42, 1), (1.0, 0.66, 0.32, 1)]


# The parents' gate draws over everything a screen has, its texts included.
GATE_LAYER = 200
GATE_INK = [0.16, 0.2, 0.45]


def gate():
    """The parents' gate, hidden until a button asks: a shade over the whole screen (which keeps
    taps from what lies behind it; a tap on it closes the gate), a panel with the question in
    words, the digits tapped so far, ten number keys and a close control."""
    L = GATE_LAYER
    keys = []
    for i, d in enumerate([1, 2, 3, 4, 5, 6, 7, 8, 9, 0]):
        row, col = divmod(i, 5)
        keys.append(obj("gate_%d" % d, ((col - 2) * 1.5, -0.5 - row * 1.45), "sprites/ui/gate_key_%d.png" % d, L + 2,
                        collider=True, audio=CLICK, scale=(0.85, 0.85, 1)))
    children = [
        obj("gate_panel", (0, 0), "sprites/ui/panel_setting.png", L + 1, collider=True),
        obj("gate_question", (0, 2.1), text={"text": "", "size": 38, "box": [720, 110], "color": GATE_INK,
                                              "face": "bold", "layer": L + 3}),
        obj("gate_typed", (0, 0.85), text={"text": "", "size": 60, "box": [300, 80], "color": [0.12, 0.47, 0.77],
                                           "face": "bold", "layer": L + 3}),
        obj("gate_close", (4.45, 2.85), "sprites/ui/button_close.png", L + 2, collider=True),
    ] + keys
    return obj("parents_gate", (0, 0), "sprites/ui/shade.png", L, collider={"box": [60, 40]}, size=(60, 40),
               children=children, scripts=[{"class": "ParentsGate", "question": "gate_question", "typed": "gate_typed"}])


def parents_button():
    """The main menu's way in: small, in the top-left corner, away from the tiles. Like the
    other main buttons it stops answering while a panel is shown; the parents' gate asks
    before the corner opens."""
    b = obj("button_parents", (-7.3, 4.3), "sprites/ui/button_parents.png", LAYER_BUTTONS, collider=True, audio=CLICK,
            scripts=[{"class": "ButtonParents", "levelName": SCREEN}, {"class": "ButtonMain"}], scale=(0.75, 0.75, 1))
    return pinned(b, "top_left", 0.7, -0.7)


INK = [0.16, 0.2, 0.45]
LETTER_COLUMNS = 7
STANDINGS = 4  # not yet, heard, right in quizzes, to practise
QUIZ_ROWS = 3
# Every text here is read by a parent: at least 16 pixels to the top of an x at 1280 x 800,
# which the interface faces reach at a size of 37.
TEXT = 37
# Two columns of 7.2 units each, centred left and right of the middle; the lines about the
# games, the practice and the note run across both, above the four buttons.
LEFT_X, RIGHT_X, COLUMN_PX = -4.0, 4.0, 576
TITLES_Y = 3.05
CELL_PITCH = 0.88


def label(name, pos, text="", size=TEXT, box=(400, 50), align=None, face="bold", color=INK):
    t = {"text": text, "size": size, "box": list(box), "color": color, "face": face, "layer": LAYER_TOP}
    if align:
        t["align"] = align
    return obj(name, pos, text=t)


def letter_grid():
    """The 28 letters right to left, as the hijaiyah chart reads, each a square the corner's
    script tints by how the child stands with it; the legend of the tints under it, two by two."""
    out = [label("record_letters_title", (LEFT_X, TITLES_Y), box=(COLUMN_PX, 50))]
    for i in range(28):
        row, col = divmod(i, LETTER_COLUMNS)
        x = LEFT_X + ((LETTER_COLUMNS - 1) / 2 - col) * CELL_PITCH
        y = 2.3 - row * CELL_PITCH
        out.append(obj("record_cell_%d" % i, (x, y), "sprites/ui/cell.png", LAYER_CONTENT,
                       scale=(0.7, 0.7, 1), text={"text": LETTERS[i], "size": 76, "box": [92, 92], "color": INK,
                                                  "face": "arabic", "layer": LAYER_TOP}))
        # the stars it was written with on the writing pad, along the square's lower edge
        for st in range(1, 4):
            out.append(obj("record_cell_%d_star_%d" % (i, st), (x + (st - 2) * 0.24, y - 0.36), "sprites/ui/star_empty.png",
                           LAYER_TOP, 1, scale=(0.11, 0.11, 1), active=False))
    for s in range(STANDINGS):
        row, col = divmod(s, 2)
        x, y = -7.35 + col * 3.85, -1.05 - row * 0.55
        out.append(obj("record_legend_%d" % s, (x, y), "sprites/ui/cell.png", LAYER_CONTENT,
                       scale=(0.32, 0.32, 1), color=STANDING_COLOURS[s]))
        out.append(label("record_legend_text_%d" % s, (x + 0.3 + 1.75, y), box=(280, 48), align="left", face="ui"))
    return out


def last_quizzes():
    out = [label("record_quizzes_title", (RIGHT_X, TITLES_Y), box=(COLUMN_PX, 50))]
    # what the stars under the letters mean, under the quizzes: two lines, as wide as the cards
    # above, so the second stays one line in either language, clear of the last game's line below
    out.append(obj("record_stars_legend", (0.55, -1.33), "sprites/ui/star_1.png", LAYER_CONTENT, 1, scale=(0.2, 0.2, 1)))
    out.append(label("record_stars_legend_text", (0.9 + 3.35, -1.33), box=(540, 92), align="left", face="ui"))
    for r in range(QUIZ_ROWS):
        y = 2.3 - r * 1.25
        out.append(obj("record_quiz_row_%d" % r, (RIGHT_X, y), "sprites/ui/tile_wide.png", LAYER_DECOR,
                       scale=(1.92, 0.62, 1)))
        # two lines: the quiz and its day, then its counts; the stars stand to the right
        out.append(label("record_quiz_%d" % r, (3.4, y), box=(420, 92), align="left", face="ui"))
        for st in range(1, 4):
            out.append(obj("record_quiz_%d_star_%d" % (r, st), (6.2 + (st - 1) * 0.45, y),
                           "sprites/ui/star_empty.png", LAYER_CONTENT, 1, scale=(0.2, 0.2, 1)))
    return out


def parents_screen():
    title_obj, title_entry = title("orangtua")
    tiles, table = [], []
    for i, (name, base, script) in enumerate(LINKS):
        ind, eng = lang("sprites/menu/" + base)
        # at 0.66, their labels stand 16 pixels tall, as every text a parent reads here (tools/gen_art.py)
        tiles.append(obj(name, ((i - (len(LINKS) - 1) / 2) * 2.62, -4.17), ind, LAYER_BUTTONS, collider=True, audio=CLICK,
                         scripts=[dict(script)], scale=(0.66, 0.66, 1)))
        table.append((name, ind, eng))
    note = label("record_note", (0, -3.1), box=(1240, 50), face="ui")
    game = label("record_game", (0, -2.05), box=(1240, 50), face="ui")
    practise = label("record_practise", (0, -2.6), box=(1240, 50))
    view = obj("record", scripts=[{"class": "ParentsCorner"}])
    ads = obj("ads", scripts=[{"class": "AdmobController", "showBanner": False}])
    # With more than one child: whose record this is, in the top-right corner; a tap shows the next child's.
    whose = pinned(child_disc("corner_anak", (7.2, 4.2), 0.5, scripts=[{"class": "ButtonProfil", "act": "next", "value": ""}]),
                   "top_right", -0.8, -0.8)
    return scene([background("menu"), title_obj] + letter_grid() + last_quizzes() + tiles
                 + [game, practise, note, view, whose, back_button(), navigation("main menu"), ads,
                    language_setting([title_entry] + table), gate()])


# ---------------------------------------------------------------------------
# The children's profiles: a child's picture on a disc of its colour, the main menu's corner
# button and picker, and the parents' view of each child's letters.
# ---------------------------------------------------------------------------
DISC = "sprites/ui/avatar_disc.png"  # 200 px, white: the scripts tint it in the child's colour
FIRST_PICTURE = "sprites/ui/avatar_kucing.png"  # the scripts put each child's own picture in


def child_disc(name, pos, scale, layer=LAYER_BUTTONS, scripts=None, collider=True):
    picture = obj(name + "_gambar", (0, 0.03), FIRST_PICTURE, layer, 2)
    return obj(name, pos, DISC, layer, 1, collider={"circle": 1.15} if collider else False, audio=CLICK,
               scripts=scripts or [], scale=(scale, scale, 1), children=[picture])


def child_button():
    """The main menu's top-right corner: the child playing now, when there is more than one."""
    b = child_disc("button_anak", (7.2, 4.2), 0.55, scripts=[{"class": "ButtonAnak"}, {"class": "ButtonMain"}])
    return pinned(b, "top_right", -0.8, -0.8)


def child_picker():
    """Every child's picture on a panel over a shade; a tap on one switches, beside them closes."""
    L = LAYER_PANEL + 10
    slots = [child_disc("pilih_anak_%d" % i, ((i - 1.5) * 2.5, 0), 0.9, L + 2,
                        scripts=[{"class": "ButtonProfil", "act": "switch", "value": str(i)}]) for i in range(4)]
    panel = obj("pilih_anak_panel", (0, 0), "sprites/ui/tile_wide.png", L + 1, collider=True, scale=(2.9, 1.25, 1))
    return obj("pilih_anak", (0, 0), "sprites/ui/shade.png", L, collider={"box": [60, 40]}, size=(60, 40),
               children=[panel] + slots, scripts=[{"class": "PilihAnak"}])


# The parents' view: the children along the top, the 28 letters in four rows right to left, each
# a square tinted by how it stands with the letter over the day it is next due, the legend below.
VIEW_COLUMNS, VIEW_PITCH_X, VIEW_PITCH_Y = 7, 2.05, 1.42
VIEW_TOP = 1.3
STANDING_VIEW_COLOURS = [(0.86, 0.88, 0.91, 1), (1.0, 0.74, 0.4, 1), (0.45, 0.82, 0.42, 1)]  # new, practising, mastered


def children_screen():
    title_obj, title_entry = title("anak")
    kids = [child_disc("anak_%d" % i, (-6.0 + i * 1.75, 2.75), 0.62,
                       scripts=[{"class": "ButtonProfil", "act": "select", "value": str(i)}]) for i in range(4)]
    ring = obj("anak_ring", (-6.0, 2.75), DISC, LAYER_CONTENT, 0, scale=(0.74, 0.74, 1), color=(0.16, 0.2, 0.45, 1))
    buttons = [obj(name, (x, 2.75), "sprites/ui/%s.png" % name, LAYER_BUTTONS, collider=True, audio=CLICK,
                   scale=(0.85, 0.85, 1), scripts=[{"class": "ButtonProfil", "act": act, "value": ""}])
               for name, x, act in (("button_add", 1.9, "add"), ("button_change", 3.4, "change"), ("button_remove", 4.9, "remove"))]
    cells = []
    for i in range(28):
        row, col = divmod(i, VIEW_COLUMNS)
        x = ((VIEW_COLUMNS - 1) / 2 - col) * VIEW_PITCH_X
        y = VIEW_TOP - row * VIEW_PITCH_Y
        letter = obj("huruf_%d_letter" % i, (x, y + 0.2), text={"text": LETTERS[i], "size": 60, "box": [150, 66],
                                                               "color": INK, "face": "arabic", "layer": LAYER_TOP})
        due = label("huruf_%d_due" % i, (x, y - 0.36), box=(160, 44))
        cells += [obj("huruf_%d" % i, (x, y), "sprites/ui/cell.png", LAYER_CONTENT, scale=(1.66, 1.3, 1)), letter, due]
    # The legend on a light band of its own, clear of the meadow behind it.
    legend = [obj("legend_band", (0, -4.35), "sprites/ui/tile_wide.png", LAYER_DECOR, scale=(3.9, 0.5, 1))]
    for s in range(3):
        x = -5.6 + s * 4.3
        legend.append(obj("legend_%d" % s, (x, -4.35), "sprites/ui/cell.png", LAYER_CONTENT, scale=(0.36, 0.36, 1),
                          color=STANDING_VIEW_COLOURS[s]))
        legend.append(label("legend_%d_text" % s, (x + 0.35 + 1.8, -4.35), box=(300, 48), align="left", face="ui"))
    L = LAYER_PANEL + 10
    pictures = [child_disc("gambar_%s" % p, ((i - 2.5) * 2.05, -0.45), 0.8, L + 2,
                           scripts=[{"class": "ButtonProfil", "act": "picture", "value": p}])
                for i, p in enumerate(PICTURES)]
    for d in pictures:
        d["children"][0]["sprite"]["image"] = "sprites/ui/avatar_%s.png" % d["name"][len("gambar_"):]
    chooser = obj("gambar_panel", (-200, 0), "sprites/ui/shade.png", L, collider={"box": [60, 40]}, size=(60, 40),
                  scripts=[{"class": "ButtonProfil", "act": "close", "value": ""}],
                  children=[obj("gambar_card", (0, 0), "sprites/ui/panel_setting.png", L + 1, collider=True, scale=(1.36, 0.66, 1)),
                            label("gambar_title", (0, 1.2), box=(700, 50)),
                            obj("gambar_close", (6.25, 1.7), "sprites/ui/button_close.png", L + 2, collider=True, audio=CLICK,
                                scale=(0.8, 0.8, 1), scripts=[{"class": "ButtonProfil", "act": "close", "value": ""}])]
                  + pictures)
    chooser["children"][1]["text"]["layer"] = L + 3
    view = obj("anak_view", scripts=[{"class": "ParentsChildren"}])
    return scene([background("menu"), title_obj, ring] + kids + buttons + cells + legend
                 + [chooser, view, back_button(), navigation(SCREEN), language_setting([title_entry]), gate()])


# The pictures a child may have, in the order frame/Family.cpp offers them.
PICTURES = ["kucing", "kelinci", "beruang", "burung_hantu", "anak_ayam", "ikan"]


def scenes():
    return {SCREEN: parents_screen(), CHILDREN_SCREEN: children_screen()}
