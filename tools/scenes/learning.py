"""The letter-learning screens: letter grids, harakat browsers, sukun and tajwid pages, the
recognition page, the letter detail pages and the writing screen."""
import glob
import json
import os

from gen_writing_art import CRAYONS

from scenes.common import (ASSETS, PPU, CLICK, CLICK_SOFT, LAYER_BUTTONS, LAYER_CONTENT, LAYER_DECOR, LAYER_TOP, ROOT,
                           back_button, background, lang, language_setting, navigation, obj, png_size, scene,
                           scene_button, title)

DATA = json.load(open(os.path.join(ROOT, "tools", "data", "hijaiyah.json"), encoding="utf-8"))
LETTERS = [letter["id"] for letter in DATA["letters"]]
PAGE_CLICK = "audio/ui/page.ogg"
INK = [0.16, 0.2, 0.45]
NAV_SCALE = 0.496836  # the browser buttons' normal scale; their sprites are drawn at NAV_SIZE units
NAV_SIZE = 3.5

# Harakat screens: screen name, ButtonHijaiyah mode, asset folder, menu tile, detail screen, detail mode, title.
HARAKAT = [
    ("fatkha", "Fatkha", "fatkha", "fathah", "detail fatkha", "FATKHA", "Fathah"),
    ("kasroh", "Kasroh", "kasroh", "kasrah", "detail kasroh", "KASROH", "Kasrah"),
    ("dumma", "Dumma", "dumma", "dammah", "detail dumma", "DUMMA", "Dammah"),
    ("Fatkhatain", "Fatkhatain", "fatkhatain", "fathatain", "detail Fatkhatain", "FATKHATAIN", "Fathatain"),
    ("Kasrohtain", "Kasrohtain", "kasrohtain", "kasratain", "detail Kasrohtain", "KASROHTAIN", "Kasratain"),
    ("Dummatain", "Dummatain", "dummatain", "dammatain", "detail Dummatain", "DUMMATAIN", "Dammatain"),
]


def files(folder, ext):
    """A folder's files, without the pictures' double-size copies (NAME@2x.png stands for NAME.png)."""
    return sorted(os.path.relpath(p, ASSETS) for p in glob.glob(os.path.join(ASSETS, folder, "*" + ext))
                  if not p.endswith("@2x.png"))


def stem(path):
    return os.path.splitext(os.path.basename(path))[0]


def fit(sprite, box_px):
    """Scale that fits a sprite inside a box of (w, h) pixels (or a square), never enlarging it."""
    bw, bh = box_px if isinstance(box_px, tuple) else (box_px, box_px)
    w, h = png_size(sprite)
    return min(1.0, bw / w, bh / h)


def card_face(card_sprite):
    """The face of a card picture, inside its border and rim: (left, top, right, bottom) pixels,
    as the content check measures it (engine/SpriteInk.cpp, measureCardFace)."""
    from PIL import Image
    with Image.open(os.path.join(ASSETS, card_sprite)) as im:
        im = im.convert("RGBA")
        w, h = im.size
        cx, cy = w // 2, h // 2
        mid = im.getpixel((cx, cy))

        def face(x, y):
            p = im.getpixel((x, y))
            return p[3] >= 250 and sum(abs(p[i] - mid[i]) for i in range(3)) <= 60
        l, r, t, b = cx, cx + 1, cy, cy + 1
        while l > 0 and face(l - 1, cy):
            l -= 1
        while r < w and face(r, cy):
            r += 1
        while t > 0 and face(cx, t - 1):
            t -= 1
        while b < h and face(cx, b):
            b += 1
    return l, t, r, b


FACE_MARGIN = 6  # reference pixels kept between a tile's face edge and the box its picture fits in


