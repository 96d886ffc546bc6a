"""The splash, the main menu, the quiz and games menus, the result screen and the screens still to come."""
from scenes.common import (CLICK, CORNER_INSET, LAYER_BUTTONS, LAYER_PANEL, corner, pinned, settings_button, LAYER_CONTENT, LAYER_DECOR, LAYER_TOP, back_button, background,
                           lang, language_setting, menu_tile, menu_tile_template, navigation, obj, scene,
                           scene_button, title)
from scenes.parents import child_button, child_picker, gate, parents_button
import texts

# Main-menu tiles: (tile sprite base, screen it opens), in reading order.
MAIN_TILES = [
    ("huruf", "huruf"), ("harakat", "menu harakat"), ("tajwid", "tajwid"), ("kenal", "menu kenal"),
    ("menulis", "tulis huruf"), ("surat", "menu surat"), ("kosakata", "kosakata"), ("doa", "doa"),
    ("kuis", "menu kuis"), ("permainan", "menu permainan"),
]

# Practice first: the round chosen for this child, the one to play every day.
QUIZ_TILES = [("latihan", "latihan"), ("kuis_huruf", "kuis huruf"), ("kuis_harakat", "kuis harakat"),
              ("kuis_tajwid", "kuis tajwid"), ("kuis_surat", "kuis surat")]

GAME_TILES = [("game_memori", "menu memori"), ("game_puzzle", "puzzle")]

# Screens of features still being built: a title, a friendly note and the way back.
COMING = {
}


def tiles(items, columns, x_step, y_rows, prefix="button_"):
    objects, table = [], []
    for i, (base, target) in enumerate(items):
        row, col = divmod(i, columns)
        in_row = min(columns, len(items) - row * columns)
        x = (col - (in_row - 1) / 2) * x_step
        ind, eng = lang("sprites/menu/" + base)
        name = prefix + base
        objects.append(menu_tile(name, (x, y_rows[row]), ind, target))
        table.append((name, ind, eng))
    return objects, table


SHARE_Y = 11.0  # the share panel rests above the view until its button brings it down


def share_panel():
    """The share panel with its invitation, hadith, "bagikan", "nanti" and close controls. The
    two labels are not its children: the panel's script moves them along."""
    ind, eng = lang("sprites/ui/title_bagikan")
    words = {w: lang("sprites/ui/button_word_" + w) for w in ("bagikan", "nanti")}
    L = LAYER_PANEL
    children = [
        obj("share_title", (0, 3.75), ind, L + 1, scale=(0.85, 0.85, 1)),
        obj("close-share-panel", (5.7, 3.45), "sprites/ui/button_close.png", L + 2, collider=True),
        obj("bagikan", (-2.0, -2.85), words["bagikan"][0], L + 2, collider=True),
        obj("nanti", (2.0, -2.85), words["nanti"][0], L + 2, collider=True),
    ]
    ink = [0.16, 0.2, 0.45]
    invitation = obj("share_text", (0, SHARE_Y + 1.75), text={
        "text": "", "size": 34, "box": [900, 160], "color": ink, "face": "bold", "layer": L + 3})
    hadith = obj("share_hadith", (0, SHARE_Y - 0.55), text={
        "text": "", "size": 31, "box": [900, 200], "color": [0.1, 0.42, 0.38], "face": "ui", "layer": L + 3})
    panel = obj("share-panel", (0, SHARE_Y), "sprites/ui/panel_share.png", L, collider=True, children=children,
                scripts=[{"class": "SharePanel", "text": "share_text", "textHadist": "share_hadith"}])
    return [panel, invitation, hadith], [("share_title", ind, eng)] + [(w, i, e) for w, (i, e) in words.items()]


def splash():
    ind, eng = lang("sprites/ui/splash_text")
    return scene([
        background("splash"),
        obj("logo", (0, 0.9), "sprites/ui/logo.png", LAYER_DECOR),
        obj("splash_text", (0, -1.6), ind, LAYER_DECOR),
        language_setting([("splash_text", ind, eng)]),
        obj("splash", scripts=[{"class": "Splashscreen", "delayTime": 1, "nextLevel": "main menu"}]),
    ])


def main_menu():
    tile_objects, table = tiles(MAIN_TILES, 5, 3.05, [0.55, -2.05])
    inset_x, inset_y = CORNER_INSET
    share = pinned(obj("button_share", (-8 + inset_x + 1.55, -5 + inset_y), "sprites/ui/button_share.png",
                       LAYER_BUTTONS, collider=True, audio=CLICK, scale=(0.8, 0.8, 1),
                       scripts=[{"class": "ButtonShare"}]), "bottom_left", inset_x + 1.55, inset_y)
    exit_button = corner(scene_button("button_exit", (8 - inset_x, -5 + inset_y), "sprites/ui/button_exit.png", "",
                                      exit_button=True), "bottom_right")
    exit_button["scale"] = [0.8, 0.8, 1]
    # The main buttons stop answering while a panel is shown; the settings and share buttons
    # stay, so one panel can be swapped for the other.
    for o in tile_objects + [exit_button]:
        o["scripts"].append({"class": "ButtonMain"})
    panel, entries = share_panel()
    return scene([background("menu"), obj("logo", (-3.6, 3.55), "sprites/ui/logo.png", LAYER_DECOR, scale=(0.72, 0.72, 1))]
                 + tile_objects + [settings_button(), share, exit_button, parents_button(), child_button()] + panel
                 + [language_setting(table + entries), obj("admob", scripts=[{"class": "Admob"}]), child_picker(), gate()],
                 templates={"menu tile": menu_tile_template(0.86)})


