// A single-line drawer: each press starts the line afresh and the pointer's path extends it,
// skipping points already on it.
#pragma once

#include "engine/Engine.h"

#include <vector>

namespace qa {

// No shipped screen uses this script; it stays for screens that do, and a fixture screen in
// tests/games/drawing_test.cpp keeps it working.
class DrawLine : public Script {
public:
    // Editor field: follow the first touch instead of the mouse.
    bool useTouch = false;

    bool isMousePressed = false;
    std::vector<Vec3> pointsList;

    static constexpr Color kBlack{0, 0, 0, 1};
    static constexpr Color kYellow{1, 0.92f, 0.016f, 1};
    static constexpr Color kGreen{0, 1, 0, 1};

    void fields(Fields& f) override { f("useTouch", useTouch); }
    void awake() override;
    void update() override;

private:
    void mouseMode();
    void touchMode();
    void restart(Color colour);
    void append(Vec2 screenPoint, bool logX);
};

}  // namespace qa
