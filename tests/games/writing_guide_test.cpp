// Guided writing on the shipped writing screen: the guide marks of the letter shown, the clear
// button and the crayons, the guide's curves and the stroke file's checks (the strokes checked
// as written: writing_screen_test.cpp).
#include "engine/Scene.h"
#include "games/Drawing.h"
#include "games/GuidePath.h"
#include "games/WritingGuide.h"
#include "tests/support/Harness.h"

#include <nlohmann/json.hpp>

#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <cstdio>
#include <cstdlib>

using namespace qa;
using qa::test::Harness;

namespace {

struct Writing {
    Harness h;
    WritingGuide* guide = nullptr;
    Writing()
    {
        REQUIRE(h.open("tulis huruf"));
        h.frames(2);
        guide = h.get("writing_guide").script<WritingGuide>();
        REQUIRE(guide);
    }
    // Screen point of a point on the guide picture (0..1 from its left and top).
    Vec2 onGuide(Vec2 p)
    {
        Object& g = h.get("guide");
        Vec2 size = h.engine->spriteSize(g);
        Vec3 s = g.worldScale(), at = g.worldPosition();
        Vec3 world{at.x - size.x * s.x / 2 + p.x * size.x * s.x, at.y + size.y * s.y / 2 - p.y * size.y * s.y, 0};
        return h.engine->camera().worldToScreen(world);
    }
    // One stroke through the points, a frame every few pixels.
    void draw(const std::vector<Vec2>& points)
    {
        h.press(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            Vec2 a = points[i - 1], b = points[i];
            int steps = std::max(1, int(std::hypot(b.x - a.x, b.y - a.y) / 6));
            for (int k = 1; k <= steps; ++k) h.move({a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps});
        }
        h.release(points.back());
        h.frame();
    }
    int cheers() const
    {
        int n = 0;
        for (const auto& c : h.clips()) n += c == "audio/ui/cheer.ogg";
        return n;
    }
};

}  // namespace

TEST_CASE("the writing screen shows where the alif starts and which way it goes")
{
    Writing w;
    CHECK(w.guide->letter == "1_alif");
    // One stroke: its start dot at the top of the letter, its number, its line and its arrow.
    Object* dot = nullptr;
    for (const auto& o : w.h.engine->scene()->objects)
        if (o->active && o->name.find("guide_start") == 0) dot = o.get();
    REQUIRE(dot);
    // Where the stroke file starts the alif, at the top of the letter.
    auto file = w.h.assets.readText("data/menulis_strokes.json");
    REQUIRE(file);
    const auto alif = nlohmann::json::parse(*file)["letters"][0];
    REQUIRE(alif["id"] == "1_alif");
    const auto start = alif["strokes"][0][0];
    CHECK(start[1].get<float>() < 0.2f);
    Vec2 top = w.onGuide({start[0].get<float>(), start[1].get<float>()});
    Vec2 shown = w.h.engine->camera().worldToScreen(dot->worldPosition());
    CHECK(std::hypot(shown.x - top.x, shown.y - top.y) < 2);
    CHECK(w.h.texts("guide_number").size() >= 1);
    // Turning the page shows the next letter's strokes: ba has its body and its dot.
    w.h.tap("buttonNext");
    w.h.frames(2);
    CHECK(w.guide->letter == "2_ba");
    int dots = 0;
    for (const auto& o : w.h.engine->scene()->objects) dots += o->active && o->name.find("guide_start") == 0;
    CHECK(dots == 2);
}

TEST_CASE("a crayon gives the next strokes its colour and stands out")
{
    Writing w;
    w.h.tap("crayon_2");
    w.h.frame();
    w.draw({w.onGuide({0.2f, 0.2f}), w.onGuide({0.3f, 0.3f})});
    auto& strokes = w.h.get("pad_script").script<Drawing>()->gestureLinesRenderer;
    REQUIRE(!strokes.empty());  // the pad takes every press, the tap on the crayon too
    Color ink = strokes.back()->line->color;
    CHECK(ink.r > 0.8f);
    CHECK(ink.g < 0.35f);
    CHECK(w.h.get("crayon_2").localPosition.y > w.h.get("crayon_1").localPosition.y);
}

TEST_CASE("on every letter each stroke's number stands clear of the other numbers and start dots, and no two start dots touch")
{
    Writing w;
    std::set<std::string> letters;
    for (int page = 0; page < 40 && letters.insert(w.guide->letter).second; ++page) {
        CAPTURE(w.guide->letter);
        std::vector<Vec3> numbers, dots;
        for (const auto& o : w.h.engine->scene()->objects) {
            if (!o->active || o->worldPosition().x < -100) continue;
            if (o->name.find("guide_number") == 0 && o->text && !o->text->text.empty()) numbers.push_back(o->worldPosition());
            if (o->name.find("guide_start") == 0 && o->sprite) dots.push_back(o->worldPosition());
        }
        REQUIRE(numbers.size() == dots.size());
        for (std::size_t i = 0; i < numbers.size(); ++i)
            for (std::size_t j = 0; j < numbers.size(); ++j) {
                if (i == j) continue;
                CHECK(std::hypot(numbers[i].x - numbers[j].x, numbers[i].y - numbers[j].y) >= 0.6f);
                CHECK(std::hypot(numbers[i].x - dots[j].x, numbers[i].y - dots[j].y) >= 0.6f);
                CHECK(std::hypot(dots[i].x - dots[j].x, dots[i].y - dots[j].y) >= 0.6f);  // 44-pixel dots, apart
            }
        if (!w.h.find("buttonNext")) break;  // the last letter
        w.h.tap("buttonNext");
        w.h.wait(0.6);
    }
    CHECK(letters.size() == 28);
}

