/*
 * Gives the shared press routine the previous screen and an interstitial step, but no step at the
 * press.
 */
#include "frame/ButtonReload.h"

#include "external/AdSteps.h"
#include "frame/ResultHandOff.h"

namespace qa {

void ButtonReload::onPressed()
{
    Engine& e = engine();
    const bool ads = loadInterstitialAds;
    quitOrOpen(ResultHandOff::previousScene /* read at the press */, {}, [&e, ads] { adInterstitialStepReload(e, ads); });
}

}  // namespace qa