def tile(name, pos, sprite, tile_scale, content_px, tile_sprite="sprites/ui/tile.png"):
    """A tappable tile named `name` with its Arabic sprite on it; the tile bounces as one. The
    picture fits in `content_px`, and always inside the tile's face."""
    sx, sy = tile_scale if isinstance(tile_scale, tuple) else (tile_scale, tile_scale)
    bw, bh = content_px if isinstance(content_px, tuple) else (content_px, content_px)
    l, t, r, b = card_face(tile_sprite)
    s = fit(sprite, (min(bw, (r - l) * sx - 2 * FACE_MARGIN), min(bh, (b - t) * sy - 2 * FACE_MARGIN)))
    # centred on the face (a tile's lip makes its face stand a little above the picture's middle)
    w, h = png_size(tile_sprite)
    at = (round(((l + r) / 2 - w / 2) / PPU, 4), round((h / 2 - (t + b) / 2) / PPU, 4))
    face = obj(name + "_arab", at, sprite, LAYER_CONTENT, 2, scale=(round(s / sx, 4), round(s / sy, 4), 1))
    return obj(name, pos, tile_sprite, LAYER_CONTENT, 1, collider="visible", scale=(sx, sy, 1), children=[face])


def grid_positions(count, columns, x_step, rows_y, right_to_left=True):
    """Centres of a grid filled row by row; Arabic reads from the right."""
    out = []
    for i in range(count):
        row, col = divmod(i, columns)
        in_row = min(columns, count - row * columns)
        x = (col - (in_row - 1) / 2) * x_step
        out.append((-x if right_to_left else x, rows_y[row]))
    return out


def latin_label(pos=(0, -3.85), scale=1.9):
    """The Latin line of the tapped entry, on a wide plate; ButtonHijaiyah writes into "latin"."""
    plate = obj("latin_plate", pos, "sprites/ui/tile_wide.png", LAYER_DECOR, 1, scale=(1.25, 0.62, 1))
    label = obj("latin", pos, scale=(scale, scale, 1),
                text={"text": "", "size": 40, "box": [300, 60], "color": INK, "layer": LAYER_TOP})
    return [plate, label]


def letter_page(mode, entries, label=True):
    """ButtonHijaiyah over `entries`: (object name, clip)."""
    s = {"class": "ButtonHijaiyah", "mode": mode, "audioClipDefault": CLICK,
         "audioList": [{"name": name, "audioName": clip} for name, clip in entries]}
    if label:
        s["hijaiyahText"] = "latin"
    return obj("letters", audio=CLICK, scripts=[s])


def nav_buttons(y=-0.6, x=7.0):
    nxt = obj("buttonNext", (x, y), "sprites/ui/buttonNext.png", LAYER_BUTTONS, collider=True,
              scale=(NAV_SCALE, NAV_SCALE, 1), size=(NAV_SIZE, NAV_SIZE))
    prv = obj("buttonPrev", (-x, y), "sprites/ui/buttonPrev.png", LAYER_BUTTONS, collider=True,
              scale=(NAV_SCALE, NAV_SCALE, 1), size=(NAV_SIZE, NAV_SIZE))
    return [nxt, prv]


def browser(prefix, pages, titles_id, titles_en, title_y=150):
    """ButtonNextPrevHijaiyah with a title per page, centred under the ribbon."""
    return obj("browser", audio=PAGE_CLICK, scripts=[{
        "class": "ButtonNextPrevHijaiyah",
        "button": [{"sprite": "sprites/ui/buttonNext.png"}, {"sprite": "sprites/ui/buttonPrev.png"}],
        "maximumPage": pages, "gameobjectNamePrefix": prefix,
        "useStringPagination": True, "stringTitleIndo": titles_id, "stringTitleEnglish": titles_en,
        "fontSize": 44, "fontXposition": 590, "fontYposition": title_y - 125,
    }])


def screen(bg, ribbon, back, content, extra_language=()):
    title_obj, title_entry = title(ribbon)
    return scene([background(bg), title_obj] + content + [back_button(), navigation(back),
                                                          language_setting([title_entry] + list(extra_language))])


# --- letter names and recognition -------------------------------------------------------------

