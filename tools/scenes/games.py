"""The games: the memory menu, the memory card game and the matching puzzle."""
import json
import os

from scenes.common import (CLICK, PPU, PRAISE_EN, PRAISE_ID, WRONG, LAYER_BUTTONS, LAYER_CONTENT, LAYER_DECOR, LAYER_TOP, back_button,
                           background, ROOT, lang, language_setting, navigation, obj, png_size, scene)

# The memory game's boards, listed once (tools/data/memory_boards.json): each a card count, its
# rows, the cell size in pixels and its button's colours. The menu offers them, the game lays its
# cards out by them, tools/gen_games_art.py draws their buttons.
BOARDS = json.load(open(os.path.join(ROOT, "tools", "data", "memory_boards.json"), encoding="utf-8"))["boards"]
BOARD_SIZES = [b["cards"] for b in BOARDS]
INK = [0.16, 0.2, 0.45]


def game_title(name):
    ind, eng = lang("sprites/games/title_" + name)
    return obj("title", (0, 4.15), ind, LAYER_DECOR, 5), ("title", ind, eng)


def game_banner(name, pos):
    ind, eng = lang("sprites/games/banner_" + name)
    return obj("banner", pos, ind, LAYER_DECOR, 4), ("banner", ind, eng)


def counter(name, badge, pos):
    """A badge with a number beside it; the number is the label `name`."""
    x, y = pos
    return [obj(name + "_badge", (x, y), "sprites/games/%s.png" % badge, LAYER_DECOR, 6, scale=(0.75, 0.75, 1)),
            obj(name, (x + 1.5, y), text={"text": "0", "size": 54, "box": [140, 80], "color": INK,
                                            "outline": [1, 1, 1], "align": "left", "layer": LAYER_TOP})]


# The board buttons stand in one row across the 16-unit design width, spanning at most ROW_SPAN:
# at their full scale and step while they fit, all smaller alike when more boards are listed.
ROW_SPAN = 15.3
BUTTON_SCALE, BUTTON_STEP = 0.95, 3.05  # the step a little under the picture's width: its clear rims overlap


def board_row(pictures):
    """The x of each board button's centre and the buttons' scale."""
    width = max(png_size(p)[0] for p in pictures) / PPU * BUTTON_SCALE
    n = len(pictures)
    shrink = min(1.0, ROW_SPAN / ((n - 1) * BUTTON_STEP + width))
    return [(i - (n - 1) / 2) * BUTTON_STEP * shrink for i in range(n)], round(BUTTON_SCALE * shrink, 4)


def memory_menu():
    title_obj, title_entry = game_title("memori")
    banner_obj, banner_entry = game_banner("pilih_kartu", (0, 2.55))
    pictures = ["sprites/games/board_%d.png" % n for n in BOARD_SIZES]
    xs, scale = board_row(pictures)
    buttons = [obj("board_%d" % n, (x, -0.5), picture, LAYER_BUTTONS, collider="visible", audio=CLICK,
                   scale=(scale, scale, 1), scripts=[{"class": "ButtonMenuMemori", "intPuzzleSize": n}])
               for n, x, picture in zip(BOARD_SIZES, xs, pictures)]
    return scene([background("games"), title_obj, banner_obj] + buttons
                 + [back_button(), navigation("menu permainan"), language_setting([title_entry, banner_entry])])


def hint_hand(kind, first, second, ghost=None):
    """The hand that shows, once each visit, what to do (GameHint); it takes no taps."""
    s = {"class": "GameHint", "kind": kind, "first": first, "second": second, "sameVisitFrom": ["Scoreboard"]}
    if ghost:
        s["ghost"] = ghost
    return obj("hint_hand", (-200, 0), "sprites/ui/hand.png", LAYER_TOP, 9, scale=(0.8, 0.8, 1), scripts=[s])


