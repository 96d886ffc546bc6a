// The window's own frame loop on a wall clock of the test's: the window sleeps through still
// pictures as it does on a desk, and what the screens count must still follow the wall clock.
// Hidden, the window holds its sound and its clocks, and both go on where they were.
#include "app/lib/FrameLoop.h"
#include "app/lib/WindowHost.h"
#include "games/GamePuzzleMemoryController.h"
#include "tests/support/Harness.h"

#include <SDL.h>
#include <doctest/doctest.h>

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <thread>

using namespace qa;

namespace {

// Wall time that moves on by what the window sleeps, and a little at every reading, as a
// frame's own work takes time.
class FakeWall : public WallClock {
public:
    double now() override { return t_ += 0.0005; }
    void sleep(double seconds) override
    {
        t_ += seconds;
        slept += seconds;
    }
    double slept = 0;

private:
    double t_ = 0;
};

struct Window {
    // Boots `scene` in a 640 x 400 window; `fixtures` may add scenes first.
    explicit Window(const std::string& scene, bool audio = false,
                    const std::function<void(test::FixtureAssets&)>& fixtures = {})
    {
        resetAppValues();
        registerScripts(registry);
        if (fixtures) fixtures(assets);
        SdlOptions so;
        so.size = {640, 400};
        so.audio = audio;
        so.wallClock = &wall;
        backend.emplace(so, assets, trace);
        REQUIRE(backend->ok());
        engine.emplace(backend->platform(), registry);
        engine->seed(3);
        REQUIRE(engine->boot(scene));
        opened = wall.now();
        host.emplace(*backend, *engine);
        loop.emplace(options, *engine, *host, Limits(options), player, monkey);
    }
    // Frames until `done` holds or `seconds` of wall time have passed.
    void runUntil(const std::function<bool()>& done, double seconds)
    {
        double until = wall.now() + seconds;
        while (!done() && wall.now() < until) REQUIRE(loop->step() == kGoOn);
    }
    void run(double seconds) { runUntil([] { return false; }, seconds); }
    // Frames that drew nothing over `seconds` of wall time.
    int stillFramesIn(double seconds)
    {
        int still = 0;
        runUntil([&] { return still += !backend->drawnArea(), false; }, seconds);
        return still;
    }
    void runUntilScene(const std::string& name, double seconds)
    {
        runUntil([&] { return engine->sceneName() == name; }, seconds);
        REQUIRE(engine->sceneName() == name);
    }
    // Wall seconds from the boot to the trace's first line `kind` with `detail`.
    double whenSeen(const std::string& kind, const std::string& detail) const
    {
        for (const auto& e : trace.entries())
            if (e.kind == kind && e.detail == detail) return e.time - opened;
        return -1;
    }
    std::string label(const std::string& name) { return engine->findIncludingInactive(name)->text->text; }
    void windowEvent(SDL_WindowEventID what)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = backend->windowId();
        e.window.event = Uint8(what);
        REQUIRE(SDL_PushEvent(&e) == 1);
    }
    void appEvent(SDL_EventType type)
    {
        SDL_Event e{};
        e.type = type;
        REQUIRE(SDL_PushEvent(&e) == 1);
    }

    test::FixtureAssets assets{test::shippedAssets()};
    ScriptRegistry registry;
    Trace trace;
    FakeWall wall;
    double opened = 0;
    Options options;
    std::optional<InputPlayer> player;
    std::optional<Monkey> monkey;
    std::optional<SdlBackend> backend;
    std::optional<Engine> engine;
    std::optional<WindowHost> host;
    std::optional<FrameLoop> loop;
};

constexpr double kOneFrame = 1.0 / 60 + 0.002;

}  // namespace

