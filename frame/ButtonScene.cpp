/*
 * Handles a press in a fixed order: an exit button quits before any ad step; otherwise the press
 * step runs, the coming screen is announced, and the bounce starts, which opens the screen at its
 * end.
 */
#include "frame/ButtonScene.h"

#include "external/AdSteps.h"

namespace qa {

void ScreenButton::start()
{
    if (isExitButton && !engine().canQuit()) gameObject().setActive(false);
}

void ScreenButton::quitOrOpen(std::string level, std::function<void()> atPress, std::function<void()> atClick)
{
    Engine& e = engine();
    if (isExitButton) {
        e.quit();
        return;
    }
    if (atPress) atPress();
    e.expectScene(level);
    bounceThen([this, level] { open(level); }, std::move(atClick));
}

void ButtonScene::onPressed()
{
    Engine& e = engine();
    const std::string level = levelName.value;
    Object* self = &gameObject();
    const bool ads = loadInterstitialAds;
    quitOrOpen(
        level, [&e, level] { adBannerStep(e, level); }, [&e, self, ads] { adInterstitialStepScene(e, *self, ads); });
}

void ButtonScene::open(const std::string& level)
{
    // An empty name skips the load alone; the bounce and the ad steps are unaffected.
    if (!level.empty()) ScreenButton::open(level);
}

}  // namespace qa
