#include "external/AdSteps.h"

namespace qa {

void adBannerStep(Engine&, const std::string&) {}
void adInterstitialStepScene(Engine&, const Object&, bool) {}
void adInterstitialStepReload(Engine&, bool) {}

}  // namespace qa