def huruf():
    tiles = [tile(letter, pos, "sprites/hijaiyah/%s.png" % letter, (0.8, 0.96), (98, 118))
             for letter, pos in zip(LETTERS, grid_positions(30, 10, 1.5, [2.45, 0.72, -1.01]))]
    entries = [(letter, "audio/hijaiyah/%s.ogg" % letter) for letter in LETTERS]
    return screen("learn", "huruf", "main menu", tiles + latin_label((0, -3.05)) + [letter_page("Hijaiyah", entries)])


def mengenal_huruf():
    tiles = [tile(letter, pos, "sprites/hijaiyah/%s.png" % letter, (0.9, 1.05), (110, 130))
             for letter, pos in zip(LETTERS, grid_positions(30, 10, 1.52, [2.1, 0.0, -2.1]))]
    recog = obj("mengenal", audio=CLICK, scripts=[{
        "class": "MengenalHijaiyah", "audioClipDefault": CLICK,
        "audioIndo": ["audio/hijaiyah/%s.ogg" % letter for letter in LETTERS]}])
    return screen("learn", "kenal", "menu kenal", tiles + [recog])


# --- harakat, sukun and tasydid, tajwid ------------------------------------------------------

def paged_grid(prefix, sprites, clips, names, pages_rows, tile_scale, content_px, columns, x_step, rows_y,
               wide_last=False):
    """Pages of tiles: pages_rows lists the rows (indices) of each page."""
    pages = []
    for n, rows in enumerate(pages_rows, start=1):
        wide = wide_last and n == len(pages_rows)
        cols, step, ys = (2, 4.6, [1.0, -1.7]) if wide else (columns, x_step, rows_y)
        children = []
        for i, pos in zip(rows, grid_positions(len(rows), cols, step, ys)):
            if wide:  # the longer examples, on wide plates two by two
                children.append(tile(names[i], pos, sprites[i], (1.2, 1.35), (320, 175), "sprites/ui/tile_wide.png"))
            else:
                children.append(tile(names[i], pos, sprites[i], tile_scale, content_px))
        pages.append(obj(prefix + str(n), (0, 0), children=children))
    return pages


def harakat_screen(folder, mode, label):
    sprites = files("sprites/harakat/" + folder, ".png")
    clips = files("audio/harakat/" + folder, ".ogg")
    assert len(sprites) == len(clips) and len(sprites) >= 33, folder
    # The letter rows take the letter names; the examples keep their own.
    names = LETTERS + ["contoh_" + stem(p) for p in sprites[30:]]
    pages_rows = [list(range(0, 15)), list(range(15, 30)), list(range(30, len(sprites)))]
    pages = paged_grid("page", sprites, clips, names, pages_rows, 0.9, 126, 5, 1.95, [1.75, -0.05, -1.85],
                       wide_last=True)
    titles = ["%s 1" % label, "%s 2" % label, "Contoh %s" % label]
    titles_en = ["%s 1" % label, "%s 2" % label, "%s examples" % label]
    entries = list(zip(names, clips))
    return screen("learn", "harakat", "menu harakat",
                  pages + nav_buttons() + latin_label((0, -3.85), 1.7)
                  + [letter_page(mode, entries), browser("page", 3, titles, titles_en)])


def sukun_tasydid():
    sprites = files("sprites/sukun", ".png")
    clips = files("audio/sukun", ".ogg")
    assert len(sprites) == 13 and len(clips) == 13
    names = ["sukun_" + stem(p) for p in sprites]
    # Words, not letters: tiles large enough for the longest (awalam, 'alaikum) to stand whole.
    pages = paged_grid("page", sprites, clips, names, [list(range(0, 9)), list(range(9, 13))], 1.2, 150, 5, 2.3,
                       [1.6, -0.8])
    # Tasydid's four examples stand in one row.
    for child, x in zip(pages[1]["children"], (3.45, 1.15, -1.15, -3.45)):
        child["position"] = [x, 0.4]
    entries = list(zip(names, clips))
    return screen("learn", "harakat", "menu harakat",
                  pages + nav_buttons() + latin_label((0, -3.75), 1.7)
                  + [letter_page("SukunTasydid", entries),
                     browser("page", 2, ["Sukun", "Tasydid"], ["Sukun", "Shaddah"])])


