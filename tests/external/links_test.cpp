// Link and mail buttons: what leaves the app, and when, as the trace's url and mail lines show.
#include "frame/ButtonLink.h"
#include "platform/BuildSettings.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

using namespace qa;
using qa::test::Harness;

namespace {

// One link button and one mail button, each with a 0.5 s click.
std::string buttons(const std::string& url, const std::string& email, const std::string& subject)
{
    nlohmann::json link = {{"class", "ButtonLink"}, {"url", url}};
    nlohmann::json mail = {{"class", "ButtonEmail"}, {"email", email}, {"subject", subject}};
    nlohmann::json scene = {{"objects", {
        {{"name", "link"}, {"position", {-3, 0}}, {"sprite", "sprites/square.png"}, {"collider", "sprite"},
         {"audio", "audio/click_long.ogg"}, {"scripts", {link}}},
        {{"name", "mail"}, {"position", {3, 0}}, {"sprite", "sprites/square.png"}, {"collider", "sprite"},
         {"audio", "audio/click_long.ogg"}, {"scripts", {mail}}}}}};
    return scene.dump();
}

void openButtons(Harness& h, const std::string& url, const std::string& email = "", const std::string& subject = "")
{
    h.assets.addScene("links", buttons(url, email, subject));
    h.assets.addScene("elsewhere", R"({"objects": [{"name": "marker"}]})");
    REQUIRE(h.open("links"));
    h.frame();
}

double timeOf(const Harness& h, const std::string& kind, int nth = 0)
{
    for (const auto& e : h.trace.entries())
        if (e.kind == kind && nth-- == 0) return e.time;
    FAIL("no " << kind << " line");
    return 0;
}

}  // namespace

TEST_CASE("the mail link is mailto:, the address, ?subject= and the subject, with nothing escaped")
{
    struct Case { const char* email; const char* subject; const char* link; };
    const Case cases[] = {
        {"guru@example.org", "Masukan", "mailto:guru@example.org?subject=Masukan"},
        {"guru@example.org", "", "mailto:guru@example.org?subject="},
        {"guru@example.org", "Salam & terima kasih? #1 = 100%", "mailto:guru@example.org?subject=Salam & terima kasih? #1 = 100%"},
        {"a+b@example.org", "Ümit ünlü", "mailto:a+b@example.org?subject=Ümit ünlü"},
        {"", "tanpa alamat", "mailto:?subject=tanpa alamat"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.subject);
        Harness h(qa::test::fixtureAssets());
        openButtons(h, "https://example.org/", c.email, c.subject);
        h.tap("mail");
        h.wait(1);
        CHECK(h.trace.details("mail") == std::vector<std::string>{c.link});
        CHECK(h.trace.details("url").empty());
    }
}

TEST_CASE("a link opens its address unchanged once the click has played, and only then")
{
    const std::string url = "https://example.org/a b?x=1&y=%20#top";
    Harness h(qa::test::fixtureAssets());
    openButtons(h, url);
    double pressed = h.now();
    h.tap("link");
    h.wait(0.4);
    CHECK(h.trace.details("url").empty());
    h.wait(0.3);
    REQUIRE(h.trace.details("url") == std::vector<std::string>{url});
    CHECK(timeOf(h, "url") - pressed == doctest::Approx(0.5).epsilon(0.08));
    // The press bounced the button and played its click.
    CHECK(h.get("link").localScale == Vec3{1, 1, 1});
    CHECK(h.clips().front() == "audio/click_long.ogg");
}

TEST_CASE("two quick presses open the target twice, each after its own wait")
{
    Harness h(qa::test::fixtureAssets());
    openButtons(h, "https://example.org/", "guru@example.org", "x");
    SUBCASE("link")
    {
        h.tap("link");
        h.wait(0.2);
        h.tap("link");
        h.wait(1);
        REQUIRE(h.trace.details("url").size() == 2);
        CHECK(timeOf(h, "url", 1) - timeOf(h, "url", 0) == doctest::Approx(0.2 + 2 / 60.0).epsilon(0.1));
    }
    SUBCASE("mail")
    {
        h.tap("mail");
        h.wait(0.1);
        h.tap("mail");
        h.wait(1);
        CHECK(h.trace.details("mail").size() == 2);
    }
}

TEST_CASE("leaving the screen before the click has played opens nothing")
{
    Harness h(qa::test::fixtureAssets());
    openButtons(h, "https://example.org/", "guru@example.org", "x");
    h.tap("link");
    h.tap("mail");
    h.wait(0.2);
    h.engine->loadScene("elsewhere");
    h.wait(1);
    CHECK(h.scene() == "elsewhere");
    CHECK(h.trace.details("url").empty());
    CHECK(h.trace.details("mail").empty());
}

TEST_CASE("the address is taken at the press, the subject when the click has played")
{
    Harness h(qa::test::fixtureAssets());
    openButtons(h, "https://example.org/", "first@example.org", "old");
    auto& script = dynamic_cast<ButtonEmail&>(*h.get("mail").scripts.front());
    h.tap("mail");
    h.wait(0.2);
    script.email = "second@example.org";
    script.subject = "new";
    h.wait(1);
    CHECK(h.trace.details("mail") == std::vector<std::string>{"mailto:first@example.org?subject=new"});
}

TEST_CASE("a whole text ${NAME} in a scene is the build setting NAME; anything else stays as written")
{
    const auto web = buildSetting("QALAMORA_WEB_URL");
    REQUIRE(web);
    struct Case { const char* text; std::optional<std::string> expanded; };
    const Case cases[] = {
        {"${QALAMORA_WEB_URL}", *web},
        {"${QALAMORA_FEEDBACK_SUBJECT}", buildSetting("QALAMORA_FEEDBACK_SUBJECT")},
        {"${NO_SUCH_SETTING}", std::nullopt},
        {"${}", std::nullopt},
        {"https://example.org/${QALAMORA_WEB_URL}", "https://example.org/${QALAMORA_WEB_URL}"},
        {"$QALAMORA_WEB_URL", "$QALAMORA_WEB_URL"},
        {"", ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        CHECK(expandBuildSetting(c.text) == c.expanded);
    }
}

TEST_CASE("the parents' corner on the main menu opens the built web page, store page and feedback mail")
{
    Harness h;
    h.openIn("main menu");
    h.tap("button_parents");
    h.waitFor("orang tua");
    h.frame();
    h.tap("button_parents_web");
    h.wait(1.5);
    h.tap("button_parents_rate");
    h.wait(1.5);
    h.tap("button_parents_mail");
    h.wait(1.5);
    CHECK(h.trace.details("url") ==
          std::vector<std::string>{*buildSetting("QALAMORA_WEB_URL"), *buildSetting("QALAMORA_STORE_URL")});
    CHECK(h.trace.details("mail") ==
          std::vector<std::string>{"mailto:" + *buildSetting("QALAMORA_FEEDBACK_EMAIL") + "?subject=" +
                                   *buildSetting("QALAMORA_FEEDBACK_SUBJECT")});
    h.tap("button_corner_back");
    h.waitFor("main menu");
}

TEST_CASE("the parents' button does not answer while the settings panel covers the menu")
{
    Harness h;
    h.openIn("main menu");
    h.wait(0.5);
    h.tap("button_setting");
    h.wait(1);
    Vec2 parents = h.centreOf("button_parents");
    h.press(parents);
    h.release(parents);
    h.wait(0.5);
    CHECK(h.scene() == "main menu");
    h.tap("close");
    h.wait(1);
    h.press(parents);
    h.release(parents);
    h.waitFor("orang tua");
}
