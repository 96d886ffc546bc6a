// A window on a high-density screen: the renderer draws more pixels than the window has units
// (a scaled Wayland desktop, a page at a device pixel ratio above 1), while the mouse comes in
// the window's units and a finger as a fraction of the window. A click or a touch on what is
// drawn must open what is drawn there, through the backend's own event mapping.
#include "platform/sdl/DesktopRules.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <cmath>
#include <string>

using namespace qa;

namespace {

// A press and a release at `at`, in the window's units, as the window's events bring them.
void tapInWindow(test::Harness& h, const WindowPixels& window, Vec2 at, bool finger)
{
    PointerTracker pointer;
    for (bool down : {true, false}) {
        pointer.beginFrame();
        Vec2 fraction{at.x / float(window.window.w), at.y / float(window.window.h)};
        if (finger && down) pointer.fingerDown(7, window.finger(fraction.x, fraction.y));
        else if (finger) pointer.fingerUp(7, window.finger(fraction.x, fraction.y));
        else pointer.mouseButton(window.mouse(at.x, at.y), down);
        h.frame(pointer.state());
    }
}

}  // namespace

TEST_CASE("on a window drawn at more pixels than it has units, a click or a touch on a main-menu tile opens its screen")
{
    struct Tile { const char* name; const char* opens; };
    const Tile tiles[] = {{"button_huruf", "huruf"},         {"button_harakat", "menu harakat"},
                          {"button_tajwid", "tajwid"},       {"button_kenal", "menu kenal"},
                          {"button_menulis", "tulis huruf"}, {"button_surat", "menu surat"},
                          {"button_kosakata", "kosakata"},   {"button_doa", "doa"},
                          {"button_kuis", "menu kuis"},      {"button_permainan", "menu permainan"}};
    const Size drawn{1280, 800};  // the renderer's pixels
    // Window units for those pixels: device pixel ratios 1, 1.25 (a zoomed page), 2 and 3.
    const Size windows[] = {{1280, 800}, {1024, 640}, {640, 400}, {427, 267}};
    int n = 0;
    for (Size units : windows) {
        WindowPixels window{units, drawn};
        for (const Tile& tile : tiles) {
            bool finger = n++ % 2 == 1;
            INFO(tile.name << " in a window of " << units.w << "x" << units.h << " units, " << (finger ? "touched" : "clicked"));
            test::Harness h(test::shippedAssets(), drawn);
            REQUIRE(h.open("main menu"));
            h.wait(0.5);
            Vec2 centre = h.centreOf(tile.name);  // in the picture's pixels
            Vec2 inUnits{centre.x * float(units.w) / float(drawn.w), centre.y * float(units.h) / float(drawn.h)};
            tapInWindow(h, window, inUnits, finger);
            h.waitFor(tile.opens, 3);
            CHECK(h.engine->sceneName() == tile.opens);
        }
    }
}

TEST_CASE("events map from the window's units to its pixels as the two sizes stand when they come")
{
    struct Case { const char* what; Size window, output; Vec2 mouse, expectMouse; Vec2 finger, expectFinger; };
    const Case cases[] = {
        {"the same size", {1280, 800}, {1280, 800}, {100, 50}, {100, 50}, {0.5f, 0.25f}, {640, 200}},
        {"twice as many pixels", {640, 400}, {1280, 800}, {100, 50}, {200, 100}, {0.5f, 0.25f}, {640, 200}},
        {"a zoomed page: 1.25", {1024, 640}, {1280, 800}, {1023, 639}, {1278.75f, 798.75f}, {1, 1}, {1280, 800}},
        {"moved to a denser screen: the units stay, the pixels triple", {640, 400}, {1920, 1200}, {320, 200}, {960, 600}, {0.25f, 0.5f}, {480, 600}},
        {"no window size yet: units as pixels", {0, 0}, {1280, 800}, {10, 20}, {10, 20}, {0.5f, 0.5f}, {640, 400}},
    };
    for (const Case& c : cases) {
        INFO(c.what);
        WindowPixels p{c.window, c.output};
        Vec2 m = p.mouse(c.mouse.x, c.mouse.y), f = p.finger(c.finger.x, c.finger.y);
        CHECK(m.x == doctest::Approx(c.expectMouse.x));
        CHECK(m.y == doctest::Approx(c.expectMouse.y));
        CHECK(f.x == doctest::Approx(c.expectFinger.x));
        CHECK(f.y == doctest::Approx(c.expectFinger.y));
    }
}
