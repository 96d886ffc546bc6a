// Background music across screens, its volume slider and the mute button. Nothing of it is
// stored: every app start begins with the values below.
#pragma once

#include "engine/Engine.h"
#include "frame/PressButton.h"

namespace qa {

// On the music object. The first copy starts the music and outlives its screen; copies that
// come with later screens stay silent but still copy their screen's slider into the volume.
class BGM : public Script {
public:
    static inline bool AudioBegin = false;
    static inline float volume = 0.5f;  // on menu screens; a tenth of it elsewhere
    static void resetAppValues() { AudioBegin = false; volume = 0.5f; }

    ObjectRef volumeSlider;  // may be absent

    void fields(Fields& f) override { f("volumeSlider", volumeSlider); }
    void awake() override;
    void start() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;
};

// Remembers the slider's value from screen to screen.
class VolumeSetting : public Script {
public:
    static inline float volume = 0.75f;
    static void resetAppValues() { volume = 0.75f; }

    ObjectRef volumeSlider;

    void fields(Fields& f) override { f("volumeSlider", volumeSlider); }
    void start() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;
};

// Toggles the slider between 0 and the value it had, and shows whether sound is on.
class ButtonMute : public PressButton {
public:
    static inline bool mute = false;
    static inline float volumeTemp = 0;
    static void resetAppValues() { mute = false; volumeTemp = 0; }

    Sprite soundOn, soundOff;
    ObjectRef volumeSlider;

    void fields(Fields& f) override { f("soundOn", soundOn); f("soundOff", soundOff); f("volumeSlider", volumeSlider); }
    void start() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;

protected:
    void onPressed() override;
};

// The slider's value, when `o` is there and carries a slider.
float* sliderValue(const ObjectRef& o);

}  // namespace qa
