// The settings panel that slides down over a menu screen, the button that opens it, and the
// main buttons that stop answering while a panel is shown.
#pragma once

#include "engine/Engine.h"

#include <initializer_list>

namespace qa {

// One frame of a panel's slide: up out of view while hidden, down into view while shown, at 20
// world units a second; each side stops by itself at the first frame past its bound. `movers`
// move along with the panel (absent ones are skipped).
void slidePanel(Engine& engine, Object* panel, bool shown, std::initializer_list<Object*> movers);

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

private:
    Object* panel = nullptr;
};

class ButtonSetting : public Script {
public:
    void onMouseOver() override;

private:
    Sequence playSoundThenLoadSetting(Object* button);
};

class ButtonMain : public Script {
public:
    void update() override;
};

}  // namespace qa
