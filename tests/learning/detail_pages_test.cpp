// Letter detail pages: one letter at a time, heard again with "suara", and the writing screen
// that wipes its pad at every new letter.
#include "frame/LanguageSetting.h"
#include "games/Drawing.h"
#include "learning/DetailMode.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

using namespace qa;
using qa::test::Harness;

namespace {

// Pages count from 1 and this only goes forward: a page at or below the current one taps nothing
// and just runs the closing frame. The page must not lie beyond the scene's last one, since only
// intPages reaching it ends the loop.
void turnTo(Harness& h, int page)
{
    auto* detail = h.get("detail").script<DetailMode>();
    while (detail->intPages < page) h.tap("buttonNext");
    h.frame();  // sprite, line and buttons follow in the next frame
}

}  // namespace

TEST_CASE("a detail page shows the row and plays the clip of its page")
{
    struct Case { const char* scene; const char* language; int page; const char* latin; const char* clip;
                  const char* picture = "arab"; };
    // Page n shows row n-1 of the detail tables, which have no Lamalif or Hamzah, so page 27 is
    // "Ha" and page 28 is "Ya". The two rows for page 5 share a clip: the language changes the
    // Latin line, not the recitation.
    const Case cases[] = {
        {"detail kasroh", "Indonesia", 28, "Yi", "audio/Kasroh/28_yi.ogg"},  // the last page: Ya's
        {"detail hijaiyah", "Indonesia", 27, "Ha", "Sound/Hijaiyah/27_27_ha.ogg"},
        {"detail hijaiyah", "English", 5, "Jeem", "Sound/Hijaiyah/05_5_ja.ogg"},
        {"detail hijaiyah", "Indonesia", 5, "Jim", "Sound/Hijaiyah/05_5_ja.ogg"},
        {"tulis huruf", "English", 6, "Haa'", "Sound/Hijaiyah/06_6_kha.ogg", "guide"},
        {"tulis huruf", "English", 3, "Taa'", "Sound/Hijaiyah/03_3_ta.ogg", "guide"},
        {"tulis huruf", "Indonesia", 3, "Ta", "Sound/Hijaiyah/03_3_ta.ogg", "guide"},
        {"detail fatkha", "Indonesia", 2, "Ba", "audio/Fatkha/02_ba.ogg"},
    };
    for (const auto& c : cases) {
        CAPTURE(std::string(c.scene));
        CAPTURE(c.page);
        Harness h;
        h.openIn(c.scene, c.language);
        turnTo(h, c.page);
        auto* detail = h.get("detail").script<DetailMode>();
        CHECK(h.get("latin").text->text == c.latin);
        CHECK(h.clips().back() == c.clip);
        CHECK(h.get(c.picture).sprite->sprite == detail->listSpriteHijaiyah.at(std::size_t(c.page - 1)));
        // Turned to from the page before: previous is shown, next only before the last page.
        CHECK(h.find("buttonPrev") != nullptr);
        CHECK((h.find("buttonNext") != nullptr) == (c.page < detail->pageCount()));
    }
}

TEST_CASE("next and previous are hidden at the ends")
{
    Harness h;
    h.openIn("detail dumma");
    CHECK(h.find("buttonPrev") == nullptr);
    CHECK(h.find("buttonNext") != nullptr);
    turnTo(h, 2);
    CHECK(h.find("buttonPrev") != nullptr);
    auto* detail = h.get("detail").script<DetailMode>();
    const int last = detail->pageCount();
    turnTo(h, last);
    CHECK(h.find("buttonNext") == nullptr);
    CHECK(h.find("buttonPrev") != nullptr);  // arriving from the page before leaves it shown
    h.tap("buttonPrev");
    h.frame();
    CHECK(detail->intPages == last - 1);
    CHECK(h.find("buttonNext") != nullptr);
}

