// Every window shape, from a phone held upright to a wide desktop strip: what a screen keeps
// parked out of the reference view (hidden panels, objects put aside) is never seen and never
// tapped, and an upright window still shows the whole design width with the corner buttons in
// its corners.
#include "games/GamePuzzleMemoryController.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <filesystem>
#include <functional>
#include <set>

using namespace qa;

namespace {

struct Box {
    float left, bottom, right, top;  // world units
    bool meets(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// What the camera shows, in world units.
Box viewOf(const Engine& e)
{
    Vec3 a = e.camera().viewportToWorld({0, 0, 0}), b = e.camera().viewportToWorld({1, 1, 0});
    return {a.x, a.y, b.x, b.y};
}

// The box an object's sprite or text is drawn in; none for a screen-filling background or
// what has no size.
std::optional<Box> drawnBox(const Engine& e, const Object& o)
{
    Vec2 size;
    if (o.sprite && o.sprite->enabled && !o.sprite->sprite.empty() && !o.sprite->cover) size = e.spriteSize(o);
    else if (o.text && !o.text->text.empty()) size = {o.text->box.x / Engine::kPixelsPerUnit, o.text->box.y / Engine::kPixelsPerUnit};
    Vec3 s = o.worldScale(), p = o.worldPosition();
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    if (w <= 0 || h <= 0) return std::nullopt;
    return Box{p.x - w / 2, p.y - h / 2, p.x + w / 2, p.y + h / 2};
}

// Opens `scene` at `screen` and lets it settle: panels slide to rest, corners are placed.
std::unique_ptr<test::Harness> settled(const std::string& scene, Size screen)
{
    auto h = std::make_unique<test::Harness>(test::shippedAssets(), screen);
    GamePuzzleMemoryController::puzzleSize = 8;
    REQUIRE(h->open(scene));
    h->wait(1.5);
    return h;
}

// An object by its place in the screen's list and its name: pages repeat names, and a seeded
// run builds the same list at every window size.
using Key = std::pair<std::size_t, std::string>;

std::set<Key> keysOf(const Engine& e, const std::function<bool(const Object&)>& which)
{
    std::set<Key> keys;
    const auto& objects = e.scene()->objects;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->activeInHierarchy() && which(*objects[i])) keys.insert({i, objects[i]->name});
    return keys;
}

Key keyOf(const Engine& e, const Object* o)
{
    const auto& objects = e.scene()->objects;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].get() == o) return {i, o->name};
    return {};
}

// The shown objects drawn wholly outside the reference view of 1280 x 800.
std::set<Key> parkedAtReference(const std::string& scene)
{
    auto h = settled(scene, {1280, 800});
    if (h->scene() != scene) return {};  // a screen that moves on by itself (the splash)
    Box view = viewOf(*h->engine);
    return keysOf(*h->engine, [&](const Object& o) {
        auto box = drawnBox(*h->engine, o);
        return box && !box->meets(view);
    });
}

std::vector<std::string> shippedScreens()
{
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(test::shippedAssets() + "/scenes"))
        if (f.path().extension() == ".json") names.push_back(f.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

const Size kShapes[] = {{540, 1260}, {600, 800}, {800, 600}, {1280, 800}, {1600, 720}, {1920, 540}};

}  // namespace

TEST_CASE("at every window shape no parked object of any screen is seen or tapped")
{
    int parkedSeen = 0;
    for (const std::string& scene : shippedScreens()) {
        std::set<Key> parked = parkedAtReference(scene);
        parkedSeen += int(parked.size());
        for (Size shape : kShapes) {
            CAPTURE(scene);
            CAPTURE(shape.w);
            CAPTURE(shape.h);
            auto h = settled(scene, shape);
            if (h->scene() != scene) continue;
            Box view = viewOf(*h->engine);
            for (const Key& seen : keysOf(*h->engine, [&](const Object& o) {
                     auto box = drawnBox(*h->engine, o);
                     return box && box->meets(view);
                 }))
                if (parked.count(seen)) FAIL_CHECK("parked '" << seen.second << "' is seen");
            for (int i = 0; i < 16; ++i)
                for (int j = 0; j < 12; ++j) {
                    Vec2 at{(float(i) + 0.5f) * float(shape.w) / 16, (float(j) + 0.5f) * float(shape.h) / 12};
                    Object* hit = h->engine->hitTest(at);
                    if (hit && parked.count(keyOf(*h->engine, hit))) FAIL_CHECK("a tap at " << at.x << "," << at.y << " reaches parked '" << hit->name << "'");
                }
        }
    }
    CHECK(parkedSeen > 10);  // the panels of the menu screens at least
}

TEST_CASE("an upright window shows the whole design width, with the corner buttons in its corners")
{
    auto h = settled("menu kuis", {540, 1260});
    Box view = viewOf(*h->engine);
    CHECK(view.left <= -8);
    CHECK(view.right >= 8);
    Object& back = h->get("button_corner_back");
    auto box = drawnBox(*h->engine, back);
    REQUIRE(box);
    CHECK(box->meets(view));
    CHECK(box->top > view.top - 1.5f);  // in the top band of the window, not in the middle
    CHECK(box->left < view.left + 1.5f);
}
