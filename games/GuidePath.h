// The way a guided writing stroke goes, from the few points the stroke file gives: a smooth
// curve through them, and where it lies against the letter's ink in its guide picture.
#pragma once

#include "base/Math.h"

#include <cstdint>
#include <vector>

namespace qa {

// A curve through every point in order (centripetal Catmull-Rom: no loops or cusps between
// close points), as a polyline of `perSegment` pieces between two given points. Points are
// 0..1 on the guide picture, as in the stroke file; one point (a dot) stays one point.
std::vector<Vec2> smoothStroke(const std::vector<Vec2>& points, int perSegment = 12);

// The letter's ink in a guide picture: every pixel the picture shows something on (its outline,
// its faint wash and its dots).
class GuideInk {
public:
    GuideInk(int w, int h, const std::uint8_t* rgba, std::uint8_t minAlpha = 8);
    int width() const { return w_; }
    int height() const { return h_; }
    // Pixels from point p (0..1 on the picture) to the nearest ink, looked for up to `limit`
    // pixels away (limit + 1 when none is that near).
    float distance(Vec2 p, int limit) const;
    // The largest distance from the ink of any point along a curve, sampled every pixel or so.
    float farthest(const std::vector<Vec2>& curve, int limit) const;

private:
    int w_, h_;
    std::vector<char> ink_;
};

}  // namespace qa
