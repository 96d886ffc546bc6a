// Letter pages as a child uses them: tap a letter, hear it, see its Latin line.
#include "frame/LanguageSetting.h"
#include "learning/ButtonHijaiyah.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <algorithm>

using namespace qa;
using qa::test::Harness;

namespace {

// Gives the newest text the label has shown. "" means either that nothing was shown or that the
// last text was empty, so a test for no line at all has to look at h.texts itself.
std::string lastText(Harness& h, const std::string& label)
{
    auto texts = h.texts(label);
    return texts.empty() ? "" : texts.back();
}

}  // namespace

TEST_CASE("a tapped letter shows its name in the app language and recites")
{
    struct Case { const char* language; const char* letter; const char* shown; };
    // The letter's object name, its clip's file name and its log line are the same id in both
    // languages; only the shown name changes, as the two rows for 7_kho show.
    const Case cases[] = {
        {"English", "7_kho", "Kha'"}, {"Indonesia", "7_kho", "Kho"}, {"English", "16_tho", "Toa"},
        {"Indonesia", "30_ya", "Ya"}, {"English", "1_alif", "Aleef"}, {"English", "3_ta", "Taa'"},
    };
    for (const auto& c : cases) {
        CAPTURE(std::string(c.language));
        CAPTURE(std::string(c.letter));
        Harness h;
        h.openIn("huruf", c.language);
        h.tap(c.letter);
        h.frame();
        CHECK(lastText(h, "latin") == c.shown);
        REQUIRE(!h.clips().empty());
        CHECK(h.clips().back() == std::string("audio/hijaiyah/") + c.letter + ".ogg");
        CHECK(h.logs().back() == c.letter);
    }
}

TEST_CASE("long Latin lines are set smaller")
{
    struct Case { const char* scene; const char* object; const char* shown; float size; };
    // Seven and eight characters come out at 30, four and five at 40. A line of six is not pinned
    // by these rows.
    const Case cases[] = {
        {"huruf", "28_lamalif", "Lamalif", 30}, {"huruf", "1_alif", "Alif", 40},
        {"huruf", "19_ghoin", "Ghoin", 40},     {"kasroh", "contoh_31_bashiiri", "Bashiiri", 30},
    };
    for (const auto& c : cases) {
        CAPTURE(std::string(c.object));
        Harness h;
        h.openIn(c.scene);
        // The examples stand on the last page of a harakat screen.
        while (!h.find(c.object) && h.find("buttonNext")) {
            // The loop ends when the example is on the page or no next button is left. On "huruf"
            // the letter is found at once and nothing is tapped.
            h.tap("buttonNext");
            h.wait(0.5);
        }
        h.tap(c.object);
        h.frame();
        Object& label = h.get("latin");
        CHECK(label.text->text == c.shown);
        CHECK(label.text->fontSize == c.size);
    }
}

// Every letter page: a tap recites the letter once (taps while it plays are ignored, not queued),
// the letter bounces where the page animates, its Latin line shows where the page has one, and
// the click is back once the recitation ends.
TEST_CASE("a tapped letter recites once, bounces or stands still, and the click comes back after")
{
    struct Case {
        const char* scene;
        const char* letter;
        const char* other;   // tapped while the letter recites, and again after
        const char* player;  // the object that plays the page's clips
        bool bounces;
        const char* shown;   // the Latin line; empty: the page shows none
        const char* clips;   // the folder of the page's recitations
    };
    const Case cases[] = {
        {"huruf", "1_alif", "2_ba", "letters", true, "Alif", "audio/hijaiyah/"},
        {"huruf", "2_ba", "1_alif", "letters", true, "Ba", "audio/hijaiyah/"},
        {"tajwid", "tajwid_3", "tajwid_4", "letters", false, "", "audio/tajwid/"},
        {"mengenal huruf", "13_syin", "14_sho", "mengenal", false, "", "audio/hijaiyah/"},
    };
    for (const auto& c : cases) {
        CAPTURE(std::string(c.scene));
        CAPTURE(std::string(c.letter));
        Harness h;
        h.openIn(c.scene);
        Object& letter = h.get(c.letter);
        const Vec3 rest = letter.localScale;
        const std::string clip = std::string(c.clips) + c.letter + ".ogg";
        h.tap(c.letter);
        // Sent right after the first tap with no frame between, so it falls into the running
        // recitation and must leave no clip, not even later.
        h.tap(c.other);
        float biggest = rest.x;
        bool moved = false;
        // The bounce passes, so the scale is sampled over eight frames: moved catches any change,
        // and biggest proves that the letter grows rather than only shrinks.
        for (int i = 0; i < 8; ++i) {
            h.frame();
            biggest = std::max(biggest, letter.localScale.x);
            moved = moved || !(letter.localScale == rest);
        }
        CHECK(moved == c.bounces);
        CHECK((biggest > rest.x) == c.bounces);
        CHECK(h.clips() == std::vector<std::string>{clip});
        CHECK(h.get(c.player).audio->clip == clip);
        if (*c.shown) CHECK(lastText(h, "latin") == c.shown);
        else CHECK(h.texts("latin").empty());
        // The eight frames already count towards the clip, so this wait ends a little more than
        // 0.1 seconds after it.
        h.wait(h.engine->clipLength(clip) + 0.1);
        CHECK(letter.localScale == rest);
        CHECK(h.get(c.player).audio->clip == "audio/ui/click.ogg");
        CHECK(h.clips().size() == 1);  // nothing was held back
        // The letter that was ignored above now recites, which shows that the running clip held it
        // back and not the letter itself.
        h.tap(c.other);
        CHECK(h.clips().back() == std::string(c.clips) + c.other + ".ogg");
    }
}

