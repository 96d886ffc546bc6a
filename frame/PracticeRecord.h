// What practice reads of the child's record and what it adds to it: each letter's mastery and
// the day it is next due, what the child took for what, and the rounds finished, all of the
// child playing now (frame/Family.h). The practice screen asks and notes through here only.
#pragma once

#include "engine/Engine.h"
#include "learn/LetterMastery.h"

namespace qa {

struct PracticeRecord {
    static LetterMastery mastery(Engine& engine);
    // Today's calendar day (learn/CalendarDay.h), from the platform's clock.
    static int today(Engine& engine);
    // A tap on a question asking for `letter`: `tapped` is the letter tapped, `firstTap` whether
    // it is the question's first.
    static void answered(Engine& engine, int letter, int tapped, bool firstTap, int day);
    static void roundFinished(Engine& engine);
};

}  // namespace qa
