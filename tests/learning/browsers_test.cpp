// Paged browsers: the harakat screens turn their pages after the click, with titles; the
// harakat selector turns at once and swaps its section caption.
#include "learning/ButtonNextPrevHijaiyah.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

using namespace qa;
using qa::test::Harness;

namespace {

// The x and y scale of a visible button. The one-page fixture gives its buttons no scale, so there
// the number has to come from the script under test.
constexpr float kShown = 0.496836f;

// Presence in the engine's lookup is the measure: a page turned away from is expected to give null
// here.
bool shown(Harness& h, const std::string& page) { return h.engine->find(page) != nullptr; }

// Latest text of the title label, or an empty string when there is none, so a missing title fails
// the comparison instead of calling back() on an empty list.
std::string title(Harness& h)
{
    auto t = h.texts("title");
    return t.empty() ? "" : t.back();
}

// Works on hidden buttons too: this browser shrinks them to zero but keeps the objects, so get()
// still finds them.
float scaleOf(Harness& h, const char* name) { return h.get(name).localScale.x; }

}  // namespace

TEST_CASE("the harakat browser hides its buttons by scale at the ends")
{
    Harness h;
    h.openIn("fatkha");
    CHECK(ButtonNextPrevHijaiyah::currentPage == 1);
    CHECK(shown(h, "page1"));
    CHECK_FALSE(shown(h, "page2"));
    CHECK(scaleOf(h, "buttonPrev") == 0);
    CHECK(scaleOf(h, "buttonNext") == doctest::Approx(kShown));
    // Compares addresses, so whatever else lies at that spot may be hit, or nothing at all, as
    // long as it is not the button.
    CHECK(h.engine->hitTest(h.centreOf("buttonPrev")) != &h.get("buttonPrev"));

    h.tap("buttonPrev");  // zero-sized: cannot be hit
    h.wait(0.5);
    CHECK(ButtonNextPrevHijaiyah::currentPage == 1);

    // Each turn gets half a second to finish before the next tap, so the taps never overlap here;
    // overlapping taps have their own subcase below.
    for (int page = 2; page <= 3; ++page) {
        h.tap("buttonNext");
        h.wait(0.5);
        CHECK(ButtonNextPrevHijaiyah::currentPage == page);
    }
    CHECK(shown(h, "page3"));
    CHECK(scaleOf(h, "buttonNext") == 0);
    CHECK(scaleOf(h, "buttonPrev") == doctest::Approx(kShown));
    CHECK(h.get("buttonNext").localScale.z == 0);
}

TEST_CASE("the page number and title change at the tap, the page after the click")
{
    Harness h;
    h.openIn("kasroh");
    CHECK(title(h) == "Kasrah 1");
    h.tap("buttonNext");
    CHECK(ButtonNextPrevHijaiyah::currentPage == 2);
    CHECK(title(h) == "Kasrah 2");
    CHECK(shown(h, "page1"));  // old page, new title
    // The swap of pages hangs on the length of the page sound, so the wait is taken from the clip
    // itself plus a small margin.
    h.wait(h.engine->clipLength("audio/ui/page.ogg") + 0.05);
    CHECK(shown(h, "page2"));
    CHECK_FALSE(shown(h, "page1"));

    // doctest runs the whole case again for this subcase, so it begins on page 2 with the turn
    // finished.
    SUBCASE("two quick taps move the title two pages, the content follows after the clicks")
    {
        // Going back to page 1 first leaves room for two steps forward, 1 to 3.
        h.tap("buttonPrev");
        h.wait(0.5);
        REQUIRE(ButtonNextPrevHijaiyah::currentPage == 1);
        h.tap("buttonNext");
        h.tap("buttonNext");
        CHECK(ButtonNextPrevHijaiyah::currentPage == 3);
        CHECK(title(h) == "Contoh Kasrah");
        CHECK(shown(h, "page1"));
        // One clip length is enough for both taps, since they came right after each other. Page 2
        // must not be left showing by the first of them.
        h.wait(h.engine->clipLength("audio/ui/page.ogg") + 0.1);
        CHECK(shown(h, "page3"));
        CHECK_FALSE(shown(h, "page2"));
    }
}

