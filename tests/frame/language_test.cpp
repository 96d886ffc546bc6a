// The app language: the system's until the child chooses, then the stored choice.
#include "frame/LanguageSetting.h"
#include "platform/FilePreferences.h"
#include "platform/Files.h"
#include "platform/SystemLocale.h"
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWindow.h"

#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>

using namespace qa;
using qa::test::Harness;

namespace {

// Gives the asset path of the picture the letters' tile shows now, so a test can tell the visible
// language from its _id or _en ending. It needs an open screen with a button_huruf that carries a
// sprite.
std::string tileSprite(Harness& h) { return h.get("button_huruf").sprite->sprite; }

}  // namespace

TEST_CASE("without a stored choice the system's language decides, asked every frame")
{
    struct Case { const char* locale; const char* language; const char* tile; };
    // Of these codes "en" alone gives English. Arabic and French, which have no pictures of their
    // own in this table, land on Indonesian just as "in" does.
    const Case cases[] = {
        {"ar", "Indonesia", "sprites/menu/huruf_id.png"},
        {"en", "English", "sprites/menu/huruf_en.png"},
        {"in", "Indonesia", "sprites/menu/huruf_id.png"},
        {"fr", "Indonesia", "sprites/menu/huruf_id.png"},
    };
    for (const auto& c : cases) {
        CAPTURE(c.locale);
        Harness h(qa::test::shippedAssets(), {1280, 800}, c.locale);
        REQUIRE(h.open("main menu"));
        h.frame();
        // Counted after the first frame, so lookups made while opening do not help the test: if 3
        // were asked by now, the ten frames below must bring the count to 13 or more.
        int asked = h.locale.queries;
        h.frames(10);
        CHECK(LanguageSetting::language == c.language);
        CHECK(tileSprite(h) == c.tile);
        CHECK(h.locale.queries >= asked + 10);
        CHECK(h.trace.details("pref").empty());  // the detected language is never stored
    }
}

TEST_CASE("an English system gives English again after a restart")
{
    // LanguageSetting::language is static and outlives a harness. The first pass leaves it at
    // "English", so the "Indonesia" check on the second pass shows that a new start does not
    // inherit it.
    for (int run = 0; run < 2; ++run) {
        Harness h(qa::test::shippedAssets(), {1280, 800}, "en");
        CHECK(LanguageSetting::language == "Indonesia");  // app start
        REQUIRE(h.open("main menu"));
        h.frame();
        CHECK(LanguageSetting::language == "English");
    }
}

TEST_CASE("the child's choice is stored, wins over the system, and shows after the click")
{
    Harness h(qa::test::shippedAssets(), {1280, 800}, "in");
    REQUIRE(h.open("main menu"));
    h.frame();
    h.tap("lang_eng");
    // The tap has been sent but its click is still running, so the old language must hold here.
    // The 0.3 s wait below lets the sequence finish before the new one is expected.
    CHECK(LanguageSetting::language == "Indonesia");  // until the click has finished
    h.wait(0.3);
    CHECK(LanguageSetting::language == "English");
    CHECK(h.prefs.get("language") == "English");
    // Comparing the whole list, not just its last entry, also proves that one tap stores the
    // choice once and that nothing was stored before it.
    CHECK(h.trace.details("pref") == std::vector<std::string>{"language=English"});
    h.frame();
    CHECK(tileSprite(h) == "sprites/menu/huruf_en.png");
    // From here the system says "in" while the choice is English, so a single lookup that took
    // effect would bring Indonesian back. The exact count catches a lookup even when its answer is
    // ignored.
    int asked = h.locale.queries;
    h.locale.set("in");
    h.frames(5);
    CHECK(LanguageSetting::language == "English");
    CHECK(h.locale.queries == asked);  // the system is no longer asked
    h.tap("lang_indo");
    h.wait(0.3);
    CHECK(h.prefs.get("language") == "Indonesia");
    CHECK(tileSprite(h) == "sprites/menu/huruf_id.png");
}

TEST_CASE("an odd stored text becomes the language and leaves the sprites alone")
{
    Harness h(qa::test::shippedAssets(), {1280, 800}, "en");
    // Stored before the screen opens, so the first frame already finds a choice. The system is set
    // to "en" on purpose: if an unknown text fell back to the system, the tile would show
    // huruf_en.png. It keeps the scene's own Indonesian picture instead.
    h.prefs.set("language", "Klingon");
    REQUIRE(h.open("main menu"));
    h.frames(2);
    CHECK(LanguageSetting::language == "Klingon");
    CHECK(tileSprite(h) == "sprites/menu/huruf_id.png");
}

TEST_CASE("a screen with an empty sprite table changes no sprites")
{
    Harness h(qa::test::fixtureAssets(), {1280, 800}, "en");
    // The script has a table with no entries, so there is nothing to swap. The language must still
    // be worked out from "en", which separates that step from changing the pictures.
    h.assets.addScene("plain", R"({"objects": [
      {"name": "pic", "sprite": "sprites/square.png"},
      {"name": "lang", "audio": "audio/click.ogg", "scripts": [{"class": "LanguageSetting", "spriteMultilanguages": []}]}]})");
    REQUIRE(h.open("plain"));
    h.frames(2);
    CHECK(LanguageSetting::language == "English");
    CHECK(h.get("pic").sprite->sprite == "sprites/square.png");
}

