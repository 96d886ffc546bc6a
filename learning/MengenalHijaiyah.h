// The recognition page: a tapped letter plays the clip that bears its name. No label, no bounce.
#pragma once

#include "engine/Engine.h"

#include <string>
#include <vector>

namespace qa {

class MengenalHijaiyah : public Script {
public:
    struct AudioList {
        std::string name;
        Clip audio;
        void fields(Fields& f) { f("name", name); f("audio", audio); }
    };

    // Editor fields
    Clip audioClipDefault;
    std::vector<Clip> audioIndo;  // each clip is named after the object that plays it
    std::vector<AudioList> audioList;  // rebuilt from audioIndo at creation

    void fields(Fields& f) override
    {
        f("audioClipDefault", audioClipDefault);
        f("audioIndo", audioIndo);
        f("audioList", audioList);
    }
    void awake() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;

    static std::string clipName(const Clip& clip);  // the file name without folder and extension

private:
    Sequence playSoundThenSetDefault();
};

}  // namespace qa
