// Every window size draws like the default one: a frame in which one thing moves is drawn only
// around that thing, at 1024x768, 1920x1080 and 2560x1440 as at 1280x800, where every picture is
// scaled to the window, and what the window then shows is what drawing every frame whole shows;
// so does a window resized between them.
#include "app/lib/App.h"
#include "platform/FileAssets.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace qa;

namespace {

// Passes every draw on and keeps the frame's draws, each as a key and the screen area it asks for.
class DrawSpy : public Renderer {
public:
    explicit DrawSpy(Renderer& inner) : inner_(inner) {}
    struct Draw {
        std::string key;
        Rect area;
        bool operator==(const Draw& o) const { return key == o.key && area == o.area; }
    };
    std::vector<Draw> frame, last;

    Size screenSize() override { return inner_.screenSize(); }
    void begin(Color clear) override
    {
        last = std::move(frame);
        frame.clear();
        inner_.begin(clear);
    }
    void sprite(const SpriteDraw& d) override
    {
        frame.push_back({"sprite " + d.image + tint(d.tint) + (d.flipX ? " flipped" : ""), d.box});
        inner_.sprite(d);
    }
    void text(const TextDraw& d) override
    {
        // Glyphs may reach past the text's box by about a letter.
        float pad = d.fontPixels * std::max(1.f, d.stretchX);
        frame.push_back({"text " + d.text + tint(d.color) + std::to_string(d.fontPixels) + std::to_string(d.stretchX),
                         {d.box.x - pad, d.box.y - pad, d.box.w + 2 * pad, d.box.h + 2 * pad}});
        inner_.text(d);
    }
    void line(const LineDraw& d) override
    {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (Vec2 p : d.points) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        float pad = d.widthPixels / 2;
        std::string points;
        for (Vec2 p : d.points) points += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
        frame.push_back({"line " + points + tint(d.color), {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad}});
        inner_.line(d);
    }
    void end() override { inner_.end(); }
    bool screenshot(const std::string& path) override { return inner_.screenshot(path); }
    bool capture(Picture& out) override { return inner_.capture(out); }
    void screenChanged(const std::vector<std::string>& images) override { inner_.screenChanged(images); }
    void screenComing(const std::vector<std::string>& images) override { inner_.screenComing(images); }

    // The part of the screen whose draws changed since the last frame, as the draws ask for it.
    Rect changed() const
    {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        auto add = [&](const std::vector<Draw>& from, const std::vector<Draw>& in) {
            for (const Draw& d : from)
                if (std::find(in.begin(), in.end(), d) == in.end()) {
                    x0 = std::min(x0, d.area.x), y0 = std::min(y0, d.area.y);
                    x1 = std::max(x1, d.area.x + d.area.w), y1 = std::max(y1, d.area.y + d.area.h);
                }
        };
        add(frame, last);
        add(last, frame);
        return x1 < x0 ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
    }

private:
    static std::string tint(const Color& c)
    {
        return " " + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a);
    }
    Renderer& inner_;
};

// A digest of a picture, to tell frames apart without keeping them.
std::uint64_t digest(const Picture& p)
{
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint8_t b : p.rgb) h = (h ^ b) * 1099511628211ull;
    return h;
}

struct Case {
    const char* what;
    Size window;
    const char* scene;
    std::function<std::string(Size)> script;  // input for the frames, given the window's size
    std::function<void(Engine&, int)> step;  // the animation's step in frame n, if the input does not move it
    int settle;                               // frames before the animation begins
    std::vector<std::pair<int, Size>> resizes = {};  // before frame n, the window takes this size
    // Of the window, what a frame that draws may draw again on average (not moving it as a
    // block), and two and a half times that at most.
    double redrawnAtMost = 1;
};

// Draws into the off-screen renderer of the window's size at the time: one for each size the
// window takes, each made when the window first takes its size.
class Resizing : public Renderer {
public:
    Resizing(Size size, Assets& assets) : assets_(assets) { resize(size); }
    void resize(Size size)
    {
        renderers_.push_back(makeOffscreenRenderer(size, assets_));
        REQUIRE(renderers_.back());
        for (const auto& images : screens_) renderers_.back()->screenChanged(images);
    }
    Renderer& now() { return *renderers_.back(); }

    Size screenSize() override { return now().screenSize(); }
    void begin(Color clear) override { now().begin(clear); }
    void sprite(const SpriteDraw& d) override { now().sprite(d); }
    void text(const TextDraw& d) override { now().text(d); }
    void line(const LineDraw& d) override { now().line(d); }
    void end() override { now().end(); }
    bool screenshot(const std::string& path) override { return now().screenshot(path); }
    bool capture(Picture& out) override { return now().capture(out); }
    void screenChanged(const std::vector<std::string>& images) override
    {
        screens_.push_back(images);
        now().screenChanged(images);
    }

private:
    Assets& assets_;
    std::vector<std::unique_ptr<Renderer>> renderers_;
    std::vector<std::vector<std::string>> screens_;
};

}  // namespace

