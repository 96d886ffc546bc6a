// The parents' gate on the shipped screens: a child's taps never take anything out of the app,
// an adult's answer does; the trace tells each question asked, passed and refused.
#include "engine/ObjectNames.h"
#include "frame/LanguageSetting.h"
#include "frame/ParentsGate.h"
#include "platform/BuildSettings.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <functional>

using namespace qa;
using qa::test::Harness;

namespace {

// Nothing left the app: no link, mail or share, and the screen did not change.
void checkNothingLeft(Harness& h, const std::string& screen)
{
    CHECK(h.trace.details("url").empty());
    CHECK(h.trace.details("mail").empty());
    CHECK(h.trace.details("share").empty());
    CHECK(h.scene() == screen);
}

std::string digitOtherThan(char d) { return names::kGateKeys[(d - '0' + 1) % 10]; }

// What a child might do once the gate asks.
struct ChildTry {
    const char* story;
    std::function<void(Harness&, const std::string& answer)> act;
    const char* refusal;  // the gate's last line ends with it; empty: it is still asking
};

const ChildTry kTries[] = {
    {"taps nothing more", [](Harness&, const std::string&) {}, ""},
    {"taps one key", [](Harness& h, const std::string&) { h.tap(names::kGateKeys[1]); }, ""},
    {"taps a wrong first digit, then the right second one",
     [](Harness& h, const std::string& a) { h.tap(digitOtherThan(a[0])); h.tap(names::kGateKeys[a[1] - '0']); },
     "wrong answer"},
    {"taps the right first digit, then a wrong one",
     [](Harness& h, const std::string& a) { h.tap(names::kGateKeys[a[0] - '0']); h.tap(digitOtherThan(a[1])); },
     "wrong answer"},
    {"taps the same key over and over",
     [](Harness& h, const std::string&) {
         // as long as the gate asks: a wrong answer's last digit closes it
         for (int i = 0; i < 6 && ParentsGate::asking(*h.engine); ++i) h.tap(names::kGateKeys[7]);
     },
     "wrong answer"},
    {"taps the close control", [](Harness& h, const std::string&) { h.tap(names::gate_close); }, "closed"},
    {"taps beside the panel", [](Harness& h, const std::string&) { Vec2 p{40, 780}; h.press(p); h.release(p); }, "left"},
    {"presses the back key", [](Harness& h, const std::string&) { h.backKey(); }, "left"},
};

// Each way out of the app, from the screen it is on: the tap that asks, and what it would open.
struct Guarded {
    const char* screen;
    std::function<void(Harness&)> ask;
    const char* behind;  // what the gate's lines name
};

void openShare(Harness& h)
{
    h.tap("button_share");
    h.wait(1.5);
}

const Guarded kGuarded[] = {
    {"main menu", [](Harness& h) { h.tap("button_parents"); }, "orang tua"},
    {"main menu", [](Harness& h) { openShare(h); h.tap(names::bagikan); }, "share"},
    {"orang tua", [](Harness& h) { h.tap("button_parents_web"); }, nullptr},
    {"orang tua", [](Harness& h) { h.tap("button_parents_mail"); }, nullptr},
};

std::string lastGateLine(const Harness& h)
{
    auto lines = h.trace.details("gate");
    return lines.empty() ? "" : lines.back();
}

}  // namespace

TEST_CASE("a child's taps on the gate never leave the app, the gate refuses and nothing opens" * doctest::skip(!qa::test::addressesBuiltIn()))
{
    for (const Guarded& g : kGuarded)
        for (const ChildTry& t : kTries) {
            CAPTURE(g.screen);
            CAPTURE(t.story);
            Harness h;
            h.openIn(g.screen);
            h.wait(0.5);
            g.ask(h);
            h.wait(1);
            ParentsGate* gate = ParentsGate::asking(*h.engine);
            REQUIRE(gate);
            CHECK(h.trace.details("gate").front().starts_with("asked\t"));
            if (g.behind) CHECK(h.trace.details("gate").front() == std::string("asked\t") + g.behind);
            t.act(h, std::to_string(gate->answer()));
            h.wait(2);
            checkNothingLeft(h, g.screen);
            if (*t.refusal) {
                CHECK(lastGateLine(h).starts_with("refused\t"));
                CHECK(lastGateLine(h).ends_with(std::string("\t") + t.refusal));
                CHECK_FALSE(ParentsGate::asking(*h.engine));
                CHECK_FALSE(h.find(names::parents_gate));
            } else {
                CHECK(ParentsGate::asking(*h.engine));
            }
        }
}

