// The Arabic-words browser and its play button, the prayers list with its page switcher and the
// prayer detail screen, and the fathah-or-kasrah selector.
#include "frame/Animate.h"
#include "frame/ChosenMark.h"
#include "learning/ButtonHarokat.h"
#include "learning/ButtonNextPrevHijaiyah.h"
#include "learning/ButtonPage.h"
#include "learning/DetailDoa.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace qa;
using qa::test::Harness;

namespace {

// A name that `find` cannot resolve counts as hidden, so a negative check is worth most beside a
// positive check of the same name elsewhere, as the tab tests do with `page_kasroh`.
bool shown(Harness& h, const std::string& name) { return h.find(name) != nullptr; }

// `back()` on an empty vector is undefined, so an empty list gives "" instead, and a comparison
// with a real clip or text then fails as an ordinary check.
std::string last(const std::vector<std::string>& v) { return v.empty() ? "" : v.back(); }

std::size_t count(const std::vector<std::string>& v, const std::string& what)
{
    return std::size_t(std::count(v.begin(), v.end(), what));
}

void turn(Harness& h, const char* button, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        h.tap(button);
        h.wait(0.6);
    }
}

// Which of the prayers list's pages are shown, as their numbers.
std::vector<int> doaPages(Harness& h)
{
    std::vector<int> out;
    // Every page number is tried, without stopping at the first hit, so comparing the result with
    // `{1}` also proves that pages 2 to 4 are hidden. Two overlapping pages would give two
    // numbers, and no page an empty vector.
    for (int n = 1; n <= 4; ++n)
        if (shown(h, "doa_page" + std::to_string(n))) out.push_back(n);
    return out;
}

}  // namespace

TEST_CASE("the words browser speaks the word of the page the browser holds")
{
    Harness h;
    h.openIn("kosakata");
    CHECK(shown(h, "page1"));
    CHECK(last(h.texts("title")) == "Merah");

    turn(h, "buttonNext", 2);
    // Two steps from page 1 give 3. The subcases build their expected clips and pages on this
    // number, so a mismatch ends the test here.
    REQUIRE(ButtonNextPrevHijaiyah::currentPage == 3);
    CHECK(shown(h, "page3"));
    h.tap("buttonSoundPlay");
    CHECK(last(h.clips()) == "audio/kosakata/03_akhdhar.ogg");  // entry 2 of the list
    CHECK(last(h.logs()) == "buttonSoundPlay");

    // Doctest runs the test case again from its top for each subcase, so each one starts with a
    // fresh harness, on page 3, with the word just started.
    SUBCASE("a second play tap while the word sounds does nothing; after it, the word plays again")
    {
        // The count is kept relative, since the page turns and the first play may already have
        // added clips to the list.
        const auto played = h.clips().size();
        h.wait(0.1);
        h.tap("buttonSoundPlay");
        CHECK(h.clips().size() == played);
        // The 0.1 s already waited comes on top of the whole clip length, so the word is over by
        // the next tap.
        h.wait(h.engine->clipLength("audio/kosakata/03_akhdhar.ogg"));
        CHECK(currentClip(h.get("kosakata_sound")) == "audio/ui/click.ogg");  // the default is back
        h.tap("buttonSoundPlay");
        CHECK(h.clips().size() == played + 1);
        CHECK(last(h.clips()) == "audio/kosakata/03_akhdhar.ogg");
    }
    SUBCASE("a play tap right after next speaks the new page's word before its page shows")
    {
        // The word started in the setup must end first, because a play tap during it would be
        // ignored.
        h.wait(2);
        h.tap("buttonNext");
        // No time is let pass between the two taps. The browser's number is already 4 while page 3
        // is still on show, and the clip has to follow the number.
        h.tap("buttonSoundPlay");
        CHECK(shown(h, "page3"));
        CHECK(last(h.clips()) == "audio/kosakata/04_ashfar.ogg");
    }
    SUBCASE("a category tab jumps to its first word, titled in the app language")
    {
        h.tap("tab_hewan_id");
        // The number and the title change with the tap itself; the page object is checked only
        // after the wait, which also lets the setup's word finish so that the play tap counts.
        CHECK(ButtonNextPrevHijaiyah::currentPage == 21);
        CHECK(last(h.texts("title")) == "Kucing");
        h.wait(2);
        CHECK(shown(h, "page21"));
        h.tap("buttonSoundPlay");
        CHECK(last(h.clips()) == "audio/kosakata/21_qith.ogg");
    }
}

