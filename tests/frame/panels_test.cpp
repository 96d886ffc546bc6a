// The settings panel and the share panel: their slide, what they block, and what they share.
#include "frame/SettingsPanel.h"
#include "frame/SharePanel.h"
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"

#include <doctest/doctest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include <unistd.h>

using namespace qa;
using qa::test::Harness;

namespace {

// A panel that the editor left in view, with a slider object beside it that moves along.
const char* kPanel = R"({"objects": [
    {"name": "panel", "position": [0, %Y%], "scripts": [{"class": "Setting", "volumeSlider": "slider"}]},
    {"name": "slider", "position": [1, %Y%], "slider": {"value": 0.5}},
    {"name": "close", "position": [5, -3], "sprite": "sprites/square.png", "collider": "sprite"}]})";

// Builds the fixture scene with both objects at the same height. For 10.7 each placeholder becomes
// "10.700000", the six decimals std::to_string gives, so panel and slider start level and a later
// difference between them comes from the slide.
std::string panelAt(float y)
{
    std::string s = kPanel;
    // Each search starts again from the front of the string. The loop ends because a number put in
    // never contains the placeholder itself.
    for (auto at = s.find("%Y%"); at != std::string::npos; at = s.find("%Y%")) s.replace(at, 3, std::to_string(y));
    return s;
}

// World height, so that objects can be compared whatever parents they hang from.
float yOf(Harness& h, const char* name) { return h.get(name).worldPosition().y; }

void openShare(Harness& h)
{
    h.tap("button_share");
    // Longer than the click and the slide together, so callers find the panel down and at rest.
    // The REQUIRE then ends a test whose later taps would otherwise miss the panel's buttons.
    h.wait(1.2);
    REQUIRE(SharePanel::settingState == SharePanel::SharePanelEnum::appear);
}

}  // namespace

TEST_CASE("the panel slides from 10.7 down past 0.5 in about 0.51 s, its slider along, and stops there")
{
    Harness h(qa::test::fixtureAssets());
    h.assets.addScene("panel", panelAt(10.7f));
    REQUIRE(h.open("panel"));
    h.frame();
    // Sets the shared state directly instead of tapping a button, so the measured time holds the
    // slide alone, without the click that comes before it.
    Setting::settingState = Setting::SettingState::appear;
    int frames = 0;
    // The limit of 100 frames keeps a panel that never moves from hanging the test. It would leave
    // the loop at 1.67 s and fail the time check below.
    while (yOf(h, "panel") >= 0.5f && frames < 100) {
        h.frame();
        ++frames;
    }
    // Approx scales its tolerance by one plus the larger value, here about 0.04 * 1.51 = 0.06 s.
    // That accepts 27 to 34 frames, or 0.45 to 0.57 s.
    CHECK(frames * (1.0 / 60) == doctest::Approx(0.51).epsilon(0.04));
    CHECK(yOf(h, "slider") == doctest::Approx(yOf(h, "panel")));
    float rest = yOf(h, "panel");
    h.frames(30);
    // Compared exactly, not with Approx: a panel at rest must not creep even by a rounding error.
    CHECK(yOf(h, "panel") == rest);
}

TEST_CASE("a panel left in view slides up out of it as soon as its screen starts, a release on close sends it back")
{
    Harness h(qa::test::fixtureAssets());
    h.assets.addScene("panel", panelAt(0));
    REQUIRE(h.open("panel"));
    // No state is set here: the panel has to leave by itself, and 0.6 s is a little more than the
    // slide of about 0.51 s needs.
    h.wait(0.6);
    CHECK(Setting::settingState == Setting::SettingState::disappear);
    CHECK(yOf(h, "panel") > 10.7f);
    float rest = yOf(h, "panel");
    h.frames(10);
    CHECK(yOf(h, "panel") == rest);

    Setting::settingState = Setting::SettingState::appear;
    h.wait(0.2);  // mid-slide: the close control reverses it from where it is
    float mid = yOf(h, "panel");
    h.tap("close");
    // Checked straight after the tap, before another h.frame(): the release itself switches the
    // state, and the movement follows in later frames.
    CHECK(Setting::settingState == Setting::SettingState::disappear);
    CHECK(h.logs().back() == "close");
    h.frame();
    // A full slide covers 10.2 units in about 0.51 s, or roughly a third of a unit a frame. The
    // margin of 0.5 allows about one such step down, while a panel that carried on or jumped to
    // its rest position would fall below it.
    CHECK(yOf(h, "panel") > mid - 0.5f);
}

