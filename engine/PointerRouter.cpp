#include "engine/PointerRouter.h"

#include "engine/Engine.h"

namespace qa {

void PointerRouter::takeInput(const InputState& input)
{
    input_ = input;
    if (input.mouseDown) stalePress_ = false;
    if (!stalePress_) return;
    input_.mouseHeld = input_.mouseUp = false;
    input_.touches.clear();
    if (!input.mouseHeld) stalePress_ = false;  // it ends in this frame
}

template <class F> void PointerRouter::send(Object* object, F&& step)
{
    if (!object || object->destroyed || !object->activeInHierarchy()) return;
    for (std::size_t k = 0, n = object->scripts.size(); k < n && k < object->scripts.size(); ++k) {
        Script* s = object->scripts[k].get();
        if (s->enabled && s->started_) step(*s);
    }
}

void PointerRouter::pass(const Engine& engine)
{
    PointerState& p = pointer_;
    if (!pressLive_) p.pressedOn = p.dragged = nullptr;  // the last press ended a frame ago
    p.position = input_.pointer;
    p.pressed = input_.mouseDown;
    p.held = input_.mouseHeld;
    p.released = input_.mouseUp || (!input_.touches.empty() && input_.touches[0].phase == TouchPhase::Ended);
    trackFingerLift();
    p.hit = fingerGone_ ? nullptr : engine.hitTest(p.position);

    if (p.hit)
        for (auto& s : p.hit->scripts)
            if (s->enabled && s->started_ && p.hit->activeInHierarchy()) s->onMouseOver();

    if (p.pressed) {
        pressLive_ = true;
        pressPoint_ = p.position;
        p.pressedOn = p.hit;
        p.dragged = nullptr;
        send(p.pressedOn, [](Script& s) { s.onMouseDown(); });
    } else if (pressLive_ && p.held) {
        send(p.pressedOn, [](Script& s) { s.onMouseDrag(); });
    }
    if (!pressLive_) return;

    if (p.held && !p.dragged && p.pressedOn) {
        float dx = p.position.x - pressPoint_.x, dy = p.position.y - pressPoint_.y;
        if (dx * dx + dy * dy >= kDragThreshold * kDragThreshold) {
            p.dragged = p.pressedOn;
            dragLast_ = pressPoint_;
            send(p.dragged, [](Script& s) { s.onBeginDrag(); });
        }
    }
    if (p.dragged && !(p.position == dragLast_)) {
        dragLast_ = p.position;
        send(p.dragged, [](Script& s) { s.onDrag(); });
    }
    if (p.held) return;

    // The press ends: a release drops what was dragged on what lies under it, then the drag ends.
    pressLive_ = false;
    if (p.dragged) {
        if (p.released)
            if (Object* target = engine.hitTest(p.position, p.dragged)) {
                Object* dragged = p.dragged;
                send(target, [dragged](Script& s) { s.onDrop(*dragged); });
            }
        send(p.dragged, [](Script& s) { s.onEndDrag(); });
    }
    send(p.pressedOn, [](Script& s) { s.onMouseUp(); });
}

void PointerRouter::trackFingerLift()
{
    // A mouse pointer stays where it was left; a finger that lifted is nowhere. Without this a
    // tap on a touch screen would leave the last spot "under the pointer" for good.
    const InputState& in = input_;
    if (!in.touches.empty()) {
        TouchPhase phase = in.touches[0].phase;
        fingerGone_ = false;
        fingerLifting_ = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    } else if (fingerLifting_) {
        fingerLifting_ = false;
        fingerGone_ = true;
        liftedAt_ = in.pointer;
    } else if (fingerGone_ && (in.mouseDown || !(in.pointer == liftedAt_))) {
        fingerGone_ = false;  // the mouse moved or pressed: it points again
    }
}

void PointerRouter::screenChanged()
{
    pointer_ = {};
    pressLive_ = false;
    stalePress_ = stalePress_ || input_.mouseHeld;  // still down from this screen or an earlier one
}

void PointerRouter::forgetDestroyed()
{
    for (Object** held : {&pointer_.hit, &pointer_.pressedOn, &pointer_.dragged})
        if (*held && (*held)->destroyed) *held = nullptr;
}

}  // namespace qa
