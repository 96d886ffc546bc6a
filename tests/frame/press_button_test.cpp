// Every button that acts on its own press, on every shipped screen: a press is seen in the
// frame it goes down, once however long it is held, never for a pointer resting over the button
// or a press slid onto it; and the button bounces by the press bounce and comes back.
#include "frame/ButtonScene.h"
#include "frame/PressButton.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace qa;
using qa::test::Harness;
using qa::test::shippedScreens;

namespace {

// The press buttons a tap at their centre reaches on the screen as it opens.
std::vector<std::string> reachablePressButtons(Harness& h)
{
    std::vector<std::string> out;
    for (const auto& o : h.engine->scene()->objects)
        if (o->script<PressButton>() && o->activeInHierarchy() && o->collider && o->collider->enabled &&
            h.engine->hitTest(h.centreOf(o->name)) == o.get())
            out.push_back(o->name);
    return out;
}

// The frames (by their time) in which `button` played a clip.
std::set<double> clickFrames(const Harness& h, const std::string& button)
{
    std::set<double> out;
    for (const auto& e : h.trace.entries())
        if (e.kind == "clip" && e.detail.size() > button.size() &&
            e.detail.compare(e.detail.size() - button.size() - 1, std::string::npos, "\t" + button) == 0)
            out.insert(e.time);
    return out;
}

// A point of the screen where a press reaches nothing.
Vec2 emptyPoint(Harness& h)
{
    for (float y = 5; y < 800; y += 10)
        for (float x = 5; x < 1280; x += 10)
            if (!h.engine->hitTest({x, y})) return {x, y};
    FAIL("no empty point on " << h.scene());
    return {};
}

Harness& opened(Harness& h, const std::string& screen)
{
    h.openIn(screen);
    h.frames(2);
    return h;
}

}  // namespace

TEST_CASE("a press button clicks once per press, in the frame it goes down, and bounces by the press bounce")
{
    int buttons = 0;
    for (const auto& screen : shippedScreens()) {
        Harness probe;
        for (const auto& name : reachablePressButtons(opened(probe, screen))) {
            CAPTURE(screen);
            CAPTURE(name);
            ++buttons;
            {  // held down: one click in the frame of the press, the bounce at most a tenth larger
                Harness h;
                opened(h, screen);
                Object& button = h.get(name);
                const float rest = button.localScale.x;
                const Vec2 at = h.centreOf(name);
                h.press(at);
                const double pressed = h.now() - Engine::kFrameTime;
                float largest = rest;
                for (int i = 0; i < 6; ++i) {
                    h.move(at);
                    largest = std::max(largest, button.localScale.x);
                }
                if (auto* exit = button.script<ScreenButton>(); exit && exit->isExitButton) {
                    // The exit button quits at once, with nothing to hear or see first.
                    REQUIRE(h.trace.details("quit").size() == 1);
                    CHECK(clickFrames(h, name).empty());
                    continue;
                }
                CHECK(clickFrames(h, name) == std::set<double>{pressed});
                CHECK(largest > rest * 1.05f);
                CHECK(largest <= rest * 1.1f + 1e-5f);
                h.release(at);
                h.wait(0.3);
                CHECK(clickFrames(h, name).size() == 1);
                if (h.scene() == screen && h.find(name)) CHECK(button.localScale.x == rest);
            }
            {  // resting over it, or slid onto it while held: no click
                Harness h;
                opened(h, screen);
                const Vec2 at = h.centreOf(name);
                for (int i = 0; i < 3; ++i) h.move(at);
                h.press(emptyPoint(h));
                for (int i = 0; i < 3; ++i) h.move(at);
                CHECK(clickFrames(h, name).empty());
                CHECK(h.get(name).localScale.x == doctest::Approx(probe.get(name).localScale.x));
            }
        }
    }
    CHECK(buttons > 30);  // the screens' press buttons were found at all
}
