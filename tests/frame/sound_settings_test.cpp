// Background music, the volume slider and the mute button, on the shipped screens.
#include "frame/SettingsPanel.h"
#include "frame/SoundSettings.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <algorithm>

using namespace qa;
using qa::test::Harness;

namespace {

// Compared whole against the trace in musicStarts, so if the clip's path changes, the count there
// drops to 0.
const char* kMusic = "audio/ui/music.ogg";

// The music object that plays: a menu screen opened again brings a silent copy of its own.
Object* playingMusic(Harness& h)
{
    for (const auto& o : h.engine->scene()->objects)
        if (o->name == "music" && h.engine->isPlaying(*o)) return o.get();
    return nullptr;
}

// The volume comes from the headless audio's voice, so it is the level being played and not the
// one a component asked for. With no music playing, REQUIRE ends the test case before the null
// pointer is used.
float musicVolume(Harness& h)
{
    Object* m = playingMusic(h);
    REQUIRE(m);
    return h.headless.audio.volume(m->audio->voice);
}

long musicStarts(Harness& h)
{
    auto clips = h.trace.details("clip");
    // A trace entry is the clip's path, a tab and the object's name; the whole entry must match,
    // so the same clip started under another name is not counted.
    return std::count(clips.begin(), clips.end(), std::string(kMusic) + "\tmusic");
}

// Returned by reference so that a test can set the slider as well as read it.
float& slider(Harness& h) { return h.get("volume_slider").slider->value; }

// Brings the settings panel down and lets it settle.
void openSettings(Harness& h)
{
    h.tap("button_setting");
    h.wait(1.2);
    // State and position are both checked: the state alone would not show that the panel has
    // arrived, and a tap or drag on a moving panel could miss.
    REQUIRE(Setting::settingState == Setting::SettingState::appear);
    REQUIRE(h.get("panel").worldPosition().y < 0.5f);
}

// A point on the slider's track at `value` (0 left end, 1 right end), in screen pixels.
Vec2 trackPoint(Harness& h, float value)
{
    Object& s = h.get("volume_slider");
    Vec3 p = s.worldPosition();
    float span = s.slider->length * s.worldScale().x;
    // The slider's position is the middle of its track. With a span of 4, value 0.25 lies at p.x -
    // 2 + 1, one unit left of the middle; -0.2 lies at p.x - 2.8, past the left end, which the
    // dragging tests rely on.
    return h.engine->camera().worldToScreen({p.x - span / 2 + value * span, p.y, 0});
}

void drag(Harness& h, Vec2 from, Vec2 to)
{
    h.press(from);
    // Five equal steps, the last exactly at `to`: a drag from x 0 to 100 passes 20, 40, 60, 80 and
    // 100, so the release happens where the pointer already is.
    for (int i = 1; i <= 5; ++i) {
        InputState in;
        in.pointer = {from.x + (to.x - from.x) * float(i) / 5, from.y + (to.y - from.y) * float(i) / 5};
        // Each step has a fresh InputState, so the button must be marked as held again every time.
        in.mouseHeld = true;
        h.frame(in);
    }
    h.release(to);
}

}  // namespace

TEST_CASE("a screen that is not a menu, opened first, plays the music at a tenth of the start-up volume: 0.05")
{
    Harness h;
    REQUIRE(h.open("huruf"));
    CHECK(musicVolume(h) == 1);  // until its first frame step
    h.frame();
    CHECK(musicStarts(h) == 1);
    CHECK(musicVolume(h) == doctest::Approx(0.05f));
}

TEST_CASE("the music follows the first menu's slider, steps back in an activity, and never starts twice")
{
    Harness h;
    h.openIn("main menu");
    h.frame();
    // Both start-up steps set the slider; the remembered 0.75 is the last.
    CHECK(slider(h) == doctest::Approx(0.75f));
    CHECK(musicVolume(h) == doctest::Approx(0.75f));

    h.tap("button_kuis");
    h.waitFor("menu kuis");
    h.frame();
    CHECK(slider(h) == doctest::Approx(0.75f));
    CHECK(musicVolume(h) == doctest::Approx(0.75f));
    h.tap("button_kuis_huruf");
    h.waitFor("kuis huruf");
    h.frame();
    // A tenth of the menu's level: 0.75 * 0.1 = 0.075.
    CHECK(musicVolume(h) == doctest::Approx(0.075f));
    h.tap("button_corner_back");
    h.waitFor("menu kuis");
    h.frame();
    CHECK(musicVolume(h) == doctest::Approx(0.75f));
    // Still one start after four screens: main menu, menu kuis, kuis huruf and menu kuis again.
    CHECK(musicStarts(h) == 1);
    CHECK(playingMusic(h) != h.find("music"));  // the kept copy plays; this screen's own stays silent
}

TEST_CASE("the writing screen is an activity: the music plays there at a tenth of the menu's volume")
{
    Harness h;
    h.openIn("main menu");
    h.frame();
    // REQUIRE, because the 0.075 below is a tenth of the menu's level only if that level is 0.75.
    REQUIRE(musicVolume(h) == doctest::Approx(0.75f));
    h.tap("button_menulis");
    h.waitFor("tulis huruf");
    h.frame();
    CHECK(h.scene().find("menu") == std::string::npos);
    CHECK(musicVolume(h) == doctest::Approx(0.075f));
}

