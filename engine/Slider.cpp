/*
 * Turns the pointer into a slider value and the value into child positions. A press takes hold of
 * a slider, later frames set its value wherever the pointer goes, and the lift lets go; layout()
 * then places the knob and fill.
 */
#include "engine/Slider.h"

#include "engine/Object.h"

#include <algorithm>

namespace qa {

namespace {

// The nearest slider upwards decides: one not interactable ends the search.
Object* sliderOf(Object* o)
{
    for (; o; o = o->parent())
        if (o->slider) return o->slider->interactable ? o : nullptr;
    return nullptr;
}

Object* child(Object& o, const std::string& name)
{
    if (name.empty()) return nullptr;
    for (Object* c : o.children())
        if (c->name == name) return c;
    return nullptr;
}

}  // namespace

void SliderDrive::frame(const InputState& input, Object* hit, const Camera& camera)
{
    const Touch* touch = input.touches.empty() ? nullptr : &input.touches[0];
    bool down = input.mouseDown || (touch && touch->phase == TouchPhase::Began);
    bool lifted = input.mouseUp || (touch && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled));
    if (down) held_ = sliderOf(hit);
    if (!held_) return;
    if (!held_->activeInHierarchy()) { held_ = nullptr; return; }
    // A cancelled touch keeps the last value.
    if (!(touch && touch->phase == TouchPhase::Canceled)) setFromPointer(*held_, touch ? touch->position : input.pointer, camera);
    if (lifted) held_ = nullptr;
}

void SliderDrive::setFromPointer(Object& o, Vec2 screenPoint, const Camera& camera)
{
    Slider& s = *o.slider;
    float span = s.length * o.worldScale().x;
    if (span == 0) return;
    Vec3 w = camera.screenToWorld(screenPoint);
    // With length 4, scale 1 and the slider at x 0, the track starts at -2, so a pointer at x 1
    // gives 0.75.
    float start = o.worldPosition().x - span / 2;
    s.value = std::clamp((w.x - start) / span, 0.f, 1.f);
}

void SliderDrive::layout(Object& o)
{
    Slider& s = *o.slider;
    s.value = std::clamp(s.value, 0.f, 1.f);
    if (Object* knob = child(o, s.knob)) knob->localPosition.x = (s.value - 0.5f) * s.length;
    if (Object* fill = child(o, s.fill)) {
        // At value 0.25 and length 4 the centre is -1.5, so a fill as long as the track, scaled to
        // a quarter, starts at -2.
        fill->localPosition.x = -s.length / 2 + s.value * s.length / 2;
        fill->localScale.x = s.value;
    }
}

}  // namespace qa