TEST_CASE("suara replays the page, then the click is back until the next page")
{
    Harness h;
    h.openIn("detail Fatkhatain");
    turnTo(h, 3);
    Object& player = h.get("detail");
    const std::string third = player.script<DetailMode>()->ArabSound.at(2);
    h.wait(1.1);
    // The page turn has already played this clip, so the newest entry equals third even before the
    // tap; only a longer list proves that "suara" played it again.
    std::size_t before = h.clips().size();
    h.tap("suara");
    CHECK(h.clips().size() > before);
    CHECK(h.clips().back() == third);
    CHECK(player.audio->clip == third);
    h.wait(1.05);
    CHECK(player.audio->clip == "audio/ui/click.ogg");
    h.tap("buttonNext");
    // Checked without a frame in between: the clip changes on the tap itself, while the sprite and
    // the Latin line follow a frame later. Index 3 is page 4.
    CHECK(player.audio->clip == player.script<DetailMode>()->ArabSound.at(3));
    CHECK(h.clips().back() == player.audio->clip);
}

TEST_CASE("play-all steps through the letters until the child takes over")
{
    Harness h;
    h.openIn("detail hijaiyah");
    auto* detail = h.get("detail").script<DetailMode>();
    h.tap("button_playall");
    h.wait(4.1);
    // Two steps from page 1 in 4.1 seconds. If play-all went on after the tap to page 4, an equal
    // wait would bring it to page 6, so staying on 4 shows that the tap ended it.
    CHECK(detail->intPages == 3);
    h.tap("buttonNext");
    h.wait(4.1);
    CHECK(detail->intPages == 4);
    CHECK_FALSE(detail->boolAutoplayMode);
}

TEST_CASE("the writing screen wipes the pad at every new letter, not on suara")
{
    Harness h;
    h.openIn("tulis huruf");
    CHECK(h.get("guide").sprite->sprite.rfind("menulis/", 0) == 0);
    auto* pad = h.get("pad_script").script<Drawing>();
    Vec2 at = h.centreOf("guide");
    // A press held for five frames and let go at the same spot is enough for one stroke, which
    // adds one entry to gestureLinesRenderer.
    auto draw = [&] {
        h.press(at);
        for (int i = 0; i < 5; ++i) h.frame();
        h.release(at);
    };
    draw();
    REQUIRE(pad->gestureLinesRenderer.size() == 1);

    h.tap("suara");
    h.frames(2);
    CHECK(pad->gestureLinesRenderer.size() == 2);  // the tap itself is a tiny stroke; nothing wiped

    h.tap("buttonNext");
    h.frames(2);
    CHECK(pad->gestureLinesRenderer.empty());
    // The flag is static and not tied to this pad: left set, it could wipe strokes drawn later, so
    // it must be false again once the wipe is done.
    CHECK_FALSE(Drawing::clear);
    CHECK(h.get("latin").text->text == "Ba");

    // A new stroke comes first, since the pad is still empty from the last wipe and the check
    // below would pass even if buttonPrev wiped nothing.
    draw();
    h.tap("buttonPrev");
    h.frames(2);
    CHECK(pad->gestureLinesRenderer.empty());
    CHECK(h.get("latin").text->text == "Alif");
}

TEST_CASE("every harakat mark is drawn whole at both sizes, and a mark cut to its letter's width is a content fault")
{
    Harness h;
    for (const char* scene : {"detail fatkha", "detail kasroh", "detail dumma", "detail Fatkhatain", "detail Kasrohtain",
                              "detail Dummatain"}) {
        CAPTURE(scene);
        auto faults = qa::test::contentFaultsOf(h, scene);
        CHECK(faults.empty());
        if (!faults.empty()) CAPTURE(faults.front());
    }
    // The alif's fathah as it was made before, cropped to the alif's width.
    FileAssets fixtures(std::string(QALAMORA_TEST_DATA) + "/images");
    auto scene = SceneLoader(h.assets, h.registry, true).load("detail fatkha");
    REQUIRE(scene);
    std::vector<std::string> faults;
    // The scene is the real one, while pictures are looked up in the fixtures folder, where
    // mark_cut.png lies. The check adds what it finds to faults, which is read after the call.
    ContentCheck check{*scene, fixtures, "fixture", faults};
    DetailMode::checkMarkWhole(check, "mark_cut.png");
    REQUIRE(faults.size() == 1);
    CHECK(faults[0].find("'mark_cut.png' ends in a cut edge") != std::string::npos);
}