def memory_game():
    title_obj, title_entry = game_title("memori")
    card = obj("card", (0, -20), "sprites/games/card_back.png", LAYER_CONTENT, collider=True, active=False)
    card["tag"] = "puzzlebutton"
    card["button"] = {"interactable": True}
    field = obj("PuzzleField", (0, -0.55), scale=(1.4, 1.4, 1), audio="audio/ui/match.ogg", scripts=[{
        "class": "GamePuzzleMemoryController", "tfPuzzleField": "PuzzleField", "btnPuzzle": "card",
        "spriteDefaultPuzzleImage": "sprites/games/card_back.png",
        "textCorrectScore": "textCorrectScore", "textWrongScore": "textWrongScore",
        "soundFxBenar": "audio/ui/match.ogg", "soundFxSalah": WRONG,
        "boards": [{"cards": b["cards"], "rows": b["rows"], "cell": b["cell"]} for b in BOARDS]}])
    rows, cell = BOARDS[0]["rows"], BOARDS[0]["cell"]
    field["grid"] = {"cellSize": [cell, cell], "spacing": [14, 14], "constraint": "rows", "constraintCount": rows}
    top = counter("textWrongScore", "badge_timer", (-5.2, 4.1)) + counter("textCorrectScore", "badge_pairs", (4.6, 4.1))
    # copied into the sparks of a found pair
    spark = obj("sparkle", (-200, 0), "sprites/ui/star_1.png", LAYER_TOP, 8, scale=(0.22, 0.22, 1), active=False)
    hint = hint_hand("cards", "0", "1")
    return scene([background("games"), title_obj] + top + [card, field, spark, hint, back_button(), navigation("menu memori"),
                                                           language_setting([title_entry])])


# ---------------------------------------------------------------- the matching puzzle

PANELS = 20
PIECE_CELL = 180  # reference pixels of a piece, in its slot and in the box
PROMPT_AT, BOX_AT, FEEDBACK_AT = (-4.4, 0.45), (0.2, 0.45), (4.95, 0.45)
SLOTS_X, SLOTS_Y = (-3.2, 0.2, 3.6), -2.75


def puzzle_letters():
    """The letters of the puzzle in table order (the detail set: no lam-alif, no hamzah)."""
    rows = json.load(open(os.path.join(ROOT, "tools", "data", "hijaiyah.json"), encoding="utf-8"))["letters"]
    return [r for r in rows if r.get("alphabet", True)]


def fill_picture(letter_id, letters):
    n = [r["id"] for r in letters].index(letter_id) + 1
    return "Hijaiyah_fill_sprite/%02d_%s.png" % (n, letter_id)


def prompt(kind, row, letters, n, words):
    """What the child matches: the letter's name, its sound, or its coloured picture. Whatever it
    is, "prompt_N" takes the tap that says the letter again (PuzzleVoice). Pictures with words go
    on `words`, the screen's language table."""
    if kind == "name":
        ind, eng = lang("sprites/games/name_" + row["id"])
        words.append(("prompt_%d" % n, ind, eng))
        return [obj("prompt_%d" % n, PROMPT_AT, ind, LAYER_CONTENT, 1, collider="visible")]
    card = obj("prompt_%d" % n, PROMPT_AT, "sprites/ui/quiz_card.png", LAYER_CONTENT, 0, scale=(0.72, 0.72, 1),
               collider="visible")
    if kind == "sound":
        return [card, obj("speaker_%d" % n, PROMPT_AT, "sprites/ui/suara.png", LAYER_CONTENT, 2, scale=(1.45, 1.45, 1))]
    picture = obj("picture_%d" % n, (PROMPT_AT[0], PROMPT_AT[1] + 0.1), fill_picture(row["id"], letters),
                  LAYER_CONTENT, 2, scale=(0.62, 0.62, 1))
    return [card, picture]


def letter_clip(row):
    return "audio/hijaiyah/%s.ogg" % row["id"]


def piece(n, k, row, right):
    p = obj("piece_%d_%d" % (n, k), sprite="sprites/games/piece_%s.png" % row["id"], layer=LAYER_BUTTONS,
            collider=True, scripts=[{"class": "Dragdrop", "type": "benar" if right else "salah",
                                     "audioName": letter_clip(row)}])
    p["canvasGroup"] = {"blocksRaycasts": True}
    return p


def one_cell():
    return {"cellSize": [PIECE_CELL, PIECE_CELL], "constraint": "rows", "constraintCount": 1}


def panel(n, kind, right, wrong, letters, rng, words):
    """Panel n and the name of its right piece."""
    rows = [right] + wrong
    order = [0, 1, 2]
    rng.shuffle(order)
    box = obj("box_%d" % n, BOX_AT, "sprites/games/drop_box.png", LAYER_CONTENT, 0, collider=True,
              scripts=[{"class": "droplocation", "type": "benar", "g1": "feedback", "level": 1,
                        "levelLabel": "levelLabel"}])
    box["grid"] = one_cell()
    slots = []
    for k, which in enumerate(order):
        slot = obj("slot_%d_%d" % (n, k), (SLOTS_X[k], SLOTS_Y), children=[piece(n, k, rows[which], which == 0)])
        slot["grid"] = one_cell()
        slots.append(slot)
    children = prompt(kind, right, letters, n, words) + [box] + slots
    return obj("panel_%d" % n, active=n == 1, children=children), "piece_%d_%d" % (n, order.index(0))


