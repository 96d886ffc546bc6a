// A board-size button of the memory menu: stores its card count and opens the game.
#pragma once

#include "engine/Engine.h"
#include "frame/PressButton.h"

namespace qa {

class ButtonMenuMemori : public PressButton {
public:
    int intPuzzleSize = 4;

    void fields(Fields& f) override { f("intPuzzleSize", intPuzzleSize); }

protected:
    void onPressed() override;
};

}  // namespace qa