TEST_CASE("the settings panel opens after the whole click, hides the share panel, and stops the main buttons")
{
    Harness h;
    h.openIn("main menu");
    openShare(h);
    // The length is read from the clip, so the checks follow the sound if it is replaced. The
    // REQUIRE keeps the wait of click - 0.05 at more than 0.03 s.
    double click = h.engine->clipLength("audio/ui/click.ogg");
    REQUIRE(click > 0.08);
    h.tap("button_setting");
    h.wait(click - 0.05);
    // The two state checks stand 0.05 s before and 0.05 s after the end of the click. For a clip
    // of 0.30 s they would fall at 0.25 s and 0.35 s, so a panel that opens at the tap fails the
    // first and a late one fails the second.
    CHECK(Setting::settingState == Setting::SettingState::disappear);
    h.wait(0.1);
    CHECK(Setting::settingState == Setting::SettingState::appear);
    // Both panels hold their own state, so opening one has to switch the other off explicitly.
    CHECK(SharePanel::settingState == SharePanel::SharePanelEnum::disappear);
    h.wait(1);

    // The outer tiles are not under the panel, and still do nothing while it shows.
    for (const char* tile : {"button_huruf", "button_permainan", "button_exit"}) {
        CAPTURE(tile);
        // The buttons are stopped by switching their colliders off. The tap that follows checks
        // the effect as well as the flag.
        CHECK_FALSE(h.get(tile).collider->enabled);
        h.tap(tile);
        h.wait(0.5);
        CHECK(h.scene() == "main menu");
        CHECK_FALSE(h.engine->quitting());
    }
    h.tap("close");
    // One frame is enough to bring the colliders back: they follow the panel's state, which
    // changes at the tap, and do not wait for the slide up to end.
    h.frame();
    CHECK(h.get("button_huruf").collider->enabled);
    h.tap("button_huruf");
    h.waitFor("huruf");
}

TEST_CASE("on every sub-menu the buttons beside the open settings panel do nothing until it closes")
{
    // A button that stands clear of the panel on each screen, and the screen it opens.
    struct Case { const char* screen; const char* button; const char* opens; };
    // What a button opens depends on its screen: button_huruf leads to "detail hijaiyah" from
    // "menu kenal", but to "huruf" from the main menu.
    const Case cases[] = {{"menu surat", "button_annas", "detail surat"}, {"menu kuis", "button_kuis_huruf", "kuis huruf"},
                          {"menu permainan", "button_game_puzzle", "puzzle"}, {"menu memori", "board_4", "puzzle memory"},
                          {"menu kenal", "button_huruf", "detail hijaiyah"}, {"menu harakat", "button_fathah", "fatkha"}};
    for (const auto& c : cases) {
        CAPTURE(c.screen);
        // A new Harness for each row, so that an open panel or a changed scene in one row cannot
        // decide the next.
        Harness h;
        h.openIn(c.screen);
        h.tap("button_setting");
        h.wait(1.2);
        REQUIRE(Setting::settingState == Setting::SettingState::appear);
        for (const char* name : {c.button, "button_corner_back"}) {
            CAPTURE(name);
            CHECK_FALSE(h.get(name).collider->enabled);
            h.tap(name);
            // Gives a scene change time to happen. Checking the scene right after the tap could
            // pass only because the change had not come yet.
            h.wait(0.6);
            CHECK(h.scene() == c.screen);
        }
        h.tap("close");
        h.wait(0.7);  // the panel slides up out of the way
        h.tap(c.button);
        h.waitFor(c.opens, 2);
    }
}

