// Advertising: what the screens ask of the ad service, in what order, and that nobody waits for
// an ad. The headless service records one "ad" line per call: the call, the unit id and, for a
// load directed at children, "child-directed".
#include "external/Admob.h"
#include "quiz/Scoreboard.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

using namespace qa;
using qa::test::Harness;

namespace {

std::vector<std::string> calls(const Harness& h)
{
    std::vector<std::string> out;
    for (const auto& d : h.trace.details("ad")) out.push_back(d.substr(0, d.find('\t')));
    return out;
}

using Calls = std::vector<std::string>;

nlohmann::json button(const std::string& name, double x, nlohmann::json script)
{
    return {{"name", name}, {"position", {x, 0}}, {"sprite", "sprites/square.png"}, {"collider", "sprite"},
            {"audio", "audio/click.ogg"}, {"scripts", {std::move(script)}}};
}

// A harness whose app carries ads, whatever the build under test says.
struct AdHarness : Harness {
    explicit AdHarness(std::string root) : Harness(std::move(root)) { Admob::settings.ads = true; }
};

nlohmann::json sceneOf(std::vector<nlohmann::json> objects) { return {{"objects", std::move(objects)}}; }

nlohmann::json controller(bool requestBanner, bool requestInterstitial, bool showBanner, bool showInterstitial)
{
    return {{"name", "ads"}, {"scripts", {{{"class", "AdmobController"}, {"requestBanner", requestBanner},
                                           {"requestInterstitial", requestInterstitial},
                                           {"showBanner", showBanner}, {"showInterstitial", showInterstitial}}}}};
}

// Every screen a child passes on the way through the shipped app's ad screens: the main menu
// (which requests both ads), the parents' corner, a result screen and its reload button.
void tourAdScreens(Harness& h)
{
    h.openIn("main menu");
    h.tap("button_parents");
    h.passGate();
    h.waitFor("orang tua");
    h.frame();
    h.tap("button_corner_back");
    h.waitFor("main menu");
    Scoreboard::previousScene = "kuis huruf";
    h.engine->loadScene("Scoreboard");
    h.waitFor("Scoreboard");
    h.frame();
    h.tap("buttonReload");
    h.waitFor("kuis huruf");
}

}  // namespace

TEST_CASE("every request the shipped screens make is directed at children, and none holds a screen up")
{
    Harness h;
    Admob::settings.ads = true;  // whatever this build says; the program's own build is checked from outside
    tourAdScreens(h);
    int loads = 0;
    for (const auto& line : h.trace.details("ad")) {
        CAPTURE(line);
        if (line.starts_with("load")) {
            ++loads;
            CHECK(line.ends_with("\tchild-directed"));
        } else {
            CHECK(line.find("child-directed") == std::string::npos);
        }
    }
    CHECK(loads == 4);  // two visits to the main menu, a banner and an interstitial each
    // The reload press asked for the interstitial, which never loads here: it is skipped and the
    // quiz opens after the bounce as always.
    auto logs = h.logs();
    CHECK(std::count(logs.begin(), logs.end(), "Interstitial is not ready yet.") == 1);
    const auto& e = h.trace.entries();
    auto at = [&](auto pred) { return std::find_if(e.begin(), e.end(), pred)->time; };
    double notReady = at([](const TraceEntry& t) { return t.detail == "Interstitial is not ready yet."; });
    double opened = at([](const TraceEntry& t) { return t.kind == "scene" && t.detail == "kuis huruf"; });
    CHECK(opened - notReady == doctest::Approx(0.15).epsilon(0.2));
}

TEST_CASE("with ads built out nothing is requested and no ad step logs, and every screen works as before")
{
    Harness h;
    Admob::settings.ads = false;
    tourAdScreens(h);
    CHECK(h.trace.details("ad").empty());
    for (const auto& line : h.logs()) {
        CAPTURE(line);
        CHECK(line != "Quit");
        CHECK(line.find("Interstitial") == std::string::npos);
    }
    CHECK(h.scenes() == std::vector<std::string>{"main menu", "orang tua", "main menu", "Scoreboard", "kuis huruf"});
}