HINT_AGAIN = 7  # seconds without a press before a panel's hint shows again


def matching_puzzle():
    import random
    rng = random.Random(42)
    letters = puzzle_letters()
    chosen = rng.sample(letters, PANELS)
    kinds = ["name", "sound", "picture"]
    panels, moves, voices = [], [], []
    badge_id, badge_en = lang("sprites/games/feedback")
    words = [("feedback_badge", badge_id, badge_en)]
    for n, right in enumerate(chosen, start=1):
        kind = kinds[(n - 1) % 3]
        wrong = rng.sample([r for r in letters if r["id"] != right["id"]], 2)
        p, right_piece = panel(n, kind, right, wrong, letters, rng, words)
        panels.append(p)
        moves.append({"first": right_piece, "second": "box_%d" % n})
        voices.append({"panel": "panel_%d" % n, "prompt": "prompt_%d" % n, "letter": letter_clip(right)})
    title_obj, title_entry = game_title("puzzle")
    banner_obj, banner_entry = game_banner("tarik_huruf", (0, 2.75))
    token = obj("token", (0, -20), "sprites/games/token.png", LAYER_DECOR, 3, active=False)
    token["tag"] = "puzzlebutton"
    token["button"] = {"interactable": True}
    field = obj("PuzzleField", (5.9, 2.75), scale=(0.42, 0.42, 1), scripts=[{
        "class": "GamePuzzleDragdropController", "tfPuzzleField": "PuzzleField", "btnPuzzle": "token",
        "puzzleSize": 4, "textWrongScore": "textWrongScore"}])
    field["grid"] = {"cellSize": [110, 110], "spacing": [6, 6], "constraint": "rows", "constraintCount": 1}
    next_button = obj("buttonNext", (FEEDBACK_AT[0], FEEDBACK_AT[1] - 0.95), "sprites/ui/buttonNext.png",
                      LAYER_BUTTONS, collider=True, audio=CLICK, scale=(1.05, 1.05, 1), scripts=[{
                          "class": "nextpanel", "ob": ["panel_%d" % n for n in range(1, PANELS + 1)],
                          "sendiri": "feedback", "txt": "txtLevel"}])
    next_button["button"] = {"interactable": True}
    feedback = obj("feedback", active=False, children=[
        obj("feedback_badge", (FEEDBACK_AT[0], FEEDBACK_AT[1] + 1.0), badge_id, LAYER_TOP),
        next_button])
    top = (counter("textWrongScore", "badge_timer", (-5.2, 4.1)) + counter("txtLevel", "badge_level", (3.95, 4.1))
           + counter("scoreText", "badge_score", (5.95, 4.1)))
    for o in top:
        if o["name"] == "txtLevel":
            o["text"]["text"] = "1"
    level_label = obj("levelLabel", scripts=[{"class": "levelnya", "level": 0, "leveltext": "scoreText"}])
    # The panel's letter said as it opens and at a tap on what asks; each drop's verdict.
    voice = obj("voice", audio=CLICK, scripts=[{
        "class": "PuzzleVoice", "panels": voices, "audioClipDefault": CLICK,
        "audioJawabanBenarIndo": PRAISE_ID, "audioJawabanBenarEnglish": PRAISE_EN,
        "audioJawabanSalah": WRONG}])
    ghost = obj("hint_ghost", (-200, 0), "sprites/games/drop_box.png", LAYER_TOP, 8)
    hint = hint_hand("drag", moves[0]["first"], "box_1", "hint_ghost")
    hint["scripts"][0].update({"pairs": moves, "again": HINT_AGAIN})
    return scene([background("games"), title_obj, banner_obj] + top + [token, field] + panels
                 + [feedback, ghost, hint, level_label, voice, back_button(), navigation("menu permainan"),
                    language_setting([title_entry, banner_entry] + words)])


def scenes():
    return {"menu memori": memory_menu(), "puzzle memory": memory_game(), "puzzle": matching_puzzle()}
