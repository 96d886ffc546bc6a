/*
 * Turns a held pointer into line strokes. Each frame takes the pointer's position, carries out a
 * requested wipe, and then, if the position lies on the screen, starts a stroke on a press and
 * adds a point while the press is held. The current stroke and vertexCount belong together: the
 * count is that stroke's number of points, and both are reset when the stroke goes away.
 */
#include "games/Drawing.h"

#include <algorithm>

namespace qa {

void Drawing::start()
{
    platform = engine().runningPlatform();
    Size s = engine().screenSize();
    drawArea = {0, 0, float(s.w), float(s.h)};
}

void Drawing::update()
{
    samplePointer();
    // The wipe comes before the press is handled, so a stroke begun in the same frame is kept.
    if (clear) wipe();
    Vec2 p{virtualKeyPosition.x, virtualKeyPosition.y};
    if (!drawArea.contains(p)) return;
    const InputState& in = engine().input();
    if (in.mouseDown) beginStroke();
    if (in.mouseHeld) extendStroke();
}

void Drawing::samplePointer()
{
    const InputState& in = engine().input();
    float height = float(engine().screenSize().h);
    bool mobile = platform == RunningPlatform::Android || platform == RunningPlatform::IPhone;
    if (mobile) {
        if (!in.touches.empty()) virtualKeyPosition = {in.touches[0].position.x, height - in.touches[0].position.y, 0};
    } else if (in.mouseHeld) {
        virtualKeyPosition = {in.pointer.x, height - in.pointer.y, 0};
    }
}

void Drawing::wipe()
{
    for (Object* stroke : gestureLinesRenderer) {
        if (stroke->line) stroke->line->setVertexCount(0);
        engine().destroy(stroke);
    }
    gestureLinesRenderer.clear();
    // A press that goes on after the wipe has no stroke left to grow; its samples are dropped
    // until the next press starts a new one.
    currentGestureLineRenderer = nullptr;
    vertexCount = 0;
    clear = false;
}

void Drawing::removeStroke(Object* stroke)
{
    // Only the pointer's value is compared here, so asking for a stroke that a wipe already took
    // does nothing.
    if (!hasStroke(stroke)) return;
    std::erase(gestureLinesRenderer, stroke);
    if (currentGestureLineRenderer == stroke) {
        currentGestureLineRenderer = nullptr;
        vertexCount = 0;
    }
    engine().destroy(stroke);
}

bool Drawing::hasStroke(const Object* stroke) const
{
    return std::find(gestureLinesRenderer.begin(), gestureLinesRenderer.end(), stroke) != gestureLinesRenderer.end();
}

void Drawing::beginStroke()
{
    if (!lineRendererPrefab || !lineRendererPrefab->line) return;
    Object* stroke = engine().instantiate(*lineRendererPrefab.object, gameObject().worldPosition());
    if (!stroke) return;
    stroke->active = true;  // the template itself stays hidden
    // Drops any points copied from the template, so the first sample lands at index 0.
    stroke->line->setVertexCount(0);
    gestureLinesRenderer.push_back(stroke);
    currentGestureLineRenderer = stroke;
    vertexCount = 0;
}

void Drawing::extendStroke()
{
    if (!currentGestureLineRenderer) return;
    // One point is added per frame, even if the pointer rests. The third sample makes the count 3
    // and fills index 2.
    ++vertexCount;
    LineStrip& line = *currentGestureLineRenderer->line;
    line.setVertexCount(vertexCount);
    // The camera looks along +z from z = -10, so "10 in front of it" is the z = 0 plane.
    float height = float(engine().screenSize().h);
    // Undoes the flip made in samplePointer: on a 600-pixel-high screen a pointer y of 100 is
    // stored as 500 and comes back as 100.
    Vec3 world = engine().camera().screenToWorld({virtualKeyPosition.x, height - virtualKeyPosition.y});
    world.z = 0;
    line.vertices[std::size_t(vertexCount - 1)] = world;
}

void Drawing::checkContent(ContentCheck& check) const
{
    if (!lineRendererPrefab) check.fail("has no stroke template (lineRendererPrefab)");
    else if (!lineRendererPrefab->line) check.fail("stroke template '" + lineRendererPrefab.name + "' has no line");
}

}  // namespace qa