TEST_CASE("AdmobController: requests first, then the banner shown or hidden, then the interstitial")
{
    struct Case { bool existing; bool reqB, reqI, showB, showI; Calls expected; };
    const Case cases[] = {
        // No banner yet: showing or hiding does nothing.
        {false, false, false, false, false, {}},
        {false, false, false, true, false, {}},
        // An existing banner is hidden on a screen whose showBanner is clear, shown where it is set.
        {true, false, false, false, false, {"hideBanner"}},
        {true, false, false, true, false, {"showBanner"}},
        // A new banner replaces the old one, which is destroyed, before it is shown.
        {true, true, false, true, false, {"destroyBanner", "createBanner", "loadBanner", "showBanner"}},
        {false, true, true, false, true,
         {"createBanner", "loadBanner", "createInterstitial", "loadInterstitial", "hideBanner", "isLoaded"}},
        // showInterstitial without an interstitial asks nothing.
        {false, false, false, false, true, {}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.existing); CAPTURE(c.reqB); CAPTURE(c.reqI); CAPTURE(c.showB); CAPTURE(c.showI);
        AdHarness h(qa::test::fixtureAssets());
        h.assets.addScene("screen", sceneOf({controller(c.reqB, c.reqI, c.showB, c.showI)}).dump());
        h.assets.addScene("away", R"({"objects": [{"name": "marker"}]})");
        if (c.existing) Admob::RequestBanner(*h.engine);
        h.trace.clear();
        REQUIRE(h.open("screen"));
        h.frame();
        CHECK(calls(h) == c.expected);
        h.engine->loadScene("away");
        h.frame();
        CHECK(h.logs().back() == "Quit");
    }
}

TEST_CASE("the banner step hides the banner before Main and Karakter, ahead of the bounce")
{
    struct Case { const char* level; bool hides; };
    for (const Case& c : {Case{"Main", true}, Case{"Karakter", true}, Case{"main", false}, Case{"Main menu", false}}) {
        CAPTURE(c.level);
        AdHarness h(qa::test::fixtureAssets());
        h.assets.addScene("screen", sceneOf({button("go", 0, {{"class", "ButtonScene"}, {"levelName", c.level}})}).dump());
        h.assets.addScene(c.level, R"({"objects": [{"name": "marker"}]})");
        REQUIRE(h.open("screen"));
        h.frame();
        Admob::RequestBanner(*h.engine);
        h.trace.clear();
        h.tap("go");
        h.waitFor(c.level);
        if (!c.hides) {
            CHECK(calls(h).empty());
            continue;
        }
        // "Hide Ads", the hide call, then the click of the bounce.
        std::vector<std::string> order;
        for (const auto& e : h.trace.entries())
            if (e.kind != "scene") order.push_back(e.kind + " " + e.detail.substr(0, e.detail.find('\t')));
        CHECK(order == std::vector<std::string>{"log Hide Ads", "ad hideBanner", "clip audio/click.ogg"});
    }
}

