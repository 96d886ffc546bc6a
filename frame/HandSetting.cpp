/*
 * Keeps the child's writing hand as a preference and shows it on two buttons; HandedLayout reads
 * it once, when a screen starts, to place that screen's tools.
 */
#include "frame/HandSetting.h"

#include "frame/Animate.h"
#include "frame/ChosenMark.h"

namespace qa {

bool HandSetting::leftHanded(Engine& engine)
{
    // Without preferences, or with any stored text but kLeft, the child counts as right-handed.
    auto stored = engine.platform().prefs ? engine.platform().prefs->get(kKey) : std::nullopt;
    return stored && *stored == kLeft;
}

void HandSetting::update()
{
    Engine& e = engine();
    Tap tap = e.tapTest();
    if (tap.hit && tap.released && (tap.hit->name == kLeftButton || tap.hit->name == kRightButton)) {
        if (e.platform().prefs) e.platform().prefs->set(kKey, tap.hit->name == kLeftButton ? kLeft : kRight);
        e.play(gameObject());
        startCoroutine(PressBounce(e, tap.hit));
    }
    // The hand chosen stands out, the other is greyed, as the language buttons beside them.
    const bool left = leftHanded(e);
    markChosen(e.find(kLeftButton), left, 0);
    markChosen(e.find(kRightButton), !left, 0);
}

void HandedLayout::start()
{
    if (!HandSetting::leftHanded(engine())) return;
    // Mirrors about the parent's origin: x 3 becomes -3.
    for (ObjectRef& o : mirrored)
        if (o) o->localPosition.x = -o->localPosition.x;
}

}  // namespace qa