TEST_CASE("harakat screens keep Indonesian titles, others follow the app language")
{
    struct Case { const char* scene; const char* language; int page; const char* title; };
    const Case cases[] = {
        {"fatkha", "English", 3, "Contoh Fathah"},     {"Dummatain", "English", 3, "Contoh Dammatain"},
        {"sukun tasydid", "English", 2, "Shaddah"},    {"sukun tasydid", "Indonesia", 2, "Tasydid"},
    };
    for (const auto& c : cases) {
        CAPTURE(c.scene);
        CAPTURE(c.language);
        Harness h;
        h.openIn(c.scene, c.language);
        // Every browser opens on page 1, so page 3 takes two taps and page 2 takes one.
        for (int p = 1; p < c.page; ++p) {
            h.tap("buttonNext");
            h.wait(0.5);
        }
        CHECK(title(h) == c.title);
    }
}

// currentPage is static, so it outlives the screen that set it. The case first sees the old 2
// still there in the menu, then sees the next browser screen put it back to 1.
TEST_CASE("the browser page is app-wide and starts at 1 on every browser screen")
{
    Harness h;
    h.openIn("dumma");
    h.tap("buttonNext");
    h.wait(0.5);
    h.tap("button_corner_back");
    h.waitFor("menu harakat");
    CHECK(ButtonNextPrevHijaiyah::currentPage == 2);  // kept after the screen is left
    h.engine->loadScene("Kasrohtain");
    h.frame();
    CHECK(ButtonNextPrevHijaiyah::currentPage == 1);
}

TEST_CASE("a one-page browser hides only the previous button")
{
    Harness h(qa::test::fixtureAssets());
    h.assets.addScene("one", R"({"objects": [
      {"name": "p1", "sprite": "sprites/square.png"},
      {"name": "buttonNext", "position": [3, 0], "sprite": "sprites/button.png", "collider": "sprite"},
      {"name": "buttonPrev", "position": [-3, 0], "sprite": "sprites/button.png", "collider": "sprite"},
      {"name": "b", "audio": "audio/click.ogg", "scripts": [{"class": "ButtonNextPrevHijaiyah", "maximumPage": 1,
        "gameobjectNamePrefix": "p"}]}]})");
    REQUIRE(h.open("one"));
    h.frame();
    // Page 1 is both first and last here. The previous button goes, yet the next button keeps its
    // full scale, unlike on a last page reached by turning.
    CHECK(h.get("buttonPrev").localScale == Vec3{0, 0, 0});
    CHECK(h.get("buttonNext").localScale == Vec3{kShown, kShown, 0});
    CHECK(h.find("p1"));
}

TEST_CASE("the harakat selector turns at once and swaps its section caption")
{
    Harness h;
    h.openIn("menu harakat");
    CHECK(h.find("button_fathah"));
    CHECK_FALSE(h.find("button_fathatain"));
    CHECK(h.find("caption_harakat"));
    CHECK_FALSE(h.find("caption_tanwin"));
    h.tap("buttonNext");
    h.frame();  // shown by the next frame step, with no wait for the click
    CHECK(h.find("button_fathatain"));
    CHECK_FALSE(h.find("button_fathah"));
    CHECK(h.find("caption_tanwin"));
    CHECK_FALSE(h.find("caption_harakat"));
    CHECK(h.clips().back() == "audio/ui/page.ogg");
    h.wait(0.3);  // after the bounce
    CHECK(h.get("buttonNext").localScale.x == 0);
    // This button belongs to the second section, so the tap also proves that the newly shown
    // buttons react and lead to their screen.
    h.tap("button_kasratain");
    h.waitFor("Kasrohtain");
}
