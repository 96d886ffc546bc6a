// A simulated child for the practice tests: it takes some letters for others (a table of which
// for which, and for how many days), answers a practice question as it would, and the checks of
// its week of practice, whether the week was driven through the model or through the screen.
#pragma once

#include "learn/Hijaiyah.h"
#include "learn/LookAlikes.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

namespace qa::test {

inline int letterNamed(const char* id)
{
    int i = hijaiyahIndex(id);
    REQUIRE(i >= 0);
    return i;
}

inline bool among(const std::array<int, 4>& choices, int letter)
{
    return std::find(choices.begin(), choices.end(), letter) != choices.end();
}

// It takes `letter` for `takenFor` whenever both are shown, the first time it is asked each day,
// on its first `days` days of practice; shown the right one after the miss it gets it right for
// the rest of that day. Every other letter it knows.
struct Confusion {
    const char* letter;
    const char* takenFor;
    int days;
};

inline const std::vector<Confusion> kConfusingChild = {
    {"2_ba", "3_ta", 6},      {"3_ta", "2_ba", 5},    {"5_ja", "6_kha", 5}, {"12_sin", "13_syin", 5},
    {"14_sho", "15_dlo", 3},  {"18_ain", "19_ghoin", 6},
    {"22_kaf", "23_lam", 5},  // not look-alikes: only this child's own confusion brings Lam beside Kaf
};

struct Asked {
    int day;  // of practice, from 1
    int letter;
    std::array<int, 4> choices;
    int tapped;  // its first tap
};

class SimulatedChild {
public:
    explicit SimulatedChild(std::vector<Confusion> table = kConfusingChild) : table_(std::move(table)) {}

    void newDay(int day) { day_ = day; missedToday_.clear(); }
    // The letter it taps first on a question asking for `letter` among `choices`.
    int firstTap(int letter, const std::array<int, 4>& choices)
    {
        for (const Confusion& c : table_)
            if (letterNamed(c.letter) == letter && day_ <= c.days && !missedToday_.count(letter) &&
                among(choices, letterNamed(c.takenFor))) {
                missedToday_.insert(letter);
                return letterNamed(c.takenFor);
            }
        return letter;
    }
    const std::vector<Confusion>& table() const { return table_; }

private:
    std::vector<Confusion> table_;
    int day_ = 0;
    std::set<int> missedToday_;
};

// A week of practice, one round a day: all 28 letters met in the first three days; a letter
// taken for a look-alike has it among its choices at least 4 times in 5, and once taken for any
// letter, has that letter among its choices from then on; a letter missed one day is asked the
// next; on days 4 and 5 a letter still confused is asked more often than any letter always known.
inline void checkWeek(const std::vector<Asked>& asked, const std::vector<Confusion>& table)
{
    std::set<int> metBy3;
    for (const Asked& a : asked)
        if (a.day <= 3) metBy3.insert(a.letter);
    CHECK(metBy3.size() == std::size_t(kHijaiyahLetters));

    for (const Confusion& c : table) {
        CAPTURE(c.letter);
        const int letter = letterNamed(c.letter), other = letterNamed(c.takenFor);
        int questions = 0, beside = 0;
        bool missedOnce = false;
        for (const Asked& a : asked) {
            if (a.letter != letter) continue;
            ++questions;
            beside += among(a.choices, other);
            if (missedOnce) CHECK(among(a.choices, other));
            missedOnce = missedOnce || a.tapped == other;
        }
        const std::vector<int> alike = lookAlikes(letter);
        if (std::find(alike.begin(), alike.end(), other) != alike.end()) {
            CHECK(questions > 0);
            CHECK(beside * 5 >= questions * 4);
        }
    }

    for (const Asked& a : asked) {
        if (a.tapped == a.letter || a.day == 7) continue;
        bool next = std::any_of(asked.begin(), asked.end(),
                                [&](const Asked& b) { return b.day == a.day + 1 && b.letter == a.letter; });
        CHECK_MESSAGE(next, kHijaiyah[std::size_t(a.letter)].id, " missed on day ", a.day, " is not asked the next day");
    }

    std::map<int, int> asks45;
    std::set<int> everMissed;
    for (const Asked& a : asked) {
        if (a.day == 4 || a.day == 5) ++asks45[a.letter];
        if (a.tapped != a.letter) everMissed.insert(a.letter);
    }
    int knownMost = 0;
    for (int l = 0; l < kHijaiyahLetters; ++l)
        if (!everMissed.count(l)) knownMost = std::max(knownMost, asks45[l]);
    for (const Confusion& c : table)
        if (c.days >= 5 && everMissed.count(letterNamed(c.letter))) {
            CAPTURE(c.letter);
            CHECK(asks45[letterNamed(c.letter)] > knownMost);
        }
}

}  // namespace qa::test
