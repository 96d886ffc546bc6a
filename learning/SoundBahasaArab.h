// The Arabic-words screen's voice: the play button speaks the word of the page the browser
// holds, and is ignored while a word still sounds.
#pragma once

#include "engine/Engine.h"

#include <vector>

namespace qa {

// Speaks `clip` on the script's own player with a bounce of `button`, then puts `defaultClip`
// back. Does nothing when the clip is empty or the player is still busy; true when it speaks.
bool speakUnlessBusy(Script& script, Object* button, const Clip& clip, const Clip& defaultClip);

class SoundBahasaArab : public Script {
public:
    // Editor fields
    std::vector<Clip> audioList;  // page n speaks entry n - 1; entries may be empty
    Clip audioClipDefault;

    void fields(Fields& f) override
    {
        f("audioList", audioList);
        f("audioClipDefault", audioClipDefault);
    }
    void update() override;
    void checkContent(ContentCheck& check) const override;
};

}  // namespace qa