def tajwid():
    rows = DATA["tajwid"]
    cards = []
    for row, pos in zip(rows, grid_positions(len(rows), 4, 3.85, [1.5, -1.9], right_to_left=False)):
        sprite = "sprites/tajwid/%s.png" % row["id"]
        card = tile(row["id"], pos, sprite, (1.0, 1.45), (235, 165), "sprites/ui/tile_wide.png")
        caption = obj(row["id"] + "_rule", (pos[0], pos[1] - 1.6),
                      text={"text": row["rule_id"], "size": 37, "box": [304, 90], "color": INK, "layer": LAYER_TOP})
        cards += [card, caption]
    entries = [(row["id"], "audio/tajwid/%s.ogg" % row["id"]) for row in rows]
    return screen("learn", "tajwid", "main menu", cards + [letter_page("Tajwid", entries, label=False)])


# --- selectors -----------------------------------------------------------------------------------

def menu_tiles(items, columns, x_step, rows_y, scale):
    objects, table = [], []
    for (base, target), pos in zip(items, grid_positions(len(items), columns, x_step, rows_y, right_to_left=False)):
        ind, eng = lang("sprites/menu/" + base)
        name = "button_" + base
        o = scene_button(name, pos, ind, target)
        o["scale"] = [scale, scale, 1]
        objects.append(o)
        table.append((name, ind, eng))
    return objects, table


def menu_harakat():
    """Two pages: the harakat with sukun, then the tanwin; a section caption swaps at page 2."""
    page1, table1 = menu_tiles([("fathah", "fatkha"), ("kasrah", "kasroh"), ("dammah", "dumma"),
                                ("sukun", "sukun tasydid")], 3, 4.1, [1.05, -1.85], 1.15)
    # Fathah or kasrah: the same letters under either mark, side by side.
    page1[3]["position"] = [-2.05, -1.85]
    compare = scene_button("button_banding", (2.05, -1.85), "sprites/banding/tile_id.png", "fathah kasrah")
    compare["scale"] = [1.15, 1.15, 1]
    page1.append(compare)
    table1.append(("button_banding", "sprites/banding/tile_id.png", "sprites/banding/tile_en.png"))
    page2, table2 = menu_tiles([(h[3], h[0]) for h in HARAKAT[3:]], 3, 4.1, [-0.4], 1.15)
    caption = {"size": 40, "box": [600, 60], "color": INK, "outline": [1, 1, 1]}
    captions = [obj("caption_harakat", (0, 2.95), text=dict(caption, text="Fathah · Kasrah · Dammah · Sukun")),
                obj("caption_tanwin", (0, 2.95), text=dict(caption, text="Tanwin"))]
    switcher = obj("pages", audio=CLICK, scripts=[{
        "class": "ButtonNextPrev",
        "button": [{"sprite": "sprites/ui/buttonNext.png"}, {"sprite": "sprites/ui/buttonPrev.png"}],
        "modes": [{"page": 2, "gameobjectTitle": "caption_harakat", "gameobjectMode": "caption_tanwin"}],
        "maximumPage": 2, "gameobjectNamePrefix": "menu", "audioButtonClick": PAGE_CLICK}])
    pages = [obj("menu1", children=page1), obj("menu2", children=page2)]
    return screen("menu", "harakat", "main menu", pages + captions + nav_buttons(-0.4) + [switcher],
                  table1 + table2)


def menu_kenal():
    items = [("huruf", "detail hijaiyah")] + [(h[3], h[4]) for h in HARAKAT] + [("kenal", "mengenal huruf")]
    objects, table = menu_tiles(items, 4, 3.7, [1.0, -2.0], 1.0)
    for o in objects:  # the two main-menu tiles are bigger than the harakat tiles
        if o["name"] in ("button_huruf", "button_kenal"):
            o["scale"] = [0.8, 0.8, 1]
    return screen("menu", "kenal", "main menu", objects, table)


