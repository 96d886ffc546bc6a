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
#include <map>
#include <random>

using namespace qa;
using qa::test::Harness;

namespace {

// Nothing left the app: no link, mail or share, and the screen did not change.
void checkNothingLeft(Harness& h, const std::string& screen)
{
    // Link, mail and share are checked separately, since each is recorded under its own kind in
    // the trace.
    CHECK(h.trace.details("url").empty());
    CHECK(h.trace.details("mail").empty());
    CHECK(h.trace.details("share").empty());
    CHECK(h.scene() == screen);
}

// Returns the key of the next digit, going round at the end: '3' gives key 4, and '9' gives (9 +
// 1) % 10 = 0. The result therefore always differs from d.
std::string digitOtherThan(char d) { return names::kGateKeys[(d - '0' + 1) % 10]; }

// What a child might do once the gate asks.
struct ChildTry {
    // act receives the right answer as text, because the wrong tries are built from it. With
    // answer "21", a wrong first digit followed by the right second one is the keys 3 and 1.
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
    // Null where the test does not compare the name, as for the link and the mail.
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

// The empty text for an empty trace lets the calling check fail normally; back() on an empty
// vector would be undefined.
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
    {
        Harness h;
        LanguageSetting::language = "Indonesia";
        CHECK(ParentsGate::questionText(*h.engine, {7, 3, 4}) == "Khusus orang tua\nBerapa tujuh kali tiga tambah empat? Ketuk angkanya.");
        LanguageSetting::language = "English";
        CHECK(ParentsGate::questionText(*h.engine, {9, 8, 2}) == "For parents only\nWhat is nine times eight plus two? Tap the number.");
    }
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
    h.openIn("main menu");
    int asked = 0, repeats = 0;
    std::string last;
    for (int i = 0; i < 3; ++i) {
        h.engine->seed(879);  // the same question each time
        h.tap("button_parents");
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

namespace {

// Asks the main menu's gate (before the parents' corner) `times` over and reads each answer,
// closing it between: no answer is wrong, so the gate never waits.
std::map<int, int> answersAsked(int times)
{
    Harness h;
    h.openIn("main menu");
    std::map<int, int> answers;
    for (int i = 0; i < times; ++i) {
        h.tap("button_parents");
        for (int f = 0; f < 120 && !ParentsGate::asking(*h.engine); ++f) h.frame();
        ParentsGate* gate = ParentsGate::asking(*h.engine);
        REQUIRE(gate);
        ++answers[gate->answer()];
        h.tap(names::gate_close);
    }
    return answers;
}

}  // namespace

TEST_CASE("a child's habit passes the gate about once in a hundred, whichever keys it taps, as random taps do")
{
    // Every habit of two taps (always "2, 4", always "1, 1", ...) passes exactly when the answer is
    // its number; random taps pass when the answer is the number they happen to make.
    const int kAsks = 6000;
    const std::map<int, int> answers = answersAsked(kAsks);
    std::mt19937 taps(7);
    int randomPasses = 0;
    for (const auto& [answer, n] : answers)
        for (int i = 0; i < n; ++i) randomPasses += int(taps() % 100) == answer;
    for (int habit = 0; habit <= 99; ++habit) {
        CAPTURE(habit);
        auto it = answers.find(habit);
        const int passes = it == answers.end() ? 0 : it->second;
        CHECK(passes * 100 <= kAsks * 2);  // one in eighty-one on average; at most two in a hundred
    }
    CHECK(answers.begin()->first >= 10);
    CHECK(answers.rbegin()->first <= 99);
    CHECK(answers.size() >= 70);  // spread over the keys, not a handful of answers (here all 81)
    CHECK(randomPasses * 100 <= kAsks * 2);
}

TEST_CASE("after two wrong answers in a row the gate waits a few seconds before it asks again")
{
    Harness h;
    h.openIn("main menu");
    auto askAndAnswer = [&](bool right) {
        h.tap("button_parents");
        for (int f = 0; f < 120 && !ParentsGate::asking(*h.engine); ++f) h.frame();
        ParentsGate* gate = ParentsGate::asking(*h.engine);
        REQUIRE(gate);
        std::string a = std::to_string(gate->answer());
        if (!right) a[1] = a[1] == '9' ? '0' : char(a[1] + 1);
        for (char d : a) h.tap(names::kGateKeys[d - '0']);
    };
    askAndAnswer(false);
    askAndAnswer(true);  // a right answer between: not two in a row
    h.waitFor("orang tua");
    h.engine->loadScene("main menu");
    h.wait(1);
    askAndAnswer(false);
    askAndAnswer(false);
    CHECK(lastGateLine(h).ends_with("wrong answer"));
    const std::size_t questionsBefore = h.texts("gate_question").size();
    h.tap("button_parents");
    h.wait(1);
    CHECK(lastGateLine(h).starts_with("waiting\t"));
    CHECK_FALSE(ParentsGate::asking(*h.engine));
    for (int d : {1, 2, 3, 4}) h.tap(names::kGateKeys[d]);  // keys answer nothing meanwhile
    CHECK(lastGateLine(h).starts_with("waiting\t"));
    CHECK(h.texts("gate_question").size() == questionsBefore + 1);  // "wait a moment", not a question
    h.wait(ParentsGate::kPause);
    REQUIRE(ParentsGate::asking(*h.engine));  // the question comes by itself
    CHECK(lastGateLine(h).starts_with("asked\t"));
    CHECK(h.texts("gate_question").size() == questionsBefore + 2);
    h.passGate();
    CHECK(lastGateLine(h).starts_with("passed\t"));
    h.waitFor("orang tua");
}

TEST_CASE("the gate's shade covers the whole window at every shape, so nothing beside it answers while it asks")
{
    const Size shapes[] = {{1280, 800}, {3200, 400}, {2400, 400}, {400, 1000}, {320, 1200}, {800, 800}};
    for (Size shape : shapes) {
        CAPTURE(shape.w);
        CAPTURE(shape.h);
        Harness h(qa::test::shippedAssets(), shape);
        h.openIn("main menu");
        h.wait(1);
        h.tap("button_parents");
        h.wait(1);
        REQUIRE(ParentsGate::asking(*h.engine));
        const Object* shade = h.find(names::parents_gate);
        REQUIRE(shade);
        auto ofGate = [&](const Object* o) {
            for (; o; o = o->parent())
                if (o == shade) return true;
            return false;
        };
        const float w = float(shape.w), hh = float(shape.h);
        for (Vec2 p : {Vec2{1, 1}, Vec2{w - 2, 1}, Vec2{1, hh - 2}, Vec2{w - 2, hh - 2}, Vec2{w / 2, 1}, Vec2{1, hh / 2},
                       Vec2{w - 2, hh / 2}, Vec2{w / 2, hh - 2}}) {
            CAPTURE(p.x);
            CAPTURE(p.y);
            CHECK(ofGate(h.engine->hitTest(p)));
        }
        // The settings button in its corner, under the shade: a tap there leaves the gate.
        Vec2 corner = h.centreOf("button_setting");
        h.press(corner);
        h.release(corner);
        h.wait(1);
        CHECK(lastGateLine(h) == "refused\torang tua\tleft");
        CHECK(h.trace.details("url").empty());
    }
}
