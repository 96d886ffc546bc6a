/*
 * Turns taps, presses and the back key into scene changes. ButtonClick looks once a frame at what
 * was tapped and finds the target by the object's name, while ButtonScene and ButtonReload react
 * to a press on their own object. Apart from the splash screen and the back key, scene loads are
 * handed as callbacks to PlaySoundThen or Animate.
 */
#include "frame/Navigation.h"

#include "external/AdSteps.h"
#include "frame/Animate.h"
#include "quiz/Scoreboard.h"

namespace qa {

void Splashscreen::start() { startCoroutine(loadNextScene()); }

Sequence Splashscreen::loadNextScene()
{
    co_await seconds(delayTime);
    if (!nextLevel.value.empty()) engine().loadScene(nextLevel.value);
}

void ButtonClick::update()
{
    Engine& e = engine();
    Tap tap = e.tapTest();
    if (tap.hit) {
        const std::string& name = tap.hit->name;
        bool inTable = false;
        for (const auto& entry : button) {
            if (name != entry.sprite.name()) continue;
            inTable = true;
            // On the main menu a match loads nothing here, yet it still counts as found, so the
            // fixed names below are not tried for it.
            if (tap.released && e.sceneName() != "main menu")
                startCoroutine(playSoundThenLoad(entry.scene.value, tap.hit));
        }
        if (!inTable && tap.released) {
            if (name == "button_corner_back") startCoroutine(playSoundThenBack(tap.hit));
            else if (name == "buttonReload") startCoroutine(playSoundThenLoad(Scoreboard::previousScene, tap.hit));
        }
    } else if (e.input().backKey) {
        // The back key counts only in a frame whose tap test hit nothing, and it loads at once
        // without a sound.
        e.loadScene(previousScene.value);
    }
}

Sequence ButtonClick::playSoundThenLoad(std::string level, Object* pressed)
{
    return PlaySoundThen(*this, pressed, std::nullopt, [this, level] { engine().loadScene(level); });
}

Sequence ButtonClick::playSoundThenBack(Object* pressed)
{
    std::optional<Clip> clip;
    if (!audioButtonClick.empty()) clip = audioButtonClick;
    return PlaySoundThen(*this, pressed, clip, [this] { engine().loadScene(previousScene.value); });
}

// Where the app cannot quit (a browser page), the exit button is not shown.
void ButtonScene::start()
{
    if (isExitButton && !engine().canQuit()) gameObject().setActive(false);
}

void ButtonScene::onMouseOver()
{
    Engine& e = engine();
    if (!e.input().mouseDown) return;
    if (isExitButton) {
        e.quit();
        return;
    }
    adBannerStep(e, levelName.value);
    Object* self = &gameObject();
    std::string level = levelName.value;
    bool ads = loadInterstitialAds;
    // The callbacks can outlive this call, so the level and the flag are captured as copies. With
    // an empty level the press is still animated but no scene is loaded.
    startCoroutine(Animate(
        e, self, 0.1f, 0.15f,
        [&e, self, ads] {
            e.play(*self);
            adInterstitialStepScene(e, *self, ads);
        },
        [&e, level] {
            if (!level.empty()) e.loadScene(level);
        }));
}

void ButtonReload::onMouseOver()
{
    Engine& e = engine();
    if (!e.input().mouseDown) return;
    if (isExitButton) {
        e.quit();
        return;
    }
    Object* self = &gameObject();
    std::string level = Scoreboard::previousScene;  // read at the press
    bool ads = loadInterstitialAds;
    // The target is already fixed in level, so a change of Scoreboard::previousScene during the
    // animation has no effect.
    startCoroutine(Animate(
        e, self, 0.1f, 0.15f,
        [&e, self, ads] {
            e.play(*self);
            adInterstitialStepReload(e, ads);
        },
        [&e, level] { e.loadScene(level); }));
}

}  // namespace qa
