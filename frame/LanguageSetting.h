// The app language: taken from the system until the child chooses, then from the stored choice.
#pragma once

#include "engine/Engine.h"

#include <string>
#include <vector>

namespace qa {

class LanguageSetting : public Script {
public:
    static inline std::string language = "Indonesia";
    static void resetAppValues() { language = "Indonesia"; }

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

private:
    void checkSystemLanguage();
    void changeSprites();
    Sequence playSoundThenChangeLanguage(std::string lang, Object* button);
};

}  // namespace qa