TEST_CASE("a guide stroke is drawn as a smooth curve through every point the file gives")
{
    const std::vector<Vec2> points{{0.8f, 0.4f}, {0.6f, 0.55f}, {0.3f, 0.5f}, {0.2f, 0.3f}};
    const auto curve = smoothStroke(points);
    REQUIRE(curve.size() > 3 * points.size());
    for (Vec2 p : points)
        CHECK(std::any_of(curve.begin(), curve.end(), [p](Vec2 c) { return std::hypot(c.x - p.x, c.y - p.y) < 1e-5f; }));
    // Between two pieces the way turns by a few degrees, never by the corner of the given line.
    float sharpest = 0;
    for (std::size_t i = 2; i < curve.size(); ++i) {
        const float a = std::atan2(curve[i - 1].y - curve[i - 2].y, curve[i - 1].x - curve[i - 2].x);
        const float b = std::atan2(curve[i].y - curve[i - 1].y, curve[i].x - curve[i - 1].x);
        sharpest = std::max(sharpest, std::fabs(std::remainder(b - a, 6.2831853f)));
    }
    CHECK(sharpest < 0.25f);
    CHECK(smoothStroke({{0.5f, 0.5f}}).size() == 1);  // a dot stays a dot
}

TEST_CASE("the content check fails a guide stroke that leaves the letter's ink, and passes one along it")
{
    struct Case { const char* name; const char* strokes; bool leaves; };
    const Case cases[] = {
        {"down the alif", "[[[0.5, 0.15], [0.5, 0.35], [0.51, 0.55]]]", false},
        {"beside the alif", "[[[0.8, 0.15], [0.8, 0.5]]]", true},
        {"a curve that swings out between points on the letter", "[[[0.5, 0.15], [0.3, 0.3], [0.5, 0.55]]]", true},
        {"a dot off the letter", "[[[0.5, 0.15], [0.5, 0.5]], [[0.9, 0.9]]]", true},
    };
    for (const auto& c : cases) {
        CAPTURE(c.name);
        Harness h;
        // The stroke file sits where the fixture assets keep their own texts.
        h.assets.addScene("strokes", std::string(R"({"letters": [{"id": "1_alif", "strokes": )") + c.strokes + "}]}");
        h.assets.addScene("writing", R"({"objects": [
          {"name": "guide", "sprite": "menulis/01_1_alif.png"},
          {"name": "stroke", "active": false, "line": {"width": 0.3}},
          {"name": "pad_script", "scripts": [{"class": "Drawing", "lineRendererPrefab": "stroke"}]},
          {"name": "guide_path", "active": false, "line": {"width": 0.07}},
          {"name": "writing_guide", "scripts": [{"class": "WritingGuide", "guide": "guide", "pad": "pad_script",
            "strokesFile": "scenes/strokes.json", "pathTemplate": "guide_path"}]}]})");
        const auto faults = qa::test::contentFaultsOf(h, "writing");
        const bool leaves = std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
            return f.find("letter '1_alif' stroke") != std::string::npos && f.find("leaves the letter") != std::string::npos;
        });
        CHECK(leaves == c.leaves);
    }
}

TEST_CASE("a stroke with a point off its picture is refused with one line, the letter's other strokes stay")
{
    // ba's body starts at [0.791, 0.371] (ta's, after it, too); its dot is a stroke of its own.
    const std::string body = "[[0.791, 0.371], [0.787, 0.399]";
    const char* points[] = {"[1e8, 0.37]", "[-1e8, 0.37]", "[0.82, 1e300]", "[1.5, 0.37]", "[-0.01, 0.37]",
                            "[0.82]", "[\"x\", 0.37]", "null", "[0.82, 0.37, 0]"};
    Harness shipped;
    const std::string original = *shipped.assets.readText("data/menulis_strokes.json");
    REQUIRE(original.find(body) != std::string::npos);
    for (const char* point : points) {
        CAPTURE(point);
        std::string damaged = original;
        damaged.replace(damaged.find(body), body.size(), std::string("[") + point + ", [0.787, 0.399]");
        Harness h;
        h.assets.addText("data/menulis_strokes.json", damaged);
        REQUIRE(h.open("tulis huruf"));
        h.frames(2);
        h.tap("buttonNext");
        h.frames(2);
        REQUIRE(h.get("writing_guide").script<WritingGuide>()->letter == "2_ba");
        int dots = 0;
        for (const auto& o : h.engine->scene()->objects) dots += o->active && o->name.find("guide_start") == 0;
        CHECK(dots == 1);  // the dot's stroke only
        CHECK(h.logs() == std::vector<std::string>{"stroke file: letter '2_ba' has a point off its picture"});
        if (point != points[0]) continue;

        // The content check names it too (once is enough: it reads every screen).
        std::string report = test::contentReport(h.assets);
        CHECK(report.find("letter '2_ba' has a point off its picture") != std::string::npos);
    }
}