TEST_CASE("the mute button: off and on again restores the slider, a slider at 0 shows sound-off without muting")
{
    Harness h;
    h.openIn("main menu");
    openSettings(h);
    // 0.4 differs from the start-up 0.75, so getting 0.4 back after unmuting shows that the
    // slider's last value was remembered, not a default.
    slider(h) = 0.4f;
    h.frame();
    CHECK(h.get("button_mute").sprite->sprite == "sprites/ui/button_music.png");

    h.tap("button_mute");
    h.frame();
    CHECK(ButtonMute::mute);
    CHECK(slider(h) == 0);
    CHECK(musicVolume(h) == 0);
    CHECK(h.get("button_mute").sprite->sprite == "sprites/ui/button_mute.png");
    h.tap("button_mute");
    h.frame();
    CHECK_FALSE(ButtonMute::mute);
    CHECK(slider(h) == doctest::Approx(0.4f));
    CHECK(musicVolume(h) == doctest::Approx(0.4f));

    drag(h, h.centreOf("knob"), trackPoint(h, -0.2f));  // past the left end
    h.frame();
    CHECK(slider(h) == 0);
    // Picture and flag part here: a slider at 0 shows the sound-off picture while the flag stays
    // false, so the next tap mutes instead of unmuting.
    CHECK_FALSE(ButtonMute::mute);
    CHECK(h.get("button_mute").sprite->sprite == "sprites/ui/button_mute.png");
    h.tap("button_mute");  // mutes, remembering 0
    h.tap("button_mute");  // and gives back 0: silent until the slider moves
    h.frame();
    CHECK_FALSE(ButtonMute::mute);
    CHECK(slider(h) == 0);
    CHECK(musicVolume(h) == 0);
}

TEST_CASE("muted on one menu screen, the next menu screen's slider shows 0 too")
{
    Harness h;
    h.openIn("main menu");
    openSettings(h);
    h.tap("button_mute");
    h.tap("close");
    h.wait(1);
    h.tap("button_kuis");
    h.waitFor("menu kuis");
    h.frame();
    // This screen has its own slider, which without the mute would show 0.75.
    CHECK(slider(h) == 0);
    CHECK(musicVolume(h) == 0);
    CHECK(h.get("button_mute").sprite->sprite == "sprites/ui/button_mute.png");
}

TEST_CASE("the slider follows the knob dragged with the mouse or a finger, and jumps to a tap on its track")
{
    Harness h;
    h.openIn("main menu");
    openSettings(h);
    drag(h, h.centreOf("knob"), trackPoint(h, 0.25f));
    CHECK(slider(h) == doctest::Approx(0.25f).epsilon(0.01));
    h.frame();
    // Compared with the slider's own value, not 0.25, so the small error from dragging in whole
    // steps of the screen does not count twice.
    CHECK(musicVolume(h) == doctest::Approx(slider(h)));

    Vec2 p = trackPoint(h, 0.9f);
    h.press(p);
    h.release(p);
    CHECK(slider(h) == doctest::Approx(0.9f).epsilon(0.01));

    h.touch(TouchPhase::Began, h.centreOf("knob"));
    h.touch(TouchPhase::Moved, trackPoint(h, 0.3f));
    // A second move checks that the knob keeps following: a slider that stopped after the first
    // would stay at 0.3.
    h.touch(TouchPhase::Moved, trackPoint(h, 0.6f));
    h.touch(TouchPhase::Ended, trackPoint(h, 0.6f));
    CHECK(slider(h) == doctest::Approx(0.6f).epsilon(0.01));

    // A press that began elsewhere does not take the slider along when it crosses it.
    Vec2 below = trackPoint(h, 0.1f);
    // Starts 200 pixels off the track and ends on it at 0.1; a slider that took this press would
    // read 0.1 instead of 0.6.
    drag(h, {below.x, below.y + 200}, trackPoint(h, 0.1f));
    CHECK(slider(h) == doctest::Approx(0.6f).epsilon(0.01));
}

TEST_CASE("the slider dragged past either end stops at that end, knob and music alike")
{
    struct Case { float to, value; };
    // Two targets beyond the ends and one in the middle, which shows that the limit leaves
    // ordinary values alone.
    for (const Case c : {Case{-0.5f, 0}, Case{1.6f, 1}, Case{0.5f, 0.5f}}) {
        CAPTURE(c.to);
        Harness h;
        h.openIn("main menu");
        openSettings(h);
        drag(h, h.centreOf("knob"), trackPoint(h, c.to));
        h.frame();
        CHECK(slider(h) == doctest::Approx(c.value).epsilon(0.01));
        // The knob is compared with the limited value's point, not with the pointer: dragged to
        // 1.6, it must stand at 1.
        CHECK(h.centreOf("knob").x == doctest::Approx(trackPoint(h, c.value).x).epsilon(0.01));
        CHECK(musicVolume(h) == doctest::Approx(c.value).epsilon(0.01));
    }
}
