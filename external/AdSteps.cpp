#include "external/AdSteps.h"

#include "engine/ObjectNames.h"
#include "external/Admob.h"

namespace qa {

void adBannerStep(Engine& engine, const std::string& levelName)
{
    if (!Admob::settings.ads) return;
    // "Main" and "Karakter" are the screens the ad flow shows without a banner. No shipped screen
    // has either name today (the menu is "main menu"), so the rule waits for a screen that does;
    // tests/external/admob_test.cpp holds it to those exact names.
    if (levelName == "Main" || levelName == "Karakter") {
        engine.log("Hide Ads");
        Admob::hideBanner(engine);
    }
}

void adInterstitialStepScene(Engine& engine, const Object& button, bool loadInterstitialAds)
{
    if (!Admob::settings.ads || !loadInterstitialAds) return;
    const std::string& name = button.name;
    if (name.find("back") == std::string::npos && name != "buttonMenu" && name != names::buttonReload) return;
    if (Admob::interstitial) Admob::ShowInterstitial(engine);
    else engine.log("Interstitial null");
}

void adInterstitialStepReload(Engine& engine, bool loadInterstitialAds)
{
    if (loadInterstitialAds && Admob::interstitial) Admob::ShowInterstitial(engine);
}

}  // namespace qa
