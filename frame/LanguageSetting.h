// The app language: taken from the system until the child chooses, then from the stored choice.
#pragma once

#include "engine/Engine.h"

#include <string>
#include <vector>

namespace qa {

class LanguageSetting : public Script {
public:
    static constexpr const char* kIndonesia = "Indonesia";
    static constexpr const char* kEnglish = "English";
    // The app language as stored: kIndonesia or kEnglish (a stored preference may hold anything).
    static inline std::string language = kIndonesia;
    static void resetAppValues() { language = kIndonesia; }
    // Each screen keeps its own rule for a stored text that is neither.
    static bool isIndonesian() { return language == kIndonesia; }
    static bool isEnglish() { return language == kEnglish; }

    struct SpritesMultilanguages {
        ObjectRef spriteGameobject;
        Sprite spriteIndo;
        Sprite spriteEng;
        void fields(Fields& f) { f("spriteGameobject", spriteGameobject); f("spriteIndo", spriteIndo); f("spriteEng", spriteEng); }
    };
    std::vector<SpritesMultilanguages> spriteMultilanguages;

    void fields(Fields& f) override { f("spriteMultilanguages", spriteMultilanguages); }
    void update() override;

    static std::string GetLanguage(Engine& engine);
    // The current language: the stored choice, else the system's language (each frame step
    // does this; a run that starts on a later screen does it once before that screen starts).
    static void readLanguage(Engine& engine);

private:
    static void checkSystemLanguage(Engine& engine);
    void changeSprites();
    Sequence playSoundThenChangeLanguage(std::string lang, Object* button);
    void showActiveLanguage();
    bool buttonsLooked_ = false;
    Object* indoButton_ = nullptr;
    Object* engButton_ = nullptr;
};

}  // namespace qa
