// Builds a frame's InputState from pointer, button, finger and key events. Every source of input
// goes through it: the desktop backend's events, input scripts, the tests and the random-tap run.
// The first finger also acts as the primary button, as on a phone.
#pragma once

#include "platform/Platform.h"

namespace qa {

class InputSynth {
public:
    const InputState& state() const { return state_; }
    void reset(const InputState& state) { state_ = state; }

    // Starts the next frame: this frame's flags are cleared, touches that ended are dropped and
    // the others are stationary until they move.
    void beginFrame();

    void move(Vec2 p);                    // the pointer moves; a held button stays held
    void button(Vec2 p, bool down);       // the primary button goes down or up at p
    void touch(TouchPhase phase, Vec2 p); // the first finger (Began, Moved, Ended or Canceled)
    void backKey() { state_.backKey = true; }
    void focusKey(FocusKey key) { state_.focusKey = key; }

private:
    InputState state_;
};

}  // namespace qa
