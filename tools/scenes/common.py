"""Building blocks for scene files: objects, buttons, backgrounds, titles, language tables.

World units: the design area of every screen is x from -8 to 8 and y from -5 to 5 (16:10);
sprites are drawn at 80 pixels per unit, so a 160-pixel sprite is 2 units wide. The camera
always shows the whole design area: wider windows see more on the sides, narrower ones more
above and below, so buttons that belong in a corner are placed by corner scripts (corner(),
pinned()) and backgrounds cover the whole view. gen_scenes.py passes every screen through
layout() before writing it, which applies this to screens built anywhere.
"""
import json
import os
import struct

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
PPU = 80.0

CLICK = "audio/ui/click.ogg"
CLICK_SOFT = "audio/ui/click_soft.ogg"
# What a right and a wrong answer hear: the quizzes' answers, the puzzle's drops.
PRAISE_ID = ["audio/ui/praise_id_%d.ogg" % i for i in range(1, 6)]
PRAISE_EN = ["audio/ui/praise_en_%d.ogg" % i for i in range(1, 6)]
WRONG = "audio/ui/wrong.ogg"

# Sorting layers, bottom to top (SetSortingLayer knows them by the names Background, Default,
# Content, Buttons, Top and Panel).
LAYER_BG, LAYER_DECOR, LAYER_CONTENT, LAYER_BUTTONS, LAYER_TOP, LAYER_PANEL = -10, 0, 10, 20, 30, 40

MUSIC = "audio/ui/music.ogg"


def shared_names():
    """The object names that the screen scripts look for: the one list in engine/ObjectNames.h."""
    import re
    with open(os.path.join(ROOT, "engine", "ObjectNames.h"), encoding="utf-8") as f:
        text = f.read()
    return re.findall(r'inline constexpr const char\* \w+ = "([^"]+)";', text)


def object_names(data):
    """Every object name of one scene's data, children included."""
    out = set()
    todo = list(data.get("objects", []))
    while todo:
        o = todo.pop()
        if "name" in o:
            out.add(o["name"])
        todo.extend(o.get("children", []))
    return out


def png_size(path):
    """Pixel size of an asset PNG, read from its header."""
    with open(os.path.join(ASSETS, path), "rb") as f:
        head = f.read(24)
    w, h = struct.unpack(">II", head[16:24])
    return w, h


def units(path):
    w, h = png_size(path)
    return w / PPU, h / PPU


def visible_box(path):
    """The part of a sprite a child sees (alpha at least a half), as a collider box and offset in
    the sprite's local units: its soft shadow and clear margin take no taps."""
    from PIL import Image
    with Image.open(os.path.join(ASSETS, path)) as im:
        w, h = im.size
        box = im.convert("RGBA").getchannel("A").point(lambda v: 255 if v >= 128 else 0).getbbox()
    left, top, right, bottom = box or (0, 0, w, h)
    return {"box": [round((right - left) / PPU, 4), round((bottom - top) / PPU, 4)],
            "offset": [round(((left + right) / 2 - w / 2) / PPU, 4), round((h / 2 - (top + bottom) / 2) / PPU, 4)]}


def obj(name, pos=(0, 0), sprite=None, layer=LAYER_CONTENT, order=0, collider=False, audio=None,
        scripts=None, scale=None, children=None, text=None, active=None, size=None, color=None):
    o = {"name": name, "position": [round(pos[0], 4), round(pos[1], 4)]}
    if sprite:
        assert os.path.exists(os.path.join(ASSETS, sprite)), sprite
        s = {"image": sprite, "layer": layer, "order": order}
        if size:
            s["size"] = list(size)
        if color:
            s["color"] = list(color)
        o["sprite"] = s
    if collider is True:
        o["collider"] = "sprite"
    elif collider == "visible":
        assert sprite and not size, name
        o["collider"] = visible_box(sprite)
    elif collider:
        o["collider"] = collider
    if audio:
        o["audio"] = audio
    if scale is not None:
        o["scale"] = list(scale)
    if text:
        o["text"] = text
    if active is not None:
        o["active"] = active
    if scripts:
        o["scripts"] = scripts
    if children:
        o["children"] = children
    return o


def lang(path_base):
    """The Indonesian and English versions of a sprite with words: base + _id.png / _en.png."""
    return path_base + "_id.png", path_base + "_en.png"


def background(kind):
    o = obj("background", sprite="sprites/bg/%s.png" % kind, layer=LAYER_BG)
    o["sprite"]["cover"] = True
    return o


CORNERS = {"top_left": "ButtonCornerTopLeft", "top_right": "ButtonCornerTopRight",
           "bottom_left": "ButtonCornerBottomLeft", "bottom_right": "ButtonCornerBottomRight"}
CORNER_INSET = (0.83, 0.7)  # what the corner scripts keep between an object and its corner


def corner(o, where):
    """Keeps `o` at a corner of the window ("top_left", ...), 0.83 across and 0.7 up or down
    from it, at every window shape and after every resize. Returns `o`."""
    o.setdefault("scripts", []).insert(0, {"class": CORNERS[where]})
    return o