TEST_CASE("a shade comes down over what lies behind a panel with it, and goes up with it")
{
    // At one darkness, from above the view down as far as the panel has come: a frame of the
    // slide changes only the strip its edge passes, never the darkness of the whole window.
    for (const char* opener : {"button_setting", "button_share"}) {
        CAPTURE(opener);
        Harness h;
        h.openIn("main menu");
        Object& shade = h.get("panel_shade");
        const Camera& camera = h.engine->camera();
        const float top = camera.position.y + camera.halfHeight(), bottom = camera.position.y - camera.halfHeight();
        // The sprite is centred on its object and y grows upwards, so the lower edge is the centre
        // less half the height: a centre at 8 with a height of 10 gives 3.
        auto edge = [&] { return shade.worldPosition().y - shade.sprite->size.y / 2; };  // its lower edge
        // Without a collider the shade takes no taps itself. What stops the buttons behind a panel
        // is their own colliders being off.
        CHECK_FALSE(shade.collider);
        CHECK_FALSE(shade.sprite->enabled);
        h.tap(opener);
        std::vector<float> edges;
        // 80 frames are 1.33 s, enough for the click, the slide and some frames at rest. Frames
        // before the shade shows are skipped, so edges holds only what is seen.
        for (int i = 0; i < 80; ++i) {
            h.frame();
            if (!shade.sprite->enabled) continue;
            CHECK(shade.sprite->color.a == doctest::Approx(0.45f));  // never a fade of the whole window
            CHECK(shade.worldPosition().y + shade.sprite->size.y / 2 > top);
            CHECK(shade.sprite->size.x > 2 * camera.halfWidth());
            edges.push_back(edge());
        }
        // An empty or very short list would count as sorted, so the order check below needs enough
        // samples to mean something.
        REQUIRE(edges.size() > 10);
        // Read backwards the edges must not fall, so read forwards they never rise. Equal
        // neighbours are allowed, as the last frames at rest repeat one value.
        CHECK(std::is_sorted(edges.rbegin(), edges.rend()));  // coming down
        // At least one frame must show the edge more than 2 units inside both ends of the view. A
        // shade that appears at full size at once would pass the order check but fail here.
        CHECK(std::any_of(edges.begin(), edges.end(), [&](float e) { return e < top - 2 && e > bottom + 2; }));  // part of the way
        CHECK(edges.back() < bottom);                          // all of the view, the panel down
        CHECK(shade.sprite->layer < h.get("panel").sprite->layer);
        // The conversion to std::string makes this compare the text; == on two const char* would
        // compare addresses.
        h.tap(std::string(opener) == "button_setting" ? "close" : "close-share-panel");
        h.wait(1.2);
        CHECK_FALSE(shade.sprite->enabled);
    }
}

TEST_CASE("in English the share panel's words, buttons and share are English")
{
    Harness h;
    h.openIn("main menu", "English");
    h.frame();
    CHECK(h.texts("share_text").back().starts_with("Help spread this learning game to our family and friends"));
    CHECK(h.texts("share_hadith").back().starts_with("\"Whoever passes on even one piece of knowledge"));
    CHECK(h.get("bagikan").sprite->sprite == "sprites/ui/button_word_bagikan_en.png");
    CHECK(h.get("nanti").sprite->sprite == "sprites/ui/button_word_nanti_en.png");
    openShare(h);
    h.tap("bagikan");
    h.passGate();
    auto shares = h.trace.details("share");
    REQUIRE_FALSE(shares.empty());
    CHECK(shares.back().starts_with("The Qalamora app\tLet's use the Qalamora app\tAssalamu'alaikum, I would like"));
    // Back in Indonesian, the texts are the Indonesian ones again.
    h.tap("close-share-panel");
    // The language changes in the stored preferences only, with no tap on a language button and no
    // new scene. The texts have to follow within two frames.
    h.prefs.set("language", "Indonesia");
    h.frames(2);
    CHECK(h.texts("share_text").back() ==
          "Ayo bantu sebarkan game edukasi ini ke saudara maupun kerabat kita. Agar teman-teman yang lain semakin mudah "
          "untuk belajar mengaji Al-Qur'an.");
}

