// The shared interaction forms of every screen: the press bounce, play-then-act and
// sound-then-default-clip sequences, and the release test.
#pragma once

#include "engine/Engine.h"

#include <functional>
#include <optional>

namespace qa {

// The press bounce: half a sine wave of growth by `scaleFactor` over `time` seconds.
// `startAction` runs before the rest scale is read, `endAction` after it is restored.
// A bounce on an object that is still bouncing restarts from the scale it had before the first
// of the running bounces, and every bounce returns it there.
Sequence Animate(Engine& engine, Object* button, float scaleFactor, float time,
                 std::function<void()> startAction = {}, std::function<void()> endAction = {});

// The bounce of every press: a tenth larger at its height, over 0.15 s.
struct BounceShape {
    float scaleFactor;
    float time;
};
inline constexpr BounceShape kPressBounce{0.1f, 0.15f};
Sequence PressBounce(Engine& engine, Object* button, std::function<void()> startAction = {},
                     std::function<void()> endAction = {});

// Bounce `button` (when given), put `clip` into the script's audio source (when given), play it,
// wait the clip's length (or `fixedWait` when given), then run `act`.
Sequence PlaySoundThen(Script& script, Object* button, std::optional<Clip> clip, std::function<void()> act,
                       std::optional<double> fixedWait = std::nullopt);

// Play the script's audio source (the caller put the content clip in), wait, put `defaultClip` back.
Sequence PlaySoundThenSetDefault(Script& script, Object* button, Clip defaultClip,
                                 std::optional<double> fixedWait = std::nullopt);

// Set an object's audio clip, keeping the object's audio source if it has one.
void setClip(Object& object, const Clip& clip);
const std::string& currentClip(const Object& object);

}  // namespace qa