TEST_CASE("the words screen in English titles each word with its English meaning")
{
    Harness h;
    h.openIn("kosakata", "English");
    CHECK(last(h.texts("title")) == "Red");
    // The object keeps its `_id` name in English and only its picture changes to the `_en` one, so
    // tests tap the same names in both languages.
    CHECK(h.get("tab_warna_id").sprite->sprite == "sprites/kosakata/tab_warna_en.png");
    h.tap("tab_buah_id");
    CHECK(last(h.texts("title")) == "Apple");
}

TEST_CASE("a prayer button opens the detail screen after its bounce, on the prayer pressed")
{
    struct Case { const char* language; const char* judul; const char* arti; };
    const Case cases[] = {
        {"Indonesia", "Doa Sesudah Makan",
         "Segala puji bagi Allah yang telah memberi kami makan dan minum, dan menjadikan kami orang-orang Islam."},
        {"English", "After Eating", "All praise is for Allah, who has given us food and drink and made us Muslims."},
    };
    for (const auto& c : cases) {
        CAPTURE(c.language);
        Harness h;
        h.openIn("doa", c.language);
        // The time is taken before the tap, so whatever time the tap itself uses is part of the
        // measured delay.
        const double pressed = h.now();
        h.tap("doa_02");
        CHECK(last(h.clips()) == "audio/ui/click.ogg");
        h.wait(0.1);
        CHECK(h.scene() == "doa");  // still bouncing
        h.waitFor("Detail", 1);
        CHECK(h.now() - pressed == doctest::Approx(0.15).epsilon(0.25));
        // The chosen prayer is held under its Indonesian name in both languages. The title and the
        // meaning are translated, while the Latin reading is the same in both cases.
        CHECK(DetailDoa::pilihDoa == "Doa Sesudah Makan");
        h.frame();
        CHECK(h.get("arab").sprite->sprite == "sprites/doa/02_arab.png");
        CHECK(last(h.texts("judul")) == c.judul);
        CHECK(last(h.texts("latin")) == "Alhamdu lillaahil ladzii ath'amanaa wa saqaanaa wa ja'alanaa muslimiin.");
        CHECK(last(h.texts("arti")) == c.arti);

        h.tap("buttonSoundPlay");
        CHECK(last(h.clips()) == "audio/doa/02.ogg");
        h.tap("button_corner_back");
        h.waitFor("doa");
    }
}

TEST_CASE("every prayer of the list opens its own detail and can be heard")
{
    Harness h;
    h.openIn("doa");
    for (int i = 1; i <= 12; ++i) {
        CAPTURE(i);
        // The longest text, such as "sprites/doa/12_arab.png", has 23 characters and its end mark,
        // so it fits in 32.
        char name[16], clip[32], arab[32];
        std::snprintf(name, sizeof name, "doa_%02d", i);
        std::snprintf(clip, sizeof clip, "audio/doa/%02d.ogg", i);
        std::snprintf(arab, sizeof arab, "sprites/doa/%02d_arab.png", i);
        // One turn is enough because consecutive prayers sit on the same page or on neighbouring
        // ones. This relies on the list reopening on the page it was left on; if it went back to
        // page 1, the later prayers would not be found and the next line would stop the test.
        if (!shown(h, name)) turn(h, "button_page_next");
        REQUIRE(shown(h, name));
        h.tap(name);
        h.waitFor("Detail", 1);
        h.frame();
        CHECK(h.get("arab").sprite->sprite == arab);
        h.tap("buttonSoundPlay");
        CHECK(last(h.clips()) == clip);
        h.tap("button_corner_back");
        h.waitFor("doa");
    }
}