TEST_CASE("in the window, with no input, the game clocks and timed waits keep wall time")
{
    for (const char* game : {"puzzle memory", "puzzle"}) {
        CAPTURE(game);
        GamePuzzleMemoryController::puzzleSize = 8;
        Window w(game);
        w.run(0.5);
        // Between the label's changes, every two seconds, nothing moves but the hint's hand:
        // the window sleeps through the still pictures, waking for each change (and a few
        // times a second to look) rather than sixty times a second.
        CHECK(w.stillFramesIn(20) < 20 * 6);
        CHECK(w.label("textWrongScore") == "20");  // 31 units less half a unit a second
        // It wakes for the next change, 22 s in, not at its next look.
        w.runUntil([&] { return w.label("textWrongScore") == "19"; }, 3);
        CHECK(std::abs(w.wall.now() - w.opened - 22) <= kOneFrame);
        w.runUntilScene("Scoreboard", 50);
        CHECK(std::abs(w.whenSeen("scene", "Scoreboard") - 62) <= kOneFrame);
        CHECK(w.wall.slept > 40);  // most of it asleep between frames
    }

    SUBCASE("the splash screen's wait")
    {
        Window w("two seconds", false, [](test::FixtureAssets& a) {
            a.addScene("two seconds", R"({"objects": [{"name": "s", "scripts": [
                {"class": "Splashscreen", "delayTime": 2, "nextLevel": "main menu"}]}]})");
        });
        w.runUntilScene("main menu", 5);
        CHECK(std::abs(w.whenSeen("scene", "main menu") - 2) <= kOneFrame);
    }
}

TEST_CASE("hidden, minimized or sent to the background, the window holds its sound and its game clock")
{
    struct Away {
        const char* how;
        std::function<void(Window&)> leave, back;
    };
    const Away ways[] = {
        {"hidden", [](Window& w) { w.windowEvent(SDL_WINDOWEVENT_HIDDEN); },
         [](Window& w) { w.windowEvent(SDL_WINDOWEVENT_SHOWN); }},
        {"minimized", [](Window& w) { w.windowEvent(SDL_WINDOWEVENT_MINIMIZED); },
         [](Window& w) { w.windowEvent(SDL_WINDOWEVENT_RESTORED); }},
        {"sent away", [](Window& w) { w.appEvent(SDL_APP_WILLENTERBACKGROUND); },
         [](Window& w) { w.appEvent(SDL_APP_DIDENTERFOREGROUND); }},
    };
    for (const Away& away : ways) {
        CAPTURE(away.how);
        GamePuzzleMemoryController::puzzleSize = 8;
        Window w("puzzle memory");
        w.run(10);
        CHECK(w.label("textWrongScore") == "25");  // 26 units left, less a little
        away.leave(w);
        w.run(30);
        CHECK(w.engine->inBackground());
        CHECK(w.label("textWrongScore") == "25");
        away.back(w);
        w.run(1);
        CHECK_FALSE(w.engine->inBackground());
        w.runUntilScene("Scoreboard", 60);
        double gone = w.whenSeen("background", "off") - w.whenSeen("background", "on");
        CHECK(gone >= 30);
        CHECK(std::abs(w.whenSeen("scene", "Scoreboard") - 62 - gone) <= kOneFrame);
    }

    SUBCASE("a clip does not play on while the window is hidden")
    {
        Window w("main menu", true);
        w.run(1);
        Object& click = *w.engine->find("button_setting");
        double length = w.engine->clipLength(click.audio->clip);
        REQUIRE(length > 0);
        w.engine->play(click);
        REQUIRE(w.engine->isPlaying(click));
        w.windowEvent(SDL_WINDOWEVENT_HIDDEN);
        w.run(0.1);
        REQUIRE(w.engine->inBackground());
        // The mixer runs on the sound device's own time, which is real.
        std::this_thread::sleep_for(std::chrono::duration<double>(length + 0.3));
        CHECK(w.engine->isPlaying(click));
        w.windowEvent(SDL_WINDOWEVENT_SHOWN);
        w.run(0.1);
        std::this_thread::sleep_for(std::chrono::duration<double>(length + 0.3));
        CHECK_FALSE(w.engine->isPlaying(click));
    }
}