# --- detail pages and writing ----------------------------------------------------------------

def detail_controls(y=-0.2, x=6.3):
    def button(name, sprite, pos, size):
        return obj(name, pos, sprite, LAYER_BUTTONS, collider=True, size=(size, size))
    return [button("buttonNext", "sprites/ui/buttonNext.png", (x, y), 1.9),
            button("buttonPrev", "sprites/ui/buttonPrev.png", (-x, y), 1.9)]


def detail_script(mode, sprite_object):
    return obj("detail", audio=CLICK, scripts=[{
        "class": "DetailMode", "mode": mode, "spriteArab": sprite_object, "textLatin": "latin",
        "spriteButtonNext": "buttonNext", "spriteButtonPrev": "buttonPrev", "audioClickButton": CLICK}])


def detail_screen(mode):
    folder = "Hijaiyah_fill_sprite"
    first = files(folder, ".png")[0]
    biggest = max(max(png_size(p)) for p in files(folder, ".png"))
    s = round(min(1.0, 372 / biggest), 4)
    content = [
        obj("panel", (0, 0.05), "sprites/ui/panel.png", LAYER_DECOR, 0, scale=(0.95, 0.82, 1)),
        obj("arab", (0, 0.1), first, LAYER_CONTENT, 2, scale=(s, s, 1),
            children=[obj("haraka", (0, 0), files("harakat_marks/" + mode.lower(), ".png")[0], LAYER_CONTENT, 3)]
            if mode != "HIJAIYAH" else []),
        obj("latin_plate", (0, -3.45), "sprites/ui/tile_wide.png", LAYER_DECOR, 1, scale=(1.0, 0.62, 1)),
        obj("latin", (0, -3.45), scale=(2.2, 2.2, 1),
            text={"text": "", "size": 40, "box": [300, 60], "color": INK, "outline": [1, 1, 1], "layer": LAYER_TOP}),
        obj("suara", (3.3, -3.45), "sprites/ui/suara.png", LAYER_BUTTONS, collider=True),
        obj("button_playall", (-3.3, -3.45), "sprites/ui/button_playall.png", LAYER_BUTTONS, collider=True),
    ] + detail_controls()
    data = screen("learn", "kenal", "menu kenal", content + [detail_script(mode, "arab")])
    if mode != "HIJAIYAH":
        for o in data["objects"]:
            if o["name"] == "detail":
                o["scripts"][0]["spriteHaraka"] = "haraka"
    return data


