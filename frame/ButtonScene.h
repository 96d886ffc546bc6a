// A single button that bounces with its click and then opens its screen, or quits the app.
#pragma once

#include "engine/Engine.h"

#include <string>

namespace qa {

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

}  // namespace qa
