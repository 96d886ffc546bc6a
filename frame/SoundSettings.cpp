/*
 * Carries two volume values from screen to screen in static members, while the sliders that edit
 * them belong to scene objects. On start a script writes its kept value into its slider, and later
 * updates read the slider back, so the write has to come first. ButtonMute changes VolumeSetting's
 * value, while BGM applies its own to the music.
 */
#include "frame/SoundSettings.h"

namespace qa {

float* sliderValue(const ObjectRef& o) { return o && o->slider ? &o->slider->value : nullptr; }

namespace {

void needSlider(ContentCheck& check, const ObjectRef& o)
{
    if (o.name.empty()) check.fail("needs its volumeSlider");
    else if (o && !o->slider) check.fail("'" + o.name + "' carries no slider");
}

}  // namespace

void BGM::awake()
{
    if (AudioBegin) return;
    Object& self = gameObject();
    engine().play(self);
    self.keepAlive = true;
    AudioBegin = true;
    engine().setVolume(self, 1);
}

void BGM::start()
{
    if (float* v = sliderValue(volumeSlider)) *v = volume;
}

void BGM::update()
{
    Engine& e = engine();
    // Outside menu scenes the slider is not read and the music drops to a tenth, so a volume of
    // 0.5 plays at 0.05.
    if (e.sceneName().find("menu") != std::string::npos) {
        if (float* v = sliderValue(volumeSlider)) volume = *v;
        e.setVolume(gameObject(), volume);
    } else {
        e.setVolume(gameObject(), volume / 10);
    }
}

void BGM::checkContent(ContentCheck& check) const
{
    if (!gameObject().audio || gameObject().audio->clip.empty()) check.fail("its object has no music clip");
    if (volumeSlider && !volumeSlider->slider) check.fail("'" + volumeSlider.name + "' carries no slider");
}

void VolumeSetting::start()
{
    if (float* v = sliderValue(volumeSlider)) *v = volume;
}

void VolumeSetting::update()
{
    if (float* v = sliderValue(volumeSlider)) volume = *v;
}

void VolumeSetting::checkContent(ContentCheck& check) const { needSlider(check, volumeSlider); }

void ButtonMute::start()
{
    // While muted the kept volume is 0, so volumeTemp is left alone to hold the value to restore.
    if (!mute) volumeTemp = VolumeSetting::volume;
}

void ButtonMute::onPressed()
{
    bounceThen();
    float* slider = sliderValue(volumeSlider);
    if (mute) {
        mute = false;
        if (slider) *slider = volumeTemp;
        VolumeSetting::volume = volumeTemp;
    } else {
        mute = true;
        volumeTemp = VolumeSetting::volume;
        // The slider goes to 0 along with the static, because VolumeSetting::update would copy a
        // slider still at the old value back over it.
        if (slider) *slider = 0;
        VolumeSetting::volume = 0;
    }
}

void ButtonMute::update()
{
    Object& self = gameObject();
    float* slider = sliderValue(volumeSlider);
    if (!slider || !self.sprite) return;
    // The picture follows the slider rather than mute, so dragging to or from 0 swaps it too.
    self.sprite->sprite = *slider != 0 ? soundOn.path : soundOff.path;
}

void ButtonMute::checkContent(ContentCheck& check) const
{
    needSlider(check, volumeSlider);
    if (soundOn.empty() || soundOff.empty()) check.fail("needs both its soundOn and soundOff sprites");
    if (!gameObject().sprite) check.fail("its object has no sprite to swap");
}

}  // namespace qa
