// Buttons that open a screen once their bounce is over, or quit the app: ButtonScene opens the
// screen it names, ButtonReload the one that produced the result shown.
#pragma once

#include "engine/Engine.h"
#include "frame/PressButton.h"

#include <string>

namespace qa {

// What both share: the exit button quits at its press (and is not shown where the app cannot
// quit); any other bounces with its click, takes the interstitial ad step then, and opens.
class ScreenButton : public PressButton {
public:
    bool isExitButton = false;
    bool loadInterstitialAds = false;

    void start() override;

protected:
    void exitAndAdFields(Fields& f) { f("isExitButton", isExitButton); f("loadInterstitialAds", loadInterstitialAds); }
    // `atPress` runs before anything else of a press that does not quit, `atClick` with the click.
    void quitOrOpen(std::string level, std::function<void()> atPress, std::function<void()> atClick);
    virtual void open(const std::string& level) { engine().loadScene(level); }
};

class ButtonScene : public ScreenButton {
public:
    SceneName levelName;

    void fields(Fields& f) override
    {
        f("levelName", levelName);
        exitAndAdFields(f);
    }

protected:
    void onPressed() override;
    void open(const std::string& level) override;  // a button without a screen only bounces and clicks
};

}  // namespace qa
