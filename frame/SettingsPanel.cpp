#include "frame/SettingsPanel.h"

#include "engine/ObjectNames.h"
#include "frame/Animate.h"
#include "frame/SharePanel.h"

namespace qa {

namespace {
constexpr float kSlideSpeed = 20;   // world units a second
constexpr float kHiddenY = 10.7f;   // the hidden side ends once the panel is above this
constexpr float kShownY = 0.5f;     // the shown side ends once the panel is below this
}  // namespace

void slidePanel(Engine& engine, Object* panel, bool shown, std::initializer_list<Object*> movers)
{
    if (!panel) return;
    float y = panel->worldPosition().y;
    float step = kSlideSpeed * engine.deltaTime();
    if (!shown && y <= kHiddenY) step = +step;
    else if (shown && y >= kShownY) step = -step;
    else return;
    for (Object* o : movers) {
        if (!o) continue;
        Vec3 p = o->worldPosition();
        o->setWorldPosition({p.x, p.y + step, p.z});
    }
}

void Setting::start()
{
    panel = engine().find(names::panel);
    settingState = SettingState::disappear;
}

void Setting::update()
{
    Engine& e = engine();
    slidePanel(e, panel, settingState == SettingState::appear, {panel, volumeSlider.object});
    Tap tap = e.tapTest();
    if (tap.hit && tap.hit->name == names::close && tap.released) {
        e.log(tap.hit->name);
        settingState = SettingState::disappear;
    }
}

void Setting::checkContent(ContentCheck& check) const
{
    if (!check.scene.find(names::panel, true)) check.fail("its screen has no object named \"panel\"");
    if (!check.scene.find(names::close, true)) check.fail("its screen has no object named \"close\"");
}

void ButtonSetting::onMouseOver()
{
    if (engine().input().mouseDown) startCoroutine(playSoundThenLoadSetting(&gameObject()));
}

Sequence ButtonSetting::playSoundThenLoadSetting(Object* button)
{
    return PlaySoundThen(*this, button, std::nullopt, [] {
        Setting::settingState = Setting::SettingState::appear;
        SharePanel::settingState = SharePanel::SharePanelEnum::disappear;
    });
}

void ButtonMain::update()
{
    Object& self = gameObject();
    if (!self.collider) return;
    self.collider->enabled = Setting::settingState != Setting::SettingState::appear &&
                             SharePanel::settingState != SharePanel::SharePanelEnum::appear;
}

}  // namespace qa
