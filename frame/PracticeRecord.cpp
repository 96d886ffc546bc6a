#include "frame/PracticeRecord.h"

#include "learn/CalendarDay.h"

namespace qa {

LetterMastery PracticeRecord::mastery(Engine&) { return kept_; }

int PracticeRecord::today(Engine& engine)
{
    Clock* clock = engine.platform().clock;
    return clock ? dayOfDate(clock->today()).value_or(0) : 0;
}

void PracticeRecord::answered(Engine&, int letter, int tapped, bool firstTap, int day)
{
    if (firstTap) kept_.answered(letter, tapped, day);
    else kept_.triedAgain(letter, tapped);
}

void PracticeRecord::roundFinished(Engine&) { kept_.roundFinished(); }

}  // namespace qa
