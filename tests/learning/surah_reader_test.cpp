// The surah menu and reader as a child uses them: choose a surah, read it, switch to its
// translation and back, hear its recitation.
#include "frame/LanguageSetting.h"
#include "learning/DetailSurat.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <algorithm>

using namespace qa;
using qa::test::Harness;

namespace {

// The reference points into the scene's own object, so use it at once and do not keep it across a
// scene change. The object must have a sprite, as the pointer is followed unchecked.
const std::string& spriteOf(Harness& h, const std::string& name) { return h.get(name).sprite->sprite; }

std::string picture(const std::string& id, const std::string& kind) { return "sprites/surat/" + id + "_" + kind + ".png"; }

long count(const std::vector<std::string>& v, const std::string& x) { return std::count(v.begin(), v.end(), x); }

}  // namespace

TEST_CASE("every surah of the menu opens the reader on its title, its Arabic text and its recitation")
{
    for (const char* id : DetailSurat::kPilihanSurat) {
        CAPTURE(id);
        // A new Harness for each id keeps the clips of one surah out of the next one's check of
        // the last clip.
        Harness h;
        h.openIn("menu surat");
        h.tap(std::string("button_") + id);
        h.waitFor("detail surat");
        h.frame();
        CHECK(spriteOf(h, "title") == picture(id, "title"));
        CHECK(spriteOf(h, "surat") == picture(id, "arab"));
        h.tap("buttonSoundPlay");
        CHECK(h.clips().back() == std::string("audio/surat/") + id + ".ogg");
    }
}

TEST_CASE("the mode button switches between the Arabic text and the translation of the app language")
{
    for (auto [language, translation] : {std::pair{"Indonesia", "id"}, std::pair{"English", "en"}}) {
        CAPTURE(language);
        Harness h;
        LanguageSetting::language = language;
        // The id must be set before the screen opens, because opening is when the reader looks up
        // its record; here that is record 2.
        DetailSurat::pilihsurat = "alikhlas";
        h.openIn("detail surat", language);
        CHECK(DetailSurat::index == 2);
        CHECK(spriteOf(h, "title") == picture("alikhlas", "title"));
        CHECK(spriteOf(h, "surat") == picture("alikhlas", "arab"));
        // The button pictures the mode a tap would lead to, not the one on screen: "terjemahan"
        // over the Arabic text, "arab" over the translation.
        CHECK(spriteOf(h, "mode-button") == "sprites/surat/button_terjemahan.png");
        h.tap("mode-button");
        CHECK(spriteOf(h, "surat") == picture("alikhlas", translation));
        CHECK(spriteOf(h, "mode-button") == "sprites/surat/button_arab.png");
        h.wait(0.3);
        h.tap("mode-button");
        CHECK(spriteOf(h, "surat") == picture("alikhlas", "arab"));
        CHECK(spriteOf(h, "mode-button") == "sprites/surat/button_terjemahan.png");
        CHECK(count(h.clips(), "audio/ui/click.ogg") == 2);
    }
}

TEST_CASE("the recitation starts again from the beginning, and the mode click takes over the player")
{
    Harness h;
    DetailSurat::pilihsurat = "annas";
    h.openIn("detail surat");
    h.tap("buttonSoundPlay");
    h.wait(2);
    CHECK(h.engine->isPlaying(h.get("reader")));
    h.tap("buttonSoundPlay");
    // Two entries for the clip show that the second tap started it anew instead of stopping it.
    CHECK(count(h.clips(), "audio/surat/annas.ogg") == 2);
    // Still playing well after the first start would have ended had the second not restarted it.
    double length = h.engine->clipLength("audio/surat/annas.ogg");
    // The first start was 2 s before the second, so this wait ends about length + 1 s after the
    // first and length - 1 s after the second. A sound that had not been restarted would be silent
    // by then.
    h.wait(length - 1);
    CHECK(h.engine->isPlaying(h.get("reader")));
    h.tap("mode-button");
    CHECK(h.clips().back() == "audio/ui/click.ogg");
    h.wait(1);
    CHECK_FALSE(h.engine->isPlaying(h.get("reader")));
}

TEST_CASE("the reader opens on the Arabic text, and an unknown id keeps the record shown last")
{
    Harness h;
    DetailSurat::pilihsurat = "alfiil";
    h.openIn("detail surat");
    h.tap("mode-button");
    // doctest runs this shared part again for each subcase, so both begin with alfiil left in
    // translation. Without that state neither would prove anything, hence REQUIRE.
    REQUIRE(spriteOf(h, "surat") == picture("alfiil", "id"));
    h.tap("button_corner_back");
    h.waitFor("menu surat");

    SUBCASE("opened again, it shows the Arabic text")
    {
        h.tap("button_alfiil");
        h.waitFor("detail surat");
        h.frame();
        CHECK(spriteOf(h, "surat") == picture("alfiil", "arab"));
        CHECK(spriteOf(h, "mode-button") == "sprites/surat/button_terjemahan.png");
    }
    SUBCASE("an id that names no surah leaves the screen's own pictures and the last record")
    {
        // No record has this id, so the lookup leaves index at alfiil's 9.
        DetailSurat::pilihsurat = "albaqarah";
        h.engine->loadScene("detail surat");
        h.waitFor("detail surat");
        h.frame();
        CHECK(DetailSurat::index == 9);
        // Annas is the picture the screen itself comes with. Screen and index disagree until the
        // mode button is tapped, which brings up the translation of record 9; the play button
        // follows the index too.
        CHECK(spriteOf(h, "surat") == picture("annas", "arab"));
        h.tap("mode-button");
        CHECK(spriteOf(h, "surat") == picture("alfiil", "id"));
        h.tap("buttonSoundPlay");
        CHECK(h.clips().back() == "audio/surat/alfiil.ogg");
    }
}
