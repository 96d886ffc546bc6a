// The practice model on its own, as a child would drive it day by day: a simulated child who
// takes some letters for others practises one round a day for a week; and the rules under it
// (the calendar, the look-alike letters, the boxes, the choices).
#include "learn/CalendarDay.h"
#include "learn/Hijaiyah.h"
#include "learn/LetterMastery.h"
#include "learn/LookAlikes.h"
#include "learn/PracticeRound.h"
#include "tests/support/SimulatedChild.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace qa;

namespace {

using qa::test::Asked;
using qa::test::SimulatedChild;

int L(const char* id) { return qa::test::letterNamed(id); }
bool has(const std::array<int, 4>& choices, int letter) { return qa::test::among(choices, letter); }

// The mastery comes in by reference and carries what was learnt from one day to the next, while
// each day builds a new round from it. The list returned holds first taps only, with the day and
// the choices offered, so the corrected second tries never show in it.
std::vector<Asked> practiseAWeek(std::uint32_t seed, int firstDay, LetterMastery& mastery)
{
    std::vector<Asked> asked;
    SimulatedChild child;
    for (int d = 1; d <= 7; ++d) {
        // Days count from 1, so day 1 is firstDay itself and day 7 is firstDay + 6.
        const int today = firstDay + d - 1;
        child.newDay(d);
        // Each seed and day gets its own draw: seed 1 uses 32 to 38 and seed 2 uses 63 to 69, so
        // no two weeks share a round's seed.
        PracticeRound round(mastery, today, seed * 31 + std::uint32_t(d));
        while (round.hasNext()) {
            PracticeRound::Question q = round.next(mastery);
            int tapped = child.firstTap(q.letter, q.choices);
            asked.push_back({d, q.letter, q.choices, tapped});
            mastery.answered(q.letter, tapped, today);
            // The mastery hears of a miss through answered, but the round has to be told
            // separately, before its next question is asked for, or it would not bring the letter
            // back.
            if (tapped != q.letter) {
                round.missed();
                mastery.triedAgain(q.letter, q.letter);  // the second try is right
            }
        }
        mastery.roundFinished();
    }
    return asked;
}

}  // namespace

TEST_CASE("a simulated child practising a round a day for a week: every letter met, its confusions practised until right")
{
    const int firstDay = *dayOfDate("2026-03-02");
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
        CAPTURE(seed);
        // A new mastery for each seed, so every simulated week starts with no letter met.
        LetterMastery mastery;
        qa::test::checkWeek(practiseAWeek(seed, firstDay, mastery), qa::test::kConfusingChild);
    }
}

// Days are plain numbers here, so no clock is needed. The path is box 1 on day 20000, box 2 on
// 20002, box 3 on 20005, then a miss on 20012 that drops the letter straight back to box 1.
TEST_CASE("a letter moves to a longer interval after three different days right, and back to daily after a miss")
{
    LetterMastery m;
    const int ba = L("2_ba"), ta = L("3_ta");
    const int d = 20000;
    m.answered(ba, ba, d);  // met
    CHECK(m.standing(ba) == LetterMastery::Standing::practising);
    CHECK(m.letters[ba].due == d + 1);
    m.answered(ba, ba, d);  // the same day twice counts once
    m.answered(ba, ba, d + 1);
    CHECK(m.letters[ba].box == 1);
    m.answered(ba, ba, d + 2);  // the third different day
    CHECK(m.letters[ba].box == 2);
    // Box 2 waits three days, counted from the day of the answer: 20002 + 3 = 20005.
    CHECK(m.letters[ba].due == d + 2 + 3);
    m.answered(ba, ba, d + 3);  // before it is due: asked for confidence, nothing moves
    CHECK(m.letters[ba].box == 2);
    CHECK(m.letters[ba].due == d + 5);
    // Answered on its due day, the letter leaves box 2 after this one right answer; the three
    // different days were asked for in box 1.
    m.answered(ba, ba, d + 5);
    CHECK(m.letters[ba].box == 3);
    CHECK(m.standing(ba) == LetterMastery::Standing::mastered);
    CHECK(m.letters[ba].due == d + 5 + 7);

    m.answered(ba, ta, d + 12);  // taken for ta
    CHECK(m.letters[ba].box == 1);
    CHECK(m.letters[ba].due == d + 13);
    CHECK(m.missedLastTime(ba));
    CHECK(m.confusedWith(ba) == std::vector<int>{ta});
    CHECK(m.confusedWith(ta) == std::vector<int>{ba});  // either way round
    // The miss stands for the rest of its day: only the right answer on the following day clears
    // missedLastTime and starts daysRight again at 1.
    m.answered(ba, ba, d + 12);  // right again the same day, after the miss: the day counts none
    CHECK(m.letters[ba].daysRight == 0);
    CHECK(m.missedLastTime(ba));
    m.answered(ba, ba, d + 13);
    CHECK_FALSE(m.missedLastTime(ba));
    CHECK(m.letters[ba].daysRight == 1);
    CHECK(m.standing(L("1_alif")) == LetterMastery::Standing::fresh);
}

