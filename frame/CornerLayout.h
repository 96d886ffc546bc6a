// Buttons that keep their distance from a corner of the screen, whatever its shape, and a
// script that pins an object's draw order.
#pragma once

#include "engine/Engine.h"

#include <optional>
#include <string>

namespace qa {

// Base of the four corner scripts: the object goes to its corner of the camera's view, moved
// into the screen by fixed insets. They place it at start, and again whenever the window
// changes its size, so a resized window keeps its corner buttons in the corners.
class ButtonCorner : public Script {
public:
    void start() override { place(); }
    void update() override;

protected:
    ButtonCorner(Vec2 viewport, Vec2 inset) : viewport_(viewport), inset_(inset) {}

private:
    void place();
    Vec2 viewport_, inset_;
    Size placedFor_;
};

struct ButtonCornerTopLeft : ButtonCorner { ButtonCornerTopLeft() : ButtonCorner({0, 1}, {0.83f, -0.7f}) {} };
// No shipped screen has a top-right corner button; tests/frame/layout_test.cpp keeps it placed.
struct ButtonCornerTopRight : ButtonCorner { ButtonCornerTopRight() : ButtonCorner({1, 1}, {-0.83f, -0.7f}) {} };
struct ButtonCornerBottomLeft : ButtonCorner { ButtonCornerBottomLeft() : ButtonCorner({0, 0}, {0.83f, 0.7f}) {} };
struct ButtonCornerBottomRight : ButtonCorner { ButtonCornerBottomRight() : ButtonCorner({1, 0}, {-0.83f, 0.7f}) {} };

// Follows a corner chosen in the scene, with signed insets, at every overlay pass.
class Position : public Script {
public:
    enum class Positioning { TOP_LEFT = 0, TOP_RIGHT = 1, BOTTOM_LEFT = 2, BOTTOM_RIGHT = 3 };
    float x_margin = 0;
    float y_margin = 0;
    Positioning position = Positioning::TOP_LEFT;

    void fields(Fields& f) override;
    void update() override;
    void onGUI() override;

private:
    float x = 0, y = 0;  // the corner in viewport coordinates
};

// No shipped screen uses this script; it stays for screens that do, and a fixture screen in
// tests/frame/layout_test.cpp keeps it working.
class SetSortingLayer : public Script {
public:
    ObjectRef MyRenderer;  // the object whose sprite is ordered; empty: this one
    std::string MySortingLayer = "Default";
    int MySortingOrderInLayer = 0;

    void fields(Fields& f) override
    {
        f("MyRenderer", MyRenderer);
        f("MySortingLayer", MySortingLayer);
        f("MySortingOrderInLayer", MySortingOrderInLayer);
    }
    void start() override { target(); }
    void update() override;
    void checkContent(ContentCheck& check) const override;

    // The sorting layers of the scenes, bottom to top, as layer numbers of the sprite renderer.
    static std::optional<int> layerNumber(const std::string& name);

private:
    Object* target();
};

}  // namespace qa
