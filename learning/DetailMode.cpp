/*
 * Runs a page of letters, one at a time, from asset folders picked by the mode. awake() lists
 * pictures, sounds and marks once, and intPages is the index they share: page n is entry n - 1 of
 * each list and of the Latin table. update() redraws the current page before it reads the tap, so
 * a page turned by a button or by play-all appears at the next update. Play-all is a coroutine
 * that turns pages through the same changePage() as the buttons and watches a flag that taps can
 * clear.
 */
#include "learning/DetailMode.h"

#include "engine/ObjectNames.h"
#include "engine/Scene.h"
#include "engine/SpriteInk.h"
#include "frame/ChildRecord.h"
#include "frame/Animate.h"
#include "frame/DrawingHandOff.h"
#include "frame/LanguageSetting.h"

namespace qa {

namespace {
const std::string kImages[] = {".png"};
const std::string kSounds[] = {".ogg", ".wav"};
}  // namespace

void DetailMode::fields(Fields& f)
{
    // A new mode needs an entry here and a case in both switches below. Without those cases it
    // would fall through to the writing screen's folders and the plain letter names.
    f.choice("mode", mode,
             {{"HIJAIYAH", ModeEnum::HIJAIYAH}, {"FATKHA", ModeEnum::FATKHA}, {"KASROH", ModeEnum::KASROH},
              {"DUMMA", ModeEnum::DUMMA}, {"FATKHATAIN", ModeEnum::FATKHATAIN}, {"KASROHTAIN", ModeEnum::KASROHTAIN},
              {"DUMMATAIN", ModeEnum::DUMMATAIN}, {"MENULIS_HIJAIYAH", ModeEnum::MENULIS_HIJAIYAH}});
    f("spriteArab", spriteArab);
    f("textLatin", textLatin);
    f("spriteButtonNext", spriteButtonNext);
    f("spriteButtonPrev", spriteButtonPrev);
    f("intPages", intPages);
    f("audioClickButton", audioClickButton);
    f("playAllButton", playAllButton);
    f("spriteHaraka", spriteHaraka);
}

// Modes that leave out the third value get a null `marks`, which awake() and checkContent() both
// read as "this mode draws no mark".
DetailMode::Folders DetailMode::foldersFor(ModeEnum m)
{
    switch (m) {
    case ModeEnum::HIJAIYAH: return {"Hijaiyah_fill_sprite", "Sound/Hijaiyah"};
    case ModeEnum::FATKHA: return {"Hijaiyah_fill_sprite", "audio/Fatkha", "harakat_marks/fatkha"};
    case ModeEnum::KASROH: return {"Hijaiyah_fill_sprite", "audio/Kasroh", "harakat_marks/kasroh"};
    case ModeEnum::DUMMA: return {"Hijaiyah_fill_sprite", "audio/Dumma", "harakat_marks/dumma"};
    case ModeEnum::FATKHATAIN: return {"Hijaiyah_fill_sprite", "audio/Fatkhatain", "harakat_marks/fatkhatain"};
    case ModeEnum::KASROHTAIN: return {"Hijaiyah_fill_sprite", "audio/Kasrohtain", "harakat_marks/kasrohtain"};
    case ModeEnum::DUMMATAIN: return {"Hijaiyah_fill_sprite", "audio/Dummatain", "harakat_marks/dummatain"};
    case ModeEnum::MENULIS_HIJAIYAH: break;
    }
    return {"menulis", "Sound/Hijaiyah"};
}

// The harakat tables are the same in both languages; only the plain letter names depend on the
// setting. It is looked up at each call, and showPage() calls this at each update, so a language
// change reaches the label without reloading the page.
const TextTable& DetailMode::latinFor(ModeEnum m)
{
    const Latin& latin = Latin::get();
    switch (m) {
    case ModeEnum::FATKHA: return latin.fatkhaString;
    case ModeEnum::KASROH: return latin.kasrohString;
    case ModeEnum::DUMMA: return latin.dummaString;
    case ModeEnum::FATKHATAIN: return latin.fatkhatainString;
    case ModeEnum::KASROHTAIN: return latin.kasrohtainString;
    case ModeEnum::DUMMATAIN: return latin.dummatainString;
    case ModeEnum::HIJAIYAH:
    case ModeEnum::MENULIS_HIJAIYAH: break;
    }
    // A letter keeps one name in each language on every screen: in English the letter pages' own.
    return LanguageSetting::isIndonesian() ? latin.hijaiyahIndo : latin.hijaiyahEnglish;
}

// The order of this listing is the page order. The sound and mark folders must list their files in
// the same letter order, because nothing matches them by file name.
std::vector<std::string> DetailMode::loadSprites(Assets& assets, ModeEnum m) { return assets.list(foldersFor(m).sprites, kImages); }

std::vector<std::string> DetailMode::loadSounds(Assets& assets, ModeEnum m) { return assets.list(foldersFor(m).sounds, kSounds); }

void DetailMode::awake()
{
    // The folders depend on the mode only, so they are read once.
    Assets& assets = *engine().platform().assets;
    // Changing `mode` after this point would change the Latin line but leave the old pictures and
    // sounds in place.
    listSpriteHijaiyah = loadSprites(assets, mode);
    ArabSound = loadSounds(assets, mode);
    if (const char* marks = foldersFor(mode).marks) listSpriteHaraka = assets.list(marks, kImages);
}

void DetailMode::showPage()
{
    // The cast also covers a page below 1: page 0 wraps to the largest size_t, so the `row <`
    // tests here fail and the picture and text stay as they were.
    const std::size_t row = std::size_t(intPages - 1);
    if (spriteArab && spriteArab->sprite && row < listSpriteHijaiyah.size())
        spriteArab->sprite->sprite = listSpriteHijaiyah[row];
    // The harakat's mark, drawn over the letter where the letter carries it.
    if (spriteHaraka && spriteHaraka->sprite) {
        // A page without a mark gets an empty name, which takes away the mark left by the page
        // before.
        const std::string& mark = row < listSpriteHaraka.size() ? listSpriteHaraka[row] : std::string();
        if (spriteHaraka->sprite->sprite != mark) spriteHaraka->sprite->sprite = mark;
    }
    const TextTable& latin = latinFor(mode);
    if (textLatin && textLatin->text && row < latin.size()) textLatin->text->text = latin[row];

    if (intPages == pageCount()) {
        if (spriteButtonNext) spriteButtonNext->setActive(false);
    } else if (intPages == 1) {
        if (spriteButtonPrev) spriteButtonPrev->setActive(false);
    } else {
        if (spriteButtonNext) spriteButtonNext->setActive(true);
        if (spriteButtonPrev) spriteButtonPrev->setActive(true);
    }
}

void DetailMode::update()
{
    showPage();
    Tap tap = engine().tapTest();
    if (!tap.hit || !tap.released) return;
    const std::string& name = tap.hit->name;
    if (spriteButtonNext && name == spriteButtonNext.name) {
        // Cleared before the turn, so a waiting Autoplay() ends when it wakes instead of turning
        // the page once more.
        boolAutoplayMode = false;
        changePage(intPages + 1, tap.hit);
    } else if (spriteButtonPrev && name == spriteButtonPrev.name) {
        boolAutoplayMode = false;
        changePage(intPages - 1, tap.hit);
    } else if (name == names::suara) {
        startCoroutine(PlaySound(tap.hit));
    } else if (!playAllButton.empty() && name == playAllButton) {
        // A second tap stops the play-all where it is.
        boolAutoplayMode = !boolAutoplayMode;
        if (boolAutoplayMode) {
            startCoroutine(PressBounce(engine(), tap.hit));
            // Autoplay() begins with a wait and sounds just the letters it turns to, so the letter
            // already on screen is spoken here.
            startCoroutine(PlaySound(nullptr));
            startCoroutine(Autoplay());
        }
    }
}

// Takes the page as given, so callers must keep it within 1 to pageCount(). The picture and text
// follow from showPage().
void DetailMode::changePage(int page, Object* pressed)
{
    intPages = page;
    const std::size_t row = std::size_t(intPages - 1);
    // The clip is set before the bounce starts, since the bounce's callback plays whatever clip
    // the object holds at that moment.
    if (row < ArabSound.size()) setClip(gameObject(), Clip{ArabSound[row]});
    Engine& e = engine();
    noteHeard(row);
    Object* self = &gameObject();
    startCoroutine(PressBounce(e, pressed, [&e, self] { e.play(*self); }));
    // Raised in every mode. Replaying a letter goes through PlaySound(), which leaves this flag
    // alone.
    DrawingHandOff::clear = true;
}

void DetailMode::noteHeard(std::size_t row)
{
    // Rows beyond the letter table are skipped. The rest count as the letter at the same position
    // there, whichever harakat is on the page.
    if (row < std::size_t(ChildRecord::kLetters)) ChildRecord::heard(engine(), ChildRecord::kLetterTable[row].id);
}

Sequence DetailMode::PlaySound(Object* pressed)
{
    Engine& e = engine();
    Object* self = &gameObject();
    startCoroutine(PressBounce(e, pressed, [&e, self] { e.play(*self); }));
    const std::size_t row = std::size_t(intPages - 1);
    if (row < ArabSound.size()) setClip(*self, Clip{ArabSound[row]});
    e.play(*self);
    noteHeard(row);
    co_await seconds(1);
    // Puts the click back as the object's clip once the letter has had its second.
    setClip(*self, audioClickButton);
}

// Play-all: hold each letter for 2 seconds, then turn to the next, until the last page or
// until the child takes over.
Sequence DetailMode::Autoplay()
{
    // Each run keeps its own number. If play-all is stopped and restarted within the 2 seconds,
    // run 1 wakes to find the flag true again but the counter at 2, and ends; otherwise two runs
    // would turn pages together.
    const int run = ++autoplayRun;
    while (boolAutoplayMode && intPages < pageCount()) {
        co_await seconds(2);
        if (!boolAutoplayMode || run != autoplayRun) co_return;
        // No button was pressed, so the letter itself is handed over as the object to bounce. From
        // page 1 of 3, page 2 comes after 2 seconds and page 3 after 4, where the loop ends.
        changePage(intPages + 1, spriteArab.object);
    }
    if (run == autoplayRun) boolAutoplayMode = false;
}

// A mark is drawn whole: none ends in a straight cut, as one cropped to its letter's width did
// (a drawn mark's straightest edge is well under kMarkCutPx long; a cut one runs 20 to 60).
void DetailMode::checkMarkWhole(ContentCheck& check, const std::string& mark)
{
    for (const std::string& picture : {mark, doubleSizeName(mark)}) {
        // The double-size picture is optional, while the mark itself is examined in any case.
        if (picture != mark && !check.assets.exists(picture)) continue;
        // At double size the same edge is twice as long, so the limit goes from 16 to 32 pixels: a
        // straight run of 20 fails the normal picture but passes the double one.
        const int limit = picture == mark ? kMarkCutPx : 2 * kMarkCutPx;
        if (auto edge = longestCutEdge(check.assets, picture); edge && *edge >= limit)
            check.fail("mark picture '" + picture + "' ends in a cut edge (" + std::to_string(*edge) +
                       " pixels straight)");
    }
}

void DetailMode::checkContent(ContentCheck& check) const
{
    Folders folders = foldersFor(mode);
    // Listed afresh from the checker's assets, because pageCount() is 0 until awake() has filled
    // the lists.
    auto sprites = loadSprites(check.assets, mode);
    auto sounds = loadSounds(check.assets, mode);
    int pages = int(sprites.size());
    if (pages == 0) check.fail(std::string("sprite folder '") + folders.sprites + "' is empty");
    // Spare sounds are accepted and too few are not, whereas the marks below must match the page
    // count exactly.
    if (int(sounds.size()) < pages)
        check.fail(std::string("sound folder '") + folders.sounds + "' holds " + std::to_string(sounds.size()) +
                   " clips for " + std::to_string(pages) + " pages");
    if (int(latinFor(mode).size()) < pages)
        check.fail("its Latin table has " + std::to_string(latinFor(mode).size()) + " rows for " + std::to_string(pages) + " pages");
    for (const auto& path : sounds)
        if (!check.assets.clipLength(path)) check.fail("clip '" + path + "' is unreadable");
    if (!spriteArab || !spriteArab->sprite) check.fail("spriteArab needs an object with a sprite");
    if (const char* marks = folders.marks; marks && spriteHaraka) {
        auto shown = check.assets.list(marks, kImages);
        if (int(shown.size()) != pages)
            check.fail(std::string("mark folder '") + marks + "' holds " + std::to_string(shown.size()) + " pictures for " +
                       std::to_string(pages) + " pages");
        if (!spriteHaraka->sprite) check.fail("spriteHaraka needs an object with a sprite");
        for (const auto& mark : shown) checkMarkWhole(check, mark);
    }
    if (!textLatin || !textLatin->text) check.fail("textLatin needs an object with a text");
    if (!spriteButtonNext || !spriteButtonPrev) check.fail("next or previous button is not set");
    if (!check.scene.find(names::suara, true)) check.fail("has no replay button 'suara'");
    if (intPages < 1 || intPages > pages) check.fail("starts on page " + std::to_string(intPages) + ", which does not exist");
    if (!gameObject().audio) check.fail("its object has no audio player");
}

}  // namespace qa
