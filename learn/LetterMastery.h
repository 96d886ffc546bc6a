// What a child knows of each letter, and when each is next due: the practice screen's model.
//
// The model is a Leitner schedule of boxes, not a knowledge-tracing estimate. Practice must say
// on which calendar day a letter comes back, and boxes give that day directly (each box has its
// interval) where two-parameter knowledge tracing gives only a probability of knowing and leaves
// the spacing to another rule. Tracing's parameters (how fast a letter is learnt, how often a
// knowing child slips) would have to be fitted to answers of many children, which the app
// neither has nor collects; with four choices a guess is right one time in four, so a single
// right answer says little either way, and "right on three different days" carries that caution
// in a rule a parent can read. The boxes also name the states the parents' corner shows (new,
// practising, mastered), and a letter's whole state is a few numbers in the child's record.
//
// The rules, on the first tap of each question (a second try after a miss teaches, it does not
// count):
// - a letter never asked is in box 0, "new"; asked once it is met, in box 1, due the next day;
// - in box 1 it needs a right answer on three different days (a day with a miss counts none) to
//   move to box 2; from there each right answer on or after its due day moves it up one box:
//   intervals of 1, 3, 7, 14 and 30 days; from box 3 on it is "mastered";
// - a miss sends it back to box 1, due the next day, and notes what was taken for it;
// - a right answer before its due day (a well-known letter asked for confidence) moves nothing.
//
// Days are whole numbers (learn/CalendarDay.h); there is no clock in here: the day comes in.
#pragma once

#include "learn/Hijaiyah.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace qa {

class LetterMastery {
public:
    static constexpr int kBoxes = 5;
    static constexpr std::array<int, kBoxes + 1> kIntervalDays = {0, 1, 3, 7, 14, 30};
    static constexpr int kDaysRightToLeaveFirstBox = 3;
    static constexpr int kMasteredBox = 3;
    static constexpr int kNever = -1;      // a day that has not come (no right answer yet, ...)
    static constexpr long kMaxCount = 1000000000;  // counts stop here
    static constexpr int kConfusionsKept = 4;  // letters noted as taken for one letter, at most

    enum class Standing { fresh, practising, mastered };  // fresh: not yet met ("new")

    struct Letter {
        int box = 0;
        int due = 0;  // the day it is next due (box > 0)
        int daysRight = 0;  // different days right while in box 1
        int lastRight = kNever, lastMiss = kNever, lastAsked = kNever;  // days
        long right = 0, wrong = 0;  // first taps of its questions
        friend bool operator==(const Letter&, const Letter&) = default;
    };

    std::array<Letter, kHijaiyahLetters> letters{};
    // (asked, tapped) -> how often the child tapped the second letter when asked for the first;
    // kConfusionsKept for each letter asked.
    std::map<std::pair<int, int>, long> confusions;
    long rounds = 0;  // practice rounds finished

    // The first tap of a question asking for `letter` on `day`: `tapped` is the letter tapped.
    void answered(int letter, int tapped, int day);
    // A later tap of the same question: what the letter was taken for is noted, nothing moves.
    void triedAgain(int letter, int tapped);
    void roundFinished();

    Standing standing(int letter) const;
    bool met(int letter) const { return at(letter).box > 0; }
    bool dueOn(int letter, int day) const { return met(letter) && at(letter).due <= day; }
    // Missed on the last day it was asked: it comes first the next day.
    bool missedLastTime(int letter) const { return met(letter) && at(letter).lastMiss != kNever && at(letter).lastMiss == at(letter).lastAsked; }
    // In box 2 or higher, not due and not missed last time: one to ask for confidence.
    bool wellKnown(int letter, int day) const;
    // Times the two were taken for one another, either way round.
    long confusedCount(int a, int b) const;
    // The letters this child took for `letter` or `letter` for them, most often first.
    std::vector<int> confusedWith(int letter) const;

    friend bool operator==(const LetterMastery&, const LetterMastery&) = default;

private:
    const Letter& at(int letter) const { return letters[std::size_t(letter)]; }
};

}  // namespace qa
