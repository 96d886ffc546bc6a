/*
 * Folds events into one InputState kept across frames: pointer, held button and live touches carry
 * over, while press, release and key flags last until the next beginFrame(), so that call comes
 * before a frame's events.
 */
#include "platform/InputSynth.h"

#include <algorithm>

namespace qa {

void InputSynth::beginFrame()
{
    state_.mouseDown = state_.mouseUp = state_.backKey = false;
    state_.focusKey = FocusKey::None;
    std::erase_if(state_.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : state_.touches) t.phase = TouchPhase::Stationary;
}

void InputSynth::move(Vec2 p) { state_.pointer = p; }

void InputSynth::button(Vec2 p, bool down)
{
    state_.pointer = p;
    // Only a change of mouseHeld raises a flag, so a repeated down is no second press; down then
    // up within one frame leaves both flags set.
    if (down && !state_.mouseHeld) state_.mouseDown = state_.mouseHeld = true;
    if (!down && state_.mouseHeld) { state_.mouseUp = true; state_.mouseHeld = false; }
}

void InputSynth::touch(TouchPhase phase, Vec2 p)
{
    state_.pointer = p;
    switch (phase) {
    case TouchPhase::Began:
        state_.touches.assign(1, Touch{p, TouchPhase::Began});
        button(p, true);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (state_.touches.empty()) state_.touches.push_back({p, phase});
        state_.touches[0].position = p;
        // A touch that began this frame stays Began when it also moves, so its start is still
        // seen; only the position follows.
        if (state_.touches[0].phase == TouchPhase::Stationary) state_.touches[0].phase = phase;
        break;
    case TouchPhase::Ended:
        state_.touches.assign(1, Touch{p, TouchPhase::Ended});
        button(p, false);
        break;
    case TouchPhase::Canceled:
        // A cancelled touch lets the button go without a release: nothing was tapped.
        state_.touches.assign(1, Touch{p, TouchPhase::Canceled});
        state_.mouseHeld = false;
        break;
    }
}

}  // namespace qa
