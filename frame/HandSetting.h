// The hand the child writes with, chosen on the settings panel beside the language and kept as a
// preference ("hand": "left" or "right", right until chosen); the writing screen lays its tools
// out by it (HandedLayout).
#pragma once

#include "engine/Engine.h"

namespace qa {

class HandSetting : public Script {
public:
    static constexpr const char* kKey = "hand";
    static constexpr const char* kLeft = "left";
    static constexpr const char* kRight = "right";
    static constexpr const char* kLeftButton = "hand_left";
    static constexpr const char* kRightButton = "hand_right";

    static bool leftHanded(Engine& engine);

    void update() override;
};

// On a screen with tools beside a writing pad: for a left-handed child the objects named move
// to the other side (their x mirrored), where the writing hand does not cover them.
class HandedLayout : public Script {
public:
    std::vector<ObjectRef> mirrored;

    void fields(Fields& f) override { f("mirrored", mirrored); }
    void start() override;
};

}  // namespace qa
