// Every window shape from 4:3 to 21:9: corner buttons in their corners, the whole design area
// in view, overlay labels on the objects they label.
#include "frame/CornerLayout.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <cmath>

using namespace qa;
using qa::test::Harness;

namespace {

// Checks that what is placed by script or drawn as an overlay stays in place when the window
// changes shape. Small fixture scenes give exact corner positions in world units, computed from
// half the width and height the camera sees; the shipped screens are checked in pixels through
// screenRect. The quiz labels are compared with a run at the reference size, by turning their
// pixel boxes back into world points. Positions are read after at least one frame, since the
// scripts do their placing while frames run. The last case does the same kind of check for sorting
// layers.
const char* kCorners = R"({
  "camera": {"size": 5, "fitWidth": 16},
  "objects": [
    {"name": "tl", "scripts": [{"class": "ButtonCornerTopLeft"}]},
    {"name": "tr", "scripts": [{"class": "ButtonCornerTopRight"}]},
    {"name": "bl", "scripts": [{"class": "ButtonCornerBottomLeft"}]},
    {"name": "br", "scripts": [{"class": "ButtonCornerBottomRight"}]},
    {"name": "p_tl", "scripts": [{"class": "Position", "position": "TOP_LEFT", "x_margin": 1, "y_margin": -2}]},
    {"name": "p_tr", "scripts": [{"class": "Position", "position": "TOP_RIGHT", "x_margin": -1, "y_margin": -2}]},
    {"name": "p_bl", "scripts": [{"class": "Position", "position": "BOTTOM_LEFT", "x_margin": 1, "y_margin": 2}]},
    {"name": "p_br", "scripts": [{"class": "Position", "position": "BOTTOM_RIGHT", "x_margin": -1, "y_margin": 2}]},
    {"name": "still", "position": [1, 2]}
  ]})";

// The half sizes are in world units. At 1920 x 1080 the height stays at 5, so the half width is 5
// * 16 / 9 = 8.8889. At 1024 x 768 the width is the limit and stays at 8, so the half height is 8
// * 3 / 4 = 6.
struct Shape { Size screen; float halfWidth, halfHeight; };

// The camera keeps the 16 x 10 design area in view: wider windows see more across, narrower
// ones more above and below.
const Shape kShapes[] = {
    {{1280, 800}, 8, 5}, {{1920, 1080}, 8.8889f, 5}, {{1024, 768}, 8, 6}, {{1600, 800}, 10, 5},
};

void checkCorners(Harness& h, float hw, float hh)
{
    struct Expect { const char* name; float x, y; };
    // The corner buttons stand 0.83 in from the side and 0.7 from the top or bottom. Position adds
    // its margins with their sign, so the right and top corners need negative ones. At 8 x 5, tl
    // is at (-7.17, 4.3) and p_br at (7, -3).
    const Expect expected[] = {
        {"tl", -hw + 0.83f, hh - 0.7f}, {"tr", hw - 0.83f, hh - 0.7f},
        {"bl", -hw + 0.83f, -hh + 0.7f}, {"br", hw - 0.83f, -hh + 0.7f},
        {"p_tl", -hw + 1, hh - 2}, {"p_tr", hw - 1, hh - 2}, {"p_bl", -hw + 1, -hh + 2}, {"p_br", hw - 1, -hh + 2},
    };
    for (const auto& e : expected) {
        CAPTURE(e.name);
        Vec3 p = h.get(e.name).worldPosition();
        CHECK(p.x == doctest::Approx(e.x).epsilon(1e-4));
        CHECK(p.y == doctest::Approx(e.y).epsilon(1e-4));
        // The scene gives these objects no z, so the 0.3 comes from the scripts.
        CHECK(p.z == doctest::Approx(0.3f));
    }
}

// The screen rectangle, in pixels, that an object's sprite covers.
Rect screenRect(Harness& h, Object& o)
{
    Vec2 size = h.engine->spriteSize(o);
    Vec3 s = o.worldScale();
    float ppu = h.engine->camera().pixelsPerUnit();
    // A mirrored sprite has a negative scale, which would give a negative width without fabs.
    float w = size.x * std::fabs(s.x) * ppu, hgt = size.y * std::fabs(s.y) * ppu;
    Vec2 c = h.engine->camera().worldToScreen(o.worldPosition());
    return {c.x - w / 2, c.y - hgt / 2, w, hgt};
}

// Begins with the object itself and climbs to the root, so a button at any depth below a panel
// counts.
bool insidePanel(const Object* o)
{
    for (; o; o = o->parent())
        if (o->name == "panel" || o->name == "share-panel") return true;
    return false;
}

}  // namespace

