// What a child can reach and read on every shipped screen, at the window shapes the app meets
// (4:3 tablets, 16:10 laptops, 20:9 phones): no two things that take a tap lie over each other,
// and every text is big enough to read.
#include "engine/Ui.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

using namespace qa;
using qa::test::Harness;
using qa::test::shippedScreens;

namespace {

// A tappable area in world units: a box, or a circle (radius > 0) at its centre.
struct Area {
    const Object* object;
    float cx, cy, hw, hh, radius;
};

bool onPanel(const Object* o)
{
    for (; o; o = o->parent())
        if (o->name == "panel" || o->name == "share-panel") return true;
    return false;
}

// Every collider a tap can reach, as the engine's hit test sees it.
std::vector<Area> tappable(Harness& h)
{
    std::vector<Area> out;
    for (const auto& up : h.engine->scene()->objects) {
        const Object& o = *up;
        if (!o.collider || !o.collider->enabled || !o.activeInHierarchy() || !ui::blocksRaycasts(o)) continue;
        if (o.worldPosition().x < -100 || o.worldScale().x == 0 || onPanel(&o)) continue;
        const Collider& c = *o.collider;
        Vec3 s = o.worldScale(), p = o.worldPosition();
        Area a{&o, p.x + c.offset.x * s.x, p.y + c.offset.y * s.y, 0, 0, 0};
        if (c.shape == ColliderShape::Circle) {
            a.radius = c.radius * std::max(std::fabs(s.x), std::fabs(s.y));
            a.hw = a.hh = a.radius;
        } else {
            Vec2 size = c.fromSprite ? h.engine->spriteSize(o) : c.size;
            a.hw = size.x * std::fabs(s.x) / 2;
            a.hh = size.y * std::fabs(s.y) / 2;
        }
        if (a.hw > 0 && a.hh > 0) out.push_back(a);
    }
    return out;
}

// How deep two areas reach into each other, in world units (0 or less: apart).
float depth(const Area& a, const Area& b)
{
    if (a.radius > 0 && b.radius > 0) return a.radius + b.radius - std::hypot(a.cx - b.cx, a.cy - b.cy);
    if (a.radius > 0 || b.radius > 0) {
        const Area& c = a.radius > 0 ? a : b;
        const Area& r = a.radius > 0 ? b : a;
        float nx = std::clamp(c.cx, r.cx - r.hw, r.cx + r.hw), ny = std::clamp(c.cy, r.cy - r.hh, r.cy + r.hh);
        return c.radius - std::hypot(c.cx - nx, c.cy - ny);
    }
    return std::min(a.hw + b.hw - std::fabs(a.cx - b.cx), a.hh + b.hh - std::fabs(a.cy - b.cy));
}

// Each screen as it opens and, where it has one, after its next-page button: a second page or
// letter shows buttons the first one hides.
template <class Check>
void everyScreenAndPage(Size size, Check check)
{
    for (const auto& name : shippedScreens()) {
        for (bool turned : {false, true}) {
            CAPTURE(name);
            CAPTURE(turned);
            Harness h(qa::test::shippedAssets(), size);
            h.openIn(name);
            h.frames(2);
            if (turned) {
                if (!h.find("buttonNext") && !h.find("button_page_next")) continue;
                h.tap(h.find("buttonNext") ? "buttonNext" : "button_page_next");
                h.wait(1.0);
                if (h.scene() != name) continue;
            }
            check(h);
        }
    }
}

}  // namespace

TEST_CASE("no two tappable things lie over each other on any screen, page or window shape")
{
    for (Size size : {Size{1024, 768}, Size{1280, 800}, Size{2400, 1080}}) {
        CAPTURE(size.w);
        CAPTURE(size.h);
        everyScreenAndPage(size, [](Harness& h) {
            auto areas = tappable(h);
            const float tolerance = 2 / h.engine->camera().pixelsPerUnit();  // edges may touch
            for (std::size_t i = 0; i < areas.size(); ++i)
                for (std::size_t j = i + 1; j < areas.size(); ++j) {
                    float d = depth(areas[i], areas[j]);
                    const std::string pair = h.scene() + ": '" + areas[i].object->name + "' and '" +
                                             areas[j].object->name + "' overlap by " + std::to_string(d);
                    CHECK_MESSAGE(d <= tolerance, pair);
                }
        });
    }
}

TEST_CASE("every text of every screen and page is big enough to read at 1280x800")
{
    // At least 16 pixels from the baseline to the top of a small letter (an x). A text's size is
    // the height of its line; the interface faces draw their x at 0.435 of it (500 of 1150 font
    // units). The overlay labels whose sizes the quizzes fix are not scene texts (the surah
    // quiz checks its options itself).
    constexpr float kSmallLetterPixels = 16, kXHeight = 500.0f / 1150.0f;
    everyScreenAndPage({1280, 800}, [&](Harness& h) {
        const float ppu = h.engine->camera().pixelsPerUnit();
        for (const auto& up : h.engine->scene()->objects) {
            const Object& o = *up;
            if (!o.text || !o.activeInHierarchy() || o.text->face == FontFace::Arabic || o.text->color.a <= 0) continue;
            const std::string& text = o.text->text;
            if (std::none_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
                continue;  // numbers and counts
            Vec2 at = h.engine->camera().worldToScreen(o.worldPosition());
            if (at.x < 0 || at.y < 0 || at.x > 1280 || at.y > 800 || o.worldScale().y == 0) continue;
            const float pixels = o.text->fontSize * ppu / 80 * std::fabs(o.worldScale().y);
            const std::string where = h.scene() + ": '" + o.name + "' " + text;
            CHECK_MESSAGE(pixels * kXHeight >= kSmallLetterPixels - 0.01f, where);
        }
    });
}
