// One round of practice: which letters to ask, in which order, and the four choices of each.
//
// A round asks 10 letters, chosen from the child's LetterMastery on the day it begins:
// 1. the letters missed the last time they were asked and due by today, the oldest first;
// 2. letters not yet met, in the order of the alphabet, as many as it takes to meet all 28 in
//    the first three rounds (10, 9 and 9), and afterwards none beyond what is left over;
// 3. due letters, the ones this child misses most first, then the longest due;
// 4. one or two well-known letters (box 2 and up, not due), the least recently asked, for
//    confidence: one opens the round and one closes it;
// 5. when there is still room: more new letters, then the letters next due.
// While the first three rounds still have letters to meet and yesterday's misses come on top of
// them, the round asks those too, so it is a few questions longer. A letter missed comes back
// later in the same round, twice at most, two questions after the miss.
//
// The choices: the letter and three others, in random places "a" to "d": its dot siblings and
// sound-alikes first (those this child has taken for it before the others), then the letters this
// child has taken for it (one place kept for the most frequent when the look-alikes would fill all
// three), then any others. A letter is never its own distractor.
#pragma once

#include "learn/LetterMastery.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace qa {

class PracticeRound {
public:
    static constexpr int kQuestions = 10;
    static constexpr int kRoundsToMeetAll = 3;
    static constexpr int kConfidence = 2;      // well-known letters in a round, at most
    static constexpr int kComebackGap = 2;     // questions between a miss and its comeback
    static constexpr int kComebacks = 2;       // comebacks of one letter in a round, at most

    struct Question {
        int letter = -1;
        std::array<int, 4> choices{};  // letters on "a" to "d"
        bool comeback = false;         // asked again after a miss in this round
    };

    // Repeatable draws from a seed, the same on every machine (no library distribution).
    class Draw {
    public:
        explicit Draw(std::uint32_t seed) : engine_(seed) {}
        int below(int n) { return n <= 1 ? 0 : int(engine_() % std::uint32_t(n)); }
        template <class T> void shuffle(std::vector<T>& v)
        {
            for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[std::size_t(below(int(i)))]);
        }

    private:
        std::mt19937 engine_;
    };

    PracticeRound(const LetterMastery& mastery, int today, std::uint32_t seed);

    // The letters a round would ask on `today`, in asking order.
    static std::vector<int> plan(const LetterMastery& mastery, int today, Draw& draw);
    static std::array<int, 4> choicesFor(int letter, const LetterMastery& mastery, Draw& draw);

    bool hasNext() const { return next_ < int(order_.size()); }
    // Poses the next question; its choices see what the child has taken for what so far.
    Question next(const LetterMastery& mastery);
    // The question last posed was missed: its letter comes back later in the round.
    void missed();
    int planned() const { return planned_; }  // questions planned at the start
    int length() const { return int(order_.size()); }  // questions with the comebacks so far

private:
    Draw draw_;
    std::vector<int> order_;
    std::vector<bool> comeback_;
    std::array<int, kHijaiyahLetters> comebacks_{};
    int planned_ = 0;
    int next_ = 0;
};

}  // namespace qa
