// Banner and interstitial advertising: the app-wide ad handles and the operations on them, the
// script that requests both ads when its screen starts, and the per-screen controller.
#pragma once

#include "engine/Engine.h"
#include "platform/BuildSettings.h"

namespace qa {

class Admob : public Script {
public:
    // App-wide: survive screen changes, empty (0) when the app starts.
    static inline AdHandle bannerView = 0;
    static inline AdHandle interstitial = 0;
    // What the build decided; with ads off every operation below does nothing.
    static inline BuildSettings settings = buildSettings();
    static void resetAppValues();

    void start() override;

    // A new banner replaces the old one, which is destroyed first: left alive, every screen
    // that requests one would add another ad view.
    static void RequestBanner(Engine& engine);
    static void RequestInterstitial(Engine& engine);
    static void hideBanner(Engine& engine);
    static void showBanner(Engine& engine);
    static void ShowInterstitial(Engine& engine);

private:
    static AdRequest adRequest();
};

// A screen's own advertising switches, applied when the screen starts.
class AdmobController : public Script {
public:
    bool requestBanner = false;
    bool requestInterstitial = false;
    bool showBanner = false;  // clear: the banner is hidden on this screen
    bool showInterstitial = false;

    void fields(Fields& f) override
    {
        f("requestBanner", requestBanner);
        f("requestInterstitial", requestInterstitial);
        f("showBanner", showBanner);
        f("showInterstitial", showInterstitial);
    }
    void start() override;
    void onDestroy() override;
};

}  // namespace qa
