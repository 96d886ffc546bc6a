/*
 * Reduces the mouse-over callback to the frame of the press and starts the coroutines that
 * subclasses use for their bounce and click.
 */
#include "frame/PressButton.h"

#include "frame/Animate.h"

namespace qa {

void PressButton::onMouseOver()
{
    if (engine().input().mouseDown) onPressed();
}

void PressButton::bounceThen(std::function<void()> atEnd, std::function<void()> atClick)
{
    Engine& e = engine();
    Object* self = &gameObject();
    startCoroutine(PressBounce(
        e, self,
        [&e, self, atClick = std::move(atClick)] {
            e.play(*self);
            // `atClick` defaults to empty, and calling an empty std::function throws.
            if (atClick) atClick();
        },
        std::move(atEnd)));
}

void PressButton::clickThen(std::function<void()> act)
{
    startCoroutine(PlaySoundThen(*this, &gameObject(), std::nullopt, std::move(act)));
}

}  // namespace qa