TEST_CASE("every menu screen carries the settings panel with the slider, the mute button and the languages")
{
    Harness h;
    // One Harness goes through all the screens, so each pass ends by tapping lang_indo: the next
    // screen then starts in Indonesian, and its English title comes from its own lang_eng button.
    for (const char* screen : {"main menu", "menu kuis", "menu harakat", "menu kenal", "menu permainan"}) {
        CAPTURE(screen);
        h.openIn(screen);
        h.tap("button_setting");
        h.wait(1.2);
        CHECK(h.get("panel").worldPosition().y < 0.5f);
        h.tap("lang_eng");
        h.wait(0.6);
        CHECK(h.get("setting_title").sprite->sprite == "sprites/ui/title_pengaturan_en.png");
        h.tap("lang_indo");
        h.wait(0.6);
        CHECK(h.find("button_mute"));
        CHECK(h.get("volume_slider").slider);
    }
}

TEST_CASE("the share panel shows its texts, bagikan opens the share page and shares in the same frame")
{
    Harness h;
    h.openIn("main menu");
    CHECK(h.texts("share_text").back() ==
          "Ayo bantu sebarkan game edukasi ini ke saudara maupun kerabat kita. Agar teman-teman yang lain semakin "
          "mudah untuk belajar mengaji Al-Qur'an.");
    CHECK(h.texts("share_hadith").back() ==
          "\"Barang siapa yang menyampaikan 1 (satu) ilmu saja dan ada orang yang mengamalkannya, maka walaupun yang "
          "menyampaikan sudah tiada (meninggal dunia), dia akan tetap memperoleh pahala.\"(HR. Muslim)");
    openShare(h);
    CHECK(h.get("share-panel").worldPosition().y < 0.5f);
    CHECK_FALSE(h.get("button_kuis").collider->enabled);

    h.tap("bagikan");
    h.passGate();
    const auto& entries = h.trace.entries();
    const TraceEntry* url = nullptr;
    const TraceEntry* share = nullptr;
    // Keeps the last entry of each kind. The pointers lead into the trace's own list, so they are
    // used up before the next tap can add entries to it.
    for (const auto& e : entries) {
        if (e.kind == "url") url = &e;
        if (e.kind == "share") share = &e;
    }
    REQUIRE(url);
    REQUIRE(share);
    // Exact equality is meant: both entries carry the time of one frame, and a share sent a frame
    // later would differ.
    CHECK(url->time == share->time);
    std::string store = SharePanel::storePageUrl();
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    CHECK(store.rfind("https://play.google.com/store/apps/details?id=", 0) == 0);
    // The page address travels inside another address, so its ":", "/", "?" and "=" are
    // percent-encoded. find("id=") + 3 skips those three characters and leaves the bare app id,
    // which is appended as it is.
    CHECK(url->detail == "https://www.facebook.com/sharer.php?u=https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3D" +
                             store.substr(store.find("id=") + 3));
    // Subject, title, the message (its line break shows as a space in the trace) and no picture.
    CHECK(share->detail == "Aplikasi Qalamora\tAyo pakai aplikasi Qalamora\tAssalamu'alaikum, saya ingin berbagi game "
                           "edukasi Qalamora kepada teman-teman. Game ini insya Allah bisa membantu teman-teman dalam "
                           "belajar mengaji Al-Qur'an dari mengenal hijaiyah sampai tajwid. Game ini gratis lho, ayo "
                           "segera download gamenya disini: " + store + "\t");
    CHECK(h.logs().back() == "File exist : False");
    CHECK(SharePanel::settingState == SharePanel::SharePanelEnum::appear);

    // Names with "button" in them are not the panel's; the main buttons behind it are off.
    h.tap("button_exit");
    h.wait(0.5);
    CHECK_FALSE(h.engine->quitting());
    h.tap("close-share-panel");
    CHECK(SharePanel::settingState == SharePanel::SharePanelEnum::disappear);
    CHECK(h.logs().back() == "close-share-panel");
}