TEST_CASE("the detail screen opened with no prayer chosen, or an unknown one, shows the first")
{
    for (const char* chosen : {"", "Doa yang tidak ada"}) {
        CAPTURE(chosen);
        Harness h;
        // The choice is static, so it can be set before the detail screen opens, without passing
        // through the list.
        DetailDoa::pilihDoa = chosen;
        h.openIn("Detail");
        CHECK(h.get("arab").sprite->sprite == "sprites/doa/01_arab.png");
        CHECK(last(h.texts("judul")) == "Doa Sebelum Makan");
        // Both sides are truth values: the unknown name must be logged exactly once, while for the
        // empty one, where `*chosen` is 0, the left side must be false.
        CHECK((count(h.logs(), "Doa not found: Doa yang tidak ada") == 1) == (*chosen != 0));
    }
}

TEST_CASE("the prayers list steps its pages after the bounce and remembers its page")
{
    Harness h;
    h.openIn("doa");
    CHECK(ButtonPage::page == 1);
    CHECK(doaPages(h) == std::vector<int>{1});

    SUBCASE("PREV on page 1 plays nothing and stays on page 1")
    {
        const auto clips = h.clips().size();
        turn(h, "button_page_prev");
        CHECK(h.clips().size() == clips);
        CHECK(ButtonPage::page == 1);
        CHECK(doaPages(h) == std::vector<int>{1});
    }
    SUBCASE("the page number changes at the press, the page after the bounce and a 0.2 s wait")
    {
        h.tap("button_page_next");
        CHECK(ButtonPage::page == 2);
        CHECK(last(h.clips()) == "audio/ui/page.ogg");
        h.wait(0.3);
        // The two checks bracket the change: at 0.3 s the old page must still be alone on show,
        // and at 0.4 s the new one.
        CHECK(doaPages(h) == std::vector<int>{1});
        h.wait(0.1);
        CHECK(doaPages(h) == std::vector<int>{2});
    }
    SUBCASE("five NEXT presses on four pages end on page 4; the last two do nothing")
    {
        const auto clips = h.clips().size();
        turn(h, "button_page_next", 5);
        CHECK(ButtonPage::page == 4);
        CHECK(doaPages(h) == std::vector<int>{4});
        // Three presses lead from page 1 to 4 and play a sound each; the fourth and fifth must add
        // no clip.
        CHECK(h.clips().size() == clips + 3);
    }
    SUBCASE("leaving on page 3 and coming back shows page 3 at once")
    {
        turn(h, "button_page_next", 2);
        h.tap("doa_07");
        h.waitFor("Detail", 1);
        CHECK(DetailDoa::pilihDoa == "Doa untuk Kedua Orang Tua");
        h.tap("button_corner_back");
        h.waitFor("doa");
        // Nothing is waited for once the list is back, so a list that opened on page 1 and then
        // switched would fail here.
        CHECK(doaPages(h) == std::vector<int>{3});
        CHECK(ButtonPage::page == 3);
    }
}

TEST_CASE("the prayers list shows only the page arrows that lead somewhere")
{
    Harness h;
    h.openIn("doa");
    // The result has one sign per arrow, PREV first, so "-+" is the first page. A plus needs the
    // picture on, the collider on, and a hit test at the arrow's centre that returns this very
    // object; an arrow that is drawn but covered by another object gives a minus.
    auto arrows = [&h] {
        std::string out;
        for (const char* name : {"button_page_prev", "button_page_next"}) {
            const Object& o = h.get(name);
            out += o.sprite->enabled && o.collider->enabled && h.engine->hitTest(h.centreOf(name)) == &o ? "+" : "-";
        }
        return out;
    };
    CHECK(arrows() == "-+");
    turn(h, "button_page_next");
    CHECK(arrows() == "++");
    turn(h, "button_page_next", 2);
    CHECK(doaPages(h) == std::vector<int>{4});
    CHECK(arrows() == "+-");
    turn(h, "button_page_prev", 3);
    CHECK(arrows() == "-+");
}

