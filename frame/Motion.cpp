/*
 * Motions written as coroutines that change an object a little each frame, timed by a MotionClock.
 * Each takes the resting values before its first change and leaves them to a local guard, whose
 * destructor puts them back whether the motion runs out or its coroutine is destroyed halfway.
 */
#include "frame/Motion.h"

#include <cmath>

namespace qa {

namespace {
constexpr float kPi = 3.14159265f;

// Steps `t` from 0 to 1 over `time` seconds, one step a frame; false once the motion is over.
struct MotionClock {
    Engine& engine;
    float time;
    float t = 0;
    bool next()
    {
        // The step that reaches 1 still returns true, so the last position gets its frame; the
        // call after it ends the motion. A frame in which no time passed ends it too.
        if (t >= 1 || engine.deltaTime() <= 0) return false;
        t = std::min(1.f, t + engine.deltaTime() / time);
        return true;
    }
};
}  // namespace

Sequence Flip(Engine& engine, Object* card, std::string from, float time)
{
    if (!card || !card->sprite) co_return;
    struct Restore {
        Object* card;
        Vec3 scale;
        Color color;
        // Also clears `turningFrom`, so a flip cut short in its first half does not leave the old
        // picture on the card.
        ~Restore()
        {
            card->localScale.x = scale.x;
            card->localScale.y = scale.y;
            card->sprite->color = color;
            card->sprite->turningFrom.clear();
        }
    } restore{card, card->localScale, card->sprite->color};
    const Vec3 rest = restore.scale;
    const Color tint = restore.color;
    card->sprite->turningFrom = from;
    // Unlike the other motions this one draws before it steps, so the first frame shows the old
    // picture flat at t = 0.
    for (MotionClock c{engine, time}; ;) {
        const float edgeOn = std::sin(kPi * c.t);  // 0 flat, 1 edge-on
        // The cosine runs from 1 through 0 to -1; its absolute value keeps the new picture from
        // appearing mirrored, and 0.04 keeps a thin edge visible at the half.
        card->localScale.x = rest.x * std::max(0.04f, std::fabs(std::cos(kPi * c.t)));
        card->localScale.y = rest.y * (1 + 0.08f * edgeOn);
        const float shade = 1 - 0.3f * edgeOn;
        card->sprite->color = {tint.r * shade, tint.g * shade, tint.b * shade, tint.a};
        if (c.t >= 0.5f) card->sprite->turningFrom.clear();
        co_await endOfFrame();
        if (!c.next()) break;
    }
}

Sequence Shake(Engine& engine, Object* object, float amplitude, float time, float swings)
{
    if (!object) co_return;
    struct Restore {
        Object* o;
        ~Restore() { o->motionOffset.x = 0; }
    } restore{object};
    for (MotionClock c{engine, time}; c.next();) {
        // With 3 swings the first peak is at t = 1/12, where the fading factor leaves 11/12 of the
        // amplitude: 0.1375 for 0.15.
        object->motionOffset.x = amplitude * std::sin(c.t * 2 * kPi * swings) * (1 - c.t);
        co_await endOfFrame();
    }
}

Sequence Pop(Engine& engine, Object* object, float time)
{
    if (!object) co_return;
    const KeepScale keep(object);
    const Vec3 rest = keep.rest;
    for (MotionClock c{engine, time}; c.next();) {
        // Up to 1.2 in the first two thirds, then down to nothing.
        float k = c.t < 0.66f ? 1 + 0.2f * std::sin(c.t / 0.66f * kPi / 2) : 1.2f * (1 - (c.t - 0.66f) / 0.34f);
        // Both halves of the curve give 1.2 at t = 0.66, so the size does not jump there.
        object->localScale = {rest.x * k, rest.y * k, rest.z};
        co_await endOfFrame();
    }
}

Sequence FlyBack(Engine& engine, Object* object, Vec3 offset, float time)
{
    if (!object) co_return;
    struct Restore {
        Object* o;
        ~Restore() { o->motionOffset = {}; }
    } restore{object};
    object->motionOffset = offset;
    for (MotionClock c{engine, time}; c.next();) {
        // At half the time a quarter of the offset is left.
        float left = (1 - c.t) * (1 - c.t);  // eases out
        object->motionOffset = {offset.x * left, offset.y * left, 0};
        co_await endOfFrame();
    }
}

// `player` is held by reference from frame to frame, so it must outlive the glow.
Sequence GlowWhilePlaying(Engine& engine, Object* tile, const Object& player)
{
    if (!tile || !tile->sprite) co_return;
    struct Restore {
        Object* tile;
        Color rest;
        ~Restore() { tile->sprite->color = rest; }
    } restore{tile, tile->sprite->color};
    tile->sprite->color = {1.0f, 0.83f, 0.42f, 1};
    // Waits a frame before the first look at the player, so the glow is held at least that long.
    co_await endOfFrame();
    while (engine.isPlaying(player)) co_await endOfFrame();
}

Sequence Sparkle(Engine& engine, const Object* spark, Vec3 at, int count, float time)
{
    if (!spark) co_return;
    std::vector<Object*> sparks;
    for (int i = 0; i < count; ++i) {
        Object* s = engine.instantiate(*spark, at);
        if (!s) break;
        s->setParent(nullptr);
        s->setWorldPosition(at);
        // Lets the copies show even when `spark` itself is inactive.
        s->active = true;
        sparks.push_back(s);
    }
    struct Remove {
        Engine& e;
        std::vector<Object*>& sparks;
        // `sparks` is declared before this guard and so is destroyed after it; the list is still
        // there when the copies are removed.
        ~Remove() { for (Object* s : sparks) e.destroy(s); }
    } remove{engine, sparks};
    const Vec3 size = spark->localScale;
    for (MotionClock c{engine, time}; c.next();) {
        for (int i = 0; i < int(sparks.size()); ++i) {
            float angle = 2 * kPi * float(i) / float(count) + 0.4f;
            // Fast at first, then slower: at a quarter of the time a spark is already 0.7 of its
            // 1.4 units out.
            float reach = 1.4f * std::sqrt(c.t);
            sparks[std::size_t(i)]->setWorldPosition({at.x + reach * std::cos(angle), at.y + reach * std::sin(angle), at.z});
            float k = 1 - c.t;
            // Shrinks from one and a half times the size of `spark` to half of it, while the alpha
            // falls to 0.
            sparks[std::size_t(i)]->localScale = {size.x * (0.5f + k), size.y * (0.5f + k), size.z};
            if (auto& sp = sparks[std::size_t(i)]->sprite) sp->color.a = k;
        }
        co_await endOfFrame();
    }
}

}  // namespace qa