TEST_CASE("corner scripts keep their insets from the window's corners at every shape")
{
    for (const Shape& shape : kShapes) {
        CAPTURE(shape.screen.w);
        CAPTURE(shape.screen.h);
        Harness h(qa::test::fixtureAssets(), shape.screen);
        h.assets.addScene("corners", kCorners);
        REQUIRE(h.open("corners"));
        h.frame();
        checkCorners(h, shape.halfWidth, shape.halfHeight);
    }
}

TEST_CASE("with a camera of half-height 5 on a 16:9 screen the top-left button stands at (-8.059, 4.3)")
{
    Harness h(qa::test::fixtureAssets(), {1920, 1080});
    h.assets.addScene("plain", R"({"camera": {"size": 5}, "objects": [
        {"name": "back", "scripts": [{"class": "ButtonCornerTopLeft"}]}]})");
    REQUIRE(h.open("plain"));
    h.frame();
    Vec3 p = h.get("back").worldPosition();
    // The scene sets no fitWidth, and the half width is 5 * 16 / 9 = 8.889; less the inset of 0.83
    // that makes 8.059. The height is 5 - 0.7 = 4.3.
    CHECK(p.x == doctest::Approx(-8.059f).epsilon(1e-4));
    CHECK(p.y == doctest::Approx(4.3f));
}

TEST_CASE("after the window is resized the corner buttons stand in the new corners, and nothing else moves")
{
    Harness h(qa::test::fixtureAssets(), {1280, 800});
    h.assets.addScene("corners", kCorners);
    REQUIRE(h.open("corners"));
    h.frames(2);
    for (const Shape& shape : kShapes) {
        CAPTURE(shape.screen.w);
        // One scene lives through all the shapes here, so the scripts have to notice the new size
        // while running, within a single frame.
        h.renderer.setScreenSize(shape.screen);
        h.frame();
        checkCorners(h, shape.halfWidth, shape.halfHeight);
        // This object has no script, so only a change that moved the whole scene could shift it.
        CHECK(h.get("still").worldPosition() == Vec3{1, 2, 0});
    }
}

TEST_CASE("a corner value outside the four corners keeps the last corner")
{
    Harness h(qa::test::fixtureAssets(), {1280, 800});
    h.assets.addScene("corners", kCorners);
    REQUIRE(h.open("corners"));
    h.frame();
    // Seven names no corner. The window is then widened to a half width of 10, so the expected (9,
    // 3) shows that the script goes on following the top right corner; standing still would leave
    // it at (7, 3).
    h.get("p_tr").script<Position>()->position = Position::Positioning(7);
    h.renderer.setScreenSize({1600, 800});
    h.frame();
    Vec3 p = h.get("p_tr").worldPosition();
    CHECK(p.x == doctest::Approx(10 - 1));
    CHECK(p.y == doctest::Approx(5 - 2));
}

TEST_CASE("at every shape from 4:3 to 21:9 every shown button of every screen is wholly inside the window")
{
    const Size sizes[] = {{1024, 768}, {1280, 800}, {1920, 1080}, {2400, 1080}, {2560, 1080}};
    const auto screens = qa::test::shippedScreens();
    REQUIRE(screens.size() > 10);
    for (Size size : sizes) {
        for (const auto& name : screens) {
            CAPTURE(size.w);
            CAPTURE(size.h);
            CAPTURE(name);
            Harness h(qa::test::shippedAssets(), size);
            h.openIn(name);
            h.frames(2);
            int buttons = 0;
            for (const auto& up : h.engine->scene()->objects) {
                Object& o = *up;
                // Hidden the ways the screens hide things: off to the side, scaled to nothing,
                // switched off, or on (or beside) a panel resting above the view.
                if (!o.collider || !o.collider->enabled || !o.sprite || !o.activeInHierarchy()) continue;
                if (o.worldPosition().x < -100 || o.worldScale().x == 0 || insidePanel(&o)) continue;
                Rect r = screenRect(h, o);
                // Pixel y grows downwards, so this skips what lies wholly above the window. A
                // button that is only partly cut off is still checked.
                if (r.y + r.h <= 0) continue;
                CAPTURE(o.name);
                // One pixel of slack on each side absorbs rounding.
                CHECK(r.x >= -1);
                CHECK(r.y >= -1);
                CHECK(r.x + r.w <= size.w + 1);
                CHECK(r.y + r.h <= size.h + 1);
                ++buttons;
            }
            // Guards against the skips above leaving nothing to check. The splash screen is the
            // one allowed to have no button.
            if (name != "splash") CHECK(buttons > 0);
        }
    }
}