TEST_CASE("an adult's answer opens what lies behind the gate, once" * doctest::skip(!qa::test::addressesBuiltIn()))
{
    SUBCASE("the parents' corner")
    {
        Harness h;
        h.openIn("main menu");
        h.tap("button_parents");
        h.passGate();
        h.waitFor("orang tua");
        CHECK(h.trace.details("gate") == std::vector<std::string>{"asked\torang tua", "passed\torang tua"});
    }
    SUBCASE("a link")
    {
        Harness h;
        h.openIn("orang tua");
        h.tap("button_parents_web");
        h.passGate();
        h.wait(1);
        CHECK(h.trace.details("url").size() == 1);
        CHECK(lastGateLine(h) == "passed\t" + h.trace.details("url").front());
    }
    SUBCASE("the share")
    {
        Harness h;
        h.openIn("main menu");
        openShare(h);
        h.tap(names::bagikan);
        h.passGate();
        CHECK(h.trace.details("url").size() == 1);
        CHECK(h.trace.details("share").size() == 1);
    }
}

TEST_CASE("leaving the screen while the gate asks refuses it, and the next screen opens nothing" * doctest::skip(!qa::test::addressesBuiltIn()))
{
    Harness h;
    h.openIn("orang tua");
    h.tap("button_parents_web");
    h.wait(1);
    REQUIRE(ParentsGate::asking(*h.engine));
    h.engine->loadScene("main menu");
    h.wait(1);
    CHECK(lastGateLine(h) == "refused\t" + *buildSetting("QALAMORA_WEB_URL") + "\tscreen left");
    CHECK(h.trace.details("url").empty());
}

TEST_CASE("the gate asks in words, in the app language, for a two-digit number" * doctest::skip(!qa::test::addressesBuiltIn()))
{
    CHECK(ParentsGate::questionText(7, 3, true) == "Khusus orang tua\nBerapa tujuh kali tiga? Ketuk angkanya.");
    CHECK(ParentsGate::questionText(9, 8, false) == "For parents only\nWhat is nine times eight? Tap the number.");
    for (const char* language : {"Indonesia", "English"}) {
        Harness h;
        h.openIn("orang tua", language);
        h.tap("button_parents_mail");
        h.wait(1);
        ParentsGate* gate = ParentsGate::asking(*h.engine);
        REQUIRE(gate);
        CHECK(gate->answer() >= 10);
        CHECK(gate->answer() <= 99);
        std::string asked = h.texts("gate_question").back();
        CAPTURE(asked);
        CHECK(asked.starts_with(LanguageSetting::isIndonesian() ? "Khusus orang tua" : "For parents only"));
        CHECK(asked.find_first_of("0123456789") == std::string::npos);  // the numbers are words
    }
}

TEST_CASE("every question the gate asks is traced, also one that repeats the question before it")
{
    // A parent reading the trace (as the window tests do) waits for the question of each asking:
    // a question that repeats the last one must come as a line of its own too.
    Harness h;
    h.openIn("orang tua");
    h.engine->seed(879);  // asks a question twice in a row twice within its first four
    int asked = 0, repeats = 0;
    std::string last;
    for (int i = 0; i < 20 && repeats < 2; ++i) {
        h.tap("button_parents_web");
        for (int f = 0; f < 120 && !ParentsGate::asking(*h.engine); ++f) h.frame();
        REQUIRE(ParentsGate::asking(*h.engine));
        h.frame();
        ++asked;
        std::string question = h.get("gate_question").text->text;
        std::replace(question.begin(), question.end(), '\n', ' ');  // as the trace writes it
        if (question == last) ++repeats;
        last = question;
        REQUIRE(h.texts("gate_question").size() == std::size_t(asked));
        CHECK(h.texts("gate_question").back() == question);
        h.tap(names::gate_close);
        h.frame();
    }
    CHECK(repeats == 2);  // the seed gives repeats; without them this proves nothing
}
