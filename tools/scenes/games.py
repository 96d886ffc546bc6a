"""The games: the memory menu, the memory card game and the matching puzzle."""
from scenes.common import (CLICK, LAYER_BUTTONS, LAYER_CONTENT, LAYER_DECOR, LAYER_TOP, back_button, background,
                           lang, language_setting, navigation, obj, scene)

BOARD_SIZES = [4, 6, 8, 10, 12]  # even counts only: every card has its pair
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


def memory_menu():
    title_obj, title_entry = game_title("memori")
    banner_obj, banner_entry = game_banner("pilih_kartu", (0, 2.55))
    buttons = []
    step = 3.05
    for i, n in enumerate(BOARD_SIZES):
        x = (i - (len(BOARD_SIZES) - 1) / 2) * step
        buttons.append(obj("board_%d" % n, (x, -0.5), "sprites/games/board_%d.png" % n, LAYER_BUTTONS,
                           collider=True, audio=CLICK, scale=(0.95, 0.95, 1),
                           scripts=[{"class": "ButtonMenuMemori", "intPuzzleSize": n}]))
    return scene([background("games"), title_obj, banner_obj] + buttons
                 + [back_button(), navigation("menu permainan"), language_setting([title_entry, banner_entry])])


def memory_game():
    title_obj, title_entry = game_title("memori")
    card = obj("card", (0, -20), "sprites/games/card_back.png", LAYER_CONTENT, collider=True, active=False)
    card["tag"] = "puzzlebutton"
    card["button"] = {"interactable": True}
    field = obj("PuzzleField", (0, -0.55), scale=(1.4, 1.4, 1), audio="audio/ui/match.ogg", scripts=[{
        "class": "GamePuzzleMemoryController", "tfPuzzleField": "PuzzleField", "btnPuzzle": "card",
        "spriteDefaultPuzzleImage": "sprites/games/card_back.png",
        "textCorrectScore": "textCorrectScore", "textWrongScore": "textWrongScore",
        "soundFxBenar": "audio/ui/match.ogg", "soundFxSalah": "audio/ui/wrong.ogg"}])
    field["grid"] = {"cellSize": [180, 180], "spacing": [14, 14], "constraint": "rows", "constraintCount": 2}
    top = counter("textWrongScore", "badge_timer", (-5.2, 4.1)) + counter("textCorrectScore", "badge_pairs", (4.6, 4.1))
    return scene([background("games"), title_obj] + top + [card, field, back_button(), navigation("menu memori"),
                                                           language_setting([title_entry])])


def scenes():
    return {"menu memori": memory_menu(), "puzzle memory": memory_game()}
