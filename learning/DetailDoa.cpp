/*
 * Fills the prayer screen from one entry of listDoa. awake turns the chosen name into an index and
 * sets the picture and the Latin reading, which are the same in both languages. update rewrites
 * the title and meaning in the current language, then starts the prayer's clip when the play
 * button is released.
 */
#include "learning/DetailDoa.h"

#include "engine/ObjectNames.h"
#include "engine/Scene.h"
#include "frame/LanguageSetting.h"
#include "learning/SoundBahasaArab.h"

#include <set>

namespace qa {

namespace {
void setText(ObjectRef& ref, const std::string& text)
{
    if (ref && ref->text) ref->text->text = text;
}
}  // namespace

void DetailDoa::fields(Fields& f)
{
    f("listDoa", listDoa);
    f("spriteArab", spriteArab);
    f("textJudul", textJudul);
    f("textLatin", textLatin);
    f("textArti", textArti);
    f("audioClipDefault", audioClipDefault);
}

// Compares whole names exactly and returns the first match, so a later entry with the same name
// cannot be reached.
int DetailDoa::indexOf(const std::string& name) const
{
    for (std::size_t i = 0; i < listDoa.size(); ++i)
        if (listDoa[i].namaDoa == name) return int(i);
    return -1;
}

void DetailDoa::awake()
{
    shown = indexOf(pilihDoa);
    // An unknown name is logged and falls back to the first entry; an empty one does so without a
    // log line.
    if (shown < 0) {
        if (!pilihDoa.empty()) engine().log("Doa not found: " + pilihDoa);
        shown = 0;
    }
    // With an empty list, shown is still 0 and points at no entry, so both awake and update leave
    // before indexing.
    if (listDoa.empty()) return;
    const Doa& doa = listDoa[std::size_t(shown)];
    if (spriteArab && spriteArab->sprite) spriteArab->sprite->sprite = doa.arab.path;
    setText(textLatin, doa.latin);
}

void DetailDoa::update()
{
    if (listDoa.empty()) return;
    const Doa& doa = listDoa[std::size_t(shown)];
    // Read every frame, so a change of language shows at once.
    const bool indo = LanguageSetting::isIndonesian();
    setText(textJudul, indo ? doa.judulIndo : doa.judulEnglish);
    setText(textArti, indo ? doa.artiIndo : doa.artiEnglish);

    Tap tap = engine().tapTest();
    if (!tap.hit || !tap.released || tap.hit->name != names::buttonSoundPlay) return;
    engine().log(tap.hit->name);
    speakUnlessBusy(*this, tap.hit, doa.audio, audioClipDefault);
}

void DetailDoa::checkContent(ContentCheck& check) const
{
    if (listDoa.empty()) check.fail("listDoa is empty");
    std::set<std::string> names;
    for (const auto& doa : listDoa) {
        // A nameless entry would match an empty pilihDoa and open in place of the first prayer.
        if (doa.namaDoa.empty()) check.fail("a prayer has no namaDoa");
        else if (!names.insert(doa.namaDoa).second) check.fail("prayer '" + doa.namaDoa + "' is listed twice");
        if (doa.arab.empty() || doa.audio.empty()) check.fail("prayer '" + doa.namaDoa + "' lacks its picture or its clip");
    }
    if (!spriteArab || !spriteArab->sprite) check.fail("spriteArab needs an object with a sprite");
    // setText silently skips a reference without an object or a text, so a gap here would only
    // show as a line that never changes.
    for (const ObjectRef* ref : {&textJudul, &textLatin, &textArti})
        if (!*ref || !(*ref)->text) check.fail("'" + ref->name + "' needs an object with a text");
    if (!check.scene.find(names::buttonSoundPlay, true)) check.fail("the screen has no play button 'buttonSoundPlay'");
    if (!gameObject().audio) check.fail("its object has no audio player");
}

}  // namespace qa
