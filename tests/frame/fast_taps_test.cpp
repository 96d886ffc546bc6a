// A child tapping one button as fast as the screen allows: the press bounces overlap, and the
// button must come back to its size, leaving its neighbours reachable.
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <cmath>

using namespace qa;
using qa::test::Harness;

namespace {

// Plays an input script on the harness until it ends; false (with the message) on a script error.
bool play(Harness& h, const std::string& text)
{
    std::string error;
    auto commands = parseInputScript(text, error);
    REQUIRE_MESSAGE(commands, error);
    InputPlayer player(std::move(*commands));
    InputState input;
    std::string shot;
    for (int guard = 0; guard < 100000; ++guard) {
        if (!player.next(*h.engine, input, error, shot)) break;
        h.frame(input);
    }
    INFO(error);
    return error.empty();
}

std::string repeatTap(const std::string& name, int taps)
{
    std::string s;
    for (int i = 0; i < taps; ++i) s += "tap " + name + "\n";
    return s;
}

}  // namespace

TEST_CASE("fast taps bounce a button and leave it at its size, so its neighbour can still be tapped")
{
    struct Case { const char* scene; const char* button; int taps; const char* neighbour; };
    for (auto c : {Case{"main menu", "lang_eng", 60, "lang_indo"}, Case{"detail hijaiyah", "suara", 40, "buttonNext"}}) {
        CAPTURE(c.button);
        Harness h;
        h.openIn(c.scene);
        Vec3 rest = h.get(c.button).localScale;
        Vec2 neighbour = h.centreOf(c.neighbour);
        REQUIRE(play(h, repeatTap(c.button, c.taps) + "wait 0.5\n"));
        Object& button = h.get(c.button);
        CHECK(button.localScale.x == doctest::Approx(rest.x));
        CHECK(button.localScale.y == doctest::Approx(rest.y));
        Object* hit = h.engine->hitTest(neighbour);
        REQUIRE(hit);
        CHECK(hit->name == c.neighbour);
    }
}

TEST_CASE("on the main menu, 60 fast taps on the English flag leave the Indonesian one working")
{
    Harness h;
    h.openIn("main menu");
    REQUIRE(play(h, repeatTap("lang_eng", 60) + "wait 0.5\ntap lang_indo\nwait 0.5\n"));
    CHECK(h.prefs.get("language") == "Indonesia");
    CHECK(h.get("button_huruf").sprite->sprite == "sprites/menu/huruf_id.png");
}

TEST_CASE("while a bounce runs the button grows at most by the bounce, from its size before the taps")
{
    Harness h;
    h.openIn("main menu");
    Vec3 rest = h.get("lang_eng").localScale;
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        h.tap("lang_eng");
        largest = std::max(largest, h.get("lang_eng").localScale.x);
    }
    CHECK(largest <= rest.x * 1.1f + 1e-4f);
    CHECK(largest > rest.x);
}
