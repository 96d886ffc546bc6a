/*
 * Plays the press bounce on an object's scale and runs an action once a sound's time is up.
 * Animate is the frame-by-frame coroutine, and PressBounce calls it with the shared shape.
 * PlaySoundThen starts that bounce as a coroutine of its own, so it runs beside the wait, and
 * PlaySoundThenSetDefault passes it a clip change as the action.
 */
#include "frame/Animate.h"

#include <cmath>

namespace qa {

Sequence Animate(Engine& engine, Object* button, float scaleFactor, float time, std::function<void()> startAction,
                 std::function<void()> endAction)
{
    if (startAction) startAction();
    if (!button) co_return;
    Object::Bounce& bounce = button->bounce;
    const unsigned mine = bounce.begin(button->localScale);
    const Vec3 rest = bounce.rest;
    struct Restore {
        Object* button;
        unsigned mine;
        void operator()() const
        {
            if (button->bounce.end(mine)) button->localScale = button->bounce.rest;
        }
        ~Restore() { (*this)(); }  // also when the sequence ends early with its script
    } restore{button, mine};

    const float rate = 1.0f / time;
    float t = 0.0f;
    float d = 0.0f;
    for (;;) {
        t += engine.deltaTime() * rate;
        // The angle comes from the pass before, so the first frame shows the rest scale. When t
        // grows by 0.25 a frame, the frames show 0, 45, 90 and 135 degrees, and a factor of 0.1
        // peaks at 1.1 times rest.
        if (bounce.leads(mine)) button->localScale = rest + rest * (scaleFactor * std::sin(d * 0.017453292f));
        d = t * 180.0f;
        co_await endOfFrame();
        if (t >= 1.0f) break;
    }
    restore();
    if (endAction) endAction();
}

Sequence PressBounce(Engine& engine, Object* button, std::function<void()> startAction, std::function<void()> endAction)
{
    return Animate(engine, button, kPressBounce.scaleFactor, kPressBounce.time, std::move(startAction), std::move(endAction));
}

void setClip(Object& object, const Clip& clip)
{
    if (!object.audio) object.audio.emplace();
    object.audio->clip = clip.path;
}

const std::string& currentClip(const Object& object)
{
    static const std::string none;
    return object.audio ? object.audio->clip : none;
}

Sequence PlaySoundThen(Script& script, Object* button, std::optional<Clip> clip, std::function<void()> act,
                       std::optional<double> fixedWait)
{
    Engine& engine = script.engine();
    Object& self = script.gameObject();
    if (button) script.startCoroutine(PressBounce(engine, button));
    if (clip) setClip(self, *clip);
    engine.play(self);
    // The length is read after setClip, so the wait fits the clip just put in.
    co_await seconds(fixedWait ? *fixedWait : engine.clipLength(currentClip(self)));
    if (act) act();
}

Sequence PlaySoundThenSetDefault(Script& script, Object* button, Clip defaultClip, std::optional<double> fixedWait)
{
    Object* self = &script.gameObject();
    // The lambda holds its own copy of the clip, because this function returns before the wait
    // ends.
    return PlaySoundThen(
        script, button, std::nullopt, [self, defaultClip] { setClip(*self, defaultClip); }, fixedWait);
}

}  // namespace qa