TEST_CASE("the quiz's counts and question word stay on their badges and card at every shape")
{
    // Where each overlay label stands against the world at the reference size; at every other
    // shape it must stand on the same world point, within a few pixels.
    auto labelCentres = [](Harness& h) {
        // Uses the texts drawn in the last frame and takes the middle of each box, so a box that
        // grows evenly with the window still gives the same world point.
        std::vector<Vec3> out;
        for (const auto& d : h.renderer.frameTexts)
            out.push_back(h.engine->camera().screenToWorld({d.box.x + d.box.w / 2, d.box.y + d.box.h / 2}));
        return out;
    };
    for (const char* screen : {"kuis huruf", "Scoreboard"}) {
        CAPTURE(screen);
        Harness ref;
        ref.openIn(screen);
        ref.frames(2);
        auto expected = labelCentres(ref);
        REQUIRE(expected.size() >= 2);
        for (Size size : {Size{1024, 768}, Size{1920, 1080}, Size{2400, 1080}, Size{2560, 1080}}) {
            CAPTURE(size.w);
            Harness h(qa::test::shippedAssets(), size);
            h.openIn(screen);
            h.frames(2);
            auto got = labelCentres(h);
            // Labels are compared by index, so both runs must draw the same number in the same
            // order.
            REQUIRE(got.size() == expected.size());
            float ppu = h.engine->camera().pixelsPerUnit();
            for (std::size_t i = 0; i < got.size(); ++i) {
                CAPTURE(h.renderer.frameTexts[i].text);
                // The distance is in world units; times pixels per unit it becomes pixels of this
                // window.
                CHECK(std::hypot(got[i].x - expected[i].x, got[i].y - expected[i].y) * ppu < 3);
                // The reference shows 80 pixels per unit. A 1920 x 1080 window shows 1080 / 10 =
                // 108, so the letters must be 1.35 times as large.
                CHECK(h.renderer.frameTexts[i].fontPixels == doctest::Approx(ref.renderer.frameTexts[i].fontPixels * ppu / 80));
            }
        }
    }
}

TEST_CASE("SetSortingLayer puts a sprite on the named layer and order every frame, and the hit test follows")
{
    // No shipped screen orders its sprites this way; a fixture screen keeps the script working.
    Harness h(qa::test::fixtureAssets());
    // The objects under and over lie on the same spot, with over in front at first, 20 against 0.
    // The scripts turn that round: Top is layer 30 and Background is -10. The third object's
    // script names over as its target through MyRenderer.
    h.assets.addScene("order", R"({"objects": [
      {"name": "under", "sprite": {"image": "sprites/square.png", "layer": 0}, "collider": "sprite",
       "scripts": [{"class": "SetSortingLayer", "MySortingLayer": "Top", "MySortingOrderInLayer": 3}]},
      {"name": "over", "sprite": {"image": "sprites/square.png", "layer": 20}, "collider": "sprite"},
      {"name": "other", "position": [3, 0], "sprite": {"image": "sprites/square.png", "layer": 20},
       "scripts": [{"class": "SetSortingLayer", "MyRenderer": "over", "MySortingLayer": "Background"}]}]})");
    REQUIRE(h.open("order"));
    h.frame();
    CHECK(h.get("under").sprite->layer == 30);
    CHECK(h.get("under").sprite->order == 3);
    CHECK(h.get("over").sprite->layer == -10);
    CHECK(h.get("other").sprite->layer == 20);  // it ordered another object, not itself
    h.get("under").sprite->layer = 0;            // undone by a script: put back at the next frame
    // The press runs a frame, in which the script must set the layer again; the pointer's hit
    // shows which object then lies in front.
    h.press(h.centreOf("under"));
    CHECK(h.get("under").sprite->layer == 30);
    CHECK(h.engine->pointer().hit == h.find("under"));
}

TEST_CASE("a screen's first picture is its finished one at every size: pinned buttons in place, texts written")
{
    // What a screen's overlay steps place (the parents' and share buttons pinned to their
    // corners) or write (the result screen's counts) must be in the first frame shown, not
    // only in the next: a window shows its first frame as long as nothing changes.
    struct Case { const char* screen; double settled; };  // seconds later, before anything moves by itself
    for (Size size : {Size{1280, 800}, Size{1920, 1080}, Size{2560, 1440}})
        for (Case c : {Case{"main menu", 1.0}, Case{"Scoreboard", 0.1}}) {
            CAPTURE(size.w);
            std::string screen = c.screen;
            CAPTURE(screen);
            Harness h(qa::test::shippedAssets(), size);
            h.drawForReal();
            h.openIn(c.screen);  // its first frame
            Picture first = h.picture();
            h.wait(c.settled);
            Picture later = h.picture();
            REQUIRE(first.rgb.size() == later.rgb.size());
            long differ = 0;
            for (std::size_t i = 0; i < first.rgb.size(); i += 3)
                differ += first.rgb[i] != later.rgb[i] || first.rgb[i + 1] != later.rgb[i + 1] || first.rgb[i + 2] != later.rgb[i + 2];
            CHECK(differ == 0);
        }
}
