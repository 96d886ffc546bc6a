// The screen frame and navigation: bounce, taps, back key, screen loading.
#include "frame/GUIScale.h"
#include "quiz/Scoreboard.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <functional>

using namespace qa;
using qa::test::Harness;

namespace {

// A screen with a table of buttons, one ButtonScene and a back button.
const char* kMenu = R"({
  "objects": [
    {"name": "nav", "audio": "audio/click_long.ogg",
     "scripts": [{"class": "ButtonClick", "previousScene": "home",
                  "button": [{"sprite": "sprites/button.png", "scene": "second"},
                             {"sprite": "sprites/button.png", "scene": "third"}]}]},
    {"name": "button", "position": [-3, 0], "sprite": "sprites/button.png", "collider": "sprite"},
    {"name": "square", "position": [3, 0], "sprite": "sprites/square.png", "collider": "sprite",
     "audio": "audio/click_long.ogg", "scripts": [{"class": "ButtonScene", "levelName": "second"}]},
    {"name": "stay", "position": [6, -3], "sprite": "sprites/square.png", "collider": "sprite",
     "audio": "audio/click.ogg", "scripts": [{"class": "ButtonScene", "levelName": ""}]},
    {"name": "button_corner_back", "position": [0, 3], "sprite": "sprites/square.png", "collider": "sprite"},
    {"name": "plain", "position": [0, -3], "sprite": "sprites/square.png"}
  ]})";

// A destination with no scripts: once a test arrives here nothing plays a sound or moves on, so
// the scene and clip checks see what the button did.
const char* kEmpty = R"({"objects": [{"name": "marker"}]})";

// Registers the same menu under two names, so any difference between "menu" and "main menu" comes
// from the name alone. Call it before open(), since the scenes must exist by then.
Harness& withScenes(Harness& h)
{
    h.assets.addScene("menu", kMenu);
    h.assets.addScene("main menu", kMenu);
    for (auto* name : {"second", "third", "home"}) h.assets.addScene(name, kEmpty);
    return h;
}

}  // namespace

TEST_CASE("a press bounces through half a sine wave and comes back exactly")
{
    Harness h(qa::test::fixtureAssets());
    withScenes(h);
    REQUIRE(h.open("menu"));
    h.frame();
    // A ButtonScene without a screen to open: the bounce and the click, nothing else.
    Object& square = h.get("stay");
    // A start scale other than 1 shows that the bounce multiplies the object's own scale: at the
    // peak it stands near 2.197, which is 1.0985 once divided by 2 below.
    square.localScale = {2, 2, 1};
    Vec2 at = h.centreOf("stay");
    InputState down;
    // The press is built by hand and fed to one frame, so that the frames can be counted exactly
    // from here.
    down.pointer = at;
    down.mouseDown = down.mouseHeld = true;
    h.frame(down);
    // The scale after each frame: the first step leaves it at rest.
    const float expected[] = {1.0342f, 1.0643f, 1.0866f, 1.0985f, 1.0985f, 1.0866f, 1.0643f, 1.0342f, 1.0f};
    // The expected values follow 1 + 0.1 * sin(n * 20 degrees), with n counting from 1: n = 1
    // gives 1.0342, n = 4 gives 1.0985 and n = 9 is back at 1. This first sample is the press
    // frame itself, and the loop adds the other eight.
    std::vector<float> seen{square.localScale.x / 2};
    for (int i = 0; i < 8; ++i) { h.frame(); seen.push_back(square.localScale.x / 2); }
    for (int i = 0; i < 9; ++i) CHECK(seen[i] == doctest::Approx(expected[i]).epsilon(0.0005));
    // Compared with no Approx, because a remainder left by the sine would add up over many
    // presses.
    CHECK(square.localScale == Vec3{2, 2, 1});
    h.wait(1);
    CHECK(h.scene() == "menu");
    CHECK(h.clips() == std::vector<std::string>{"audio/click.ogg"});
}

