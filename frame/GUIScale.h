// Overlay text is laid out on a 1280 x 800 canvas stretched to the screen in each direction.
#pragma once

#include "engine/Engine.h"

namespace qa {

struct GUIScale {
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 800;
    static void ResizeGUI(Engine& engine)
    {
        Size s = engine.screenSize();
        engine.gui().matrix = {float(s.w) / kReferenceWidth, float(s.h) / kReferenceHeight, 1};
    }
};

}  // namespace qa
