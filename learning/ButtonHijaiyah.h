// The letter grid page: a tapped letter, syllable or example recites, bounces and shows its
// Latin line in the label. One script serves the letter names, the six harakat, sukun and
// tasydid, and tajwid.
#pragma once

#include "engine/Engine.h"
#include "learning/LetterTables.h"

#include <string>
#include <vector>

namespace qa {

class ButtonHijaiyah : public Script {
public:
    enum class Mode { Hijaiyah = 0, Fatkha, Kasroh, Dumma, Fatkhatain, Kasrohtain, Dummatain, SukunTasydid, Tajwid };

    struct AudioList {
        std::string name;  // the tappable object that plays it
        Clip audioName;
        void fields(Fields& f) { f("name", name); f("audioName", audioName); }
    };

    // Editor fields
    Mode mode = Mode::Hijaiyah;
    Clip audioClipDefault;
    std::vector<AudioList> audioList;
    ObjectRef hijaiyahText;
    TextTable hijaiyahList = LetterPageTables::get().hijaiyahList;

    // The page's own copy of the letter-page set
    TextTable hijaiyahIndo = LetterPageTables::get().hijaiyahIndo;
    TextTable hijaiyahEnglish = LetterPageTables::get().hijaiyahEnglish;
    TextTable fatkhaString = LetterPageTables::get().fatkhaString;
    TextTable kasrohString = LetterPageTables::get().kasrohString;
    TextTable dummaString = LetterPageTables::get().dummaString;
    TextTable fatkhatainString = LetterPageTables::get().fatkhatainString;
    TextTable kasrohtainString = LetterPageTables::get().kasrohtainString;
    TextTable dummatainString = LetterPageTables::get().dummatainString;
    TextTable sukunTasydidString = LetterPageTables::get().sukunTasydidString;

    static constexpr float kTileMarginPx = 4;  // the least room between a tile's edge and the ink on it

    // Working state
    bool enableAnimate = true;
    const TextTable* hijaiyahString = nullptr;  // none on a Tajwid page

    void fields(Fields& f) override;
    void awake() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;

    // The table a mode reads, for the language given; none for Tajwid.
    const TextTable* tableFor(Mode m, bool indonesian) const;

private:
    void showLatin(std::size_t row);
    void showPrompt();
    bool tapped_ = false;  // a letter has spoken on this page
    Sequence playSoundThenSetDefault(Object* button);
};

}  // namespace qa