def pinned(o, where, dx, dy):
    """Keeps `o` at (dx, dy) world units from a corner of the window; the signs point into the
    screen (from "top_left": dx > 0, dy < 0). Returns `o`."""
    o.setdefault("scripts", []).insert(0, {"class": "Position", "position": where.upper(),
                                           "x_margin": dx, "y_margin": dy})
    return o


def has_corner_script(o):
    return any(s["class"] in CORNERS.values() or s["class"] == "Position" for s in o.get("scripts", []))


def language_setting(entries, name="language"):
    """LanguageSetting on its own object; entries: (object name, indonesian sprite, english sprite)."""
    table = [{"spriteGameobject": n, "spriteIndo": i, "spriteEng": e} for n, i, e in entries]
    return obj(name, audio=CLICK, scripts=[{"class": "LanguageSetting", "spriteMultilanguages": table}])


def navigation(previous, table=None, back_click=CLICK):
    """ButtonClick: the screen's back button, back key and (off the main menu) table buttons."""
    s = {"class": "ButtonClick", "previousScene": previous, "button": table or []}
    if back_click:
        s["audioButtonClick"] = back_click
    return obj("navigation", audio=CLICK, scripts=[s])


CORNER_BUTTON_SCALE = 0.9  # a 120-pixel corner button then keeps clear of the window's edges


def back_button(pos=(-7.17, 4.3)):
    """The back button, kept in the top-left corner of the window."""
    return corner(obj("button_corner_back", pos=pos, sprite="sprites/ui/button_corner_back.png",
                      layer=LAYER_BUTTONS, collider=True, scale=(CORNER_BUTTON_SCALE, CORNER_BUTTON_SCALE, 1)),
                  "top_left")


def title(name, pos=(0, 4.15)):
    """A ribbon with the screen's title in the app language; returns (object, language entry)."""
    ind, eng = lang("sprites/ui/title_" + name)
    return obj("title", pos=pos, sprite=ind, layer=LAYER_DECOR, order=5), ("title", ind, eng)


def scene_button(name, pos, sprite, level, layer=LAYER_BUTTONS, exit_button=False, ads=False):
    """A single button that opens a screen (ButtonScene)."""
    return obj(name, pos=pos, sprite=sprite, layer=layer, collider=True, audio=CLICK,
               scripts=[{"class": "ButtonScene", "levelName": level, "isExitButton": exit_button,
                         "loadInterstitialAds": ads}])


DESIGN_WIDTH = 16  # world units across the design area, always in view


def scene(objects, background_color=(0.55, 0.82, 0.96), templates=None):
    data = {"camera": {"size": 5, "fitWidth": DESIGN_WIDTH, "background": list(background_color)}}
    if templates:
        data["templates"] = templates
    data["objects"] = objects
    return data


def menu_tile_template(scale):
    """What every menu tile shares: tappable by its sprite, a click, its size."""
    return {"collider": "sprite", "audio": CLICK, "scale": [scale, scale, 1]}


def menu_tile(name, pos, sprite, level):
    """A tile of a menu, built on the scene's "menu tile" template; it opens `level`."""
    assert os.path.exists(os.path.join(ASSETS, sprite)), sprite
    return {"use": "menu tile", "name": name, "position": [round(pos[0], 4), round(pos[1], 4)],
            "sprite": {"image": sprite, "layer": LAYER_BUTTONS, "order": 0},
            "scripts": [{"class": "ButtonScene", "levelName": level, "isExitButton": False,
                         "loadInterstitialAds": False}]}


# ----------------------------------------------------------------- the settings panel
# It rests above the view (y 11) and slides down to just below y 0.5 when the settings button
# is pressed. The slider is not a child of the panel: the panel's script moves it along.
PANEL_Y = 11.0
SLIDER_NAME = "volume_slider"
SLIDER_LENGTH = 5.95  # knob travel in units: the 6.5-unit track less the knob's width


def settings_button(pos=(-8 + CORNER_INSET[0], -5 + CORNER_INSET[1])):
    """The settings button of a menu screen, in the bottom-left corner; it opens the panel."""
    o = obj("button_setting", pos=pos, sprite="sprites/ui/button_setting.png", layer=LAYER_BUTTONS,
            collider=True, audio=CLICK, scale=(0.8, 0.8, 1), scripts=[{"class": "ButtonSetting"}])
    return corner(o, "bottom_left")


