"""The parents' corner: a small button on the main menu and the screen it opens, with the app's
web page, its store page for a rating and a feedback mail. The addresses, the mail address and
the subject are build settings, named here as "${SETTING}"."""
from scenes.common import (CLICK, LAYER_BUTTONS, LAYER_CONTENT, back_button, background, lang, language_setting,
                           navigation, obj, pinned, scene, scene_button, title)

SCREEN = "orang tua"

# (object name, tile sprite base, script)
LINKS = [
    ("button_parents_web", "parents_web", {"class": "ButtonLink", "url": "${QALAMORA_WEB_URL}"}),
    ("button_parents_rate", "parents_rate", {"class": "ButtonLink", "url": "${QALAMORA_STORE_URL}"}),
    ("button_parents_mail", "parents_mail", {"class": "ButtonEmail", "email": "${QALAMORA_FEEDBACK_EMAIL}",
                                              "subject": "${QALAMORA_FEEDBACK_SUBJECT}"}),
]


def parents_button():
    """The main menu's way in: small, in the top-left corner, away from the tiles. Like the
    other main buttons it stops answering while a panel is shown."""
    b = scene_button("button_parents", (-7.3, 4.3), "sprites/ui/button_parents.png", SCREEN)
    b["scale"] = [0.75, 0.75, 1]
    b["scripts"].append({"class": "ButtonMain"})
    return pinned(b, "top_left", 0.7, -0.7)


def parents_screen():
    title_obj, title_entry = title("orangtua")
    tiles, table = [], []
    for i, (name, base, script) in enumerate(LINKS):
        ind, eng = lang("sprites/menu/" + base)
        tiles.append(obj(name, ((i - 1) * 4.2, 0.5), ind, LAYER_BUTTONS, collider=True, audio=CLICK,
                         scripts=[dict(script)], scale=(1.05, 1.05, 1)))
        table.append((name, ind, eng))
    note_ind, note_eng = lang("sprites/menu/parents_note")
    note = obj("note", (0, -2.6), note_ind, LAYER_CONTENT)
    table.append(("note", note_ind, note_eng))
    ads = obj("ads", scripts=[{"class": "AdmobController", "showBanner": False}])
    return scene([background("menu"), title_obj] + tiles + [note, back_button(), navigation("main menu"), ads,
                                                              language_setting([title_entry] + table)])


def scenes():
    return {SCREEN: parents_screen()}
