// What is drawn must not depend on how much of it is drawn: the window redraws only where a
// frame differs from the last, and a scripted headless run draws only the frames whose picture
// is asked for. Both must show exactly what drawing every frame whole shows.
#include "app/lib/App.h"
#include "platform/FileAssets.h"
#include "platform/Images.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/PixelRects.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"

#include <doctest/doctest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

using namespace qa;

namespace {

// Taps that bounce the letters and change their texts, then a stroke on the writing pad.
const char* kScript = R"(wait 0.4
tap 2_ba
frames 4
screenshot a.png
frames 5
tap 3_ta
frames 2
screenshot b.png
wait 0.5
screenshot c.png
)";

const char* kStrokes = R"(wait 0.4
press 500 300
move 540 320
frames 1
move 580 380
frames 1
move 620 360
screenshot d.png
move 700 300
frames 1
release 700 300
frames 3
screenshot e.png
)";

// Runs `script` on `scene` with the renderer `draw` gives, saving its screenshots into `dir`.
void run(const std::string& scene, const char* script, Platform platform, const test::TempFolder& dir,
         const std::function<void()>& advance)
{
    resetAppValues();
    ScriptRegistry registry;
    registerScripts(registry);
    Engine engine(platform, registry);
    engine.seed(5);
    REQUIRE(engine.boot(scene));
    std::string error;
    auto commands = parseInputScript(script, error);
    REQUIRE(commands);
    InputPlayer player(std::move(*commands));
    InputState input;
    std::string shot;
    while (player.next(engine, input, error, shot)) {
        engine.frame(input);
        if (!shot.empty()) REQUIRE(platform.renderer->screenshot((dir / shot).string()));
        shot.clear();
        advance();
    }
    REQUIRE(error.empty());
}

void runHeadless(const std::string& scene, const char* script, bool onlyForScreenshots, const test::TempFolder& dir)
{
    FileAssets assets(test::shippedAssets());
    Trace trace;
    HeadlessPlatform headless(assets, trace, {1280, 800}, "in");
    auto renderer = makeOffscreenRenderer({1280, 800}, assets, onlyForScreenshots);
    REQUIRE(renderer);
    headless.platform.renderer = renderer.get();
    run(scene, script, headless.platform, dir, [&] { headless.clock.advance(kFrameTime); });
}

void runWindow(const std::string& scene, const char* script, const test::TempFolder& dir)
{
    FileAssets assets(test::shippedAssets());
    Trace trace;
    SdlOptions options;
    options.fixedStep = true;
    options.audio = false;
    options.localeOverride = "in";
    options.prefsFile = (dir / "prefs.json").string();
    SdlBackend backend(options, assets, trace);
    REQUIRE(backend.ok());
    run(scene, script, backend.platform(), dir, [&] { backend.advanceFixedStep(); });
}

// The colours of every pixel (a window has no transparency to keep).
std::vector<std::uint8_t> colours(const test::TempFolder& dir, const std::string& shot)
{
    auto image = decodeImage((dir / shot).string());
    REQUIRE(image);
    std::vector<std::uint8_t> rgb;
    for (std::size_t i = 0; i < std::size_t(image->w) * std::size_t(image->h); ++i)
        rgb.insert(rgb.end(), image->rgba.get() + i * 4, image->rgba.get() + i * 4 + 3);
    return rgb;
}

}  // namespace

TEST_CASE("Drawing only what changed, or only the frames asked for, shows what drawing every frame does")
{
    struct Case { const char* scene; const char* script; std::vector<std::string> shots; };
    const Case cases[] = {{"huruf", kScript, {"a.png", "b.png", "c.png"}}, {"tulis huruf", kStrokes, {"d.png", "e.png"}}};
    for (const auto& c : cases) {
        CAPTURE(c.scene);
        test::TempFolder every, asked, window;
        runHeadless(c.scene, c.script, false, every);
        runHeadless(c.scene, c.script, true, asked);
        runWindow(c.scene, c.script, window);
        for (const auto& shot : c.shots) {
            CAPTURE(shot);
            auto whole = decodeImage((every / shot).string());
            auto onDemand = decodeImage((asked / shot).string());
            REQUIRE(whole);
            REQUIRE(onDemand);
            CHECK(std::memcmp(whole->rgba.get(), onDemand->rgba.get(), std::size_t(whole->w) * std::size_t(whole->h) * 4) == 0);
            CHECK(colours(every, shot) == colours(window, shot));
        }
    }
}

TEST_CASE("parts that change far apart are drawn in areas of their own, at most eight, and overlapping ones as one")
{
    using qa::sdl::areaOf;
    auto total = [](const std::vector<SDL_Rect>& rects) {
        long long sum = 0;
        for (const auto& r : rects) sum += areaOf(r);
        return sum;
    };
    // Thirteen stars across a 2560 x 1440 window, each where it was and a few pixels on.
    std::vector<SDL_Rect> stars;
    for (int i = 0; i < 13; ++i) {
        SDL_Rect r{(i * 797) % 2480, (i * 463) % 1360, 60 + i % 4 * 10, 60 + i % 4 * 10};
        stars.push_back(r);
        stars.push_back({r.x + 1, r.y + 4, r.w, r.h});
    }
    const long long parts = total(stars) / 2;
    struct Case { const char* what; std::vector<SDL_Rect> rects; std::size_t most, areas; long long atMost; };
    const Case cases[] = {
        {"thirteen stars, eight areas at most", stars, 8, 8, 6 * parts},
        {"the same in one area", stars, 1, 1, 2560LL * 1440},
        {"two that overlap", {{10, 10, 50, 50}, {30, 30, 50, 50}}, 8, 1, 70 * 70},
        {"three far apart", {{0, 0, 20, 20}, {1000, 0, 20, 20}, {0, 900, 20, 20}}, 8, 3, 3 * 400},
        {"nothing", {{5, 5, 0, 10}}, 8, 0, 0},
    };
    for (const auto& c : cases) {
        CAPTURE(c.what);
        std::vector<SDL_Rect> rects = c.rects;
        qa::sdl::joinRects(rects, c.most);
        CHECK(rects.size() == c.areas);
        CHECK(total(rects) <= c.atMost);
        for (const SDL_Rect& part : c.rects) {  // every part lies in one of the areas
            if (areaOf(part) == 0) continue;
            bool in = false;
            for (const SDL_Rect& r : rects) in |= r.x <= part.x && r.y <= part.y && r.x + r.w >= part.x + part.w && r.y + r.h >= part.y + part.h;
            CHECK(in);
        }
    }
}
