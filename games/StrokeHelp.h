// Help on the writing pad where a stroke went wrong: the child's stroke fades away, and the guide
// replays the stroke the letter wanted: its start dot bounces, its line draws itself behind a
// moving dot, its arrow shows the way; slowly after a second miss. No scolding sound.
#pragma once

#include "engine/Engine.h"

#include <functional>
#include <vector>

namespace qa {

class Drawing;

// What a replay copies its pieces from: a guide line (its look, made wider and brighter) and a
// dot that runs ahead of the line.
struct ReplayLook {
    const Object* line = nullptr;
    const Object* pen = nullptr;
    Color colour{1, 0.42f, 0.1f, 1};
    float widthScale = 2.2f;
};

// One stroke of the guide: its start dot (an object of the guide's marks), its curve and arrow
// in the world.
struct GuideStroke {
    Object* start = nullptr;
    std::vector<Vec3> curve;  // a single point for a dot
    std::vector<Vec3> arrow;  // the arrowhead's three points (none for a dot)
};

// A mark grows by `growth` and back over `seconds`, while `live` says yes.
Sequence pulse(Engine& engine, Object* mark, float growth, double seconds, std::function<bool()> live);

// The replay of `stroke` over `seconds`; `live` is asked after every wait, and once it says no
// (another letter, another replay) the replay takes its pieces away and ends.
Sequence replayStroke(Script& owner, ReplayLook look, GuideStroke stroke, double seconds, std::function<bool()> live);

// Fades the pad's stroke out over `seconds`, then takes it off the pad (unless the pad lost it
// first, to a wipe).
Sequence fadeStroke(Script& owner, Drawing& pad, Object* stroke, double seconds);

}  // namespace qa
