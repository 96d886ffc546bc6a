// Link and mail buttons: what leaves the app, and when, as the trace's url and mail lines show.
// Each asks the parents' gate once its click has played; the tests answer it as an adult.
#include "frame/ButtonLink.h"
#include "platform/BuildSettings.h"
#include "platform/UrlText.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

using namespace qa;
using qa::test::Harness;

namespace {

// One link button and one mail button, each with a 0.5 s click, and the parents' gate.
std::string buttons(const std::string& url, const std::string& email, const std::string& subject)
{
    nlohmann::json link = {{"class", "ButtonLink"}, {"url", url}};
    nlohmann::json mail = {{"class", "ButtonEmail"}, {"email", email}, {"subject", subject}};
    // The two scripts sit in arrays of one, and the gate's text is parsed first so that it joins
    // the list as a third object rather than as a string.
    nlohmann::json scene = {{"objects", {
        {{"name", "link"}, {"position", {-3, 0}}, {"sprite", "sprites/square.png"}, {"collider", "sprite"},
         {"audio", "audio/click_long.ogg"}, {"scripts", {link}}},
        {{"name", "mail"}, {"position", {3, 0}}, {"sprite", "sprites/square.png"}, {"collider", "sprite"},
         {"audio", "audio/click_long.ogg"}, {"scripts", {mail}}},
        nlohmann::json::parse(qa::test::gateObject())}}};
    return scene.dump();
}

// Registers "elsewhere" beside the screen under test so a test has somewhere to leave to. The
// frame after opening runs before the caller's first tap. With the default empty email the mail
// button is not shown.
void openButtons(Harness& h, const std::string& url, const std::string& email = "", const std::string& subject = "")
{
    h.assets.addScene("links", buttons(url, email, subject));
    h.assets.addScene("elsewhere", R"({"objects": [{"name": "marker"}]})");
    REQUIRE(h.open("links"));
    h.frame();
}

double timeOf(const Harness& h, const std::string& kind, int nth = 0)
{
    // Counting starts at 0, and nth goes down only on entries of the wanted kind, because && skips
    // the decrement for the others. With nth = 1 the first match compares 1 with 0 and leaves 0,
    // so the second match is returned.
    for (const auto& e : h.trace.entries())
        if (e.kind == kind && nth-- == 0) return e.time;
    // FAIL ends the test case here; the return after it only gives the function a value on every
    // path.
    FAIL("no " << kind << " line");
    return 0;
}

}  // namespace

TEST_CASE("the mail link is mailto:, a plain address, ?subject= and the subject percent-encoded, anything else is refused")
{
    struct Case { const char* email; const char* subject; const char* link; };  // link null: refused
    // Encoding works on UTF-8 bytes: "Ü" is the two bytes C3 9C and becomes %C3%9C. A space
    // becomes %20, not a plus sign, and an empty subject still leaves "?subject=" in the link.
    const Case cases[] = {
        {"guru@example.org", "Masukan", "mailto:guru@example.org?subject=Masukan"},
        {"guru@example.org", "", "mailto:guru@example.org?subject="},
        {"guru@example.org", "Salam & terima kasih? #1 = 100%",
         "mailto:guru@example.org?subject=Salam%20%26%20terima%20kasih%3F%20%231%20%3D%20100%25"},
        {"a+b@example.org", "Ümit ünlü", "mailto:a+b@example.org?subject=%C3%9Cmit%20%C3%BCnl%C3%BC"},
        {"guru@example.org", "x&attach=/etc/passwd", "mailto:guru@example.org?subject=x%26attach%3D%2Fetc%2Fpasswd"},
        // Addresses that would add to the link, or are no address at all.
        {"a@b.c?attach=/etc/passwd", "x", nullptr},
        {"a@b.c&cc=all@example.org", "x", nullptr},
        {"a@b.c#x", "x", nullptr},
        {"a@b.c,c@d.e", "x", nullptr},
        {"a%3Fattach@b.c", "x", nullptr},
        {"guru @example.org", "x", nullptr},
        {"guru@example.org\n", "x", nullptr},
        {"a@b@c.d", "x", nullptr},
        {"guru", "x", nullptr},
        // A subject whose characters would read another way than they are.
        {"guru@example.org", "gpj.\u202Eexe", nullptr},
        {"guru@example.org", "line\r\nBcc: x@y.z", nullptr},
    };
    for (const Case& c : cases) {
        CAPTURE(c.email);
        CAPTURE(c.subject);
        // A new harness for each case keeps the trace and log counts below to this one press.
        Harness h(qa::test::fixtureAssets());
        openButtons(h, "https://example.org/", c.email, c.subject);
        h.tap("mail");
        if (c.link) h.passGate();  // a link the app would open asks the gate; a refused one never does
        else h.wait(1);
        // A refused link has had a full second by now, twice the length of the click, so anything
        // it was going to send would be in the trace. Mail has its own kind of line and must not
        // show up as a url.
        CHECK(h.trace.details("url").empty());
        if (c.link) {
            CHECK(h.trace.details("mail") == std::vector<std::string>{c.link});
        } else {
            CHECK(h.trace.details("mail").empty());
            // Stops the case when the log is empty, since back() on an empty vector is undefined.
            // The find() == 0 below asks for a prefix, leaving the rest of the line free.
            REQUIRE(h.logs().size() == 1);
            CHECK(h.logs().back().find("refused a mail link") == 0);
        }
    }
}

