"""Building blocks for scene files: objects, buttons, backgrounds, titles, language tables.

World units: the camera shows y from -5 to 5 and, on a 16:10 screen, x from -8 to 8;
sprites are drawn at 80 pixels per unit, so a 160-pixel sprite is 2 units wide.
"""
import json
import os
import struct

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
PPU = 80.0

CLICK = "audio/ui/click.ogg"
CLICK_SOFT = "audio/ui/click_soft.ogg"

# Sorting layers, bottom to top.
LAYER_BG, LAYER_DECOR, LAYER_CONTENT, LAYER_BUTTONS, LAYER_TOP = -10, 0, 10, 20, 30


def png_size(path):
    """Pixel size of an asset PNG, read from its header."""
    with open(os.path.join(ASSETS, path), "rb") as f:
        head = f.read(24)
    w, h = struct.unpack(">II", head[16:24])
    return w, h


def units(path):
    w, h = png_size(path)
    return w / PPU, h / PPU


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
    return obj("background", sprite="sprites/bg/%s.png" % kind, layer=LAYER_BG)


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


def back_button(pos=(-7.1, 4.1)):
    return obj("button_corner_back", pos=pos, sprite="sprites/ui/button_corner_back.png",
               layer=LAYER_BUTTONS, collider=True)


def title(name, pos=(0, 4.15)):
    """A ribbon with the screen's title in the app language; returns (object, language entry)."""
    ind, eng = lang("sprites/ui/title_" + name)
    return obj("title", pos=pos, sprite=ind, layer=LAYER_DECOR, order=5), ("title", ind, eng)


def scene_button(name, pos, sprite, level, layer=LAYER_BUTTONS, exit_button=False, ads=False):
    """A single button that opens a screen (ButtonScene)."""
    return obj(name, pos=pos, sprite=sprite, layer=layer, collider=True, audio=CLICK,
               scripts=[{"class": "ButtonScene", "levelName": level, "isExitButton": exit_button,
                         "loadInterstitialAds": ads}])


def scene(objects, background_color=(0.55, 0.82, 0.96), templates=None):
    data = {"camera": {"size": 5, "background": list(background_color)}}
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


def write(name, data):
    path = os.path.join(ASSETS, "scenes", name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")
