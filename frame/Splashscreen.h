// The splash: waits its delay, then opens the next screen.
#pragma once

#include "engine/Engine.h"

#include <string>

namespace qa {

class Splashscreen : public Script {
public:
    int delayTime = 3;
    SceneName nextLevel;

    void fields(Fields& f) override { f("delayTime", delayTime); f("nextLevel", nextLevel); }
    void start() override;

private:
    Sequence loadNextScene();
};

}  // namespace qa
