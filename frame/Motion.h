// What a child sees move when something is right or wrong: a card turning over, a shake, a pop,
// a flight back to its place. Each only moves, scales or tints what is drawn; none counts, plays
// or waits for anything, so the screens keep their own sounds and times. Each one puts the
// object back as it found it when it ends, also when its screen closes first.
#pragma once

#include "engine/Engine.h"

namespace qa {

// Puts an object's scale back as it was when the guard was made, when the guard goes (a motion's
// end, or its screen closing first).
struct KeepScale {
    Object* object;
    Vec3 rest;
    explicit KeepScale(Object* o) : object(o), rest(o->localScale) {}
    ~KeepScale() { object->localScale = rest; }
    KeepScale(const KeepScale&) = delete;
    KeepScale& operator=(const KeepScale&) = delete;
};

// Turns `card` over in `time` seconds, slow enough to follow: a scale flip about its upright
// axis, the card lifted a little and shaded as it comes edge-on. The first half still shows
// `from`, the second the picture the card now has.
inline constexpr float kFlipTime = 0.35f;
Sequence Flip(Engine& engine, Object* card, std::string from, float time = kFlipTime);

// Shakes `object` from side to side by up to `amplitude` world units, `swings` times across
// and back, dying away over `time`.
Sequence Shake(Engine& engine, Object* object, float amplitude = 0.15f, float time = 0.35f, float swings = 3);

// Grows `object` by a fifth and then shrinks it away to nothing in `time`; its scale is put back
// at the end (the caller hides it by then).
Sequence Pop(Engine& engine, Object* object, float time = 0.5f);

// Draws `object` from `offset` away from where it stands back to its place, slowing as it lands.
Sequence FlyBack(Engine& engine, Object* object, Vec3 offset, float time = 0.3f);

// Marks `tile` with a warm glow while `player` plays, so the child sees which one speaks; its
// colour is put back when the voice ends.
Sequence GlowWhilePlaying(Engine& engine, Object* tile, const Object& player);

// A burst of copies of `spark` flying out from `at` and fading (each copy is removed at the end).
Sequence Sparkle(Engine& engine, const Object* spark, Vec3 at, int count = 6, float time = 0.5f);

}  // namespace qa