TEST_CASE("the share panel coming down leaves a picture of the screen in the data folder, and the share carries it")
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("qalamora-picture-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Harness h;
    // Set before the screen opens, because the screen reads the data folder as it starts and logs
    // it.
    h.headless.links.dataFolder = dir.string();
    h.renderer.pictures = true;
    h.openIn("main menu");
    CHECK_FALSE(std::filesystem::exists(dir / "picture.jpg"));  // not before the panel is asked for
    openShare(h);
    h.tap("bagikan");
    h.passGate();
    CHECK(h.logs().back() == "File exist : True");
    std::ifstream jpeg(dir / "picture.jpg", std::ios::binary);
    char magic[2] = {};
    jpeg.read(magic, 2);
    // A JPEG begins with the bytes FF D8. The casts matter where char is signed: there the byte FF
    // reads as -1 and would not equal the int 0xFF. The inner brackets are needed because doctest
    // cannot take apart an expression with &&.
    CHECK((magic[0] == char(0xFF) && magic[1] == char(0xD8)));
    CHECK_FALSE(std::filesystem::exists(dir / "picture.jpg.part"));
    std::filesystem::remove_all(dir);
}

TEST_CASE("a picture in the data folder goes with the share, nanti quits the app")
{
    auto dir = std::filesystem::temp_directory_path() / ("qalamora-share-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // app looks for it. Its content is no real image; this test is about the file being found and
    // its path passed on.
    std::ofstream(dir / "picture.jpg") << "jpeg";
    Harness h;
    h.headless.links.dataFolder = dir.string();
    h.openIn("main menu");
    CHECK(h.logs().front() == dir.string());
    openShare(h);
    h.tap("bagikan");
    h.passGate();
    CHECK(h.logs().back() == "File exist : True");
    std::string share = h.trace.details("share").back();
    // The picture is the last field, so the text after the last tab is its path.
    CHECK(share.substr(share.rfind('\t') + 1) == (dir / "picture.jpg").string());
    h.tap("nanti");
    CHECK(h.engine->quitting());
    std::filesystem::remove_all(dir);
}

TEST_CASE("where the app cannot quit (a browser page), nanti closes the share panel and nothing quits")
{
    Harness h;
    // Set through the engine, which works on its own copy of the platform; a change to the
    // Harness's platform would not reach it.
    h.engine->platform().canQuit = false;
    h.openIn("main menu");
    openShare(h);
    h.tap("nanti");
    CHECK(SharePanel::settingState == SharePanel::SharePanelEnum::disappear);
    h.engine->quit();  // nor does anything else end the run there
    h.wait(0.5);
    CHECK_FALSE(h.engine->quitting());
    CHECK(h.trace.details("quit").empty());
}

TEST_CASE("whatever already sits where the share picture goes, nothing outside the data folder changes and the screen can be left")
{
    namespace fs = std::filesystem;
    // One thing that may already sit in the data folder. place runs before the app starts and gets
    // the data folder and a file outside it that must survive unchanged.
    struct Case {
        const char* what;
        std::function<void(const fs::path& data, const fs::path& victim)> place;
        bool written;  // a fresh JPEG at picture.jpg, or else one line saying why not
    };
    // Things at the old temporary name do not hinder the picture, and an ordinary older picture is
    // replaced. A link, a FIFO, a folder or a read-only file at picture.jpg itself is left alone,
    // and the picture is refused.
    const Case cases[] = {
        {"nothing", [](auto&, auto&) {}, true},
        {"a FIFO at the old temporary name", [](auto& d, auto&) { ::mkfifo((d / "picture.jpg.part").c_str(), 0600); }, true},
        {"a symlink to a parent's file at the old temporary name",
         [](auto& d, auto& v) { fs::create_symlink(v, d / "picture.jpg.part"); }, true},
        {"an older picture", [](auto& d, auto&) { std::ofstream(d / "picture.jpg") << "old"; }, true},
        {"a symlink to a parent's file", [](auto& d, auto& v) { fs::create_symlink(v, d / "picture.jpg"); }, false},
        {"a FIFO", [](auto& d, auto&) { ::mkfifo((d / "picture.jpg").c_str(), 0600); }, false},
        {"a folder", [](auto& d, auto&) { fs::create_directory(d / "picture.jpg"); }, false},
        {"a read-only file",
         [](auto& d, auto&) {
             std::ofstream(d / "picture.jpg") << "kept";
             fs::permissions(d / "picture.jpg", fs::perms::owner_read);
         },
         false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        test::TempFolder dir;
        const fs::path data = dir / "data", outside = dir / "outside", victim = outside / "letter.txt";
        fs::create_directories(data);
        fs::create_directories(outside);
        std::ofstream(victim) << "a parent's letter";
        c.place(data, victim);
        // symlink_status does not follow links, so a link is recorded as a link and not as the
        // file it points to. An empty place gives not_found.
        auto before = fs::symlink_status(data / "picture.jpg").type();
        {
            // The inner block ends the Harness before the folders are looked through below.
            Harness h;
            h.headless.links.dataFolder = data.string();
            h.renderer.pictures = true;
            h.openIn("main menu");
            openShare(h);
            h.tap("bagikan");
            h.passGate();
            auto logs = h.logs();
            std::vector<std::string> refused;
            // Collects the lines that name the picture file. The data folder's own line is left
            // out, since it tells only where the app stores things.
            for (const auto& l : logs)
                if (l.find("picture.jpg") != std::string::npos && l != data.string()) refused.push_back(l);
            if (c.written) {
                CHECK(refused.empty());
                CHECK(logs.back() == "File exist : True");
                // Again without following links: a link to a regular file would not count as a
                // written picture.
                CHECK(fs::is_regular_file(fs::symlink_status(data / "picture.jpg")));
                std::ifstream jpeg(data / "picture.jpg", std::ios::binary);
                char magic[2] = {};
                jpeg.read(magic, 2);
                CHECK((magic[0] == char(0xFF) && magic[1] == char(0xD8)));
            } else {
                // Exactly one line: a refusal is neither silent nor repeated.
                CHECK(refused.size() == 1);
                CHECK(fs::symlink_status(data / "picture.jpg").type() == before);  // left as it was
            }
            h.tap("close-share-panel");
            h.engine->loadScene("splash");  // leaving the screen: its writer is not waited for
            h.frame();
            CHECK(h.scene() == "splash");
        }
        std::ifstream letter(victim);
        CHECK(std::string(std::istreambuf_iterator<char>(letter), {}) == "a parent's letter");
        // The letter must be the only entry, so a file newly created outside the data folder is
        // caught too, not just a change to the letter.
        CHECK(std::distance(fs::directory_iterator(outside), fs::directory_iterator()) == 1);
        // Looks for names that begin with ".picture.jpg.". A "picture.jpg.part" put there by the
        // case itself has no leading dot and does not count.
        for (const auto& e : fs::directory_iterator(data))  // no temporary file left behind
            CHECK(e.path().filename().string().find(".picture.jpg.") != 0);
    }
}

// In the window a drawn frame waits for the next sixtieth of a second: the frame in which the
// exit button asks to quit draws nothing, so the window closes at once.
TEST_CASE("the frame in which the exit button asks to quit is not drawn")
{
    // Counts drawn frames through end(), which closes each of them, and otherwise behaves as the
    // NullRenderer.
    struct Counting : NullRenderer {
        using NullRenderer::NullRenderer;
        int frames = 0;
        void end() override
        {
            ++frames;
            NullRenderer::end();
        }
    } counting{Size{1280, 800}};
    Harness h;
    h.platform.renderer = &counting;
    h.engine = std::make_unique<Engine>(h.platform, h.registry);  // the engine keeps its own copy of the platform
    h.engine->seed(12345);
    h.openIn("main menu");
    h.wait(0.5);
    // Proves that the new engine draws through this renderer. Without it the last check could pass
    // as 0 == 0.
    REQUIRE(counting.frames > 0);
    const Vec2 at = h.centreOf("button_exit");
    int before = counting.frames;
    h.press(at);
    // The count is taken anew before each step, so when the loop ends, before holds the frames
    // drawn ahead of the step that asked to quit. If 30 were drawn by then, the count must still
    // be 30 afterwards. The button is released only in the first pass, and 60 passes bound the
    // wait.
    for (int i = 0; !h.engine->quitting() && i < 60; ++i) {
        before = counting.frames;
        if (i == 0) h.release(at);
        else h.frame();
    }
    REQUIRE(h.engine->quitting());
    CHECK(counting.frames == before);
}