TEST_CASE("sukun and tasydid entries keep their own names and show their row")
{
    Harness h;
    h.openIn("sukun tasydid");
    auto* page = h.get("letters").script<ButtonHijaiyah>();
    REQUIRE(page->audioList.size() == 13);
    CHECK(page->audioList[0].name == "sukun_01_ahlika");
    h.tap("sukun_02_alaikum");
    h.frame();
    // The apostrophe is not in the object's name, so the line has to come from the table, where
    // "'alaikum" is row 1.
    CHECK(lastText(h, "latin") == "'alaikum");
}

TEST_CASE("names with \"button\" never recite on a letter page")
{
    Harness h(qa::test::fixtureAssets());
    // my_button has a clip of its own, so only its name can keep it quiet. It still takes entry 0
    // of audioList, which puts "word" at entry 1.
    h.assets.addScene("page", R"({"objects": [
      {"name": "label", "text": {}},
      {"name": "page", "audio": "audio/click.ogg", "scripts": [{"class": "ButtonHijaiyah", "mode": "SukunTasydid",
        "audioClipDefault": "audio/click.ogg", "hijaiyahText": "label",
        "audioList": [{"name": "my_button", "audioName": "audio/word.ogg"}, {"name": "word", "audioName": "audio/word.ogg"},
                      {"name": "silent"}]}]},
      {"name": "my_button", "position": [-3, 0], "sprite": "sprites/square.png", "collider": "sprite"},
      {"name": "word", "position": [0, 0], "sprite": "sprites/square.png", "collider": "sprite"},
      {"name": "silent", "position": [3, 0], "sprite": "sprites/square.png", "collider": "sprite"}]})");
    REQUIRE(h.open("page"));
    h.frame();
    h.tap("my_button");
    h.tap("silent");  // an entry without a clip: logged, nothing played
    h.wait(0.2);
    CHECK(h.clips().empty());
    // Only "silent" is in the log: a name with "button" is turned away before logging, an entry
    // without a clip only after it.
    CHECK(h.logs() == std::vector<std::string>{"silent"});
    h.tap("word");
    CHECK(h.clips() == std::vector<std::string>{"audio/word.ogg"});
    h.frame();
    CHECK(h.texts("label").back() == "'alaikum");  // entry 1 shows row 1
}

TEST_CASE("the recognition page plays the clip named after the tapped letter")
{
    Harness h;
    h.openIn("mengenal huruf");
    Object& letter = h.get("13_syin");
    const Vec3 rest = letter.localScale;
    h.tap("13_syin");
    h.frames(4);
    CHECK(letter.localScale == rest);
    CHECK(h.clips() == std::vector<std::string>{"audio/hijaiyah/13_syin.ogg"});
    h.tap("14_sho");  // still reciting
    CHECK(h.clips().size() == 1);
    // No margin is added to the clip's length, because the four frames run since the tap already
    // count towards it.
    h.wait(h.engine->clipLength("audio/hijaiyah/13_syin.ogg"));
    CHECK(h.get("mengenal").audio->clip == "audio/ui/click.ogg");
    h.tap("14_sho");
    CHECK(h.clips().back() == "audio/hijaiyah/14_sho.ogg");
}

TEST_CASE("a tapped tile stays marked while its voice plays, on every letter page, then looks as before")
{
    struct Case { const char* scene; const char* tile; };
    const Case cases[] = {{"huruf", "2_ba"}, {"mengenal huruf", "2_ba"}, {"kasroh", "2_ba"}, {"sukun tasydid", "sukun_01_ahlika"}};
    for (const auto& c : cases) {
        CAPTURE(std::string(c.scene));
        Harness h;
        h.openIn(c.scene);
        Object& tile = h.get(c.tile);
        const Color rest = tile.sprite->color;
        h.tap(c.tile);
        const double clip = h.engine->clipLength(h.clips().back());
        // Keeps the count below meaningful: just over 0.2 seconds gives about nine samples, of
        // which about seven must be marked. With a much shorter clip, frames - 2 could fall to
        // zero and an unmarked tile would pass.
        REQUIRE(clip > 0.2);
        int marked = 0, frames = 0;
        // The colour is read before each frame, so the first sample is the moment right after the
        // tap. Sampling stops 0.05 seconds before the clip's end to keep clear of the change back,
        // and the check allows two unmarked samples.
        for (double t = 0; t < clip - 0.05; t += 1.0 / 60, ++frames) {
            if (!(tile.sprite->color == rest)) ++marked;
            h.frame();
        }
        CHECK(marked >= frames - 2);
        h.wait(0.5);
        CHECK(tile.sprite->color == rest);
    }
}
