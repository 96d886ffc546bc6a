#include "learning/ButtonHijaiyah.h"

#include "engine/Scene.h"
#include "engine/SpriteInk.h"
#include "frame/Animate.h"
#include "frame/ChildRecord.h"
#include "frame/LanguageSetting.h"
#include "frame/Motion.h"
#include "frame/Texts.h"

namespace qa {

void ButtonHijaiyah::fields(Fields& f)
{
    f.choice("mode", mode,
             {{"Hijaiyah", Mode::Hijaiyah}, {"Fatkha", Mode::Fatkha}, {"Kasroh", Mode::Kasroh}, {"Dumma", Mode::Dumma},
              {"Fatkhatain", Mode::Fatkhatain}, {"Kasrohtain", Mode::Kasrohtain}, {"Dummatain", Mode::Dummatain},
              {"SukunTasydid", Mode::SukunTasydid}, {"Tajwid", Mode::Tajwid}});
    f("audioClipDefault", audioClipDefault);
    f("audioList", audioList);
    f("hijaiyahText", hijaiyahText);
    f("hijaiyahList", hijaiyahList);
}

void ButtonHijaiyah::awake()
{
    // A full letter page takes its entry names from the letter list; shorter pages (sukun,
    // tajwid) keep the names they were given. Entries after the letters keep theirs too.
    if (audioList.size() < std::size_t(LetterPageTables::kLetterRows)) return;
    for (std::size_t i = 0; i < hijaiyahList.size() && i < audioList.size(); ++i) audioList[i].name = hijaiyahList[i];
}

const TextTable* ButtonHijaiyah::tableFor(Mode m, bool indonesian) const
{
    switch (m) {
    case Mode::Hijaiyah: return indonesian ? &hijaiyahIndo : &hijaiyahEnglish;
    case Mode::Fatkha: return &fatkhaString;
    case Mode::Kasroh: return &kasrohString;
    case Mode::Dumma: return &dummaString;
    case Mode::Fatkhatain: return &fatkhatainString;
    case Mode::Kasrohtain: return &kasrohtainString;
    case Mode::Dummatain: return &dummatainString;
    case Mode::SukunTasydid: return &sukunTasydidString;
    case Mode::Tajwid: break;
    }
    return nullptr;
}

void ButtonHijaiyah::update()
{
    // Chosen every frame, so a change of language shows at the next tap.
    hijaiyahString = tableFor(mode, LanguageSetting::isIndonesian());
    if (!hijaiyahString) enableAnimate = false;

    showPrompt();

    Engine& e = engine();
    Tap tap = e.tapTest();
    if (!tap.hit || !tap.released) return;
    const std::string name = tap.hit->name;
    if (name.find("button") != std::string::npos) return;  // back, next, prev: other scripts' buttons

    for (std::size_t i = 0; i < audioList.size(); ++i) {
        if (audioList[i].name != name) continue;
        e.log(name);
        if (audioList[i].audioName.empty() || e.isPlaying(gameObject())) continue;
        setClip(gameObject(), audioList[i].audioName);
        if (mode != Mode::SukunTasydid && mode != Mode::Tajwid && i < hijaiyahList.size())
            ChildRecord::heard(e, hijaiyahList[i]);  // a letter, or a syllable of it
        showLatin(i);
        tapped_ = true;
        startCoroutine(playSoundThenSetDefault(tap.hit));
        startCoroutine(GlowWhilePlaying(e, tap.hit, gameObject()));
    }
}

void ButtonHijaiyah::showPrompt()
{
    // Until the first letter speaks, the label says what to do, in the app language.
    if (tapped_ || !hijaiyahText || !hijaiyahText->text || !hijaiyahString) return;
    const std::string prompt = text(engine(), "letters.tap_a_letter");
    if (hijaiyahText->text->text == prompt) return;
    hijaiyahText->text->fontSize = 30;
    hijaiyahText->text->text = prompt;
}

void ButtonHijaiyah::showLatin(std::size_t row)
{
    if (!hijaiyahText || !hijaiyahText->text || !hijaiyahString || row >= hijaiyahString->size()) return;
    const std::string& latin = (*hijaiyahString)[row];
    hijaiyahText->text->fontSize = latin.size() > 5 ? 30 : 40;
    hijaiyahText->text->text = latin;
}

Sequence ButtonHijaiyah::playSoundThenSetDefault(Object* button)
{
    return PlaySoundThenSetDefault(*this, enableAnimate ? button : nullptr, audioClipDefault);
}

void ButtonHijaiyah::checkContent(ContentCheck& check) const
{
    // The names the entries will bear once the page is created.
    std::vector<std::string> names;
    for (const auto& entry : audioList) names.push_back(entry.name);
    if (audioList.size() >= std::size_t(LetterPageTables::kLetterRows))
        for (std::size_t i = 0; i < hijaiyahList.size() && i < names.size(); ++i) names[i] = hijaiyahList[i];

    // Every picture sits inside its tile with room to spare, the letters share one stroke weight,
    // and no two entries with different Latin lines look the same.
    PictureCheck pictures(check);
    const TextTable* table = tableFor(mode, true);
    std::vector<const Object*> faces;
    std::vector<std::pair<const Object*, std::string>> captioned;
    for (std::size_t i = 0; i < audioList.size(); ++i) {
        std::string entry = "sound entry " + std::to_string(i) + " ('" + names[i] + "')";
        if (audioList[i].audioName.empty()) check.fail(entry + " has no clip");
        const Object* o = check.scene.find(names[i], true);
        if (!o) check.fail(entry + " names no object of the screen");
        else if (!o->sprite || o->sprite->sprite.empty() || !o->collider) check.fail(entry + ": its object needs a sprite and a collider");
        const Object* face = o ? pictures.picture(*o) : nullptr;
        if (!face || face == o) continue;
        pictures.fitsOn(*face, *o, kTileMarginPx, entry);
        if (i < std::size_t(LetterPageTables::kLetterRows)) faces.push_back(face);
        captioned.emplace_back(face, table && i < table->size() ? (*table)[i] : names[i]);
    }
    // The letters (and on the harakat pages their syllables) are shown at one stroke weight.
    if (mode != Mode::SukunTasydid && mode != Mode::Tajwid) pictures.evenStrokes(faces, 0.15, "letter tiles");
    pictures.distinctPictures(captioned, "tiles");
    if (table) {
        if (audioList.size() > table->size())
            check.fail("has " + std::to_string(audioList.size()) + " sound entries; its text table has only " +
                       std::to_string(table->size()) + " rows");
        if (!hijaiyahText) check.fail("has no label object (hijaiyahText)");
        else if (!hijaiyahText->text) check.fail("label object '" + hijaiyahText.name + "' has no text");
    }
    if (!gameObject().audio) check.fail("its object has no audio player");
}

}  // namespace qa
