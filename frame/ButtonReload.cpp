#include "frame/ButtonReload.h"

#include "external/AdSteps.h"
#include "frame/Animate.h"
#include "frame/ResultHandOff.h"

namespace qa {

void ButtonReload::onMouseOver()
{
    Engine& e = engine();
    if (!e.input().mouseDown) return;
    if (isExitButton) {
        e.quit();
        return;
    }
    Object* self = &gameObject();
    std::string level = ResultHandOff::previousScene;  // read at the press
    bool ads = loadInterstitialAds;
    e.expectScene(level);
    startCoroutine(PressBounce(
        e, self,
        [&e, self, ads] {
            e.play(*self);
            adInterstitialStepReload(e, ads);
        },
        [&e, level] { e.loadScene(level); }));
}

}  // namespace qa