TEST_CASE("a screen with fewer pages than the page left by another shows its own last page")
{
    Harness h;
    h.assets.addScene("two pages", R"({"objects": [
      {"name": "p1", "sprite": {"image": "sprites/ui/tile.png"}},
      {"name": "p2", "sprite": {"image": "sprites/ui/tile.png"}},
      {"name": "next", "position": [6, 0], "sprite": {"image": "sprites/ui/buttonNext.png"}, "collider": "sprite",
       "audio": "audio/ui/page.ogg", "scripts": [{"class": "ButtonPage", "buttonType": "NEXT", "gameobjectPage": ["p1", "p2"]}]},
      {"name": "prev", "position": [-6, 0], "sprite": {"image": "sprites/ui/buttonPrev.png"}, "collider": "sprite",
       "audio": "audio/ui/page.ogg", "scripts": [{"class": "ButtonPage", "buttonType": "PREV", "gameobjectPage": ["p1", "p2"]}]}]})");
    h.openIn("doa");
    turn(h, "button_page_next", 3);
    REQUIRE(ButtonPage::page == 4);
    // The scene is loaded from within the running list, so the static page number, 4, carries over
    // to a screen with two pages.
    h.engine->loadScene("two pages");
    h.frame();
    CHECK(shown(h, "p2"));
    CHECK_FALSE(shown(h, "p1"));
    CHECK(ButtonPage::page == 4);  // only what is shown is kept within the screen's pages
    // The number is past this screen's end, so NEXT must neither raise it nor hide `p2`.
    turn(h, "next");
    CHECK(ButtonPage::page == 4);
    CHECK(shown(h, "p2"));
}

TEST_CASE("the fathah-or-kasrah screen opens on fathah and its tabs switch the page")
{
    Harness h;
    h.openIn("fathah kasrah");
    CHECK(shown(h, "page_fatkha"));
    CHECK_FALSE(shown(h, "page_kasroh"));
    CHECK(count(h.logs(), "Active: page_fatkha") == 1);
    CHECK(count(h.logs(), "Deactive: page_kasroh") == 1);
    // The selector is the first script on the tabs' parent object. `at(0)` throws if there is
    // none, and the cast gives null for another class, which the next line catches.
    auto* selector = dynamic_cast<ButtonHarokat*>(h.get("harakat_tabs").scripts.at(0).get());
    REQUIRE(selector);
    // The opening page is shown without being recorded as a choice; the field is filled by the
    // first tab tap.
    CHECK(selector->selected.empty());

    h.tap("button_kasroh");
    CHECK(selector->selected == "page_kasroh");
    CHECK(shown(h, "page_kasroh"));
    CHECK_FALSE(shown(h, "page_fatkha"));
    CHECK(count(h.logs(), "button_kasroh") == 2);  // once for every page name
    h.tap("kasroh_2_ba");
    CHECK(last(h.clips()) == "audio/harakat/kasroh/02_bi.ogg");
    CHECK(last(h.texts("latin")) == "Bi");

    h.wait(1);
    h.tap("button_fatkha");
    CHECK(selector->selected == "page_fatkha");
    CHECK(shown(h, "page_fatkha"));
    CHECK_FALSE(shown(h, "page_kasroh"));
    h.tap("fatkha_2_ba");
    CHECK(last(h.clips()) == "audio/harakat/fatkha/02_ba.ogg");

    SUBCASE("a tap elsewhere records nothing and switches nothing")
    {
        h.tap("latin_plate");
        CHECK(selector->selected == "page_fatkha");
        CHECK(shown(h, "page_fatkha"));
    }
}

namespace {

// Which of `tabs` looks chosen: full colour and lifted, where the others are greyed and flat.
// "" when none or more than one does.
std::string chosenTab(Harness& h, const std::vector<std::string>& tabs)
{
    std::string chosen;
    // This local hides the `count` helper above for the rest of the function.
    int count = 0;
    for (const auto& name : tabs) {
        const Object& tab = h.get(name);
        REQUIRE(tab.sprite);
        // Colour and lift are two signs of one state and have to agree. The colour must also equal
        // one of the two constants exactly, so a tab caught between them fails; callers should let
        // the marks settle first.
        const bool full = tab.sprite->color == kChosenColour, lifted = tab.motionOffset.y > 0;
        CHECK_MESSAGE(full == lifted, name);
        CHECK_MESSAGE((full || tab.sprite->color == kNotChosenColour), name);
        if (full) { chosen = name; ++count; }
    }
    return count == 1 ? chosen : "";
}

}  // namespace

