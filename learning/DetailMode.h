// A letter detail page: one letter at a time with its Latin line and its sound, next and
// previous buttons, "suara" to hear it again, and a play-all button that steps through the
// letters by itself. The writing screen is the same page over the drawing pad, wiped at
// every change of letter.
#pragma once

#include "engine/Engine.h"
#include "learning/LetterTables.h"

#include <string>
#include <vector>

namespace qa {

class DetailMode : public Script {
public:
    enum class ModeEnum { HIJAIYAH = 0, FATKHA, KASROH, DUMMA, FATKHATAIN, KASROHTAIN, DUMMATAIN, MENULIS_HIJAIYAH };

    // Editor fields
    ModeEnum mode = ModeEnum::HIJAIYAH;
    ObjectRef spriteArab;
    ObjectRef textLatin;
    ObjectRef spriteButtonNext;
    ObjectRef spriteButtonPrev;
    int intPages = 1;
    Clip audioClickButton;
    std::string playAllButton = "button_playall";  // empty: the page has no play-all
    ObjectRef spriteHaraka;  // optional: shows the harakat's mark over the letter

    // Working state
    std::vector<std::string> listSpriteHijaiyah;
    std::vector<std::string> ArabSound;
    std::vector<std::string> listSpriteHaraka;  // page n: entry n - 1; empty for the letter names
    bool boolAutoplayMode = false;
    int autoplayRun = 0;  // a play-all started again ends the one before

    struct Folders {
        const char* sprites;
        const char* sounds;
        const char* marks = nullptr;  // the harakat's mark over each letter, if the mode has one
    };
    static Folders foldersFor(ModeEnum mode);
    static const TextTable& latinFor(ModeEnum mode);
    static std::vector<std::string> loadSprites(Assets& assets, ModeEnum mode);
    static std::vector<std::string> loadSounds(Assets& assets, ModeEnum mode);

    void fields(Fields& f) override;
    void awake() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;
    static constexpr int kMarkCutPx = 16;  // a straight cut this long in a mark picture is a fault
    static void checkMarkWhole(ContentCheck& check, const std::string& mark);

    int pageCount() const { return int(listSpriteHijaiyah.size()); }

private:
    void showPage();
    void changePage(int page, Object* pressed);
    Sequence PlaySound(Object* pressed);
    void noteHeard(std::size_t row);  // the child's record: a letter of the detail set was heard
    Sequence Autoplay();
};

}  // namespace qa
