// The drawing pad and the single-line drawer, on a small pad screen.
#include "games/DrawLine.h"
#include "games/Drawing.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

using namespace qa;
using qa::test::Harness;

namespace {

// The template "stroke" starts inactive, so a plain find does not see it; the strokes found by
// that name are the copies the pad makes from it.
const char* kPad = R"({"objects": [
  {"name": "stroke", "active": false, "line": {"width": 0.3}},
  {"name": "pad", "scripts": [{"class": "Drawing", "lineRendererPrefab": "stroke"}]}]})";

// Open a scene before using the counters: `pad` stays null until then, and is set for the "pad"
// scene alone, so strokes() and stroke() must not be called on the line scenes.
struct Pad {
    Harness h{qa::test::fixtureAssets()};
    Drawing* pad = nullptr;
    // The constructor's initialiser replaces the default one on `h`, so a single harness is built,
    // at the given screen size. The scenes are added here so that open can find them by name.
    explicit Pad(Size screen = {1280, 800}) : h(qa::test::fixtureAssets(), screen)
    {
        h.assets.addScene("pad", kPad);
        h.assets.addScene("line", R"({"objects": [{"name": "line", "scripts": [{"class": "DrawLine"}]}]})");
        h.assets.addScene("touch line", R"({"objects": [{"name": "line", "scripts": [{"class": "DrawLine", "useTouch": true}]}]})");
    }
    void open(const std::string& scene = "pad")
    {
        REQUIRE(h.open(scene));
        h.frame();
        if (scene == "pad") pad = h.get("pad").script<Drawing>();
    }
    // Each frame sends a fresh input with the button down at the same point, so one call gives the
    // pad `frames` samples.
    void hold(Vec2 p, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            InputState in;
            in.pointer = p;
            in.mouseHeld = true;
            h.frame(in);
        }
    }
    int strokes() const { return int(pad->gestureLinesRenderer.size()); }
    // The reference points into the stroke's own object, so take it anew after a wipe; at() throws
    // on an index with no stroke.
    const LineStrip& stroke(int i) const { return *pad->gestureLinesRenderer.at(std::size_t(i))->line; }
};

}  // namespace

TEST_CASE("a held finger adds a vertex every frame, even standing still")
{
    Pad p;
    p.open();
    p.h.press({640, 400});
    CHECK(p.strokes() == 1);
    CHECK(p.stroke(0).vertexCount() == 1);
    p.hold({640, 400}, 4);
    CHECK(p.stroke(0).vertexCount() == 5);
    p.hold({720, 320}, 1);
    // At 1280x800 the centre (640, 400) is the world's origin and 80 pixels make one unit: (720 -
    // 640) / 80 = 1. Screen y runs downwards, so 320 lies above the centre and gives +1.
    CHECK(p.stroke(0).vertices.back().x == doctest::Approx(1.0));  // 80 px right of the centre
    CHECK(p.stroke(0).vertices.back().y == doctest::Approx(1.0));
    CHECK(p.stroke(0).vertices.front() == Vec3{0, 0, 0});
    p.h.release({720, 320});
    p.h.frames(3);
    // One vertex from the press, four from standing still and one from the move make 6; the
    // release adds none.
    CHECK(p.stroke(0).vertexCount() == 6);  // nothing is added while the button is up
}

TEST_CASE("two presses make two separate strokes")
{
    Pad p;
    p.open();
    p.h.press({100, 100});
    p.hold({150, 100}, 2);
    p.h.release({150, 100});
    p.h.press({900, 600});
    p.hold({950, 600}, 3);
    REQUIRE(p.strokes() == 2);
    // Each stroke has its press plus its held frames: 1 + 2 here, 1 + 3 for the second.
    CHECK(p.stroke(0).vertexCount() == 3);
    CHECK(p.stroke(1).vertexCount() == 4);
    // The second stroke starts at (900 - 640) / 80 = 3.25, while the first lies left of the
    // centre, near -6, so a joined line would fail this bound.
    for (const Vec3& v : p.stroke(1).vertices) CHECK(v.x > 2.5f);  // nothing of the first stroke
    CHECK(p.h.find("stroke") != nullptr);  // copies are shown; the template stays hidden
    // The search that includes inactive objects gives the hidden template, the plain one gives a
    // shown copy, so their active flags must differ.
    CHECK_FALSE(p.h.engine->findIncludingInactive("stroke")->active == p.h.find("stroke")->active);
}

