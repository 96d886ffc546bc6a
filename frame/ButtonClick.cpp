#include "frame/ButtonClick.h"

#include "engine/ObjectNames.h"
#include "frame/Animate.h"
#include "frame/ParentsGate.h"
#include "frame/ResultHandOff.h"

namespace qa {

void ButtonClick::start()
{
    // The back key opens the screen before this one with no click to decode its pictures in:
    // they are decoded meanwhile, as far as the memory kept for a coming screen allows.
    engine().expectScene(previousScene.value);
}

void ButtonClick::update()
{
    Engine& e = engine();
    Tap tap = e.tapTest();
    // The back key goes back whatever the pointer rests on (a mouse left on a tile stays over
    // it), except while the parents' gate asks: then it only closes the gate.
    if (e.input().backKey && !ParentsGate::holdsBackKey(e)) {
        e.loadScene(previousScene.value);
        return;
    }
    if (tap.hit) {
        const std::string& name = tap.hit->name;
        bool inTable = false;
        for (const auto& entry : button) {
            if (name != entry.sprite.name()) continue;
            inTable = true;
            if (tap.released && e.sceneName() != "main menu")
                startCoroutine(playSoundThenLoad(entry.scene.value, tap.hit));
        }
        if (!inTable && tap.released) {
            if (name == names::button_corner_back) startCoroutine(playSoundThenBack(tap.hit));
            else if (name == names::buttonReload) startCoroutine(playSoundThenLoad(ResultHandOff::previousScene, tap.hit));
        }
    }
}

Sequence ButtonClick::playSoundThenLoad(std::string level, Object* pressed)
{
    engine().expectScene(level);
    return PlaySoundThen(*this, pressed, std::nullopt, [this, level] { engine().loadScene(level); });
}

Sequence ButtonClick::playSoundThenBack(Object* pressed)
{
    std::optional<Clip> clip;
    if (!audioButtonClick.empty()) clip = audioButtonClick;
    engine().expectScene(previousScene.value);
    return PlaySoundThen(*this, pressed, clip, [this] { engine().loadScene(previousScene.value); });
}

}  // namespace qa