TEST_CASE("system locale names map to the codes the app compares")
{
    struct Case { const char* system; const char* code; };
    // Indonesian arrives as "id" or "in" and must leave as "in", the code the app compares. Region
    // and encoding are dropped after either separator and case is ignored: "in_ID.UTF-8" gives
    // "in", "EN-us" gives "en".
    for (auto c : {Case{"id", "in"}, Case{"id_ID", "in"}, Case{"in", "in"}, Case{"in_ID.UTF-8", "in"},
                   Case{"id-ID", "in"}, Case{"en", "en"}, Case{"en_GB.UTF-8", "en"}, Case{"ar_SA", "ar"},
                   Case{"EN-us", "en"}}) {
        CAPTURE(c.system);
        CHECK(languageCode(c.system) == c.code);
    }
}

TEST_CASE("a damaged preference file counts as no choice and is left alone until one is made")
{
    namespace fs = std::filesystem;
    qa::test::TempFolder folder;
    const fs::path& dir = folder.path();
    for (const char* name : {"garbled.json", "empty.json", "not-an-object.json"}) {
        CAPTURE(name);
        fs::path file = dir / name;
        fs::copy_file(fs::path(QALAMORA_TEST_DATA) / "prefs" / name, file, fs::copy_options::overwrite_existing);
        // Reading a damaged file must not rewrite it, so the size is compared again after the
        // constructor and a get(), before set() is allowed to replace the contents.
        auto before = fs::file_size(file);
        Trace trace;
        {
            // The inner scope ends this object before the next one is built on the same path, so
            // the value read back below comes from the file and not from memory.
            FilePreferences prefs(file, trace);
            CHECK_FALSE(prefs.get("language"));
            CHECK(fs::file_size(file) == before);
            prefs.set("language", "English");
        }
        FilePreferences again(file, trace);
        CHECK(again.get("language") == "English");
        CHECK_FALSE(fs::exists(fs::path(file.string() + ".tmp")));
    }
    SUBCASE("a write that fails logs a line and the choice still holds for this run")
    {
        // The temporary stream closes at the end of the statement and leaves a regular file called
        // blocker. A path that goes through it as a folder cannot be created, so the write below
        // has to fail on any platform.
        std::ofstream(dir / "blocker") << "a file where a folder should be";
        Trace trace;
        FilePreferences prefs(dir / "blocker" / "prefs.json", trace);
        prefs.set("language", "English");
        CHECK(prefs.get("language") == "English");
        auto logs = trace.details("log");
        REQUIRE(logs.size() == 1);
        CHECK(logs[0].find("could not save") != std::string::npos);
    }
}

TEST_CASE("in the window a choice is written off the main thread: a folder another program holds keeps no frame waiting")
{
    namespace fs = std::filesystem;
    // Reads the file itself, going round the preferences object, because get() may answer from
    // memory before anything is on disk. A file that does not parse or lacks the key gives an
    // empty string.
    auto stored = [](const fs::path& file) {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto values = FilePreferences::parse(text);
        return values && values->count("language") ? values->at("language") : std::string();
    };
    SUBCASE("a child's window: set() hands the write over and returns, the write waits for the folder on its own thread")
    {
        qa::test::TestWindow window(SdlOptions{});
        const fs::path file = window.dir / "prefs.json";
        Preferences& prefs = *window.platform.prefs;
        {
            // Holding the lock is what makes the write wait, hence the REQUIRE: without it the
            // "not yet" check below would prove nothing. The block must close before settle(),
            // because the pending write needs the folder free.
            FolderLock other(window.dir.path(), 0);  // another copy of the app, writing
            REQUIRE(other.held());
            prefs.set("language", "English");
            CHECK(prefs.get("language") == "English");
            CHECK(stored(file).empty());  // not yet: the folder is still held
        }
        // The window hands out the Preferences interface, while settle() is called on the concrete
        // class. It waits for the pending write, so the file can be checked without guessing a
        // delay.
        auto* filePrefs = dynamic_cast<FilePreferences*>(&prefs);
        REQUIRE(filePrefs);
        filePrefs->settle();
        CHECK(stored(file) == "English");  // written once the folder was let go, within the write's wait
        for (const auto& line : window.trace.details("log")) CHECK(line.find("preferences") == std::string::npos);
    }
    SUBCASE("a scripted window, which repeats as a headless run does: set() returns with the choice stored")
    {
        SdlOptions scripted;
        scripted.fixedStep = true;
        qa::test::TestWindow window(scripted);
        window.platform.prefs->set("language", "English");
        // No settle() comes before this check, unlike in the case above: with a fixed step the
        // file must already hold the choice when set() returns.
        CHECK(stored(window.dir / "prefs.json") == "English");
    }
}

TEST_CASE("on every shipped screen each shown picture with words is in the app language")
{
    // Pictures with words come in pairs, base_id.png and base_en.png; the other one of the pair
    // showing means a screen left a picture out of its language table.
    const auto screens = qa::test::shippedScreens();
    // Guards against a test that passes because the list of screens came back empty or short.
    REQUIRE(screens.size() > 10);
    struct Language { const char* name; const char* foreign; };
    const Language languages[] = {{"Indonesia", "_en.png"}, {"English", "_id.png"}};
    for (const auto& name : screens) {
        for (const Language& language : languages) {
            std::string languageName = language.name;
            CAPTURE(name);
            CAPTURE(languageName);
            Harness h;
            h.openIn(name, language.name);
            h.frames(2);
            for (const auto& o : h.engine->scene()->objects) {
                // Objects that are switched off, themselves or through a parent, are not seen and
                // so are not judged. For a shown one in English, a name ending in _id.png fails,
                // while _en.png or a name with neither ending passes.
                if (!o->sprite || !o->activeInHierarchy()) continue;
                const std::string& sprite = o->sprite->sprite;
                CAPTURE(o->name);
                CHECK_FALSE(sprite.ends_with(language.foreign));
            }
        }
    }
}
