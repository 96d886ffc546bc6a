#include "frame/ButtonScene.h"

#include "external/AdSteps.h"
#include "frame/Animate.h"

namespace qa {

void ButtonScene::onMouseOver()
{
    Engine& e = engine();
    if (!e.input().mouseDown) return;
    if (isExitButton) {
        e.quit();
        return;
    }
    adBannerStep(e, levelName.value);
    Object* self = &gameObject();
    std::string level = levelName.value;
    bool ads = loadInterstitialAds;
    startCoroutine(Animate(
        e, self, 0.1f, 0.15f,
        [&e, self, ads] {
            e.play(*self);
            adInterstitialStepScene(e, *self, ads);
        },
        [&e, level] {
            if (!level.empty()) e.loadScene(level);
        }));
}

}  // namespace qa
