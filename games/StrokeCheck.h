// Whether a child's strokes write a letter the way its guide does: each stroke the child drew is
// matched to the guide's next stroke by where it starts, the way it goes, its shape and where it
// ends; dots are strokes too and must be where the letter has them. A plain function of two
// stroke lists in the pad's units (pixels of the 1280 x 800 design view), no engine inside.
#pragma once

#include "base/Math.h"

#include <vector>

namespace qa {

using StrokePoints = std::vector<Vec2>;  // one stroke, in drawing order; a single point is a dot

enum class StrokeVerdict {
    ok,       // written as the guide's stroke
    partial,  // the first part of the guide's stroke: the next stroke may go on from its end
    miss,     // not the stroke the letter wants next
};

enum class StrokeWhy {
    fits,
    onItsWay,   // partial: it stopped on the path, short of the end
    start,      // it starts away from the stroke's start dot
    backwards,  // it runs from the stroke's end to its start
    shape,      // it leaves the stroke's path
    end,        // it stops short of the stroke's end, or runs on past it
    dot,        // a dot where the letter has none
    notADot,    // a line where the letter wants a dot
    order,      // another stroke of the letter, before its turn
    extra,      // the letter was already written
};

const char* whyName(StrokeWhy why);

// How far a child's hand may stray, in pad pixels. The letters are drawn some 470 pixels high.
// Set on simulated children (the calibration case in tests/games/stroke_check_test.cpp): every
// one of 1,120 careful five-year-olds earns the star, and as many with twice their sway,
// tremble and slips too, while none of 1,300 wrong traces does; with reaches 1.2 times these,
// a loop drawn backwards (ha) begins to pass.
struct StrokeTolerance {
    float startReach = 62;  // from the start dot to where the stroke begins
    float endReach = 68;    // from the stroke's end to where the child's ends
    float meanOff = 25;     // mean distance between the strokes, point to aligned point
    float worstOff = 62;    // the largest such distance
    float dotSize = 50;     // a stroke no longer across than this is a dot
    float dotReach = 42;    // a dot counts within this of the letter's dot (and nearer it than any other)
    float runOn = 56;       // at either end, up to this much of a stroke past the guide's end is let go
    float joinReach = 56;   // a stroke that begins this near the last one's end goes on with it
    float spacing = 6;      // strokes are compared at points this far apart along them
};

struct StrokeResult {
    StrokeVerdict verdict = StrokeVerdict::miss;
    StrokeWhy why = StrokeWhy::shape;
    int guideStroke = -1;  // the guide's stroke it was taken for (-1: none left, or none it fits)
    float meanOff = 0;     // as measured against that stroke (pad pixels)
    float worstOff = 0;
};

struct LetterCheck {
    std::vector<StrokeResult> strokes;  // one for each stroke drawn, in order
    int written = 0;                    // guide strokes written so far, in order
    bool complete = false;              // every guide stroke written, none missed, nothing more
    // The guide stroke the next drawn stroke is matched against (the guide's size when none is left).
    int next() const { return written; }
};

// Judges `drawn` against `guide` stroke by stroke, each against the first guide stroke not yet
// written. A stroke split in two (the second beginning where the first stopped) counts as one.
LetterCheck checkLetter(const std::vector<StrokePoints>& guide, const std::vector<StrokePoints>& drawn,
                        const StrokeTolerance& tolerance = {});

// Points every `spacing` along a stroke, its ends included (a stroke of no length: its first point).
StrokePoints resampled(const StrokePoints& stroke, float spacing);
float strokeLength(const StrokePoints& stroke);

}  // namespace qa