TEST_CASE("choices: the letter and three others, look-alikes first, then this child's own confusions, never the letter twice")
{
    // One draw with a fixed seed runs through all the repeats, so the twenty tries for a letter
    // differ from each other yet come out the same on every run.
    PracticeRound::Draw draw(7);
    LetterMastery m;
    for (int letter = 0; letter < kHijaiyahLetters; ++letter) {
        CAPTURE(kHijaiyah[std::size_t(letter)].id);
        for (int n = 0; n < 20; ++n) {
            auto c = PracticeRound::choicesFor(letter, m, draw);
            CHECK(std::ranges::count(c, letter) == 1);
            CHECK(std::set<int>(c.begin(), c.end()).size() == 4);
            for (int x : c) CHECK((x >= 0 && x < kHijaiyahLetters));
            std::vector<int> alike = lookAlikes(letter);
            for (std::size_t i = 0; i < std::min<std::size_t>(3, alike.size()); ++i)
                if (alike.size() <= 3) CHECK(has(c, alike[i]));
        }
    }
    SUBCASE("ta has three look-alikes (ba, tsa, tho); the one this child confuses it with is always there")
    {
        m.answered(L("3_ta"), L("4_tsa"), 20000);
        for (int n = 0; n < 20; ++n) CHECK(has(PracticeRound::choicesFor(L("3_ta"), m, draw), L("4_tsa")));
    }
    SUBCASE("a confusion outside the look-alikes keeps a place beside them")
    {
        // doctest runs the test case afresh for each subcase, so the tsa confusion above is not in
        // this mastery.
        m.answered(L("3_ta"), L("25_nun"), 20000);
        for (int n = 0; n < 20; ++n) {
            auto c = PracticeRound::choicesFor(L("3_ta"), m, draw);
            CHECK(has(c, L("25_nun")));
            // Nun takes one of the three places, which leaves two for ta's three look-alikes. Ta
            // itself is among the choices but is not its own look-alike, so it adds nothing to the
            // count.
            CHECK(std::ranges::count_if(c, [&](int x) { return std::ranges::count(lookAlikes(L("3_ta")), x) > 0; }) == 2);
        }
    }
}

TEST_CASE("the look-alike letters: dot siblings and the sound-alikes of the hard sounds, both ways, never the letter itself")
{
    CHECK(dotSiblings(L("2_ba")) == std::vector<int>{L("3_ta"), L("4_tsa")});
    CHECK(dotSiblings(L("21_qof")) == std::vector<int>{L("20_fa")});
    CHECK(dotSiblings(L("24_mim")).empty());
    // Vectors are compared, so the order of the look-alikes is checked along with the letters.
    CHECK(lookAlikes(L("12_sin")) == std::vector<int>{L("13_syin"), L("4_tsa"), L("14_sho")});
    CHECK(lookAlikes(L("16_tho")) == std::vector<int>{L("17_dzo"), L("3_ta")});
    std::vector<std::string> hard;
    for (int l = 0; l < kHijaiyahLetters; ++l) {
        if (hardSound(l)) {
            hard.push_back(kHijaiyah[std::size_t(l)].arabic);
            CHECK(!soundAlikes(l).empty());  // every hard sound has the sound it is heard as
        }
        for (int other : lookAlikes(l)) {
            CHECK(other != l);
            // A count of exactly one checks two things: the pair holds both ways, and no letter is
            // listed twice.
            CHECK(std::ranges::count(lookAlikes(other), l) == 1);
        }
    }
    CHECK(hard == std::vector<std::string>{"ث", "ح", "خ", "ذ", "ش", "ص", "ض", "ط", "ظ", "ع", "ق"});
}

