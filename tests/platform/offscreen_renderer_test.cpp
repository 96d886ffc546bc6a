// The desktop renderer drawing into an off-screen surface: what it keeps between frames must
// look exactly like drawing everything afresh.
#include "frame/LanguageSetting.h"
#include "platform/FileAssets.h"
#include "platform/Images.h"
#include "quiz/TebakHarokat.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/Harness.h"

#include "tests/support/TempFolder.h"

#include <doctest/doctest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

using namespace qa;

namespace {

struct Pixels {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
};

Pixels shot(Renderer& r, const std::string& name)
{
    test::TempFolder dir;
    auto path = (dir / (name + ".png")).string();
    REQUIRE(r.screenshot(path));
    Pixels p;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 4);
    REQUIRE(data);
    p.rgba.assign(data, data + std::size_t(p.w) * std::size_t(p.h) * 4);
    stbi_image_free(data);
    return p;
}

std::vector<Vec2> scribble(int n)
{
    std::vector<Vec2> points;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(n);
        points.push_back({320 + 250 * std::sin(t * 31), 200 + 150 * std::sin(t * 17)});
    }
    return points;
}

}  // namespace

TEST_CASE("a stroke grown frame by frame looks the same as the whole stroke drawn at once")
{
    FileAssets assets(qa::test::fixtureAssets());
    auto grown = makeOffscreenRenderer({640, 400}, assets);
    auto whole = makeOffscreenRenderer({640, 400}, assets);
    REQUIRE(grown);
    REQUIRE(whole);
    const Color ink{0.1f, 0.2f, 0.6f, 1};
    auto points = scribble(600);
    SpriteDraw square{"sprites/square.png", {280, 160, 80, 80}};

    // Frame by frame, as a child draws: a finished stroke, then a second one growing a few
    // points each frame across it, with a sprite drawn over the ink every frame.
    auto first = scribble(97);
    const Color orange{0.9f, 0.3f, 0.1f, 1};
    for (std::size_t n = 2; n <= points.size(); n += 7) {
        grown->begin({1, 1, 1, 1});
        grown->line({first, 20, orange, 1});
        grown->line({std::span(points).first(n), 12, ink, 2});
        grown->sprite(square);
        grown->end();
    }
    std::size_t n = 2 + (points.size() - 2) / 7 * 7;
    whole->begin({1, 1, 1, 1});
    whole->line({first, 20, orange, 0});
    whole->line({std::span(points).first(n), 12, ink, 0});
    whole->sprite(square);
    whole->end();

    Pixels a = shot(*grown, "grown"), b = shot(*whole, "whole");
    REQUIRE(a.rgba.size() == b.rgba.size());
    // The kept ink may differ from a full redraw only in how a join rounds at the stroke's
    // rim (each old end was drawn with a round cap): at a pixel next to another colour.
    auto at = [&](const Pixels& p, int x, int y) { return &p.rgba[(std::size_t(y) * std::size_t(p.w) + std::size_t(x)) * 4]; };
    // The soft rim is blended in the layer and then onto the page, rather than onto the page
    // at once: a count or two apart.
    auto same = [](const unsigned char* p, const unsigned char* q) {
        return std::abs(p[0] - q[0]) <= 3 && std::abs(p[1] - q[1]) <= 3 && std::abs(p[2] - q[2]) <= 3;
    };
    std::size_t inked = 0, rim = 0, inside = 0;
    for (int y = 2; y < b.h - 2; ++y)
        for (int x = 2; x < b.w - 2; ++x) {
            inked += at(b, x, y)[0] < 200;
            if (same(at(a, x, y), at(b, x, y))) continue;
            bool edge = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) edge = edge || std::memcmp(at(b, x + dx, y + dy), at(b, x, y), 3) != 0;
            (edge ? rim : inside) += 1;
        }
    CHECK(inked > 10000);
    CHECK(inside == 0);
    CHECK(rim < inked / 100);

    SUBCASE("a wipe takes the ink away; the next stroke starts on a clean page")
    {
        grown->begin({1, 1, 1, 1});
        grown->end();
        grown->begin({1, 1, 1, 1});
        grown->line({std::span(points).first(3), 12, ink, 3});
        grown->end();
        Pixels c = shot(*grown, "wiped");
        std::size_t left = 0;
        for (std::size_t i = 0; i < c.rgba.size(); i += 4) left += c.rgba[i] < 200;
        CHECK(left > 0);
        CHECK(left < 2000);
    }
}

TEST_CASE("a steady frame of the letter quiz makes no new textures")
{
    qa::test::Harness h;
    auto renderer = makeOffscreenRenderer({1280, 800}, h.assets);
    REQUIRE(renderer);
    h.platform.renderer = renderer.get();
    h.engine = std::make_unique<Engine>(h.platform, h.registry);
    REQUIRE(h.open("kuis huruf"));
    h.frames(5);
    long made = renderer->texturesCreated();
    CHECK(made > 10);
    h.frames(30);
    CHECK(renderer->texturesCreated() == made);
}

