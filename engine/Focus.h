// The keyboard's focus on a screen: the button the keys move between and press, outlined so a
// child or a parent sees where it is. A button is whatever takes taps there and is the size of
// a button: what a tap at its centre would reach. The outline shows from the first focus key
// and goes with the next mouse or touch input; a new screen starts without a focus.
#pragma once

#include "base/Math.h"
#include "platform/Platform.h"

#include <optional>
#include <vector>

namespace qa {

class Engine;
class Object;

class KeyboardFocus {
public:
    // Reads the frame's focus key: moves the focus, or presses the focused button (pressed in
    // this frame at its tap point, let go in the next, as a tap). Changes `input` accordingly.
    void frame(Engine& engine, InputState& input);
    void forget();  // the screen changed
    const Object* focused() const { return shown_ ? focused_ : nullptr; }
    // The outline around the focused button, in screen pixels, while it shows.
    std::optional<Rect> ring(const Engine& engine) const;

private:
    std::vector<Object*> buttons(const Engine& engine) const;  // in reading order
    Object* step(const Engine& engine, FocusKey key) const;

    Object* focused_ = nullptr;
    bool shown_ = false;
    bool releasing_ = false;  // a press was made in the last frame
    Vec2 pressedAt_;
    Vec2 lastPointer_;
};

}  // namespace qa