TEST_CASE("the interstitial step of ButtonScene: only back, buttonMenu and buttonReload buttons, after the click")
{
    struct Case { const char* name; bool flag; int interstitial; std::vector<std::string> after; };
    // interstitial: 0 none, 1 requested but not loaded, 2 loaded
    const Case cases[] = {
        {"button_corner_back", true, 0, {"log Interstitial null"}},
        {"backToMenu", true, 1, {"ad isLoaded", "log Interstitial is not ready yet."}},
        {"buttonMenu", true, 2, {"ad isLoaded", "ad showInterstitial"}},
        {"buttonReload", true, 2, {"ad isLoaded", "ad showInterstitial"}},
        {"buttonHome", true, 2, {}},
        {"button_corner_back", false, 2, {}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name); CAPTURE(c.flag); CAPTURE(c.interstitial);
        AdHarness h(qa::test::fixtureAssets());
        h.assets.addScene("screen", sceneOf({button(c.name, 0, {{"class", "ButtonScene"}, {"levelName", "next"},
                                                                {"loadInterstitialAds", c.flag}})}).dump());
        h.assets.addScene("next", R"({"objects": [{"name": "marker"}]})");
        if (c.interstitial == 2) h.headless.ads.fillAfter = 0;
        REQUIRE(h.open("screen"));
        h.frame();
        if (c.interstitial) Admob::RequestInterstitial(*h.engine);
        h.trace.clear();
        double pressed = h.now();
        h.tap(c.name);
        h.waitFor("next");
        std::vector<std::string> order;
        for (const auto& e : h.trace.entries())
            if (e.kind != "scene") order.push_back(e.kind + " " + e.detail.substr(0, e.detail.find('\t')));
        std::vector<std::string> expected{"clip audio/click.ogg"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        CHECK(order == expected);
        // Whatever the ad did, the screen changes when the bounce ends.
        CHECK(h.trace.entries().back().time - pressed == doctest::Approx(0.15).epsilon(0.2));
    }
}

TEST_CASE("the interstitial step of ButtonReload shows a loaded ad and is silent otherwise")
{
    for (int interstitial : {0, 1, 2}) {
        CAPTURE(interstitial);
        AdHarness h(qa::test::fixtureAssets());
        h.assets.addScene("screen", sceneOf({button("again", 0, {{"class", "ButtonReload"}, {"loadInterstitialAds", true}})}).dump());
        h.assets.addScene("quiz", R"({"objects": [{"name": "marker"}]})");
        Scoreboard::previousScene = "quiz";
        if (interstitial == 2) h.headless.ads.fillAfter = 0;
        REQUIRE(h.open("screen"));
        h.frame();
        if (interstitial) Admob::RequestInterstitial(*h.engine);
        h.trace.clear();
        h.tap("again");
        h.waitFor("quiz");
        Calls expected = interstitial == 0 ? Calls{} : interstitial == 1 ? Calls{"isLoaded"} : Calls{"isLoaded", "showInterstitial"};
        CHECK(calls(h) == expected);
        CHECK(h.logs() == (interstitial == 1 ? std::vector<std::string>{"Interstitial is not ready yet."}
                                             : std::vector<std::string>{}));
    }
}

TEST_CASE("a new banner destroys the one it replaces, only the newest is held")
{
    AdHarness h(qa::test::fixtureAssets());
    h.assets.addScene("screen", R"({"objects": [{"name": "ads", "scripts": [{"class": "Admob"}]}]})");
    for (int visit = 0; visit < 3; ++visit) {
        REQUIRE(h.open("screen"));
        h.frame();
    }
    CHECK(h.headless.ads.liveBanners() == 1);
    auto c = calls(h);
    CHECK(std::count(c.begin(), c.end(), "createBanner") == 3);
    CHECK(std::count(c.begin(), c.end(), "destroyBanner") == 2);
    CHECK(std::count(c.begin(), c.end(), "destroyInterstitial") == 2);
    // Hiding acts on the banner held now.
    h.trace.clear();
    Admob::hideBanner(*h.engine);
    CHECK(calls(h) == Calls{"hideBanner"});
}

TEST_CASE("a banner that is really shown keeps a strip at the bottom, the screen is laid out above it")
{
    AdHarness h(qa::test::fixtureAssets());
    h.headless.ads.fillAfter = 0.5;
    h.assets.addScene("screen", R"({"objects": [{"name": "ads", "scripts": [{"class": "Admob"}]}]})");
    h.assets.addScene("quiet", sceneOf({controller(false, false, false, false)}).dump());
    REQUIRE(h.open("screen"));
    h.frame();
    CHECK(h.engine->camera().screen.h == 800);  // requested, not yet filled
    h.wait(0.6);
    CHECK(h.engine->camera().screen.h == 800 - h.headless.ads.bannerPixels);
    h.engine->loadScene("quiet");
    h.frames(3);
    CHECK(h.engine->camera().screen.h == 800);  // hidden there
}
