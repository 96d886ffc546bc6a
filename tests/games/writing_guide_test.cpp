// Guided writing on the shipped writing screen: the guide marks of the letter shown, the ink's
// coverage of the guide, the cheer, the clear button and the crayons.
#include "games/Drawing.h"
#include "games/WritingGuide.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <cmath>

using namespace qa;
using qa::test::Harness;

namespace {

struct Writing {
    Harness h;
    WritingGuide* guide = nullptr;
    Writing()
    {
        REQUIRE(h.open("menulis"));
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
    Vec2 top = w.onGuide({0.49f, 0.13f});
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

TEST_CASE("ink along the guide covers it and is cheered; a scribble beside it is not")
{
    SUBCASE("a stroke down the alif")
    {
        Writing w;
        w.draw({w.onGuide({0.49f, 0.12f}), w.onGuide({0.50f, 0.35f}), w.onGuide({0.51f, 0.59f})});
        CHECK(w.guide->coverage.fraction() >= 0.85f);
        CHECK(w.guide->cheered);
        CHECK(w.cheers() == 1);
        // More ink on a letter already cheered does not cheer again.
        w.draw({w.onGuide({0.5f, 0.2f}), w.onGuide({0.5f, 0.5f})});
        CHECK(w.cheers() == 1);
        // The clear button wipes the ink and the coverage; the letter can be cheered anew.
        w.h.tap("button_clear");
        w.h.frames(2);
        CHECK(w.h.get("pad_script").script<Drawing>()->gestureLinesRenderer.empty());
        CHECK(w.guide->coverage.fraction() == 0);
        CHECK_FALSE(w.guide->cheered);
    }
    SUBCASE("a zigzag beside the alif")
    {
        Writing w;
        std::vector<Vec2> zigzag;
        for (int i = 0; i <= 8; ++i) zigzag.push_back(w.onGuide({i % 2 ? 0.8f : 0.95f, 0.12f + 0.06f * float(i)}));
        w.draw(zigzag);
        CHECK(w.guide->coverage.fraction() < 0.1f);
        CHECK_FALSE(w.guide->cheered);
        CHECK(w.cheers() == 0);
    }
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
