// The pointer pass: one hit test a frame for every tap test, and press, drag and drop delivered
// to the objects they concern, for the mouse and a finger alike.
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

using namespace qa;
using qa::test::Harness;

namespace {

std::vector<std::string> events;  // "object step", in the order delivered

// Writes down every pointer step it gets; a piece with follow = true goes where it is dragged.
class Recorder : public Script {
public:
    bool follow = false;
    void fields(Fields& f) override { f("follow", follow); }
    void onMouseDown() override { note("down"); }
    void onMouseDrag() override { note("held"); }
    void onMouseUp() override { note("up"); }
    void onBeginDrag() override { note("begin"); }
    void onDrag() override
    {
        note("drag");
        if (follow) gameObject().setWorldPosition(engine().camera().screenToWorld(engine().pointer().position));
    }
    void onEndDrag() override { note("end"); }
    void onDrop(Object& dragged) override { note("drop " + dragged.name); }

private:
    void note(const std::string& what) { events.push_back(gameObject().name + " " + what); }
};

// Reads the frame's tap and then hides its own object when it was the one hit.
class HideWhenHit : public Script {
public:
    void update() override
    {
        if (engine().tapTest().hit == &gameObject()) gameObject().setActive(false);
    }
};

// Writes down what the frame's tap test names.
class TapWatcher : public Script {
public:
    void update() override
    {
        Tap tap = engine().tapTest();
        events.push_back(std::string(tap.hit ? tap.hit->name : "nothing") + (tap.released ? " released" : ""));
    }
};

// Writes down, as its screen starts, what the tap test names: a screen begins with no pointer
// on anything of it, and nothing of the screen before.
class TapAtStart : public Script {
public:
    void start() override
    {
        Tap tap = engine().tapTest();
        events.push_back(std::string(tap.hit ? "something" : "nothing") + (tap.released ? " released" : ""));
    }
};

const char* kBoard = R"({"objects": [
  {"name": "piece", "position": [-3, 0], "sprite": {"image": "sprites/square.png", "layer": 5}, "collider": "sprite",
   "scripts": [{"class": "Recorder", "follow": true}]},
  {"name": "target", "position": [3, 0], "sprite": "sprites/square.png", "collider": "sprite",
   "scripts": [{"class": "Recorder"}]},
  {"name": "elsewhere", "position": [0, 3], "sprite": "sprites/square.png", "collider": "sprite",
   "scripts": [{"class": "Recorder"}]}]})";

struct Board {
    Harness h{qa::test::fixtureAssets()};
    Board()
    {
        events.clear();
        h.registry.add<Recorder>("Recorder");
        h.registry.add<HideWhenHit>("HideWhenHit");
        h.registry.add<TapWatcher>("TapWatcher");
        h.registry.add<TapAtStart>("TapAtStart");
        h.assets.addScene("board", kBoard);
        h.assets.addScene("other", R"({"objects": [{"name": "spot", "sprite": "sprites/square.png",
          "collider": "sprite", "scripts": [{"class": "Recorder"}, {"class": "TapWatcher"}]}]})");
        REQUIRE(h.open("board"));
        h.frame();
    }
};

// A press, a move, and an end, by mouse or by finger.
struct Hand {
    const char* name;
    void (*down)(Harness&, Vec2);
    void (*move)(Harness&, Vec2);
    void (*up)(Harness&, Vec2);
};
const Hand kHands[] = {
    {"mouse", [](Harness& h, Vec2 p) { h.press(p); }, [](Harness& h, Vec2 p) { h.move(p); },
     [](Harness& h, Vec2 p) { h.release(p); }},
    {"finger", [](Harness& h, Vec2 p) { h.touch(TouchPhase::Began, p); }, [](Harness& h, Vec2 p) { h.touch(TouchPhase::Moved, p); },
     [](Harness& h, Vec2 p) { h.touch(TouchPhase::Ended, p); }},
};

}  // namespace