TEST_CASE("ButtonScene opens after the bounce, ButtonClick after the whole click")
{
    Harness h(qa::test::fixtureAssets());
    withScenes(h);
    SUBCASE("ButtonScene: about 0.15 s although its click lasts 0.5 s")
    {
        REQUIRE(h.open("menu"));
        h.frame();
        double pressed = h.now();
        h.tap("square");
        h.waitFor("second");
        // The scene entry is the newest in the trace when waitFor() returns. Approx multiplies its
        // epsilon by one plus the larger value, so times up to about 0.35 s pass, which is still
        // clearly short of the 0.5 s click.
        CHECK(h.trace.entries().back().time - pressed == doctest::Approx(0.15).epsilon(0.15));
    }
    SUBCASE("ButtonClick: the 0.5 s click plays out first")
    {
        REQUIRE(h.open("menu"));
        h.frame();
        h.tap("button");
        // The clock already stands a frame past the release when tap() returns, so one frame is
        // taken off to get the moment the click is measured from.
        double released = h.now() - kFrameTime;
        h.waitFor("third");
        double opened = 0;
        // Looks the entry up by name instead of taking the newest one, since the tapped sprite
        // matches two table entries and "second" is requested as well.
        for (const auto& e : h.trace.entries())
            if (e.kind == "scene" && e.detail == "third") opened = e.time;
        // The lower bound allows for rounding and nothing more, as opening early would cut the
        // click short. The upper bound leaves two frames for noticing the end of the sound and
        // changing the screen.
        CHECK(opened - released >= 0.5 - 1e-6);
        CHECK(opened - released < 0.5 + 2 * kFrameTime);
    }
}

TEST_CASE("table buttons: every matching entry starts, none on the main menu")
{
    Harness h(qa::test::fixtureAssets());
    withScenes(h);
    SUBCASE("two entries with the same sprite both start their sequences")
    {
        REQUIRE(h.open("menu"));
        h.frame();
        // The object's sprite, sprites/button.png, stands in both table rows, so this single tap
        // starts two sequences and with them two clicks.
        h.tap("button");
        h.wait(1);
        // Both loads were requested; the later one in the table wins the frame.
        CHECK(h.clips().size() == 2);
        CHECK(h.scene() == "third");
    }
    SUBCASE("on the screen named main menu a table button does nothing, back still works")
    {
        REQUIRE(h.open("main menu"));
        h.frame();
        h.tap("button");
        h.wait(1);
        CHECK(h.scene() == "main menu");
        CHECK(h.clips().empty());
        // Proves that the silence above comes from the table being ignored on this screen, not
        // from a script that has stopped: the back button still plays its one click and leaves.
        h.tap("button_corner_back");
        h.waitFor("home");
        CHECK(h.clips().size() == 1);
    }
}

TEST_CASE("the back key opens the screen before at once, with no bounce and no sound, also over a button")
{
    for (std::string over : {"button", "plain"}) {  // a table button; a sprite without a collider
        CAPTURE(over);
        Harness h(qa::test::fixtureAssets());
        withScenes(h);
        REQUIRE(h.open("menu"));
        InputState in;
        in.pointer = h.centreOf(over);
        // The pointer rests on the object with no mouse button down, in the same frame as the key.
        // Neither a bounce nor a click is waited for: one more frame must be enough to stand on
        // "home".
        in.backKey = true;
        h.frame(in);
        h.frame();
        CHECK(h.scene() == "home");
        CHECK(h.clips().empty());
    }
}

