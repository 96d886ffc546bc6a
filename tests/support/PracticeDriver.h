// Plays the practice screen ("latihan") as a child would, from what the trace shows it: the
// question the last "practice asked" line poses, a tap on the choice that shows a letter, and a
// whole round answered by a simulated child.
#pragma once

#include "learn/Hijaiyah.h"
#include "quiz/LatihanHuruf.h"
#include "tests/support/Harness.h"
#include "tests/support/SimulatedChild.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace qa::test {

inline std::vector<std::string> splitAt(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}

struct PracticeQuestion {
    int letter = -1;
    std::array<int, 4> choices{};  // on "a" to "d"
};

inline PracticeQuestion lastAsked(const Harness& h)
{
    PracticeQuestion q;
    for (const std::string& d : h.trace.details("practice")) {
        auto f = splitAt(d, '\t');
        if (f.size() != 3 || f[0] != "asked") continue;
        q.letter = hijaiyahIndex(f[1]);
        auto ids = splitAt(f[2], ',');
        REQUIRE(ids.size() == 4);
        for (std::size_t i = 0; i < 4; ++i) q.choices[i] = hijaiyahIndex(ids[i]);
    }
    REQUIRE(q.letter >= 0);
    return q;
}

// Taps the choice that shows `letter` and waits until the child may tap again (or the round ended).
inline void tapLetter(Harness& h, const PracticeQuestion& q, int letter)
{
    auto at = std::find(q.choices.begin(), q.choices.end(), letter);
    REQUIRE(at != q.choices.end());
    h.tap(std::string(1, "abcd"[at - q.choices.begin()]));
    for (int f = 0; f < 600 && h.scene() == "latihan"; ++f) {
        h.frame();
        Object* quiz = h.find("quiz");
        if (quiz && !quiz->script<LatihanHuruf>()->boolPauseButton) break;
    }
}

// A round on the screen now open: each question's first tap as `child` makes it, the right one
// after a miss. A child of no confusions answers all right.
inline std::vector<Asked> playRound(Harness& h, SimulatedChild& child, int day)
{
    std::vector<Asked> asked;
    while (h.scene() == "latihan") {
        PracticeQuestion q = lastAsked(h);
        int first = child.firstTap(q.letter, q.choices);
        asked.push_back({day, q.letter, q.choices, first});
        tapLetter(h, q, first);
        if (first != q.letter && h.scene() == "latihan") tapLetter(h, q, q.letter);
    }
    return asked;
}

inline void playRoundRight(Harness& h)
{
    SimulatedChild knowsThemAll(std::vector<Confusion>{});
    playRound(h, knowsThemAll, 1);
}

}  // namespace qa::test