TEST_CASE("At every window size a frame is drawn only where something moved, and shows what drawing it whole shows")
{
    auto card = [](Engine& e, int n) {
        // A card drifting by a fraction of a pixel at a time, to and fro.
        if (Object* c = e.find("card_a")) c->localPosition.x += (n % 20 < 10 ? 0.011f : -0.011f);
    };
    auto stroke = [](Size s) {
        auto at = [&](float x, float y) { return std::to_string(int(x * float(s.w))) + " " + std::to_string(int(y * float(s.h))); };
        std::string lines = "wait 0.4\npress " + at(0.4f, 0.38f) + "\n";
        for (int i = 1; i <= 16; ++i)
            lines += "move " + at(0.4f + 0.012f * float(i), 0.38f + 0.03f * std::sin(float(i) / 3)) + "\nframes 1\n";
        return lines + "release " + at(0.6f, 0.4f) + "\nframes 3\n";
    };
    const Case cases[] = {
        {"a card moving", {1024, 768}, "kuis huruf", [](Size) { return std::string("frames 40\n"); }, card, 10},
        // A panel slides with the shade coming down behind it: what it covers is moved, not
        // drawn again, and the shade changes only where its edge passed.
        {"the settings panel sliding in", {1920, 1080}, "main menu", [](Size) { return std::string("wait 0.4\ntap button_setting\nframes 50\n"); }, nullptr, 20, {}, 0.1},
        {"the settings panel sliding in and out", {1280, 800}, "main menu", [](Size) { return std::string("wait 0.4\ntap button_setting\nframes 45\ntap close\nframes 45\n"); }, nullptr, 20, {}, 0.1},
        {"the share panel sliding in and out", {1024, 768}, "main menu", [](Size) { return std::string("wait 0.4\ntap button_share\nframes 45\ntap close-share-panel\nframes 45\n"); }, nullptr, 20, {}, 0.1},
        {"the settings panel sliding in", {2560, 1440}, "main menu", [](Size) { return std::string("wait 0.4\ntap button_setting\nframes 45\n"); }, nullptr, 20, {}, 0.1},
        {"the ink layer growing", {2560, 1440}, "tulis huruf", stroke, nullptr, 20},
        // Its pictures drawn from copies, then at their own size, then from copies of another size.
        {"a card moving in a resized window", {1024, 768}, "kuis huruf", [](Size) { return std::string("frames 60\n"); }, card, 5,
         {{15, {1280, 800}}, {35, {1920, 1080}}}},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.what));
        CAPTURE(c.window.w);
        test::TempFolder dir;
        FileAssets assets(test::shippedAssets());
        Trace trace;

        // The same run twice, one after the other (the screens share app-wide values): drawn
        // in the window, then drawn whole every frame off the screen.
        std::vector<std::uint64_t> shown, expected;
        auto play = [&](Renderer& renderer, const std::function<void(Size)>& resize, const std::function<void(int)>& after) {
            HeadlessPlatform run(assets, trace, c.window, "in");
            run.platform.renderer = &renderer;
            resetAppValues();
            ScriptRegistry registry;
            registerScripts(registry);
            Engine engine(run.platform, registry);
            engine.seed(5);
            REQUIRE(engine.boot(c.scene));
            std::string error, shot;
            auto commands = parseInputScript(c.script(c.window), error);
            REQUIRE(commands);
            InputPlayer input(std::move(*commands));
            InputState state;
            for (int n = 0; input.next(engine, state, error, shot); ++n) {
                for (const auto& [at, size] : c.resizes)
                    if (at == n) resize(size);
                if (c.step && n >= c.settle) c.step(engine, n);
                engine.frame(state);
                run.clock.advance(kFrameTime);
                if (n >= c.settle) after(n);
            }
            REQUIRE(error.empty());
        };

        SdlOptions options;
        options.fixedStep = true;
        options.audio = false;
        options.localeOverride = "in";
        options.size = c.window;
        options.prefsFile = (dir / "prefs.json").string();
        SdlBackend backend(options, assets, trace);
        REQUIRE(backend.ok());
        Renderer& window = *backend.platform().renderer;
        REQUIRE(window.screenSize() == c.window);
        DrawSpy spy(window);
        int moved = 0;
        double redrawnShare = 0;
        auto resizeWindow = [&](Size size) {
            SDL_SetWindowSize(SDL_GetWindowFromID(backend.windowId()), size.w, size.h);
            InputState events;
            backend.poll(events);
            REQUIRE(window.screenSize() == size);
        };
        play(spy, resizeWindow, [&](int n) {
            CAPTURE(n);
            Picture picture;
            REQUIRE(window.capture(picture));
            shown.push_back(digest(picture));
            auto drawn = backend.drawnArea();
            if (!drawn) return;
            const Size now = window.screenSize();
            const double redrawn = double(static_cast<sdl::SdlRenderer&>(window).redrawnPixels()) / (double(now.w) * now.h);
            redrawnShare += redrawn;
            CHECK(redrawn <= std::min(1.0, 2.5 * c.redrawnAtMost));
            // What the window drew lies within what moved, give or take the pixel its edges blend.
            Rect area = *drawn, moving = spy.changed();
            CAPTURE(area.x); CAPTURE(area.y); CAPTURE(area.w); CAPTURE(area.h);
            CAPTURE(moving.x); CAPTURE(moving.y); CAPTURE(moving.w); CAPTURE(moving.h);
            ++moved;
            const float pad = 3;
            CHECK(area.x >= std::floor(moving.x) - pad);
            CHECK(area.y >= std::floor(moving.y) - pad);
            CHECK(area.x + area.w <= std::ceil(moving.x + moving.w) + pad);
            CHECK(area.y + area.h <= std::ceil(moving.y + moving.h) + pad);
        });
        Resizing whole(c.window, assets);
        play(whole, [&](Size size) { whole.resize(size); }, [&](int) {
            Picture picture;
            REQUIRE(whole.capture(picture));
            expected.push_back(digest(picture));
        });
        REQUIRE(shown.size() == expected.size());
        for (std::size_t n = 0; n < shown.size(); ++n) {
            CAPTURE(n + std::size_t(c.settle));
            CHECK(shown[n] == expected[n]);
        }
        CHECK(moved >= 10);
        CHECK(redrawnShare / moved <= c.redrawnAtMost);
    }
}
