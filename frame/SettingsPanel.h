// The settings panel that slides down over a menu screen, the button that opens it, and the
// main buttons that stop answering while a panel is shown.
#pragma once

#include "engine/Engine.h"
#include "frame/PressButton.h"

#include <initializer_list>
#include <vector>

namespace qa {

// One frame of a panel's slide: up out of view while hidden, down into view while shown, at 20
// world units a second; each side stops by itself at the first frame past its bound. `movers`
// move along with the panel (absent ones are skipped). A frame moves them a whole number of the
// window's pixels, `owed` carrying what is left over to the next, so the panel and what lies on
// it keep their places on the window relative to one another (and the window moves their
// pixels instead of drawing them again).
void slidePanel(Engine& engine, Object* panel, bool shown, std::initializer_list<Object*> movers, float& owed);
// Whether the next frame of the slide moves the panel.
bool panelSlides(const Engine& engine, const Object* panel, bool shown);
// At screen start: a panel resting on the hidden side is lifted with its `movers` as far above
// the top of what the camera shows as it rests above the top of the reference view, so a view
// taller than the reference (an upright window) does not show it.
void parkPanel(const Engine& engine, Object* panel, std::initializer_list<Object*> movers);

class Setting : public Script {
public:
    enum class SettingState { appear = 0, disappear = 1 };
    static inline SettingState settingState = SettingState::appear;
    static void resetAppValues() { settingState = SettingState::appear; }

    ObjectRef volumeSlider;  // moves with the panel

    void fields(Fields& f) override { f("volumeSlider", volumeSlider); }
    void start() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;
    bool countsFrameTime() const override;

private:
    Object* panel = nullptr;
    float slideOwed_ = 0;  // world units of the slide not yet moved
};

class ButtonSetting : public PressButton {
protected:
    void onPressed() override;
};

// The shade behind an open panel: it comes down over the screen with the lower of the screen's
// panels, so what lies behind no longer looks tappable. It only draws.
class PanelShade : public Script {
public:
    float darkest = 0.45f;  // the shade's opacity with a panel fully down

    void fields(Fields& f) override { f("darkest", darkest); }
    void start() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;

private:
    std::vector<Object*> panels_;
};

class ButtonMain : public Script {
public:
    void start() override;
    void update() override;

private:
    // A screen without a share panel cannot show one: the share state that app start leaves
    // ("appear" until a share panel starts) must not keep its buttons off for good.
    bool sharePanelHere_ = true;
};

}  // namespace qa
