// The keyboard on the desktop: Tab and the arrows move a focus between the buttons of a screen,
// outlined where a child or a parent sees it, and Enter presses the focused button as a tap.
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <string>
#include <vector>

using namespace qa;
using qa::test::Harness;

namespace {

std::string focused(const Harness& h)
{
    auto lines = h.trace.details("focus");
    return lines.empty() ? "" : lines.back();
}

}  // namespace

TEST_CASE("Tab and the arrows move the focus between the main menu's buttons, Enter opens the one it is on")
{
    Harness h;
    h.openIn("main menu");
    h.wait(0.3);
    CHECK_FALSE(h.engine->focused());  // no outline before a focus key
    struct Step { FocusKey key; const char* lands; };
    const Step steps[] = {
        {FocusKey::Next, "button_parents"},      // reading order: the top-left corner first
        {FocusKey::Next, "button_huruf"},        // then the first row of tiles
        {FocusKey::Right, "button_harakat"},
        {FocusKey::Down, "button_kosakata"},     // the tile below it
        {FocusKey::Left, "button_surat"},
        {FocusKey::Previous, "button_menulis"},  // back along the reading order: the end of the first row
        {FocusKey::Up, "button_menulis"},        // nothing above it but the corners: it stays
    };
    for (const Step& s : steps) {
        CAPTURE(std::string(s.lands));
        h.focusKey(s.key);
        REQUIRE(h.engine->focused());
        CHECK(h.engine->focused()->name == s.lands);
    }
    h.focusKey(FocusKey::Left);  // to the tutorial tile "Kenal Huruf" beside it
    const std::string pressed = h.engine->focused()->name;
    CHECK(pressed == "button_kenal");
    h.focusKey(FocusKey::Press);
    h.wait(1);
    CHECK(h.scene() == "menu kenal");
    CHECK(h.clips().front() == "audio/ui/click.ogg");  // pressed as a tap: the click, then the screen
    CHECK_FALSE(h.engine->focused());  // a new screen starts without one
}

TEST_CASE("the focus passes over what a panel covers, and goes with the mouse")
{
    Harness h;
    h.openIn("main menu");
    h.wait(0.3);
    h.tap("button_setting");
    h.wait(1.5);  // the settings panel is down: the tiles behind it take no taps
    std::vector<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        h.focusKey(FocusKey::Next);
        seen.push_back(focused(h));
    }
    for (const std::string& name : seen) CAPTURE(name);
    for (const char* behind : {"button_huruf", "button_kuis", "button_exit", "button_parents"})
        CHECK(std::find(seen.begin(), seen.end(), behind) == seen.end());
    CHECK(std::find(seen.begin(), seen.end(), "close") != seen.end());
    CHECK(std::find(seen.begin(), seen.end(), "lang_eng") != seen.end());
    // The mouse moves: the outline goes, and the next Tab brings it back.
    h.move({10, 10});
    CHECK_FALSE(h.engine->focused());
    CHECK(focused(h).empty());
    h.focusKey(FocusKey::Next);
    CHECK(h.engine->focused());
}

TEST_CASE("the focused button is outlined on the screen at every size")
{
    for (Size size : {Size{1280, 800}, Size{1920, 1080}}) {
        CAPTURE(size.w);
        Harness h(qa::test::shippedAssets(), size);
        h.drawForReal();
        h.openIn("main menu");
        h.wait(0.3);
        Picture before = h.picture();
        h.focusKey(FocusKey::Next);
        h.focusKey(FocusKey::Next);  // the letters' tile
        REQUIRE(h.engine->focused());
        auto box = h.engine->colliderBox(*h.engine->focused());
        REQUIRE(box);
        Picture after = h.picture();
        // Just outside the tile's left edge, halfway down: the outline's blue, which was not there.
        auto at = [&](const Picture& p, float x, float y) {
            std::size_t i = (std::size_t(y) * std::size_t(p.size.w) + std::size_t(x)) * 3;
            return std::vector<int>{p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]};
        };
        const float scale = float(size.h) / 800, x = box->x - 7 * scale, y = box->y + box->h / 2;
        auto ring = at(after, x, y);
        CHECK(ring[2] > 180);  // blue
        CHECK(ring[0] < 60);
        CHECK(at(before, x, y) != ring);
    }
}