TEST_CASE("a link with a writing-direction or control character is refused with one line")
{
    for (const char* url : {"https://example.org/\u202Egpj.exe", "https://example.org/\u2067x", "https://example.org/\x1b[2J"}) {
        CAPTURE(url);
        Harness h(qa::test::fixtureAssets());
        // The mail button is given an address because a button without one writes a log line of
        // its own, and the check below allows just the refusal.
        openButtons(h, url, "guru@example.org");
        h.tap("link");
        h.wait(1);
        CHECK(h.trace.details("url").empty());
        CHECK(h.logs() == std::vector<std::string>{"refused a link holding control or writing-direction characters"});
    }
}

TEST_CASE("a button with no address is not shown and opens nothing")
{
    Harness h(qa::test::fixtureAssets());
    openButtons(h, "", "", "tanpa alamat");
    CHECK(h.find("link") == nullptr);
    CHECK(h.find("mail") == nullptr);
    // One line for each of the two buttons left out, written by the time the first frame is over.
    CHECK(h.trace.details("log").size() == 2);
    h.wait(1);
    CHECK(h.trace.details("url").empty());
    CHECK(h.trace.details("mail").empty());
}

TEST_CASE("a link asks the parents' gate once the click has played, and opens its address unchanged on the answer")
{
    // Holds a raw space, an already encoded %20 and a fragment, so encoding, decoding or cutting
    // the address anywhere on the way would show.
    const std::string url = "https://example.org/a b?x=1&y=%20#top";
    Harness h(qa::test::fixtureAssets());
    openButtons(h, url);
    double pressed = h.now();
    h.tap("link");
    // 0.4 s is still inside the 0.5 s click, so the gate must be silent; the next 0.3 s carry the
    // clock to about 0.7 s, past its end.
    h.wait(0.4);
    CHECK(h.trace.details("gate").empty());
    h.wait(0.3);
    CHECK(h.trace.details("gate") == std::vector<std::string>{"asked\t" + url});
    // Approx scales its epsilon by one plus the larger value, so 0.08 allows roughly 0.08 * 1.5 =
    // 0.12 s either way, room for the question falling on a frame boundary.
    CHECK(timeOf(h, "gate") - pressed == doctest::Approx(0.5).epsilon(0.08));
    // An unanswered question opens nothing, however long it stands; only the answer below lets the
    // address out.
    h.wait(2);
    CHECK(h.trace.details("url").empty());
    h.passGate();
    REQUIRE(h.trace.details("url") == std::vector<std::string>{url});
    CHECK(h.trace.details("gate").back() == "passed\t" + url);
    // The press bounced the button and played its click.
    CHECK(h.get("link").localScale == Vec3{1, 1, 1});
    CHECK(h.clips().front() == "audio/click_long.ogg");
}

