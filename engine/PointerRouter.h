// The frame's input as the screen sees it, and the pointer pass: the hit test once a frame, then
// pointer-over, press, drag begin, drag, drop, drag end and release for the objects they concern.
//
// A press belongs to the screen it began on. When a screen loads while the button or finger is
// still down, the scripts of the new screen see no held button, no release and no touch of that
// press, and no press events; the next press starts afresh.
#pragma once

#include "base/Math.h"
#include "platform/Platform.h"

namespace qa {

class Engine;
class Object;

// What the pointer did in this frame, worked out once in the pointer pass.
struct PointerState {
    Vec2 position;           // screen pixels, origin top-left
    bool pressed = false;    // the primary button (or the first finger) went down this frame
    bool held = false;
    bool released = false;   // the button was released, or the first touch ended, this frame
    Object* hit = nullptr;   // the object under the pointer
    Object* pressedOn = nullptr;  // the object the press began on, until the frame after it ends
    Object* dragged = nullptr;    // the object of a drag that began, until the frame after it ends
};

class PointerRouter {
public:
    static constexpr float kDragThreshold = 10;  // screen pixels the held pointer moves before a drag begins

    // The frame's input; a press that began on an earlier screen is hidden.
    void takeInput(const InputState& input);
    const InputState& input() const { return input_; }
    InputState& input() { return input_; }  // the keyboard's focus presses through it
    const PointerState& pointer() const { return pointer_; }

    // Sends the frame's pointer events to the scripts of the objects they concern; what is under
    // the pointer is the engine's hit test.
    void pass(const Engine& engine);
    // A screen opened: what the pointer pointed at is gone, and a press still held is the old screen's.
    void screenChanged();
    void forgetDestroyed();  // objects about to be removed are no longer pointed at

private:
    void trackFingerLift();
    template <class F> static void send(Object* object, F&& step);  // to its scripts that have started

    InputState input_;
    PointerState pointer_;
    Vec2 pressPoint_;           // where the current press went down
    Vec2 dragLast_;             // the pointer when the drag last moved
    bool pressLive_ = false;    // a press of this screen is down
    bool stalePress_ = false;   // the button is still down from a press on an earlier screen
    bool fingerLifting_ = false;  // touch 0 ended or was cancelled in the last frame
    bool fingerGone_ = false;     // since then no finger and no mouse has pointed anywhere
    Vec2 liftedAt_;
};

}  // namespace qa
