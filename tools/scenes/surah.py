"""The surah menu (one button per surah) and the surah reader it opens."""
from scenes.common import (CLICK, LAYER_BUTTONS, LAYER_CONTENT, LAYER_DECOR, back_button, background, language_setting,
                           navigation, obj, scene, title)

# The reader's records, in the order of its ids.
SURAHS = ["annas", "alfalaq", "alikhlas", "allahab", "annashr", "alkafirun", "alkautsar", "almaun", "quraisy", "alfiil"]
READER = "detail surat"


def surah_menu():
    title_obj, title_entry = title("surat")
    buttons = []
    for i, sid in enumerate(SURAHS):
        row, col = divmod(i, 5)
        pos = ((col - 2) * 3.05, 1.15 - row * 2.6)
        buttons.append(obj("button_" + sid, pos, "sprites/surat/%s_button.png" % sid, LAYER_BUTTONS,
                           collider="visible", audio=CLICK, scripts=[{"class": "ButtonSurat", "surat": sid, "levelName": READER,
                                                  "isExitButton": False, "loadInterstitialAds": False}]))
    return scene([background("surah"), title_obj, back_button(), navigation("main menu")] + buttons
                 + [language_setting([title_entry])])


def surah_reader():
    records = [{"title": "sprites/surat/%s_title.png" % sid, "suratArab": "sprites/surat/%s_arab.png" % sid,
                "suratTerjemahan": "sprites/surat/%s_id.png" % sid,
                "suratTerjemahanEnglish": "sprites/surat/%s_en.png" % sid,
                "soundsurat": "audio/surat/%s.ogg" % sid} for sid in SURAHS]
    reader = obj("reader", audio=CLICK, scripts=[{
        "class": "DetailSurat", "spriteButtonSurat": "sprites/surat/button_arab.png",
        "spriteButtonTerjemahan": "sprites/surat/button_terjemahan.png", "buttonClick": CLICK,
        "suratManager": records}])
    return scene([
        background("surah"),
        obj("title", (0, 4.1), records[0]["title"], LAYER_DECOR, 5),
        obj("page", (0, 0.15), "sprites/surat/page.png", LAYER_DECOR, 0),
        obj("surat", (0, 0.15), records[0]["suratArab"], LAYER_CONTENT, 1, scripts=[{
            "class": "OnCard", "card": "page",
            "shows": [r[k] for r in records for k in ("suratArab", "suratTerjemahan", "suratTerjemahanEnglish")]}]),
        obj("buttonSoundPlay", (-1.0, -4.0), "sprites/ui/buttonSoundPlay.png", LAYER_BUTTONS, collider=True),
        obj("mode-button", (1.0, -4.0), "sprites/surat/button_terjemahan.png", LAYER_BUTTONS, collider=True),
        back_button(), navigation("menu surat"), reader,
    ])


def scenes():
    return {"menu surat": surah_menu(), READER: surah_reader()}
