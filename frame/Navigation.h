// Moving between screens: the splash, table buttons with back and reload, single-screen buttons.
#pragma once

#include "engine/Engine.h"

#include <string>
#include <vector>

namespace qa {

// Both members carry what the change of screen needs; 3 stands for `delayTime` unless another
// value is set.
class Splashscreen : public Script {
public:
    int delayTime = 3;
    SceneName nextLevel;

    void fields(Fields& f) override { f("delayTime", delayTime); f("nextLevel", nextLevel); }
    void start() override;

private:
    // Sequence is the coroutine type, so this can wait across frames without holding up the frame
    // loop.
    Sequence loadNextScene();
};

// One screen's table of sprite buttons, plus its back button, reload button and back key.
class ButtonClick : public Script {
public:
    struct Buttons {
        Sprite sprite;
        SceneName scene;
        void fields(Fields& f) { f("sprite", sprite); f("scene", scene); }
    };
    std::vector<Buttons> button;
    SceneName previousScene;
    Clip audioButtonClick;

    void fields(Fields& f) override
    {
        f("button", button);
        f("previousScene", previousScene);
        f("audioButtonClick", audioButtonClick);
    }
    void update() override;

private:
    // Taking `level` by value keeps a copy in the coroutine's own frame; a reference to the
    // caller's string could dangle once the coroutine has suspended.
    Sequence playSoundThenLoad(std::string level, Object* button);
    Sequence playSoundThenBack(Object* button);
};

// Derives from Script, not PressButton, so the mouseDown test in PressButton::onMouseOver does not
// cover it: its own onMouseOver must decide when a press counts.
class ButtonScene : public Script {
public:
    SceneName levelName;
    bool isExitButton = false;
    bool loadInterstitialAds = false;

    void fields(Fields& f) override
    {
        f("levelName", levelName);
        f("isExitButton", isExitButton);
        f("loadInterstitialAds", loadInterstitialAds);
    }
    void start() override;
    void onMouseOver() override;
};

// Like ButtonScene it handles onMouseOver itself, but it has no field for a target scene.
class ButtonReload : public Script {
public:
    bool isExitButton = false;
    bool loadInterstitialAds = false;

    void fields(Fields& f) override { f("isExitButton", isExitButton); f("loadInterstitialAds", loadInterstitialAds); }
    void onMouseOver() override;
};

}  // namespace qa
