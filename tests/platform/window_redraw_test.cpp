// What is drawn must not depend on how much of it is drawn: the window redraws only where a
// frame differs from the last, and a scripted headless run draws only the frames whose picture
// is asked for. Both must show exactly what drawing every frame whole shows.
#include "app/lib/App.h"
#include "platform/FileAssets.h"
#include "platform/Images.h"
#include "platform/headless/Headless.h"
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
