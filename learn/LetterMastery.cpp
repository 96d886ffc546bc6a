/*
 * Moves letters through the boxes as answers come in, and reads their standing back. A first tap
 * enters through answered, which updates the letter's boxes, days and counts and passes a wrong
 * tap on to triedAgain; that one touches only the confusion counts, so later taps can use it
 * directly. Letter arguments index the array unchecked and must be 0 to 27.
 */
#include "learn/LetterMastery.h"

#include <algorithm>

namespace qa {

namespace {

long more(long n) { return std::min(n + 1, LetterMastery::kMaxCount); }

}  // namespace

void LetterMastery::answered(int letter, int tapped, int day)
{
    Letter& s = letters[std::size_t(letter)];
    // Set before any return: missedLastTime compares it with lastMiss, so a right answer on a
    // later day clears the miss and one on the same day does not.
    s.lastAsked = day;
    if (tapped != letter) {
        s.wrong = more(s.wrong);
        // A tapped value outside the alphabet still counts as a miss, but triedAgain drops it.
        triedAgain(letter, tapped);
        s.box = 1;
        s.daysRight = 0;
        s.due = day + kIntervalDays[1];
        s.lastMiss = day;
        return;
    }
    s.right = more(s.right);
    if (s.box > 0 && (day == s.lastMiss || day == s.lastRight)) return;  // this day has counted already
    s.lastRight = day;
    if (s.box == 0) {
        s.box = 1;
        s.daysRight = 1;
        s.due = day + kIntervalDays[1];
    } else if (s.box == 1) {
        // First met and right on day 10, then right on 11 and 12: the count reaches 3, box 2, due
        // on day 15.
        if (++s.daysRight >= kDaysRightToLeaveFirstBox) s.box = 2;
        s.due = day + kIntervalDays[std::size_t(s.box)];
    } else if (day >= s.due) {
        s.box = std::min(s.box + 1, kBoxes);
        s.due = day + kIntervalDays[std::size_t(s.box)];
    }
}

void LetterMastery::triedAgain(int letter, int tapped)
{
    if (tapped == letter || tapped < 0 || tapped >= kHijaiyahLetters) return;
    if (!confusions.count({letter, tapped})) {
        // A letter keeps the few it is taken for most; the least of them makes way for the new one.
        auto least = confusions.end();
        int kept = 0;
        // The map sorts by asked letter first, so this letter's pairs lie side by side. On equal
        // counts the lowest tapped index goes.
        for (auto it = confusions.lower_bound({letter, 0}); it != confusions.end() && it->first.first == letter; ++it, ++kept)
            if (least == confusions.end() || it->second < least->second) least = it;
        if (kept >= kConfusionsKept) confusions.erase(least);
    }
    long& n = confusions[{letter, tapped}];
    n = more(n);
}

void LetterMastery::roundFinished() { rounds = more(rounds); }

LetterMastery::Standing LetterMastery::standing(int letter) const
{
    const Letter& s = at(letter);
    if (s.box == 0) return Standing::fresh;
    return s.box >= kMasteredBox ? Standing::mastered : Standing::practising;
}

bool LetterMastery::wellKnown(int letter, int day) const
{
    return at(letter).box >= 2 && !dueOn(letter, day) && !missedLastTime(letter);
}

long LetterMastery::confusedCount(int a, int b) const
{
    long n = 0;
    if (auto it = confusions.find({a, b}); it != confusions.end()) n += it->second;
    if (auto it = confusions.find({b, a}); it != confusions.end()) n += it->second;
    return n;
}

std::vector<int> LetterMastery::confusedWith(int letter) const
{
    std::vector<int> out;
    for (int other = 0; other < kHijaiyahLetters; ++other)
        if (other != letter && confusedCount(letter, other) > 0) out.push_back(other);
    // Stable, so equal counts stay in alphabet order.
    std::stable_sort(out.begin(), out.end(),
                     [&](int a, int b) { return confusedCount(letter, a) > confusedCount(letter, b); });
    return out;
}

}  // namespace qa
