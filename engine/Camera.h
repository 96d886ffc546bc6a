// The main camera: orthographic, half-height `size` world units, width following the screen.
#pragma once

#include "base/Math.h"

#include <algorithm>
#include <array>

namespace qa {

// The window shapes the screens are laid out for: tablets at 4:3, laptops at 16:10 and 16:9,
// phones held sideways at 20:9 and wide windows at 21:9; upright, a tablet at 3:4 and 10:16 and a
// narrow desktop window at 3:5.
inline constexpr std::array<Size, 8> kWindowShapes{{
    {1024, 768}, {1280, 800}, {1920, 1080}, {2400, 1080}, {2560, 1080}, {768, 1024}, {600, 960}, {480, 800},
}};

struct Camera {
    Vec2 position;
    float size = 5;
    // A screen's design width in world units that must always be visible: on windows narrower
    // than the design the half-height grows instead of cutting the sides off. 0: plain `size`.
    float fitWidth = 0;
    float nearClip = 0.3f;
    Color background{0.55f, 0.82f, 0.96f, 1};
    Size screen{1280, 800};

    float halfHeight() const
    {
        if (fitWidth <= 0 || screen.w <= 0 || screen.h <= 0) return size;
        return std::max(size, fitWidth / 2 * float(screen.h) / float(screen.w));
    }
    float halfWidth() const { return screen.h > 0 ? halfHeight() * float(screen.w) / float(screen.h) : 0; }
    float pixelsPerUnit() const { return screen.h / (2 * halfHeight()); }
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
    // A viewport point at depth z, in the world: z is the distance in front of the camera.
    Vec3 viewportToWorld(Vec3 v) const
    {
        return {position.x + (v.x * 2 - 1) * halfWidth(), position.y + (v.y * 2 - 1) * halfHeight(), v.z};
    }
};

}  // namespace qa