def writing_guide():
    """Over the guide: each stroke's start dot, number, line and arrow (copied from the hidden
    templates), the crayons, the clear button and the star of the cheer."""
    path = obj("guide_path", active=False)
    path["line"] = {"width": 0.07, "color": [0.96, 0.55, 0.15], "layer": 12}
    start = obj("guide_start", (0, 0), "sprites/writing/start_dot.png", 13, 0, active=False)
    pen = obj("guide_pen", (0, 0), "sprites/writing/pen_dot.png", 14, 0, active=False)
    number = obj("guide_number", active=False,
                 text={"text": "", "size": 38, "box": [50, 50], "color": [0.18, 0.6, 0.25], "outline": [1, 1, 1],
                       "layer": LAYER_TOP})
    crayons = []
    for i, rgb in enumerate(CRAYONS, 1):
        crayons.append(obj("crayon_%d" % i, (0.56 * (i - 3), 0), "sprites/writing/crayon_%d.png" % i, LAYER_BUTTONS,
                           collider=True))
    shelf = obj("crayons", (-6.22, -2.55), children=crayons)  # under the previous-letter arrow
    clear = obj("button_clear", (-5.7, 1.35), "sprites/writing/button_clear.png", LAYER_BUTTONS, collider=True,
                scale=(0.9, 0.9, 1))
    star = obj("writing_star", (-200, 0), "sprites/ui/star_1.png", LAYER_TOP, 5, scale=(0.9, 0.9, 1))
    # The stars the letter earned, along the top of the board, shown once it is written.
    pad_stars = obj("writing_stars", (0, 2.72), children=[
        obj("writing_stars_%d" % i, (0.7 * (i - 2), 0), "sprites/ui/star_empty.png", LAYER_TOP, 4, scale=(0.28, 0.28, 1))
        for i in (1, 2, 3)])

    def spoken(name):
        return {"indo": "audio/ui/%s_id.ogg" % name, "english": "audio/ui/%s_en.ogg" % name}
    script = obj("writing_guide", audio=CLICK, scripts=[{
        "class": "WritingGuide", "guide": "guide", "pad": "pad_script", "board": "pad",
        "strokesFile": "data/menulis_strokes.json",
        "pathTemplate": "guide_path", "startTemplate": "guide_start", "numberTemplate": "guide_number",
        "penTemplate": "guide_pen",
        "clearButton": "button_clear", "audioCheer": "audio/ui/cheer.ogg", "star": "writing_star",
        "padStars": ["writing_stars_%d" % i for i in (1, 2, 3)],
        "starOn": "sprites/ui/star_1.png", "starOff": "sprites/ui/star_empty.png",
        "startHere": spoken("start_here"), "dotHere": spoken("dot_here"), "slowly": spoken("slowly"),
        "crayons": [{"name": "crayon_%d" % i, "color": [round(c / 255, 3) for c in rgb]}
                    for i, rgb in enumerate(CRAYONS, 1)]}])
    # For a left-handed child the crayons and the eraser go to the pad's right, the letter's name
    # and its sound to the left, so the hand that writes covers none of them.
    handed = obj("handed_layout", scripts=[{"class": "HandedLayout",
                                            "mirrored": ["crayons", "button_clear", "latin", "suara"]}])
    return [path, start, pen, number, shelf, clear, star, pad_stars, script, handed]


def tulis_huruf():
    folder = "menulis"
    first = files(folder, ".png")[0]
    biggest = max(max(png_size(p)) for p in files(folder, ".png"))
    s = round(min(1.0, 470 / biggest), 4)
    content = [
        obj("pad", (0, -0.35), "sprites/ui/pad_write.png", LAYER_DECOR, 0),
        obj("guide", (0, -0.35), first, LAYER_CONTENT, 1, scale=(s, s, 1)),
        obj("latin", (6.45, 2.2), scale=(1.5, 1.5, 1),
            text={"text": "", "size": 40, "box": [150, 60], "color": INK, "outline": [1, 1, 1], "layer": LAYER_TOP}),
        obj("suara", (6.45, -3.2), "sprites/ui/suara.png", LAYER_BUTTONS, collider=True),
        # The stroke template: hidden itself, copied for every stroke.
        obj("stroke", active=False),
        obj("pad_script", (0, 0), scripts=[{"class": "Drawing", "lineRendererPrefab": "stroke"}]),
    ] + detail_controls(-0.35, 6.45)
    content[4]["line"] = {"width": 0.32, "color": [round(c / 255, 3) for c in CRAYONS[0]], "layer": 15}
    content += writing_guide()
    data = screen("write", "menulis", "main menu", content + [detail_script("MENULIS_HIJAIYAH", "guide")])
    for o in data["objects"]:
        if o["name"] == "detail":
            o["scripts"][0]["playAllButton"] = ""
    return data


def scenes():
    out = {
        "huruf": huruf(),
        "mengenal huruf": mengenal_huruf(),
        "menu harakat": menu_harakat(),
        "sukun tasydid": sukun_tasydid(),
        "tajwid": tajwid(),
        "menu kenal": menu_kenal(),
        "detail hijaiyah": detail_screen("HIJAIYAH"),
        "tulis huruf": tulis_huruf(),
    }
    for name, mode, folder, _tile, detail, detail_mode, label in HARAKAT:
        out[name] = harakat_screen(folder, mode, label)
        out[detail] = detail_screen(detail_mode)
    return out