def settings_panel():
    """The panel with its title, close control, mute button, volume slider, language buttons and
    the choice of the writing hand; returns (objects, language table entries)."""
    ind, eng = lang("sprites/ui/title_pengaturan")
    right_ind, right_eng = lang("sprites/ui/hand_right")
    left_ind, left_eng = lang("sprites/ui/hand_left")
    L = LAYER_PANEL
    children = [
        obj("setting_title", (0, 3.35), ind, L + 1, scale=(0.8, 0.8, 1)),
        obj("close", (4.45, 2.85), "sprites/ui/button_close.png", L + 2, collider=True),
        obj("button_mute", (-3.55, 0.95), "sprites/ui/button_music.png", L + 2, collider=True, audio=CLICK,
            scripts=[{"class": "ButtonMute", "soundOn": "sprites/ui/button_music.png",
                      "soundOff": "sprites/ui/button_mute.png", "volumeSlider": SLIDER_NAME}]),
        obj("lang_indo", (-3.3, -1.45), "sprites/ui/lang_indo.png", L + 2, collider=True),
        obj("lang_eng", (-1.3, -1.45), "sprites/ui/lang_eng.png", L + 2, collider=True),
        # the hand that writes, which the writing screen lays its tools out by
        obj("hand_right", (1.3, -1.45), right_ind, L + 2, collider=True),
        obj("hand_left", (3.3, -1.45), left_ind, L + 2, collider=True),
    ]
    panel = obj("panel", (0, PANEL_Y), "sprites/ui/panel_setting.png", L, collider=True, children=children,
                scripts=[{"class": "Setting", "volumeSlider": SLIDER_NAME}, {"class": "HandSetting"}],
                audio=CLICK)
    slider = obj(SLIDER_NAME, (0.75, PANEL_Y + 0.95), "sprites/ui/slider_track.png", L + 1,
                 collider={"box": [SLIDER_LENGTH + 1.1, 1.2]},
                 children=[obj("fill", (0, 0), "sprites/ui/slider_fill.png", L + 2),
                           obj("knob", (0, 0), "sprites/ui/slider_knob.png", L + 3)],
                 scripts=[{"class": "VolumeSetting", "volumeSlider": SLIDER_NAME}])
    slider["slider"] = {"value": 0.75, "length": SLIDER_LENGTH, "knob": "knob", "fill": "fill"}
    return [panel, slider], [("setting_title", ind, eng), ("hand_right", right_ind, right_eng),
                             ("hand_left", left_ind, left_eng)]


def panel_shade():
    """Darkens the screen behind a panel, coming down with it (PanelShade); it takes no taps."""
    return obj("panel_shade", sprite="sprites/ui/dim.png", layer=LAYER_PANEL - 1, color=(0, 0, 0, 0),
               scripts=[{"class": "PanelShade"}])


def music(slider=None):
    """The background music: the first screen that has it starts it, and it plays on."""
    s = {"class": "BGM"}
    if slider:
        s["volumeSlider"] = slider
    return obj("music", audio={"clip": MUSIC, "stream": True}, scripts=[s])


def scripts_of(data, cls):
    return [s for o in data["objects"] for s in o.get("scripts", []) if s["class"] == cls]


PANEL_OPENERS = ("button_setting", "button_share")  # stay live, so one panel can be swapped for the other


def guard_main_buttons(data):
    """Every tappable object of a menu screen below the panels, but the panel buttons, stops
    answering while a panel is shown (ButtonMain)."""
    templates = data.get("templates", {})
    todo = list(data["objects"])
    while todo:
        o = todo.pop()
        todo.extend(o.get("children", []))
        tappable = "collider" in o or "collider" in templates.get(o.get("use"), {})
        layer = o.get("sprite", {}).get("layer", 0) if isinstance(o.get("sprite"), dict) else 0
        if not tappable or layer >= LAYER_PANEL or o.get("name") in PANEL_OPENERS:
            continue
        scripts = o.setdefault("scripts", [])
        if not any(s["class"] == "ButtonMain" for s in scripts):
            scripts.append({"class": "ButtonMain"})


def layout(name, data):
    """What every screen gets whatever module built it: the camera that shows the whole design
    area, backgrounds that cover the view, the back button in its corner, the music; and on
    menu screens (names with "menu") the settings panel with its button in the bottom-left."""
    data.setdefault("camera", {}).setdefault("fitWidth", DESIGN_WIDTH)
    objects = data["objects"]
    for o in objects:
        if o.get("name") == "background" and isinstance(o.get("sprite"), dict):
            o["sprite"]["cover"] = True
        if o.get("name") == "button_corner_back" and not has_corner_script(o):
            corner(o, "top_left")
            o.setdefault("scale", [CORNER_BUTTON_SCALE, CORNER_BUTTON_SCALE, 1])
    if scripts_of(data, "Splashscreen"):
        return data
    menu = "menu" in name
    if not scripts_of(data, "BGM"):
        objects.insert(0, music(SLIDER_NAME if menu else None))
    if menu:
        guard_main_buttons(data)
    if menu and not scripts_of(data, "Setting"):
        if not any(o.get("name") == "button_setting" for o in objects):
            objects.append(settings_button())
        panel, entries = settings_panel()
        objects.extend(panel)
        tables = scripts_of(data, "LanguageSetting")
        if not tables:
            objects.append(language_setting([]))
            tables = scripts_of(data, "LanguageSetting")
        tables[0]["spriteMultilanguages"] += [{"spriteGameobject": n, "spriteIndo": i, "spriteEng": e}
                                              for n, i, e in entries]
    if (scripts_of(data, "Setting") or scripts_of(data, "SharePanel")) and not scripts_of(data, "PanelShade"):
        objects.append(panel_shade())
    return data


def write(name, data, folder=None):
    path = os.path.join(folder or os.path.join(ASSETS, "scenes"), name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")
