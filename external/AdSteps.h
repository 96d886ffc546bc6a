// The advertising steps of the navigation buttons. The banner step runs at a press before the
// bounce; the interstitial step right after the click starts. None waits for an ad.
#pragma once

#include <string>

namespace qa {

class Engine;
class Object;

void adBannerStep(Engine& engine, const std::string& levelName);
void adInterstitialStepScene(Engine& engine, const Object& button, bool loadInterstitialAds);
void adInterstitialStepReload(Engine& engine, bool loadInterstitialAds);

}  // namespace qa
