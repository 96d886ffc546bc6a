// Engine rules that every screen relies on: which object a tap hits, and what survives a screen change.
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

using namespace qa;
using qa::test::Harness;

TEST_CASE("a tap hits the object drawn on top: higher layer, then higher order, then the later object")
{
    Harness h(qa::test::fixtureAssets());
    // Each rule has its own spot. At (0, 0) "low" has the higher order but the lower layer, so
    // layer must count first. At (3, 0) "under" comes last in the file but has the lower order, so
    // order must count before position in the list; "first" and "second" tie on both, which leaves
    // the later one.
    h.assets.addScene("stack", R"({"objects": [
      {"name": "low", "sprite": {"image": "sprites/square.png", "layer": 5, "order": 9}, "collider": "sprite"},
      {"name": "high", "sprite": {"image": "sprites/square.png", "layer": 6, "order": 0}, "collider": "sprite"},
      {"name": "first", "position": [3, 0], "sprite": {"image": "sprites/square.png", "order": 2}, "collider": "sprite"},
      {"name": "second", "position": [3, 0], "sprite": {"image": "sprites/square.png", "order": 2}, "collider": "sprite"},
      {"name": "under", "position": [3, 0], "sprite": {"image": "sprites/square.png", "order": 1}, "collider": "sprite"},
      {"name": "off", "position": [-3, 0], "sprite": "sprites/square.png", "collider": {"box": [1, 1], "enabled": false}},
      {"name": "shrunk", "position": [-3, 0], "scale": [0, 0, 0], "sprite": "sprites/square.png", "collider": "sprite"},
      {"name": "ring", "position": [0, -3], "collider": {"circle": 0.5}}]})");
    REQUIRE(h.open("stack"));
    // The hit test takes screen coordinates, so the world point goes through the camera first. A
    // miss returns null, which becomes "nothing" so that all checks compare names.
    auto hit = [&](float x, float y) {
        Object* o = h.engine->hitTest(h.engine->camera().worldToScreen({x, y, 0}));
        return o ? o->name : std::string("nothing");
    };
    CHECK(hit(0, 0) == "high");
    CHECK(hit(3, 0) == "second");
    CHECK(hit(-3, 0) == "nothing");  // a disabled collider and a zero-scaled one cannot be hit
    // The point is 0.3 off the centre on both axes, a distance of about 0.42 and inside the radius
    // of 0.5. At 0.45 on both axes the distance is about 0.64, outside it. The ring has no sprite,
    // so its collider is enough to be hit.
    CHECK(hit(0.3f, -3.3f) == "ring");
    CHECK(hit(0.45f, -3.45f) == "nothing");  // inside the circle's box, outside the circle
}

TEST_CASE("a keep-alive object moves to the next screen with its sound, the rest ends with the screen")
{
    Harness h(qa::test::fixtureAssets());
    h.assets.addScene("one", R"({"objects": [
      {"name": "music", "keepAlive": true, "audio": "audio/word.ogg"},
      {"name": "other", "audio": "audio/word.ogg"}]})");
    h.assets.addScene("two", R"({"objects": [{"name": "marker"}]})");
    REQUIRE(h.open("one"));
    h.engine->play(h.get("music"));
    // Both objects play the same clip, so keepAlive is the difference that decides which one
    // lasts.
    h.engine->play(h.get("other"));
    h.engine->loadScene("two");
    h.frame();
    REQUIRE(h.scene() == "two");
    // Looked up again on the new screen, which shows that the object itself is now part of it.
    Object& music = h.get("music");
    CHECK(h.engine->isPlaying(music));
    CHECK_FALSE(h.find("other"));
    CHECK(h.find("marker"));
}

TEST_CASE("objects built from a template take its parts and their own overrides")
{
    Harness h(qa::test::fixtureAssets());
    h.assets.addScene("made", R"({"templates": {"tile": {"collider": "sprite", "audio": "audio/click.ogg",
                                                     "scale": [0.5, 0.5, 1], "sprite": "sprites/square.png"}},
      "objects": [{"use": "tile", "name": "one", "position": [1, 2]},
                  {"use": "tile", "name": "two", "sprite": "sprites/button.png", "scale": [2, 2, 1]}]})");
    REQUIRE(h.open("made"));
    Object& one = h.get("one");
    Object& two = h.get("two");
    CHECK(one.localScale == Vec3{0.5f, 0.5f, 1});
    CHECK(one.collider);
    CHECK(one.audio->clip == "audio/click.ogg");
    CHECK(two.sprite->sprite == "sprites/button.png");
    // The object's own scale replaces the template's; multiplying the two would give 1, not 2.
    CHECK(two.localScale == Vec3{2, 2, 1});
    // Neither the template nor the object gives a position, so it stays at the origin.
    CHECK(two.worldPosition() == Vec3{});

    h.assets.addScene("bad use", R"({"objects": [{"use": "nothing", "name": "x"}]})");
    h.engine->loadScene("bad use");
    h.frame();
    CHECK(h.scene() == "made");
    CHECK(h.logs().back().find("template \"nothing\"") != std::string::npos);
}
