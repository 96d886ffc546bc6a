#include "frame/SettingsPanel.h"

#include "engine/ObjectNames.h"
#include "frame/SharePanel.h"

#include <algorithm>
#include <cmath>

namespace qa {

namespace {
constexpr float kSlideSpeed = 20;   // world units a second
constexpr float kHiddenY = 10.7f;   // the hidden side ends once the panel is above this
constexpr float kShownY = 0.5f;     // the shown side ends once the panel is below this
constexpr float kReferenceTop = 5;  // the top of the view the screens are laid out in

// The hidden bound, kept as far above the top of what the camera shows as above the reference
// view's top; never lower than the reference bound.
float hiddenBound(const Engine& engine)
{
    const Camera& c = engine.camera();
    return std::max(kHiddenY, c.position.y + c.halfHeight() + (kHiddenY - kReferenceTop));
}

void moveUp(std::initializer_list<Object*> movers, float dy)
{
    for (Object* o : movers) {
        if (!o) continue;
        Vec3 p = o->worldPosition();
        o->setWorldPosition({p.x, p.y + dy, p.z});
    }
}
}  // namespace

bool panelSlides(const Engine& engine, const Object* panel, bool shown)
{
    if (!panel) return false;
    float y = panel->worldPosition().y;
    return shown ? y >= kShownY : y <= hiddenBound(engine);
}

void slidePanel(Engine& engine, Object* panel, bool shown, std::initializer_list<Object*> movers, float& owed)
{
    if (!panelSlides(engine, panel, shown)) {
        owed = 0;
        return;
    }
    const float ppu = engine.camera().pixelsPerUnit();
    float want = kSlideSpeed * engine.countedDeltaTime() + owed;
    float step = ppu > 0 ? std::round(want * ppu) / ppu : want;
    owed = want - step;
    moveUp(movers, shown ? -step : step);
}

void parkPanel(const Engine& engine, Object* panel, std::initializer_list<Object*> movers)
{
    if (!panel || !(panel->worldPosition().y > kHiddenY)) return;
    moveUp(movers, hiddenBound(engine) - kHiddenY);
}

void Setting::start()
{
    panel = engine().find(names::panel);
    settingState = SettingState::disappear;
    parkPanel(engine(), panel, {panel, volumeSlider.object});
}

bool Setting::countsFrameTime() const { return panelSlides(engine(), panel, settingState == SettingState::appear); }

void Setting::update()
{
    Engine& e = engine();
    slidePanel(e, panel, settingState == SettingState::appear, {panel, volumeSlider.object}, slideOwed_);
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

void ButtonSetting::onPressed()
{
    clickThen([] {
        Setting::settingState = Setting::SettingState::appear;
        SharePanel::settingState = SharePanel::SharePanelEnum::disappear;
    });
}

void PanelShade::start()
{
    panels_.clear();
    for (const char* name : {names::panel, kSharePanelName})
        if (Object* p = engine().findIncludingInactive(name)) panels_.push_back(p);
}

// The shade comes down with the panel, as a blind: at one darkness, over the top of the view
// down to as far as the panel has come, so a frame of the slide changes only the strip the
// shade's edge passed, never the darkness of the whole window.
void PanelShade::update()
{
    Object& self = gameObject();
    if (!self.sprite) return;
    float down = 0;  // 0 with every panel up out of view, 1 with one fully down
    for (const Object* p : panels_)
        if (p->activeInHierarchy()) down = std::max(down, (kHiddenY - p->worldPosition().y) / (kHiddenY - kShownY));
    down = std::clamp(down, 0.f, 1.f);
    self.sprite->enabled = down > 0;
    self.sprite->color = {0, 0, 0, down > 0 ? darkest : 0};
    const Camera& c = engine().camera();
    constexpr float kBeyond = 1;  // world units past the view's edges, which its edges never show
    float top = c.position.y + c.halfHeight() + kBeyond, height = (2 * c.halfHeight() + kBeyond) * down + kBeyond;
    self.localScale = {1, 1, 1};
    self.sprite->size = {2 * (c.halfWidth() + kBeyond), height};
    self.setWorldPosition({c.position.x, top - height / 2, self.worldPosition().z});
}

void PanelShade::checkContent(ContentCheck& check) const
{
    if (!gameObject().sprite) check.fail("its object needs a sprite to darken the screen with");
    if (gameObject().collider) check.fail("its object must take no taps (no collider)");
}

void ButtonMain::start() { sharePanelHere_ = engine().findIncludingInactive(kSharePanelName) != nullptr; }

void ButtonMain::update()
{
    Object& self = gameObject();
    if (!self.collider) return;
    self.collider->enabled = Setting::settingState != Setting::SettingState::appear &&
                             (!sharePanelHere_ || SharePanel::settingState != SharePanel::SharePanelEnum::appear);
}

}  // namespace qa
