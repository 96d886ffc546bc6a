// The surah reader: one of ten short surahs as a picture of its Arabic text under its title,
// a button that switches to the translation and back, and one that plays the recitation.
#pragma once

#include "engine/Engine.h"
#include "frame/ButtonScene.h"

#include <array>
#include <string>
#include <vector>

namespace qa {

class DetailSurat : public Script {
public:
    enum class Mode { ARAB = 0, INDO = 1 };

    struct SuratManager {
        Sprite title;
        Sprite suratArab;
        Sprite suratTerjemahan;         // shown when the app speaks Indonesian
        Sprite suratTerjemahanEnglish;  // shown otherwise; the Indonesian one when unset
        Clip soundsurat;
        void fields(Fields& f)
        {
            f("title", title);
            f("suratArab", suratArab);
            f("suratTerjemahan", suratTerjemahan);
            f("suratTerjemahanEnglish", suratTerjemahanEnglish);
            f("soundsurat", soundsurat);
        }
    };

    static constexpr std::array<const char*, 10> kPilihanSurat = {
        "annas", "alfalaq", "alikhlas", "allahab", "annashr", "alkafirun", "alkautsar", "almaun", "quraisy", "alfiil",
    };

    // Editor fields
    Sprite spriteButtonSurat;
    Sprite spriteButtonTerjemahan;
    Clip buttonClick;
    std::vector<SuratManager> suratManager;

    // Working state
    Mode mode = Mode::ARAB;
    std::array<const char*, 10> pilihansurat = kPilihanSurat;

    // App-wide: the surah to open, and the record shown last.
    static inline std::string pilihsurat;
    static inline int index = 0;
    static void resetAppValues() { pilihsurat.clear(); index = 0; }

    void fields(Fields& f) override;
    void awake() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;

private:
    const SuratManager* record() const;
    void setSprite(const char* object, const Sprite& sprite);
};

// A surah menu button: chooses the surah the reader opens with, then opens it as any
// screen button does.
class ButtonSurat : public ButtonScene {
public:
    std::string surat;  // one of the reader's ids

    void fields(Fields& f) override { ButtonScene::fields(f); f("surat", surat); }
    void checkContent(ContentCheck& check) const override;

protected:
    void onPressed() override;
};

}  // namespace qa
