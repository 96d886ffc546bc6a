#include "frame/ButtonScene.h"

#include "external/AdSteps.h"
#include "frame/Animate.h"

namespace qa {

// Where the app cannot quit (a browser page), the exit button is not shown.
void ButtonScene::start()
{
    if (isExitButton && !engine().canQuit()) gameObject().setActive(false);
}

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
    e.expectScene(level);
    startCoroutine(PressBounce(
        e, self,
        [&e, self, ads] {
            e.play(*self);
            adInterstitialStepScene(e, *self, ads);
        },
        [&e, level] {
            if (!level.empty()) e.loadScene(level);
        }));
}

}  // namespace qa
