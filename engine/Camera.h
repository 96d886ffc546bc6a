// The main camera: orthographic, half-height `size` world units, width following the screen.
#pragma once

#include "engine/Math.h"

namespace qa {

struct Camera {
    Vec2 position;
    float size = 5;
    Color background{0.55f, 0.82f, 0.96f, 1};
    Size screen{1280, 800};

    float pixelsPerUnit() const { return screen.h / (2 * size); }
    Vec3 screenToWorld(Vec2 p) const
    {
        float upp = 1 / pixelsPerUnit();
        return {position.x + (p.x - screen.w / 2.f) * upp, position.y - (p.y - screen.h / 2.f) * upp, 0};
    }
    Vec2 worldToScreen(Vec3 w) const
    {
        float ppu = pixelsPerUnit();
        return {screen.w / 2.f + (w.x - position.x) * ppu, screen.h / 2.f - (w.y - position.y) * ppu};
    }
    // Viewport: 0..1 from the bottom-left corner.
    Vec2 screenToViewport(Vec2 p) const { return {p.x / screen.w, 1 - p.y / screen.h}; }
    Vec2 viewportToScreen(Vec2 v) const { return {v.x * screen.w, (1 - v.y) * screen.h}; }
};

}  // namespace qa
