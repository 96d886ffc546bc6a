// The practice screen ("latihan") as a child plays it: rounds chosen from the child's record,
// each question traced with its four choices, a second try after a miss, the missed letter back
// later in the round, the result screen at the end; and a simulated child's week on it.
#include "frame/ChildRecord.h"
#include "frame/LanguageSetting.h"
#include "frame/LetterNames.h"
#include "frame/PracticeRecord.h"
#include "learn/CalendarDay.h"
#include "learn/Hijaiyah.h"
#include "learn/LookAlikes.h"
#include "quiz/LatihanHuruf.h"
#include "tests/support/HandOff.h"
#include "tests/support/PracticeDriver.h"
#include "tests/support/Harness.h"
#include "tests/support/SimulatedChild.h"

#include <doctest/doctest.h>

#include <sstream>

using namespace qa;
using qa::test::Asked;
using qa::test::Harness;

namespace {

using qa::test::lastAsked;
using qa::test::playRound;
using qa::test::tapLetter;
using Question = qa::test::PracticeQuestion;

std::vector<std::string> split(const std::string& s, char sep) { return qa::test::splitAt(s, sep); }

std::size_t askedLines(const Harness& h)
{
    std::size_t n = 0;
    for (const std::string& d : h.trace.details("practice")) n += d.rfind("asked\t", 0) == 0;
    return n;
}

}  // namespace

TEST_CASE("a practice round: each question traced and shown with its four letters, a miss tried again and asked again later, the stars at the end")
{
    Harness h;
    h.clock.date = "2026-03-02";
    h.openIn("latihan");
    int wrongTaps = 0, posed = 0, missedLetter = -1, missedAt = -100, wrongTapped = -1;
    std::vector<int> letters;
    while (h.scene() == "latihan") {
        Question q = lastAsked(h);
        letters.push_back(q.letter);
        ++posed;
        const HijaiyahLetter& asked = kHijaiyah[std::size_t(q.letter)];
        // What the child sees and hears: the name, the spoken name, the four letters on "a" to "d".
        CHECK(h.clips().back() == "audio/hijaiyah/" + std::string(asked.id) + ".ogg");
        for (int i = 0; i < 4; ++i) {
            Object& page = h.get("soal1");
            const Object* choice = nullptr;
            for (Object* c : page.children())
                if (c->name == std::string("pilihan_") + "abcd"[i]) choice = c;
            REQUIRE(choice);
            CHECK(choice->sprite->sprite == "sprites/hijaiyah/" + std::string(kHijaiyah[std::size_t(q.choices[std::size_t(i)])].id) + ".png");
        }
        if (posed == missedAt + 3) CHECK(qa::test::among(q.choices, wrongTapped));  // back against what it was taken for
        if (posed == 2) {  // the second question: a wrong tap first, on a letter unlike it where there is one
            std::vector<int> unlike;
            for (int c : q.choices)
                if (c != q.letter && std::ranges::count(lookAlikes(q.letter), c) == 0) unlike.push_back(c);
            int wrong = !unlike.empty() ? unlike[0] : q.choices[0] == q.letter ? q.choices[1] : q.choices[0];
            wrongTapped = wrong;
            tapLetter(h, q, wrong);
            ++wrongTaps;
            missedLetter = q.letter;
            missedAt = posed;
            CHECK(h.trace.details("practice").back() ==
                  "answered\t" + std::string(asked.id) + "\t" + kHijaiyah[std::size_t(wrong)].id);
            CHECK(askedLines(h) == std::size_t(posed));  // the same question stays
        }
        tapLetter(h, q, q.letter);
    }
    // A round of ten letters, the missed one asked again two questions after its miss.
    CHECK(posed == PracticeRound::kQuestions + 1);
    REQUIRE(letters.size() > std::size_t(missedAt + 2));
    CHECK(letters[std::size_t(missedAt + 2)] == missedLetter);
    CHECK(std::set<int>(letters.begin(), letters.end()).size() == std::size_t(PracticeRound::kQuestions));
    CHECK(h.scene() == "Scoreboard");
    qa::test::checkHandOff({ResultHandOff::QUIZ, "latihan", posed, wrongTaps, posed});
    LetterMastery m = PracticeRecord::mastery(*h.engine);
    CHECK(m.rounds == 1);
    CHECK(m.missedLastTime(missedLetter));
    CHECK(m.letters[std::size_t(missedLetter)].due == *dayOfDate("2026-03-03"));
}

TEST_CASE("the question is the letter's name in the app language")
{
    Harness h;
    h.clock.date = "2026-03-02";
    SUBCASE("Indonesian")
    {
        h.openIn("latihan", "Indonesia");
        CHECK(h.texts("stringSoal").back() == letterName(kHijaiyah[std::size_t(lastAsked(h).letter)].id, true));
    }
    SUBCASE("English: Tsa is Thaa', Tho is Toa")
    {
        LanguageSetting::language = "English";  // as the menus before it set it
        h.openIn("latihan", "English");
        for (int n = 0; n < 10 && h.scene() == "latihan"; ++n) {
            Question q = lastAsked(h);
            const char* id = kHijaiyah[std::size_t(q.letter)].id;
            if (q.letter == hijaiyahIndex("4_tsa")) CHECK(h.texts("stringSoal").back() == "Thaa'");
            if (q.letter == hijaiyahIndex("16_tho")) CHECK(h.texts("stringSoal").back() == "Toa");
            CHECK(h.texts("stringSoal").back() == letterName(id, false));
            if (letterName(id, false) != letterName(id, true)) CHECK(h.texts("stringSoal").back() != letterName(id, true));
            tapLetter(h, q, q.letter);
        }
    }
}

namespace {

// Replays a round's "practice" trace lines through the model, as the record should have taken them.
void replay(LetterMastery& m, const std::vector<std::string>& lines, std::size_t from, int day)
{
    bool first = false;
    for (std::size_t i = from; i < lines.size(); ++i) {
        auto f = split(lines[i], '\t');
        if (f[0] == "asked") { first = true; continue; }
        const int letter = hijaiyahIndex(f[1]), tapped = hijaiyahIndex(f[2]);
        if (first) m.answered(letter, tapped, day);
        else m.triedAgain(letter, tapped);
        first = false;
    }
    m.roundFinished();
}

}  // namespace

TEST_CASE("a simulated child's week on the practice screen: one round a day, and the record holds what its answers make")
{
    Harness h;
    qa::test::SimulatedChild child;
    const int firstDay = *dayOfDate("2026-03-02");
    std::vector<Asked> week;
    LetterMastery replayed;
    for (int d = 1; d <= 7; ++d) {
        h.clock.date = dateOfDay(firstDay + d - 1);
        child.newDay(d);
        const std::size_t from = h.trace.details("practice").size();
        h.openIn("latihan");
        auto round = playRound(h, child, d);
        week.insert(week.end(), round.begin(), round.end());
        REQUIRE(h.scene() == "Scoreboard");
        replay(replayed, h.trace.details("practice"), from, firstDay + d - 1);
    }
    qa::test::checkWeek(week, child.table());
    CHECK(replayed.rounds == 7);
    CHECK(PracticeRecord::mastery(*h.engine) == replayed);
    h.engine.reset();  // the run's end saves what is pending
    REQUIRE(h.headless.record.text);
    CHECK(ChildRecord::parse(*h.headless.record.text)->practice == replayed);
}
