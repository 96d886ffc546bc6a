// One screen's table of sprite buttons, plus its back button, reload button and back key.
#pragma once

#include "engine/Engine.h"

#include <string>
#include <vector>

namespace qa {

class ButtonClick : public Script {
public:
    struct Buttons {
        Sprite sprite;
        SceneName scene;
        void fields(Fields& f) { f("sprite", sprite); f("scene", scene); }
    };
    std::vector<Buttons> button;
    SceneName previousScene;
    Clip audioButtonClick;

    void fields(Fields& f) override
    {
        f("button", button);
        f("previousScene", previousScene);
        f("audioButtonClick", audioButtonClick);
    }
    void start() override;
    void update() override;

private:
    Sequence playSoundThenLoad(std::string level, Object* button);
    Sequence playSoundThenBack(Object* button);
};

}  // namespace qa
