/*
 * Shows one surah as pictures and answers the taps that switch its text or play it. The menu
 * button stores the chosen id in a static; awake looks that id up in pilihansurat, whose positions
 * pair with the records in suratManager, fills in the pictures and keeps the position in index.
 * update then works from the record at that position. Reordering either list alone would pair ids
 * with the wrong records.
 */
#include "learning/DetailSurat.h"

#include "engine/ObjectNames.h"
#include "engine/Scene.h"
#include "frame/Animate.h"
#include "frame/LanguageSetting.h"

#include <algorithm>

namespace qa {

void DetailSurat::fields(Fields& f)
{
    f("spriteButtonSurat", spriteButtonSurat);
    f("spriteButtonTerjemahan", spriteButtonTerjemahan);
    f("buttonClick", buttonClick);
    f("suratManager", suratManager);
}

// Gives nullptr when index fits no record, for example index 0 with an empty suratManager, so
// callers test the result before using it.
const DetailSurat::SuratManager* DetailSurat::record() const
{
    if (index < 0 || index >= int(suratManager.size())) return nullptr;
    return &suratManager[std::size_t(index)];
}

void DetailSurat::setSprite(const char* name, const Sprite& sprite)
{
    if (Object* o = engine().find(name); o && o->sprite) o->sprite->sprite = sprite.path;
}

void DetailSurat::awake()
{
    mode = Mode::ARAB;
    // One translation per record on screen: the app language picks it once, here.
    if (LanguageSetting::language != "Indonesia")
        for (auto& r : suratManager)
            if (!r.suratTerjemahanEnglish.empty()) r.suratTerjemahan = r.suratTerjemahanEnglish;
    // "alikhlas" is entry 2, so record 2 supplies the pictures. An id that matches nothing leaves
    // index at its former value, since index is static and outlives the page object.
    for (std::size_t i = 0; i < pilihansurat.size(); ++i) {
        if (pilihsurat != pilihansurat[i] || i >= suratManager.size()) continue;
        setSprite("title", suratManager[i].title);
        setSprite("surat", suratManager[i].suratArab);
        index = int(i);
    }
}

void DetailSurat::update()
{
    Engine& e = engine();
    Tap tap = e.tapTest();
    if (!tap.hit || !tap.released) return;
    Object& player = gameObject();
    const SuratManager* r = record();
    if (tap.hit->name == "mode-button") {
        setClip(player, buttonClick);
        e.play(player);
        startCoroutine(PressBounce(e, tap.hit));
        // Taken from the mode before the tap. The button's picture offers the opposite of the text
        // now shown: switching to Arabic puts the translation picture on the button.
        bool toArabic = mode == Mode::INDO;
        if (tap.hit->sprite) tap.hit->sprite->sprite = toArabic ? spriteButtonTerjemahan.path : spriteButtonSurat.path;
        if (r) setSprite("surat", toArabic ? r->suratArab : r->suratTerjemahan);
        mode = toArabic ? Mode::ARAB : Mode::INDO;
    } else if (tap.hit->name == names::buttonSoundPlay) {
        // The click and the recitation share one player, so the recitation clip has to be set
        // again at every play tap.
        if (r) setClip(player, r->soundsurat);
        e.play(player);
        startCoroutine(PressBounce(e, tap.hit));
    }
}

void DetailSurat::checkContent(ContentCheck& check) const
{
    if (suratManager.size() != pilihansurat.size())
        check.fail("has " + std::to_string(suratManager.size()) + " surah records; the reader serves " +
                   std::to_string(pilihansurat.size()));
    for (std::size_t i = 0; i < suratManager.size(); ++i) {
        const auto& r = suratManager[i];
        std::string which = "record " + std::to_string(i) + (i < pilihansurat.size() ? std::string(" (") + pilihansurat[i] + ")" : "");
        // The English picture is left out of the test because awake falls back to the Indonesian
        // one.
        if (r.title.empty() || r.suratArab.empty() || r.suratTerjemahan.empty()) check.fail(which + " lacks a picture");
        if (r.soundsurat.empty()) check.fail(which + " has no recitation clip");
    }
    for (const char* name : {"title", "surat", "mode-button", "buttonSoundPlay"}) {
        const Object* o = check.scene.find(name);
        if (!o || !o->sprite) check.fail(std::string("object '") + name + "' with a picture is missing");
    }
    for (const char* name : {"mode-button", "buttonSoundPlay"})
        if (const Object* o = check.scene.find(name); o && !o->collider) check.fail(std::string("'") + name + "' cannot be tapped");
    if (!gameObject().audio) check.fail("its object has no audio player");
}

void ButtonSurat::onPressed()
{
    // The id has to be stored before the base press runs, because the reader's awake reads it.
    DetailSurat::pilihsurat = surat;
    ButtonScene::onPressed();
}

void ButtonSurat::checkContent(ContentCheck& check) const
{
    const auto& ids = DetailSurat::kPilihanSurat;
    // Comparing a std::string with the id compares the text, not the pointers.
    if (std::find_if(ids.begin(), ids.end(), [&](const char* id) { return surat == id; }) == ids.end())
        check.fail("'" + surat + "' is none of the reader's surahs");
}

}  // namespace qa