TEST_CASE("a wipe removes every stroke, also the one being drawn")
{
    Pad p;
    p.open();
    p.h.press({100, 100});
    p.h.release({100, 100});
    p.h.press({300, 300});
    p.hold({320, 300}, 2);
    REQUIRE(p.strokes() == 2);
    // The flag is static and is taken up by the pad in its next frame, which also resets it; no
    // pad has to be named.
    Drawing::clear = true;
    p.hold({340, 300}, 3);  // still held: the samples have no stroke to go to
    CHECK(p.strokes() == 0);
    CHECK_FALSE(Drawing::clear);
    // A pointer left on the wiped stroke would refer to an object that is gone. A stroke begins
    // with a press, so the held samples cannot make a new one.
    CHECK(p.pad->currentGestureLineRenderer == nullptr);
    CHECK(p.h.find("stroke") == nullptr);  // the objects are gone
    p.h.release({340, 300});
    p.h.press({500, 500});
    REQUIRE(p.strokes() == 1);
    CHECK(p.stroke(0).vertexCount() == 1);
}

TEST_CASE("a wipe asked for while no pad exists waits for the next pad")
{
    Pad p;
    Drawing::clear = true;
    p.open();
    // open() runs one frame, which is enough for the new pad to see the waiting flag and reset it.
    CHECK_FALSE(Drawing::clear);
    CHECK(p.strokes() == 0);
}

TEST_CASE("after the screen grows, points beyond the old size start nothing")
{
    Pad p;
    p.open();
    // The screen grows after the pad has opened at 1280x800. x = 1400 is inside the new width but
    // past the old one; 700 lies inside both, so that press draws.
    p.h.renderer.setScreenSize({1600, 1000});
    p.h.press({1400, 500});
    p.hold({1400, 500}, 2);
    CHECK(p.strokes() == 0);
    p.h.release({1400, 500});
    p.h.press({700, 500});
    CHECK(p.strokes() == 1);
}

TEST_CASE("on a phone the pad follows the first touch")
{
    Pad p;
    p.h.platform.running = RunningPlatform::Android;
    // The platform is changed first, then the engine is rebuilt, and the scene opened last, so
    // engine and pad both start as on a phone.
    p.h.engine = std::make_unique<Engine>(p.h.platform, p.h.registry);
    p.open();
    p.h.touch(TouchPhase::Began, {640, 400});
    p.h.touch(TouchPhase::Moved, {720, 400});
    p.h.touch(TouchPhase::Moved, {800, 400});
    REQUIRE(p.strokes() == 1);
    CHECK(p.stroke(0).vertexCount() == 3);
    // Began and two moves give three vertices, the last at (800 - 640) / 80 = 2.
    CHECK(p.stroke(0).vertices.back().x == doctest::Approx(2.0));
}

TEST_CASE("the single-line drawer restarts at each press and skips points it has")
{
    Pad p;
    p.open("line");
    Object& line = p.h.get("line");
    REQUIRE(line.line);
    CHECK(line.line->color == DrawLine::kBlack);
    p.h.press({640, 400});
    p.hold({720, 400});
    p.hold({640, 400});  // back over a point already on the line
    CHECK(line.line->vertexCount() == 2);
    CHECK(line.line->color == DrawLine::kYellow);
    // Two lines are logged for the two vertices added; the skipped third sample logs nothing.
    CHECK(p.h.logs() == std::vector<std::string>{"0", "1"});
    p.h.release({640, 400});
    p.h.frame();
    CHECK(line.line->vertexCount() == 2);  // keeps its shape while idle
    p.h.press({100, 100});
    // The new press drops the two old vertices and starts again from its own point.
    CHECK(line.line->vertexCount() == 1);
}

TEST_CASE("the touch line begins with the touch and ends when it ends or is cancelled")
{
    for (TouchPhase end : {TouchPhase::Ended, TouchPhase::Canceled}) {
        Pad p;
        p.open("touch line");
        Object& line = p.h.get("line");
        p.h.touch(TouchPhase::Began, {640, 400});
        p.h.touch(TouchPhase::Moved, {720, 400});
        CHECK(line.line->vertexCount() == 2);
        CHECK(line.line->color == DrawLine::kGreen);
        CHECK(p.h.logs() == std::vector<std::string>{"touch"});
        p.h.touch(end, {800, 400});
        // The closing touch brings a new position, 800, but it is not added, whether the touch
        // ended or was cancelled.
        CHECK(line.line->vertexCount() == 2);
        CHECK_FALSE(line.script<DrawLine>()->isMousePressed);
        // A touch moving after the end draws nothing until a new one begins.
        p.h.touch(TouchPhase::Moved, {880, 400});
        CHECK(line.line->vertexCount() == 2);
        p.h.touch(TouchPhase::Began, {100, 100});
        CHECK(line.line->vertexCount() == 1);
    }
}