TEST_CASE("a release counts, a cancelled touch does not")
{
    Harness h(qa::test::fixtureAssets());
    withScenes(h);
    REQUIRE(h.open("main menu"));
    h.frame();
    Vec2 back = h.centreOf("button_corner_back");
    h.touch(TouchPhase::Began, back);
    // The finger stays on the button throughout, so the cancel is the sole reason that nothing
    // happens. The same touch ended normally, further down, does go back.
    h.touch(TouchPhase::Moved, back);
    h.touch(TouchPhase::Canceled, back);
    h.wait(1);
    CHECK(h.scene() == "main menu");
    h.touch(TouchPhase::Began, back);
    h.touch(TouchPhase::Ended, back);
    h.waitFor("home");
    SUBCASE("pressing elsewhere and releasing on the button also counts")
    {
        // The touch above has already left for "home", so the menu is opened again before this
        // part starts.
        h.open("main menu");
        h.frame();
        // This point lies away from the back button, so the button never sees a press. The release
        // over it has to be enough by itself.
        h.press({5, 5});
        h.release(h.centreOf("button_corner_back"));
        h.waitFor("home");
    }
}

TEST_CASE("the reload button opens the screen named in the hand-off at the press")
{
    Harness h(qa::test::fixtureAssets());
    withScenes(h);
    h.assets.addScene("result", R"({"objects": [
      {"name": "buttonReload", "sprite": "sprites/square.png", "collider": "sprite", "audio": "audio/click.ogg",
       "scripts": [{"class": "ButtonReload"}]}]})");
    // The hand-off is a static that stays set between tests, so it is given a known value before
    // the screen opens.
    Scoreboard::previousScene = "second";
    REQUIRE(h.open("result"));
    h.frame();
    h.tap("buttonReload");
    // The tap has been sent but its screen is not open yet. If the name were read at opening time,
    // "third" would come up and the wait for "second" would not be met.
    Scoreboard::previousScene = "third";  // changed after the press: too late
    h.waitFor("second");
}

TEST_CASE("the overlay canvas keeps its shape and is placed where the camera shows the design area")
{
    // Uniform scale; on wide windows the canvas stands centred, on narrow ones it is centred
    // in the taller view. The 16:10 design area is always the camera's middle.
    struct Case { Size screen; float scale; Vec2 offset; };
    // The scale is the smaller of width / 1280 and height / 800, and the offset is half of what is
    // left over. For 1920 x 1080 that is min(1.5, 1.35) = 1.35; the canvas is 1728 wide, 192
    // pixels remain, and so x is 96. For 1024 x 768 the scale is 0.8 and 128 pixels remain in
    // height, so y is 64.
    for (Case c : {Case{{1280, 800}, 1, {0, 0}}, Case{{2560, 1600}, 2, {0, 0}}, Case{{1920, 1080}, 1.35f, {96, 0}},
                   Case{{1024, 768}, 0.8f, {0, 64}}, Case{{2400, 1080}, 1.35f, {336, 0}}}) {
        CAPTURE(c.screen.w);
        Harness h(qa::test::fixtureAssets(), c.screen);
        withScenes(h);
        h.assets.addScene("fitted", R"({"camera": {"size": 5, "fitWidth": 16}, "objects": [{"name": "m"}]})");
        REQUIRE(h.open("fitted"));
        h.frame();
        GUIScale::ResizeGUI(*h.engine);
        CHECK(h.engine->gui().matrix.x == doctest::Approx(c.scale));
        CHECK(h.engine->gui().matrix.y == doctest::Approx(c.scale));
        CHECK(h.engine->gui().matrix.z == 1);
        CHECK(h.engine->gui().offset.x == doctest::Approx(c.offset.x));
        CHECK(h.engine->gui().offset.y == doctest::Approx(c.offset.y));
    }
}

TEST_CASE("the splash opens the next screen after its delay")
{
    Harness h(qa::test::fixtureAssets());
    withScenes(h);
    h.assets.addScene("splash", R"({"objects": [{"name": "s", "scripts": [{"class": "Splashscreen", "delayTime": 2, "nextLevel": "home"}]}]})");
    REQUIRE(h.open("splash"));
    // The two waits stand on either side of the 2 s delay, at 1.9 and 2.1 s, so opening too early
    // and too late both fail.
    h.wait(1.9);
    CHECK(h.scene() == "splash");
    h.wait(0.2);
    CHECK(h.scene() == "home");
}

