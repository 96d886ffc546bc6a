/*
 * Turns the practice screen's questions and answers into reads of the child's record and changes
 * noted to it. Reads load the record on each call, and writes go through ChildRecord::note as a
 * line of text with a function that makes the change.
 */
#include "frame/PracticeRecord.h"

#include "frame/ChildRecord.h"
#include "learn/CalendarDay.h"

namespace qa {

LetterMastery PracticeRecord::mastery(Engine& engine) { return ChildRecord::load(engine).practice; }

int PracticeRecord::today(Engine& engine)
{
    Clock* clock = engine.platform().clock;
    // Day 0 stands in when there is no clock or its date cannot be read.
    return clock ? dayOfDate(clock->today()).value_or(0) : 0;
}

void PracticeRecord::answered(Engine& engine, int letter, int tapped, bool firstTap, int day)
{
    const std::string line = std::string(firstTap ? "practised\t" : "tried again\t") + kHijaiyah[std::size_t(letter)].id +
                             "\t" + kHijaiyah[std::size_t(tapped)].id;
    // Everything is captured by value, so the change can still run after this call has returned.
    ChildRecord::note(engine, line, [letter, tapped, firstTap, day](ChildRecord& r) {
        if (firstTap) r.practice.answered(letter, tapped, day);
        else r.practice.triedAgain(letter, tapped);
    }, false);
}

void PracticeRecord::roundFinished(Engine& engine)
{
    ChildRecord::note(engine, "round", [](ChildRecord& r) { r.practice.roundFinished(); }, true);
}

}  // namespace qa
