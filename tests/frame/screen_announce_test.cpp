// A renderer hears of a screen before it opens, so its pictures can be decoded ahead: after a
// click, also for the screen the back key would open (while a screen is looked at), and for
// a change that nothing announced (a game's time-up) as soon as it is asked for.
#include "app/lib/App.h"
#include "engine/Scene.h"
#include "platform/FileAssets.h"
#include "platform/headless/Headless.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace qa;

namespace {

// Draws through `inner` and notes every screen announced to it, with the frame it came in.
class ComingSpy : public Renderer {
public:
    explicit ComingSpy(Renderer& inner) : inner_(inner) {}
    Size screenSize() override { return inner_.screenSize(); }
    void begin(Color clear) override { ++frames; inner_.begin(clear); }
    void sprite(const SpriteDraw& d) override { inner_.sprite(d); }
    void text(const TextDraw& d) override
    {
        drawn.push_back(d);
        inner_.text(d);
    }
    void line(const LineDraw& d) override { inner_.line(d); }
    void end() override { inner_.end(); }
    bool screenshot(const std::string& path) override { return inner_.screenshot(path); }
    void screenChanged(const std::vector<std::string>& images) override { inner_.screenChanged(images); }
    void screenComing(const std::vector<std::string>& images) override { coming.push_back({images, frames}); }
    void textsComing(const std::vector<TextDraw>& texts) override
    {
        comingTexts = texts;
        textsFrame = frames;
    }

    struct Coming {
        std::vector<std::string> images;
        int frame;
    };
    std::vector<Coming> coming;
    int frames = 0;
    int textsFrame = -1;  // the frame the last coming texts were offered in
    std::vector<TextDraw> drawn, comingTexts;

private:
    Renderer& inner_;
};

struct Screens {
    explicit Screens(const std::string& scene) : spy(run.renderer)
    {
        run.platform.renderer = &spy;
        resetAppValues();
        registerScripts(registry);
        engine.emplace(run.platform, registry);
        engine->seed(2);
        REQUIRE(engine->boot(scene));
    }
    void frames(int n, InputState input = {})
    {
        for (int i = 0; i < n; ++i) {
            engine->frame(input);
            input = {};
            run.clock.advance(Engine::kFrameTime);
        }
    }
    std::vector<std::string> imagesOf(const std::string& scene) { return sceneImages(assets, scene); }

    FileAssets assets{test::shippedAssets()};
    Trace trace;
    HeadlessPlatform run{assets, trace};
    ComingSpy spy;
    ScriptRegistry registry;
    std::optional<Engine> engine;
};

}  // namespace

TEST_CASE("the screen the back key opens is announced while a screen is shown, and once")
{
    struct Case {
        const char* scene;
        const char* back;
    };
    for (const Case c : {Case{"huruf", "main menu"}, Case{"kuis huruf", "menu kuis"}, Case{"tulis huruf", "main menu"}}) {
        CAPTURE(std::string(c.scene));
        Screens s(c.scene);
        s.frames(30);
        REQUIRE(s.spy.coming.size() == 1);
        CHECK(s.spy.coming[0].images == s.imagesOf(c.back));
        CHECK(s.spy.coming[0].frame == 1);  // after the screen's own first frame, not in it
        CHECK(s.spy.textsFrame == 2);        // built in the frame after that, not beside its pictures
        InputState back;
        back.backKey = true;
        s.frames(2, back);
        CHECK(s.engine->sceneName() == c.back);
        // The key's screen was announced already: nothing is started afresh for it (the screen
        // it opens announces its own screen before it).
        auto again = std::count_if(s.spy.coming.begin() + 1, s.spy.coming.end(),
                                   [&](const ComingSpy::Coming& k) { return k.images == s.imagesOf(c.back); });
        CHECK(again == 0);
    }
}

TEST_CASE("a screen change nothing announced is announced in the frame that asks for it")
{
    Screens s("menu kuis");
    s.frames(5);
    std::size_t before = s.spy.coming.size();
    int frame = s.spy.frames;
    s.engine->loadScene("Scoreboard");  // as a game's countdown does when time is up
    REQUIRE(s.spy.coming.size() == before + 1);
    CHECK(s.spy.coming.back().images == s.imagesOf("Scoreboard"));
    CHECK(s.spy.coming.back().frame == frame);  // before the frame that applies the change is drawn
    s.frames(2);
    CHECK(s.engine->sceneName() == "Scoreboard");
}

TEST_CASE("a coming screen's texts are offered as its first frame draws those its file gives")
{
    for (const char* scene : {"orang tua", "kosakata", "tajwid"}) {
        CAPTURE(std::string(scene));
        Screens s("menu kuis");
        s.frames(5);
        s.engine->expectScene(scene);
        CHECK(s.spy.comingTexts.empty());  // the screen is built in the next frame, not in the click's
        s.frames(1);
        std::vector<TextDraw> coming = s.spy.comingTexts;
        REQUIRE(!coming.empty());
        s.engine->loadScene(scene);
        s.frames(1);
        s.spy.drawn.clear();
        s.frames(1);  // the new screen's first frame
        // What the renderer shapes a text by: every coming text drawn is drawn as it was offered.
        int same = 0;
        for (const TextDraw& d : s.spy.drawn)
            for (const TextDraw& c : coming)
                if (c.text == d.text && c.face == d.face && c.box.x == d.box.x && c.box.y == d.box.y) {
                    CHECK(c.fontPixels == d.fontPixels);
                    CHECK(c.box.w == d.box.w);
                    CHECK(c.align == d.align);
                    ++same;
                }
        CHECK(same > 0);
    }
}

TEST_CASE("a screen built when announced opens as one built when it opens, and one announced but not opened is dropped")
{
    auto run = [](const char* announced, const char* opened) {
        Screens s("menu kuis");
        s.frames(5);
        if (announced) s.engine->expectScene(announced);
        s.frames(6);
        s.engine->loadScene(opened);
        s.frames(30);
        CHECK(s.engine->sceneName() == opened);
        std::vector<std::string> lines;
        for (const TraceEntry& e : s.trace.entries()) lines.push_back(std::to_string(e.time) + " " + e.kind + " " + e.detail);
        return lines;
    };
    for (const char* opened : {"orang tua", "kosakata", "kuis huruf"}) {
        CAPTURE(std::string(opened));
        auto plain = run(nullptr, opened);
        REQUIRE(plain.size() > 2);  // the screens, their texts and clips
        CHECK(run(opened, opened) == plain);
        CHECK(run("main menu", opened) == plain);
    }
}
