// The drawing pad: every press-and-drag leaves a stroke that follows the finger; strokes stay
// until another screen script raises Drawing::clear (the writing screen does at each letter).
#pragma once

#include "engine/Engine.h"
#include "frame/DrawingHandOff.h"

#include <vector>

namespace qa {

// Drawing::clear, the wipe request, is the hand-off's value, carried out in the pad's next frame step.
class Drawing : public Script, public DrawingHandOff {
public:

    // Editor field: an object with a line strip that gives every stroke its look.
    ObjectRef lineRendererPrefab;

    // Working state
    RunningPlatform platform = RunningPlatform::Desktop;
    Rect drawArea;             // screen pixels, origin bottom-left
    Vec3 virtualKeyPosition;   // last pointer position, screen pixels, origin bottom-left
    std::vector<Object*> gestureLinesRenderer;
    Object* currentGestureLineRenderer = nullptr;  // none between a wipe and the next press
    int vertexCount = 0;

    void fields(Fields& f) override { f("lineRendererPrefab", lineRendererPrefab); }
    // A stroke taken off the pad alone (the writing guide's faded ones); the others stay.
    void removeStroke(Object* stroke);
    bool hasStroke(const Object* stroke) const;
    void start() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;

private:
    void samplePointer();
    void wipe();
    void beginStroke();
    void extendStroke();
};

}  // namespace qa
