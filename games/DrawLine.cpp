/*
 * Turns pointer positions into world points and adds them to the object's line strip, from the
 * mouse or from touches as useTouch says. The strip is attached in awake, and restart and append
 * rely on it being there. A press clears the strip and falls through to append, so the line gets
 * its first point in the same frame.
 */
#include "games/DrawLine.h"

#include <algorithm>
#include <cstdio>

namespace qa {

void DrawLine::awake()
{
    LineStrip line;
    line.width = 0.1f;
    line.color = kBlack;
    gameObject().line = line;
    isMousePressed = false;
    pointsList.clear();
}

void DrawLine::update()
{
    if (useTouch) touchMode();
    else mouseMode();
}

void DrawLine::restart(Color colour)
{
    LineStrip& line = *gameObject().line;
    line.setVertexCount(0);
    line.color = colour;
    pointsList.clear();
}

void DrawLine::mouseMode()
{
    const InputState& in = engine().input();
    if (in.mouseDown) {
        isMousePressed = true;
        restart(kYellow);
    } else if (in.mouseUp) {
        isMousePressed = false;
        return;
    }
    if (!isMousePressed) return;
    append(in.pointer, true);
}

// A touch line begins when the first touch begins and ends when it ends or is cancelled;
// every current touch adds its point while it lasts.
void DrawLine::touchMode()
{
    const InputState& in = engine().input();
    if (in.touches.empty()) return;
    // Only the first touch in the list starts or ends the line; another finger going down adds
    // points without clearing it.
    TouchPhase phase = in.touches[0].phase;
    if (phase == TouchPhase::Began) {
        isMousePressed = true;
        restart(kGreen);
        engine().log("touch");
    } else if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        isMousePressed = false;
        return;
    }
    if (!isMousePressed) return;
    for (const Touch& t : in.touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) append(t.position, false);
}

void DrawLine::append(Vec2 screenPoint, bool logX)
{
    Vec3 p = engine().camera().screenToWorld(screenPoint);
    p.z = 0;
    // The whole list is searched, not just its last point, so crossing an exact earlier point adds
    // nothing and the cost grows with the line.
    if (std::find(pointsList.begin(), pointsList.end(), p) != pointsList.end()) return;
    if (logX) {
        char x[32];
        std::snprintf(x, sizeof x, "%g", double(p.x));
        engine().log(x);
    }
    pointsList.push_back(p);
    LineStrip& line = *gameObject().line;
    // The strip grows to match pointsList, which makes its last vertex the slot for the new point.
    line.setVertexCount(int(pointsList.size()));
    line.vertices.back() = p;
}

}  // namespace qa
