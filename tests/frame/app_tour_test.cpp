// A child's tour of the shipped app: every shown button that opens a screen opens it, and
// every screen's back button and back key lead back where they should.
#include "engine/Scene.h"
#include "frame/ButtonClick.h"
#include "frame/ButtonScene.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <deque>
#include <set>

using namespace qa;
using qa::test::Harness;

namespace {

struct Link {
    std::string button, screen;
};

// The ButtonScene buttons shown on the current screen and the screens they open.
std::vector<Link> sceneButtons(Harness& h)
{
    std::vector<Link> links;
    for (const auto& o : h.engine->scene()->objects)
        if (auto* b = o->script<ButtonScene>(); b && o->activeInHierarchy() && !b->isExitButton && !b->levelName.value.empty())
            links.push_back({o->name, b->levelName.value});
    return links;
}

std::string backTarget(Harness& h)
{
    for (const auto& o : h.engine->scene()->objects)
        if (auto* c = o->script<ButtonClick>()) return c->previousScene.value;
    return "";
}

}  // namespace

TEST_CASE("every button of every menu opens its screen, and back returns")
{
    Harness h;
    std::set<std::string> seen{"main menu"};
    std::deque<std::string> menus{"main menu"};
    int opened = 0;
    while (!menus.empty()) {
        std::string menu = menus.front();
        menus.pop_front();
        REQUIRE(h.open(menu));
        h.frame();
        for (const Link& link : sceneButtons(h)) {
            CAPTURE(menu);
            CAPTURE(link.button);
            REQUIRE(h.open(menu));
            h.frame();
            h.tap(link.button);
            h.wait(0.3);
            CHECK(h.scene() == link.screen);
            if (h.scene() != link.screen) continue;
            ++opened;
            if (seen.insert(link.screen).second) menus.push_back(link.screen);
            std::string back = backTarget(h);
            if (back.empty() || !h.find("button_corner_back")) continue;
            h.tap("button_corner_back");
            h.wait(0.6);
            CHECK(h.scene() == back);
            // The back key, with the pointer over nothing.
            REQUIRE(h.open(link.screen));
            h.frame();
            InputState key;
            key.pointer = {1279, 799};
            key.backKey = true;
            if (!h.engine->hitTest(key.pointer)) {
                h.frame(key);
                h.frame();
                CHECK(h.scene() == back);
            }
        }
    }
    CHECK(opened >= 20);
    CHECK(seen.count("kuis huruf"));
    CHECK(seen.count("tulis huruf"));
}