TEST_CASE("tabs and toggles mark the one whose page is shown, whichever way it was reached")
{
    struct Step {
        const char* tap;
        double wait;
        const char* chosen;
    };
    struct Case {
        const char* screen;
        std::vector<std::string> tabs;
        const char* first;
        std::vector<Step> steps;
    };
    // The order matters to the steps below: a tab opens its category's first word, so `buttonPrev`
    // from `tab_keluarga_id` crosses into `tab_angka_id`, and `buttonNext` crosses back.
    const std::vector<std::string> categories = {"tab_warna_id", "tab_angka_id", "tab_keluarga_id",
                                                 "tab_tubuh_id", "tab_hewan_id", "tab_buah_id"};
    const Case cases[] = {
        {"fathah kasrah", {"button_fatkha", "button_kasroh"}, "button_fatkha",
         {{"button_kasroh", 0.2, "button_kasroh"}, {"button_fatkha", 0.2, "button_fatkha"}}},
        // A jump marks its category once its page opens; the arrows carry the mark over the edge
        // of a category both ways.
        {"kosakata", categories, "tab_warna_id",
         {{"tab_keluarga_id", 0.8, "tab_keluarga_id"}, {"buttonPrev", 0.8, "tab_angka_id"},
          {"buttonNext", 0.8, "tab_keluarga_id"}, {"tab_buah_id", 0.8, "tab_buah_id"},
          {"tab_warna_id", 0.8, "tab_warna_id"}}},
    };
    for (const auto& c : cases) {
        for (const char* language : {"Indonesia", "English"}) {
            CAPTURE(c.screen);
            CAPTURE(language);
            Harness h;
            h.openIn(c.screen, language);
            // The first mark is checked before any tap, so it has to come from opening the screen.
            CHECK(chosenTab(h, c.tabs) == c.first);
            for (const auto& step : c.steps) {
                CAPTURE(step.tap);
                h.tap(step.tap);
                h.wait(step.wait);
                CHECK(chosenTab(h, c.tabs) == step.chosen);
            }
            // A tab is a finger wide at least (9 mm, 52 pixels at 1280 x 800) on its short side.
            const float ppu = h.engine->camera().pixelsPerUnit();
            for (const auto& name : c.tabs) {
                const Object& tab = h.get(name);
                Vec2 size = h.engine->spriteSize(tab);
                // Size in world units times the object's scale times pixels per unit gives screen
                // pixels. At 80 pixels per unit, for instance, a short side of 0.65 units is just
                // enough: 0.65 x 80 = 52.
                CHECK_MESSAGE(std::min(size.x * tab.worldScale().x, size.y * tab.worldScale().y) * ppu >= 52, name);
            }
        }
    }
}