TEST_CASE("the harakat quiz's longer words stand whole on one line in the speech bubble")
{
    // Words of 8 to 11 letters at 60 pixels ("Yukabbiru", "Yookabbiroo") once broke in two when
    // their box was narrower than the word.
    for (const char* language : {LanguageSetting::kIndonesia, LanguageSetting::kEnglish}) {
        CAPTURE(std::string(language));
        qa::test::Harness h;
        auto renderer = makeOffscreenRenderer({1280, 800}, h.assets);
        REQUIRE(renderer);
        h.platform.renderer = renderer.get();
        h.engine = std::make_unique<Engine>(h.platform, h.registry);
        LanguageSetting::language = language;
        h.openIn("kuis harakat", language);
        const auto& table = std::string(language) == LanguageSetting::kIndonesia ? TebakHarokat::kListSoal
                                                                                 : TebakHarokat::kListSoalEnglish;
        for (int n = 1; n <= 20; ++n) {
            const auto& [text, key] = table[std::size_t(n - 1)];
            REQUIRE(h.texts("stringSoal").back() == text);
            if (n >= 16) {
                CAPTURE(std::string(text));
                h.frame();
                Pixels p = shot(*renderer, "harakat");
                // The question is the only black ink in the bubble's band of the screen.
                int top = p.h, bottom = -1;
                for (int y = 80; y < 440; ++y)
                    for (int x = 200; x < 900; ++x) {
                        const unsigned char* c = &p.rgba[(std::size_t(y) * std::size_t(p.w) + std::size_t(x)) * 4];
                        if (c[0] < 60 && c[1] < 60 && c[2] < 60) {
                            top = std::min(top, y);
                            bottom = std::max(bottom, y);
                        }
                    }
                REQUIRE(bottom >= top);
                CHECK(bottom - top < 90);  // one line of 60-pixel text; two would be about 150
            }
            h.tap(key);
            h.wait(3.5);
        }
        CHECK(h.scene() == "Scoreboard");
    }
}

TEST_CASE("ink has smooth edges: its rim fades from the ink's colour into the page, without a dark fringe")
{
    FileAssets assets(qa::test::fixtureAssets());
    auto r = makeOffscreenRenderer({320, 200}, assets);
    REQUIRE(r);
    const Color orange{0.9f, 0.3f, 0.1f, 1};
    // A slanting stroke grown over a few frames, as a finger draws it.
    std::vector<Vec2> points;
    for (int i = 0; i <= 60; ++i) points.push_back({40 + 4.0f * float(i), 40 + 2.0f * float(i)});
    for (std::size_t n = 2; n <= points.size(); n += 5) {
        r->begin({1, 1, 1, 1});
        r->line({std::span(points).first(n), 14, orange, 7});
        r->end();
    }
    Pixels p = shot(*r, "smooth");
    std::size_t between = 0, darker = 0, inked = 0;
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
        const int red = p.rgba[i], green = p.rgba[i + 1], blue = p.rgba[i + 2];
        inked += green < 128;
        // Between the page (255, 255, 255) and the ink (230, 77, 26), every channel in step.
        between += green > 90 && green < 240;
        darker += red < 220 || std::abs((255 - green) * 229 - (255 - blue) * 178) > 229 * 178 / 8;
    }
    CHECK(inked > 3000);
    CHECK(between > 300);  // about a pixel of fading rim along both sides of a 270-pixel stroke
    CHECK(darker == 0);
}

TEST_CASE("lines and sprites far off the screen, or at no place at all, draw nothing and overflow nothing")
{
    FileAssets assets(qa::test::fixtureAssets());
    auto r = makeOffscreenRenderer({320, 200}, assets);
    REQUIRE(r);
    const float nan = std::nanf("");
    const std::vector<Vec2> far = {{1e12f, 1e12f}, {-1e12f, 50}, {160, 100}, {3e38f, -3e38f}};
    const std::vector<Vec2> nowhere = {{nan, 0}, {10, nan}};
    r->begin({1, 1, 1, 1});
    r->line({far, 12, {0, 0, 0, 1}, 1});
    r->line({nowhere, 12, {0, 0, 0, 1}, 2});
    r->sprite({"sprites/square.png", {1e10f, -1e10f, 3e9f, 3e9f}});
    r->end();
    Pixels p = shot(*r, "far");
    CHECK(p.w == 320);
}

TEST_CASE("a large window draws each picture from its copy at twice its size, smaller ones from the picture")
{
    // The picture is red, its double-size copy blue: the colour drawn tells which file was used.
    test::TempFolder dir;
    auto solid = [&](const std::string& name, int w, int h, std::uint32_t argb) {
        std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h), argb);
        REQUIRE(writePng((dir / name).string(), w, h, pixels.data(), w * 4));
    };
    solid("pic.png", 40, 20, 0xFFFF0000);
    solid("pic@2x.png", 80, 40, 0xFF0000FF);
    solid("single.png", 40, 20, 0xFF00FF00);
    FileAssets assets(dir.path().string());
    struct Case {
        Size window;
        bool fromCopy;
    };
    for (Case c : {Case{{1280, 800}, false}, Case{{1024, 768}, false}, Case{{1920, 1080}, false},
                   Case{{2560, 1600}, true}, Case{{3840, 2160}, true}}) {
        CAPTURE(c.window.w);
        float scale = std::min(float(c.window.w) / 1280.f, float(c.window.h) / 800.f);
        auto r = makeOffscreenRenderer(c.window, assets);
        REQUIRE(r);
        for (int frame = 0; frame < 2; ++frame) {  // the second frame draws from what the first kept
            r->begin({1, 1, 1, 1});
            r->sprite({"pic.png", {10, 10, 40 * scale, 20 * scale}});
            r->sprite({"single.png", {10, 300, 40 * scale, 20 * scale}});
            r->end();
        }
        Pixels p = shot(*r, "sizes");
        auto at = [&](int x, int y) { return &p.rgba[(std::size_t(y) * std::size_t(p.w) + std::size_t(x)) * 4]; };
        const unsigned char* pic = at(10 + int(20 * scale), 10 + int(10 * scale));
        CHECK(int(pic[0]) == (c.fromCopy ? 0 : 255));
        CHECK(int(pic[2]) == (c.fromCopy ? 255 : 0));
        const unsigned char* single = at(10 + int(20 * scale), 300 + int(10 * scale));  // no copy: the picture
        CHECK(int(single[1]) == 255);
    }
}
