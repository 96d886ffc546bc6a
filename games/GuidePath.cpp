/*
 * Turns a stroke's few points into a dense polyline and measures how far a curve strays from a
 * picture's ink. smoothStroke() spaces its parameters with knot() and evaluates each piece with
 * onSegment(). GuideInk keeps one flag per pixel; distance() searches the flags around a point and
 * farthest() walks a curve, keeping the worst result. Fractions become pixels only inside
 * GuideInk.
 */
#include "games/GuidePath.h"

#include <algorithm>
#include <cmath>

namespace qa {

namespace {

Vec2 lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The lower bound keeps two equal points from sharing a parameter, which would make onSegment()
// divide by zero.
float knot(Vec2 a, Vec2 b)
{
    // The square root of the distance: the centripetal parametrisation.
    return std::max(1e-4f, std::sqrt(std::hypot(b.x - a.x, b.y - a.y)));
}

// The point at t (t1 <= t <= t2) of the Catmull-Rom segment p1-p2 with neighbours p0 and p3
// (Barry and Goldman's pyramid of blends).
Vec2 onSegment(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t0, float t1, float t2, float t3, float t)
{
    const Vec2 a1 = lerp(p0, p1, (t - t0) / (t1 - t0)), a2 = lerp(p1, p2, (t - t1) / (t2 - t1)),
               a3 = lerp(p2, p3, (t - t2) / (t3 - t2));
    const Vec2 b1 = lerp(a1, a2, (t - t0) / (t2 - t0)), b2 = lerp(a2, a3, (t - t1) / (t3 - t1));
    return lerp(b1, b2, (t - t1) / (t2 - t1));
}

}  // namespace

std::vector<Vec2> smoothStroke(const std::vector<Vec2>& points, int perSegment)
{
    if (points.size() < 3 || perSegment < 2) return points;
    std::vector<Vec2> out{points.front()};
    const std::size_t n = points.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec2 p1 = points[i], p2 = points[i + 1];
        // At the ends the curve leaves and arrives along the first and last piece.
        const Vec2 p0 = i > 0 ? points[i - 1] : Vec2{2 * p1.x - p2.x, 2 * p1.y - p2.y};
        const Vec2 p3 = i + 2 < n ? points[i + 2] : Vec2{2 * p2.x - p1.x, 2 * p2.y - p1.y};
        const float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
        // k starts at 1 because p1 is already in the list, and the last step copies p2 so the
        // given points stay exact. Three points at 12 per segment give 1 + 2 * 12 = 25.
        for (int k = 1; k <= perSegment; ++k)
            out.push_back(k == perSegment ? p2 : onSegment(p0, p1, p2, p3, t0, t1, t2, t3, t1 + (t2 - t1) * float(k) / float(perSegment)));
    }
    return out;
}

GuideInk::GuideInk(int w, int h, const std::uint8_t* rgba, std::uint8_t minAlpha) : w_(w), h_(h)
{
    ink_.assign(std::size_t(w) * std::size_t(h), 0);
    // Expects four bytes per pixel with alpha last; only the flags are kept, not the picture.
    for (std::size_t i = 0; i < ink_.size(); ++i) ink_[i] = rgba[i * 4 + 3] >= minAlpha;
}

float GuideInk::distance(Vec2 p, int limit) const
{
    const float px = p.x * float(w_), py = p.y * float(h_);
    const int cx = int(std::floor(px)), cy = int(std::floor(py));
    // Also caps the result: the square window's corners reach beyond the limit, but nothing above
    // limit + 1 is returned. Distances run to pixel centres, so a point on ink can still measure
    // up to about 0.71.
    float best = float(limit + 1);
    for (int y = std::max(0, cy - limit); y <= std::min(h_ - 1, cy + limit); ++y)
        for (int x = std::max(0, cx - limit); x <= std::min(w_ - 1, cx + limit); ++x)
            if (ink_[std::size_t(y) * std::size_t(w_) + std::size_t(x)])
                best = std::min(best, std::hypot(float(x) + 0.5f - px, float(y) + 0.5f - py));
    return best;
}

float GuideInk::farthest(const std::vector<Vec2>& curve, int limit) const
{
    float worst = curve.empty() ? 0 : distance(curve.front(), limit);
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const Vec2 a = curve[i - 1], b = curve[i];
        const float pixels = std::hypot((b.x - a.x) * float(w_), (b.y - a.y) * float(h_));
        // A piece 7.3 pixels long takes 8 steps; two equal points take one, which avoids dividing
        // by zero.
        const int steps = std::max(1, int(std::ceil(pixels)));
        for (int k = 1; k <= steps; ++k) worst = std::max(worst, distance(lerp(a, b, float(k) / float(steps)), limit));
    }
    return worst;
}

}  // namespace qa
