// The slider of the interface layer: a value from 0 to 1 that the child sets by dragging the
// knob along the track or by tapping the track, with the mouse or a finger.
#pragma once

#include "engine/Camera.h"
#include "platform/Platform.h"

#include <string>
#include <vector>

namespace qa {

class Object;

// The track is the slider's own object (sprite and collider), laid along its local x axis and
// centred on it; the knob and the fill are children found by name.
struct Slider {
    float value = 0;
    float length = 4;     // local units from the value 0 to the value 1
    std::string knob;     // child moved to the value
    std::string fill;     // child stretched from the track's start to the knob
    bool interactable = true;
};

// Follows the pointer for the slider it went down on, until it is lifted.
class SliderDrive {
public:
    // `hit` is the object under the pointer this frame.
    void frame(const InputState& input, Object* hit, const Camera& camera);
    void forget() { held_ = nullptr; }
    void forget(const Object* o) { if (held_ == o) held_ = nullptr; }
    Object* held() const { return held_; }

    static void setFromPointer(Object& slider, Vec2 screenPoint, const Camera& camera);
    // Puts the knob and the fill where the value says.
    static void layout(Object& slider);

private:
    Object* held_ = nullptr;
};

}  // namespace qa