TEST_CASE("a round: ten letters, the first three rounds meet all 28, a miss comes back later in the round")
{
    LetterMastery m;
    const int day = 20000;
    PracticeRound first(m, day, 3);
    CHECK(first.length() == PracticeRound::kQuestions);
    std::vector<int> asked;
    while (first.hasNext()) {
        auto q = first.next(m);
        asked.push_back(q.letter);
        // Only the round is told of this miss; the mastery gets a right answer for every question,
        // so the repeat can come from the round alone.
        if (asked.size() == 1) first.missed();
        m.answered(q.letter, q.letter, day);
    }
    // The first ten letters of the alphabet, the one missed asked again two questions later.
    CHECK(asked.size() == 11);
    // Index 3 leaves two other questions between the miss and its return. The repeat is an
    // eleventh question and pushes none of the ten letters out.
    CHECK(asked[3] == asked[0]);
    std::set<int> distinct(asked.begin(), asked.end());
    CHECK(distinct == std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    m.roundFinished();

    SUBCASE("among due letters, one well-known letter opens the round and another closes it, for confidence")
    {
        // All 28 letters are overwritten, so nothing from the round above decides this one.
        for (int l = 0; l < kHijaiyahLetters; ++l) m.letters[l] = {1, day, 1, day - 1, LetterMastery::kNever, day - 1, 1, 0};
        for (int l : {L("24_mim"), L("25_nun"), L("26_wau")})
            m.letters[l] = {3, day + 10, 0, day - 1, LetterMastery::kNever, day - 1, 5, 0};
        m.letters[L("24_mim")].lastAsked = day - 5;  // the least recently asked come first
        m.letters[L("26_wau")].lastAsked = day - 3;
        // Ten places: mim and wau take the ends, and the 25 due letters compete for the eight
        // between. Nun, asked more recently than those two, is left out.
        PracticeRound r(m, day + 1, 5);
        std::vector<int> letters;
        while (r.hasNext()) letters.push_back(r.next(m).letter);
        REQUIRE(letters.size() == std::size_t(PracticeRound::kQuestions));
        CHECK(letters.front() == L("24_mim"));
        CHECK(letters.back() == L("26_wau"));
        CHECK(std::ranges::count(letters, L("25_nun")) == 0);
    }
}

TEST_CASE("calendar days: dates in and out, and what is no date")
{
    // Day 0 is a valid day, so a failed parse must be an empty optional and not 0.
    CHECK(dayOfDate("1970-01-01") == 0);
    CHECK(dayOfDate("2026-03-01").value() - dayOfDate("2026-02-28").value() == 1);
    CHECK(dayOfDate("2024-03-01").value() - dayOfDate("2024-02-28").value() == 2);  // a leap year
    CHECK(dateOfDay(*dayOfDate("2026-12-31") + 1) == "2027-01-01");
    // These cover wrong lengths, a month and days that do not exist, 29 February outside a leap
    // year, letters, slashes, a byte above ASCII and the day before day 0.
    for (const char* bad : {"", "2026-1-01", "2026-13-01", "2026-04-31", "2025-02-29", "26-03-01x", "abcd-ef-gh",
                            "1969-12-31", "2026/03/01", "2026-03-0\xff"})
        CHECK_FALSE(dayOfDate(bad).has_value());
}
