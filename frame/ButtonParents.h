// The main menu's way into the parents' corner: it bounces with its click, then the parents'
// gate asks, and an adult's answer opens the corner.
#pragma once

#include "engine/Engine.h"

namespace qa {

class ButtonParents : public Script {
public:
    SceneName levelName;

    void fields(Fields& f) override { f("levelName", levelName); }
    void onMouseOver() override;
    void checkContent(ContentCheck& check) const override;
};

}  // namespace qa
