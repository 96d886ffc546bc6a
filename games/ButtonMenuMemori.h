// A board-size button of the memory menu: stores its card count and opens the game.
#pragma once

#include "engine/Engine.h"

namespace qa {

class ButtonMenuMemori : public Script {
public:
    int intPuzzleSize = 4;

    void fields(Fields& f) override { f("intPuzzleSize", intPuzzleSize); }
    void onMouseOver() override;
};

}  // namespace qa
