// The main menu's way into the parents' corner: it bounces with its click, then the parents'
// gate asks, and an adult's answer opens the corner.
#pragma once

#include "engine/Engine.h"
#include "frame/PressButton.h"

namespace qa {

class ButtonParents : public PressButton {
public:
    SceneName levelName;

    void fields(Fields& f) override { f("levelName", levelName); }
    void checkContent(ContentCheck& check) const override;

protected:
    void onPressed() override;
};

}  // namespace qa