TEST_CASE("a drag goes to the object pressed and drops on what lies under it, mouse and finger alike")
{
    for (const Hand& hand : kHands) {
        INFO(hand.name);
        Board b;
        Vec2 from = b.h.centreOf("piece"), to = b.h.centreOf("target");
        hand.down(b.h, from);
        hand.move(b.h, {from.x + 5, from.y});  // not yet far enough for a drag
        hand.move(b.h, to);
        hand.up(b.h, to);
        // The piece follows the pointer and lies on top of the target when it is let go: the
        // drop still goes to the target, never to the dragged piece itself.
        CHECK(events == std::vector<std::string>{"piece down", "piece held", "piece held", "piece begin", "piece drag",
                                                 "target drop piece", "piece end", "piece up"});
        events.clear();
        b.h.frames(2);
        CHECK(events.empty());
        CHECK(b.h.engine->pointer().pressedOn == nullptr);

        // A press that does not move far is a press and a release, with no drag.
        Vec2 spot = b.h.centreOf("elsewhere");
        hand.down(b.h, spot);
        hand.move(b.h, {spot.x + 3, spot.y + 3});
        hand.up(b.h, spot);
        CHECK(events == std::vector<std::string>{"elsewhere down", "elsewhere held", "elsewhere up"});
    }
}

TEST_CASE("a cancelled touch ends the drag with no drop, a press on nothing reaches nobody")
{
    Board b;
    Vec2 from = b.h.centreOf("piece"), to = b.h.centreOf("target");
    b.h.touch(TouchPhase::Began, from);
    b.h.touch(TouchPhase::Moved, to);
    b.h.touch(TouchPhase::Canceled, to);
    CHECK(events == std::vector<std::string>{"piece down", "piece held", "piece begin", "piece drag", "piece end", "piece up"});

    events.clear();
    b.h.press({5, 5});
    b.h.move(to);
    b.h.release(to);
    CHECK(events.empty());
}

TEST_CASE("every tap test of a frame reads the same hit, even after a script changed the scene")
{
    Board b;
    b.h.assets.addScene("taps", R"({"objects": [
      {"name": "under", "sprite": "sprites/square.png", "collider": "sprite"},
      {"name": "top", "sprite": {"image": "sprites/square.png", "layer": 3}, "collider": "sprite",
       "scripts": [{"class": "HideWhenHit"}]},
      {"name": "watcher", "scripts": [{"class": "TapWatcher"}]}]})");
    b.h.engine->loadScene("taps");
    b.h.frame();
    events.clear();
    b.h.tap("top");
    // "top" hides itself in its frame step; the watcher after it still reads the frame's answer.
    CHECK(events == std::vector<std::string>{"top", "under released"});
}

TEST_CASE("a press belongs to the screen it began on")
{
    Board b;
    Vec2 from = b.h.centreOf("piece");
    b.h.press(from);
    b.h.engine->loadScene("other");
    b.h.move({from.x + 40, from.y});
    REQUIRE(b.h.scene() == "other");
    events.clear();
    Vec2 spot = b.h.centreOf("spot");
    b.h.move(spot);
    b.h.move({spot.x + 30, spot.y});
    b.h.release(spot);
    // Nothing of that press reaches the new screen: no drag, no drop, no release of a tap.
    CHECK(events == std::vector<std::string>{"spot", "spot", "spot"});
    CHECK_FALSE(b.h.engine->input().mouseHeld);

    events.clear();
    b.h.tap("spot");  // the next press starts afresh
    CHECK(events == std::vector<std::string>{"spot down", "spot", "spot up", "spot released"});
}

TEST_CASE("a screen opened by the frame of a release starts with the pointer on nothing")
{
    Board b;
    b.h.assets.addScene("next", R"({"objects": [{"name": "starter", "scripts": [{"class": "TapAtStart"}]}]})");
    Vec2 at = b.h.centreOf("piece");
    b.h.press(at);
    b.h.engine->loadScene("next");  // loaded at the end of the frame of the release
    b.h.release(at);
    REQUIRE(b.h.scene() == "next");
    events.clear();
    b.h.frame();
    // The piece pressed is gone with its screen: no tap of it, nor of anything, is left over.
    CHECK(events == std::vector<std::string>{"nothing"});
}
