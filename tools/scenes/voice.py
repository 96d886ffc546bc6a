""""rekam suara" (My Voice), opened from the parents' corner: a parent or a teacher records the
app's clips in their own voice. One group at a time (a letter with its name and six syllables,
or the praise of a language): the letter's picture, what the chosen clip says, the group's clips
to choose from (a star on those kept), the four actions with their captions and a line that says
what is happening. frame/RekamSuara.cpp fills it from assets/data/voice_clips.json."""
from scenes.common import (CLICK, LAYER_BUTTONS, LAYER_CONTENT, LAYER_DECOR, LAYER_TOP, back_button, background,
                           language_setting, navigation, obj, pinned, scene, title)

SCREEN = "rekam suara"
PARENTS = "orang tua"
ITEMS = 7
INK = [0.16, 0.2, 0.45]
ITEM_PITCH = 1.95
ACTIONS = [("voice_record", "sprites/ui/button_record.png"), ("voice_play", "sprites/ui/button_playall.png"),
           ("voice_keep", "sprites/ui/button_keep.png"), ("voice_clear", "sprites/ui/button_unkeep.png")]


def text(value, size, box, face="bold", color=INK, align=None):
    t = {"text": value, "size": size, "box": list(box), "color": color, "face": face, "layer": LAYER_TOP}
    if align:
        t["align"] = align
    return t


def items():
    out = []
    for i in range(ITEMS):
        x = (i - (ITEMS - 1) / 2) * ITEM_PITCH
        name = "voice_item_%d" % i
        children = [
            obj(name + "_arabic", (0, 0.22), text=text("", 80, (136, 96), face="arabic")),
            obj(name + "_latin", (0, -0.5), text=text("", 40, (150, 120), face="ui")),
            obj(name + "_kept", (0.7, 0.7), "sprites/ui/star_1.png", LAYER_TOP, scale=(0.22, 0.22, 1), active=False),
        ]
        out.append(obj(name, (x, -0.55), "sprites/ui/tile.png", LAYER_CONTENT, collider=True, audio=CLICK,
                       scale=(0.95, 0.95, 1), children=children))
    return out


def actions():
    out = []
    for k, (name, sprite) in enumerate(ACTIONS):
        x = (k - 1.5) * 3.0
        out.append(obj(name, (x, -2.7), sprite, LAYER_BUTTONS, collider=True, audio=CLICK, scale=(0.9, 0.9, 1)))
        out.append(obj(name + "_label", (x, -3.6), text=text("", 37, (240, 48))))
    return out


def voice_screen():
    title_obj, title_entry = title("suara")
    head = [
        obj("voice_panel", (0, 1.75), "sprites/ui/tile_wide.png", LAYER_DECOR, scale=(3.85, 1.75, 1)),
        obj("voice_letter", (-3.6, 2.0), "sprites/hijaiyah/1_alif.png", LAYER_CONTENT, scale=(0.85, 0.85, 1)),
        obj("voice_group", (-3.6, 0.78), text=text("", 40, (560, 52))),
        obj("voice_saying", (2.6, 2.05), text=text("", 110, (560, 150), face="arabic")),
        obj("voice_page", (2.6, 0.78), text=text("", 37, (300, 48), face="ui")),
        obj("voice_prev", (-6.45, 1.75), "sprites/ui/buttonPrev.png", LAYER_BUTTONS, collider=True, audio=CLICK,
            scale=(0.7, 0.7, 1)),
        obj("voice_next", (6.45, 1.75), "sprites/ui/buttonNext.png", LAYER_BUTTONS, collider=True, audio=CLICK,
            scale=(0.7, 0.7, 1)),
    ]
    status = obj("voice_status", (0, -4.4), text=text("", 37, (1240, 52), face="ui"))
    # In a page: a voice pack taken in from the person's files, and the kept recordings handed over.
    packs = [pinned(obj(name, (x, 4.3), sprite, LAYER_BUTTONS, collider=True, audio=CLICK, scale=(0.85, 0.85, 1), active=False),
                    "top_right", dx, -0.7)
             for name, sprite, x, dx in (("voice_export", "sprites/ui/button_pack_out.png", 7.3, -0.7),
                                         ("voice_import", "sprites/ui/button_pack_in.png", 6.0, -2.0))]
    voice = obj("voice", audio=CLICK, scripts=[{"class": "RekamSuara"}])
    return scene([background("menu"), title_obj] + head + items() + actions() + packs
                 + [status, voice, back_button(), navigation(PARENTS), language_setting([title_entry])])


def scenes():
    return {SCREEN: voice_screen()}
