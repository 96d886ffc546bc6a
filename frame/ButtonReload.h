// The result screen's reload button: reopens the screen that produced the result, or quits the app.
#pragma once

#include "engine/Engine.h"

namespace qa {

class ButtonReload : public Script {
public:
    bool isExitButton = false;
    bool loadInterstitialAds = false;

    void fields(Fields& f) override { f("isExitButton", isExitButton); f("loadInterstitialAds", loadInterstitialAds); }
    void onMouseOver() override;
};

}  // namespace qa
