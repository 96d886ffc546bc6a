// Overlay text is laid out on a 1280 x 800 canvas that shows the screen's design area: the
// 16 x 10 world units around the camera at the engine's 80 pixels per unit.
#pragma once

#include "engine/Engine.h"

namespace qa {

struct GUIScale {
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 800;
    // The canvas is scaled alike in both directions and placed where the camera shows the
    // design area, so a label drawn over a world object stays on it at every window shape.
    static void ResizeGUI(Engine& engine)
    {
        const Camera& camera = engine.camera();
        float s = camera.pixelsPerUnit() / Engine::kPixelsPerUnit;
        Vec3 topLeft{camera.position.x - kReferenceWidth / 2 / Engine::kPixelsPerUnit,
                     camera.position.y + kReferenceHeight / 2 / Engine::kPixelsPerUnit, 0};
        engine.gui().matrix = {s, s, 1};
        engine.gui().offset = camera.worldToScreen(topLeft);
    }
};

}  // namespace qa