namespace {

// The contrast of a tab's word with its face, as drawn: the lighter and the darker of the two
// groups the pixels of its middle fall into (the word's strokes and the face around them), each
// by its median luminance, as (L1 + 0.05) / (L2 + 0.05).
double wordContrast(const Picture& shot, Harness& h, const Object& tab)
{
    REQUIRE(tab.sprite);
    auto size = h.assets.imageSize(tab.sprite->sprite);
    REQUIRE(size);
    const Vec3 at = tab.drawnPosition(), scale = tab.worldScale();
    const float w = float(size->w) / Engine::kPixelsPerUnit * scale.x, hh = float(size->h) / Engine::kPixelsPerUnit * scale.y;
    // the middle of the face: away from the rim, the lip and the shadow
    const Vec2 a = h.engine->camera().worldToScreen({at.x - 0.35f * w, at.y + 0.2f * hh, 0});
    // World y grows upwards and screen y downwards, so the corner with the larger world y, `a`, is
    // the top left and `b` the bottom right. The box covers 70% of the width and 32% of the
    // height.
    const Vec2 b = h.engine->camera().worldToScreen({at.x + 0.35f * w, at.y - 0.12f * hh, 0});
    // Undoes the sRGB curve, since the luminance weights apply to linear light: 0 stays 0 and 255
    // becomes 1.
    auto linear = [](int v) { double c = v / 255.0; return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    std::vector<double> lum;
    for (int y = int(a.y); y < int(b.y); ++y)
        for (int x = int(a.x); x < int(b.x); ++x) {
            // Pixels are three bytes each in rows without padding. In a picture 1280 wide, x = 5
            // and y = 2 start at byte (2 x 1280 + 5) x 3 = 7695. The index is not clamped, so the
            // tab's middle must lie within the picture.
            const std::uint8_t* p = &shot.rgb[(std::size_t(y) * std::size_t(shot.size.w) + std::size_t(x)) * 3];
            lum.push_back(0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]));
        }
    // Also keeps the minimum and maximum below from being taken of an empty list.
    REQUIRE(lum.size() > 100);
    double split = (*std::min_element(lum.begin(), lum.end()) + *std::max_element(lum.begin(), lum.end())) / 2;
    std::vector<double> low, high;
    // Each round moves the split to halfway between the two groups' means. Luminances 0.1, 0.1,
    // 0.2 and 0.9 start at 0.5; the means 0.133 and 0.9 move it to about 0.517, and the groups no
    // longer change. This finds the strokes even when they are far fewer than the face's pixels.
    for (int round = 0; round < 10; ++round) {
        low.clear();
        high.clear();
        for (double l : lum) (l < split ? low : high).push_back(l);
        if (low.empty() || high.empty()) break;
        split = (std::accumulate(low.begin(), low.end(), 0.0) / double(low.size()) +
                 std::accumulate(high.begin(), high.end(), 0.0) / double(high.size())) / 2;
    }
    // A face of one colour puts every pixel in the high group. Its contrast is 1, which fails the
    // 4.5 limit instead of dividing by nothing.
    if (low.empty() || high.empty()) return 1;
    // The vector is taken by value because `nth_element` reorders it. With an even count this
    // picks the upper of the two middle values.
    auto median = [](std::vector<double> v) { std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end()); return v[v.size() / 2]; };
    // Medians keep the blended pixels at the strokes' edges from pulling either level. Black on
    // white gives 1.05 / 0.05 = 21, the highest ratio possible.
    return (median(high) + 0.05) / (median(low) + 0.05);
}

}  // namespace

TEST_CASE("a tab's word reads at 4.5:1 or more against its face, chosen or not")
{
    struct Case { const char* screen; std::vector<std::string> tabs; const char* other; };
    const Case cases[] = {
        {"fathah kasrah", {"button_fatkha", "button_kasroh"}, "button_kasroh"},
        {"kosakata", {"tab_warna_id", "tab_angka_id", "tab_keluarga_id", "tab_tubuh_id", "tab_hewan_id", "tab_buah_id"},
         "tab_hewan_id"},
    };
    for (const auto& c : cases) {
        CAPTURE(std::string(c.screen));
        Harness h;
        h.drawForReal();
        h.openIn(c.screen);
        // The first round measures the tabs as the screen opens, the second after the tap at the
        // loop's end, so both the first tab and `other` are read chosen and not chosen.
        for (int state = 0; state < 2; ++state) {
            // Lets the opening or the tap's change settle, so the picture does not catch a tab
            // halfway.
            h.wait(1.5);
            const Picture shot = h.picture();
            for (const auto& name : c.tabs) {
                CAPTURE(name);
                CAPTURE(state);
                CHECK(wordContrast(shot, h, h.get(name)) >= 4.5);
            }
            h.tap(c.other);  // the chosen one and the others change places
        }
    }
    // The tab as it was, greyed and faded when not chosen: 1.9 to 3.7 to 1.
    Harness h(qa::test::fixtureAssets());
    h.drawForReal();
    h.assets.addScene("faded", R"({"camera": {"size": 5, "background": [1, 0.95, 0.85]}, "objects": [
        {"name": "tab", "sprite": {"image": "sprites/tab_faded_before.png", "color": [0.62, 0.62, 0.66, 0.7]}}]})");
    REQUIRE(h.open("faded"));
    h.frames(2);
    // Checks the measure itself: a tab with a weak word must come out below the limit, or the
    // passes above would prove nothing.
    CHECK(wordContrast(h.picture(), h, h.get("tab")) < 4.5);
}
