// The base of a button that acts on its own press: the press is seen in the frame the button or
// finger goes down over it (once, however long it is then held), and the button bounces with its
// click. Scripts that serve many objects by name read the engine's tap test instead, on release.
#pragma once

#include "engine/Engine.h"

#include <functional>

namespace qa {

class PressButton : public Script {
public:
    void onMouseOver() final;

protected:
    virtual void onPressed() = 0;

    // The bounce with the click at its first step (and `atClick` then), `atEnd` once it is over,
    // without waiting for the click to end.
    void bounceThen(std::function<void()> atEnd = {}, std::function<void()> atClick = {});
    // The bounce and the click, then `act` once the click has played out.
    void clickThen(std::function<void()> act);
};

}  // namespace qa