def sub_menu(kind, items, columns, rows, scale, back="main menu", bg="menu", x_step=None):
    title_obj, title_entry = title(kind)
    tile_objects, table = tiles(items, columns, x_step or (3.6 if columns > 2 else 4.2), rows)
    return scene([background(bg), title_obj, back_button(), navigation(back)] + tile_objects
                 + [language_setting([title_entry] + table)], templates={"menu tile": menu_tile_template(scale)})


def coming_soon(kind, back, bg):
    title_obj, title_entry = title(kind)
    note = obj("note", (0, 0), text={"text": "\n".join(texts.text(code, "menu.coming_soon") for code in ("id", "en")), "size": 64,
                                     "box": [900, 260], "color": [0.16, 0.2, 0.45], "outline": [1, 1, 1]})
    star = obj("star", (0, 2.3), "sprites/ui/star_2.png", LAYER_DECOR, scale=(0.6, 0.6, 1))
    return scene([background(bg), title_obj, star, note, back_button(), navigation(back),
                  language_setting([title_entry])])


def scoreboard():
    title_obj, title_entry = title("hasil")
    stars = []
    for i, (x, y, s) in enumerate([(-2.7, 1.45, 0.9), (0, 1.85, 1.0), (2.7, 1.45, 0.9)], start=1):
        stars.append(obj("star_empty_%d" % i, (x, y), "sprites/ui/star_empty.png", LAYER_CONTENT, scale=(s * 0.8, s * 0.8, 1)))
        stars.append(obj("star_%d" % i, (x, y), "sprites/ui/star_%d.png" % i, LAYER_CONTENT, 1, scale=(s, s, 1),
                         audio="audio/ui/star.ogg"))
    # Each count on its own plate, with its badge in front: easy to read at a glance.
    texts = []
    for key, name, y, badge, colour in (("benar", "txtScoreBenar", -0.5, "score_good", [0.1, 0.45, 0.2]),
                                        ("salah", "txtScoreSalah", -1.55, "score_bad", [0.7, 0.18, 0.18])):
        texts += [obj("row_" + key, (0.3, y), "sprites/ui/tile_wide.png", LAYER_CONTENT, 0, scale=(1.75, 0.56, 1)),
                  obj("icon_" + key, (-2.95, y), "sprites/ui/%s.png" % badge, LAYER_CONTENT, 2, scale=(0.62, 0.62, 1)),
                  obj(name, (0.3, y), text={"text": "", "size": 46, "box": [600, 70], "color": colour,
                                            "layer": LAYER_TOP})]
    reload_button = obj("buttonReload", (1.1, -3.35), "sprites/ui/buttonReload.png", LAYER_BUTTONS, collider=True,
                        audio=CLICK, scripts=[{"class": "ButtonReload", "loadInterstitialAds": True}])
    home = scene_button("buttonHome", (-1.1, -3.35), "sprites/ui/buttonHome.png", "main menu")
    # Said and shown when nothing was right: no cheer, no star, a kind word and another try.
    kind = obj("txtKindWord", (0, 1.6), text={"text": "", "size": 64, "box": [900, 120], "color": [0.16, 0.2, 0.45],
                                              "outline": [1, 1, 1], "layer": LAYER_TOP})
    # copied into the stars that fall behind the panel while the screen is shown
    falling = obj("falling_star", (0, -20), "sprites/ui/star_1.png", LAYER_DECOR, -5, scale=(0.2, 0.2, 1), active=False)
    result = obj("scoreboard", audio="audio/ui/click.ogg", scripts=[{
        "class": "Scoreboard", "audioCheers": "audio/ui/cheer.ogg", "audioDefault": CLICK,
        "txtScoreBenar": "txtScoreBenar", "txtScoreSalah": "txtScoreSalah",
        "gameCaptions": [{"screen": "puzzle memory", "text": "result.pairs"}, {"screen": "puzzle", "text": "result.letters"}],
        "txtKindWord": "txtKindWord", "audioTryAgainIndo": "audio/ui/try_id.ogg",
        "audioTryAgainEnglish": "audio/ui/try_en.ogg", "reloadButton": "buttonReload", "fallingStar": "falling_star"}])
    return scene([background("score"), falling, obj("panel", (0, 0.1), "sprites/ui/panel.png", LAYER_DECOR, -1),
                  title_obj] + stars + texts + [kind, reload_button, home, back_button(), navigation("menu kuis"), result,
                                                 language_setting([title_entry]),
                                                 obj("ads", scripts=[{"class": "AdmobController", "showBanner": True}])])


def scenes():
    out = {
        "splash": splash(),
        "main menu": main_menu(),
        "menu kuis": sub_menu("kuis", QUIZ_TILES, 3, [1.2, -1.9], 0.95, bg="quiz", x_step=3.95),
        "menu permainan": sub_menu("permainan", GAME_TILES, 2, [0.2], 1.1, bg="games"),
        "Scoreboard": scoreboard(),
    }
    for name, (kind, back, bg) in COMING.items():
        out[name] = coming_soon(kind, back, bg)
    return out