TEST_CASE("a screen whose files are still coming opens once they are there, the current one goes on meanwhile")
{
    Harness h(qa::test::fixtureAssets());
    withScenes(h);
    h.assets.addScene("splash", R"({"objects": [{"name": "s", "scripts": [{"class": "Splashscreen", "delayTime": 1, "nextLevel": "home"}]}]})");
    // While "home" is listed here its files count as not there yet. The splash asks for it after 1
    // s and then has to hold out for the other two seconds of the wait.
    h.assets.coming = {"home"};
    REQUIRE(h.open("splash"));
    h.wait(3);
    CHECK(h.scene() == "splash");
    CHECK(h.scenes() == std::vector<std::string>{"splash"});
    h.assets.coming.clear();
    // One frame after the files arrive is enough, with no second request from the splash, whose
    // delay ran out long ago.
    h.frame();
    CHECK(h.scene() == "home");
    // Asked for once, opened once.
    CHECK(h.scenes() == std::vector<std::string>{"splash", "home"});
}

TEST_CASE("the back key goes back whatever rests under the pointer: a mouse left on a tile or an answer, a lifted finger")
{
    // Where the pointer is left matters as much as the tap: a back key that only worked over empty
    // ground would fail in these cases.
    struct Case {
        const char* story;
        const char* screen;
        std::function<void(Harness&)> act;  // leaves the pointer where it rests
        const char* back;                   // the screen the back key then opens
    };
    const Case cases[] = {
        {"the mouse clicks the letters' tile and rests there on the letter page", "main menu",
         [](Harness& h) { h.tap("button_huruf"); h.waitFor("huruf"); }, "main menu"},
        {"the mouse clicks an answer and rests on it", "kuis huruf", [](Harness& h) { h.tap("a"); }, "menu kuis"},
        {"the mouse rests on a tile of the quiz menu", "menu kuis",
         [](Harness& h) { h.move(h.centreOf("button_kuis_huruf")); }, "main menu"},
        {"a finger taps an answer and lifts", "kuis huruf",
         [](Harness& h) {
             Vec2 answer = h.centreOf("a");
             h.touch(TouchPhase::Began, answer);
             h.touch(TouchPhase::Ended, answer);
         },
         "menu kuis"},
    };
    for (const Case& c : cases) {
        std::string story = c.story;
        CAPTURE(story);
        Harness h;
        h.openIn(c.screen);
        h.wait(0.5);
        c.act(h);
        h.wait(1.5);  // whatever the tap started has played out
        // Taken after the action, because the first case starts and ends on the main menu. Had its
        // tap opened nothing, the comparison with c.back would still pass, and the one with this
        // name would not.
        const std::string before = h.scene();
        h.backKey();
        h.frame();
        CHECK(h.scene() == c.back);
        CHECK(h.scene() != before);
    }
}

TEST_CASE("a main-menu tile held down opens its screen, and letting go there taps nothing")
{
    Harness h;
    h.openIn("main menu");
    // A fixed point instead of a tile's centre, because the release has to land on the very same
    // spot after the screen beneath it has changed.
    h.press({150, 360});
    h.wait(0.4);
    REQUIRE(h.scene() == "huruf");
    h.release({150, 360});  // over a letter of the new screen
    h.wait(1);
    // The tile's own click is the whole list: a letter set off by the release would have added a
    // second clip.
    CHECK(h.clips() == std::vector<std::string>{"audio/ui/click.ogg"});
    // Shows that the letters do answer taps on this screen, so the silence after the release was
    // not a screen that had yet to wake up.
    h.tap("20_fa");  // a press of its own does play
    CHECK(h.clips().back() == "audio/hijaiyah/20_fa.ogg");
}
