#include "frame/PracticeRecord.h"

#include "frame/Family.h"
#include "learn/CalendarDay.h"

namespace qa {

LetterMastery PracticeRecord::mastery(Engine& engine) { return Family::mastery(engine, Family::active(engine)); }

int PracticeRecord::today(Engine& engine)
{
    Clock* clock = engine.platform().clock;
    return clock ? dayOfDate(clock->today()).value_or(0) : 0;
}

void PracticeRecord::answered(Engine&, int letter, int tapped, bool firstTap, int day)
{
    LetterMastery& m = Family::household_.practice[std::size_t(Family::household_.active)];
    if (firstTap) m.answered(letter, tapped, day);
    else m.triedAgain(letter, tapped);
}

void PracticeRecord::roundFinished(Engine&) { Family::household_.practice[std::size_t(Family::household_.active)].roundFinished(); }

}  // namespace qa
