// Draws a screen's objects: sprites, line strips and text components, lowest sorting layer
// first, then lower order, then scene order; and the outline of the keyboard's focus.
#pragma once

#include "base/Math.h"
#include "engine/Camera.h"
#include "platform/Platform.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qa {

class Engine;
class Object;
class Scene;

class SceneDrawer {
public:
    // A text component as `camera` shows it; nothing for an empty or flat text.
    static std::optional<TextDraw> textDraw(const Camera& camera, const Object& o);

    void drawScene(Engine& engine, Renderer& r, Scene& scene);
    // `ring`: the focused button's box, in screen pixels, while its outline shows.
    void drawFocusRing(Renderer& r, const Camera& camera, std::optional<Rect> ring);

private:
    void drawSprite(Engine& engine, Renderer& r, const Object& o);
    void drawLine(const Camera& camera, Renderer& r, Object& o);
    void drawText(Engine& engine, Renderer& r, Object& o);

    std::uint64_t lineIds_ = 0;
    std::vector<Vec2> linePoints_;  // a line's screen points, kept between lines and frames
};

}  // namespace qa