TEST_CASE("two quick presses ask the gate once: the second finds it asking, and the answer opens the target once")
{
    Harness h(qa::test::fixtureAssets());
    openButtons(h, "https://example.org/", "guru@example.org", "x");
    for (const char* button : {"link", "mail"}) {
        CAPTURE(button);
        h.tap(button);
        // The second press lands while the first click is still playing. The first asks at about
        // 0.5 s and the second at about 0.7 s, when the question is already open, and the wait of
        // 1 s covers both.
        h.wait(0.2);
        h.tap(button);
        h.wait(1);
        auto gate = h.trace.details("gate");
        REQUIRE(gate.size() == 2);
        CHECK(gate[0].starts_with("asked\t"));
        CHECK(gate[1].ends_with("\tanother question is open"));
        h.passGate();
        h.wait(1);
        // Adding both kinds lets one check serve either button, as only one of them was pressed in
        // this round.
        CHECK(h.trace.details("url").size() + h.trace.details("mail").size() == 1);
        // The harness is shared by both rounds, so the lines of the link must go before the mail
        // button's are counted.
        h.trace.clear();
    }
}

TEST_CASE("leaving the screen before the click has played opens nothing")
{
    Harness h(qa::test::fixtureAssets());
    openButtons(h, "https://example.org/", "guru@example.org", "x");
    h.tap("link");
    h.tap("mail");
    // Leaves at 0.2 s, with both clicks unfinished, then waits well past the moment they would
    // have ended. A press that outlived its screen would show there.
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
    // The cast to a reference throws if the button's first script is of another class, so the test
    // cannot go on with the wrong object.
    auto& script = dynamic_cast<ButtonEmail&>(*h.get("mail").scripts.front());
    h.tap("mail");
    h.wait(0.2);
    // Both fields change 0.2 s into the click, between the press and the question. The link
    // expected below mixes the old address with the new subject, which pins down when each one is
    // read.
    script.email = "second@example.org";
    script.subject = "new";
    h.passGate();
    CHECK(h.trace.details("mail") == std::vector<std::string>{"mailto:first@example.org?subject=new"});
}

TEST_CASE("a whole text ${NAME} in a scene is the build setting NAME, anything else stays as written")
{
    const auto web = buildSetting("QALAMORA_WEB_URL");
    // The table dereferences this value, so the test stops here if the build does not have the
    // setting.
    REQUIRE(web);
    // No value means the text names a setting that does not exist; that differs from an empty
    // string, which comes back as itself.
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

// The skip condition is worked out when the test is registered. The body dereferences the settings
// without checking them, so it relies on being skipped in a build that lacks the addresses.
TEST_CASE("the parents' corner on the main menu opens the built web page, store page and feedback mail" * doctest::skip(!qa::test::addressesBuiltIn()))
{
    Harness h;
    h.openIn("main menu");
    h.tap("button_parents");
    h.passGate();
    h.waitFor("orang tua");
    h.frame();
    // The order matters: web before store is the order of the two url lines expected below. Every
    // button asks the gate anew, so each press is answered before the next.
    for (const char* button : {"button_parents_web", "button_parents_rate", "button_parents_mail"}) {
        h.tap(button);
        h.passGate();
        h.wait(0.5);
    }
    CHECK(h.trace.details("url") ==
          std::vector<std::string>{*buildSetting("QALAMORA_WEB_URL"), *buildSetting("QALAMORA_STORE_URL")});
    CHECK(h.trace.details("mail") ==
          std::vector<std::string>{"mailto:" + *buildSetting("QALAMORA_FEEDBACK_EMAIL") + "?subject=" +
                                   percentEncoded(*buildSetting("QALAMORA_FEEDBACK_SUBJECT"))});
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
    // The point is taken once and pressed by position, so the press goes to whatever lies on top
    // there.
    Vec2 parents = h.centreOf("button_parents");
    h.press(parents);
    h.release(parents);
    h.wait(0.5);
    CHECK(h.scene() == "main menu");
    h.tap("close");
    h.wait(1);
    // The same point now opens the corner, which shows that the first press failed because of the
    // panel and not because it missed the button.
    h.press(parents);
    h.release(parents);
    h.passGate();
    h.waitFor("orang tua");
}
