// Triangles of a thick polyline with round joins and caps. Header-only and free of SDL so the
// tests can check the shape without a display.
//
// Every segment is a quad. Both ends get a disc. An inner vertex gets a disc only where the line
// turns enough for the difference to show; a gentle bend (the usual case for a finger stroke
// sampled every frame) is closed with two small wedge triangles, which stay within half a pixel
// of the round join and cost a fraction of a disc in a software rasteriser.
#pragma once

#include "base/Math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace qa {

class PolylineBuilder {
public:
    // Replaces xy/indices with triangles covering every point within width/2 of the line.
    // Consecutive duplicate points are skipped; a single point gives a round dot.
    void build(std::span<const Vec2> points, float width)
    {
        xy.clear();
        indices.clear();
        if (points.empty() || !(width > 0)) return;
        half_ = width * 0.5f;
        const Rim& rim = rimFor(half_);
        rim_ = &rim;
        radius_ = half_ * rim.grow;

        distinct_.clear();
        for (const Vec2& p : points)
            if (distinct_.empty() || std::fabs(p.x - distinct_.back().x) >= kSame || std::fabs(p.y - distinct_.back().y) >= kSame)
                distinct_.push_back(p);
        const std::size_t n = distinct_.size();
        disc(distinct_[0]);
        if (n == 1) return;

        // Largest turn whose wedge stays within kTolerance pixels of the round join.
        const float c = 1 - kTolerance / half_;
        const float cosLimit = c <= 0 ? -1.f : 2 * c * c - 1;
        Vec2 prevDir{};
        int prevQuad = -1;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            Vec2 a = distinct_[i], b = distinct_[i + 1];
            float dx = b.x - a.x, dy = b.y - a.y;
            float len = std::sqrt(dx * dx + dy * dy);
            Vec2 dir{dx / len, dy / len};
            int quadBase = quad(a, b, dir);
            if (prevQuad >= 0) {
                float turn = prevDir.x * dir.x + prevDir.y * dir.y;
                if (turn < cosLimit) disc(a);
                else if (turn < 0.99999f) wedge(a, prevQuad, quadBase);
            }
            prevDir = dir;
            prevQuad = quadBase;
        }
        disc(distinct_[n - 1]);
    }

    std::vector<Vec2> xy;
    std::vector<int> indices;

private:
    static constexpr float kSame = 1e-4f;
    static constexpr float kTolerance = 0.35f;  // pixels
    static constexpr float kOverlap = 0.5f;     // pixels

    struct Rim {
        int segments = 0;
        float grow = 1;  // the polygon is inscribed in the circle; push it out to the full radius
        std::array<Vec2, 48> dirs{};
    };
    static const Rim& rimFor(float radius)
    {
        static const std::array<Rim, 3> rims = [] {
            std::array<Rim, 3> r{};
            const int counts[3] = {12, 24, 48};
            for (int k = 0; k < 3; ++k) {
                r[k].segments = counts[k];
                r[k].grow = float(1 / std::cos(3.14159265358979323846 / counts[k]));
                for (int i = 0; i < counts[k]; ++i) {
                    double a = 2 * 3.14159265358979323846 * i / counts[k];
                    r[k].dirs[std::size_t(i)] = {float(std::cos(a)), float(std::sin(a))};
                }
            }
            return r;
        }();
        return radius <= 14 ? rims[0] : radius <= 56 ? rims[1] : rims[2];
    }

    void disc(Vec2 c)
    {
        int base = int(xy.size());
        const int n = rim_->segments;
        xy.push_back(c);
        for (int i = 0; i < n; ++i) xy.push_back({c.x + rim_->dirs[std::size_t(i)].x * radius_, c.y + rim_->dirs[std::size_t(i)].y * radius_});
        for (int i = 0; i < n; ++i) {
            indices.push_back(base);
            indices.push_back(base + 1 + i);
            indices.push_back(base + 1 + (i + 1) % n);
        }
    }
    // Corners: 0 = a+n, 1 = b+n, 2 = b-n, 3 = a-n. Each quad reaches half a pixel past its ends:
    // software rasterisers leave hairline cracks between abutting sliver triangles otherwise.
    int quad(Vec2 a, Vec2 b, Vec2 dir)
    {
        const float ext = std::min(kOverlap, half_);
        a = {a.x - dir.x * ext, a.y - dir.y * ext};
        b = {b.x + dir.x * ext, b.y + dir.y * ext};
        float nx = -dir.y * half_, ny = dir.x * half_;
        int base = int(xy.size());
        xy.push_back({a.x + nx, a.y + ny});
        xy.push_back({b.x + nx, b.y + ny});
        xy.push_back({b.x - nx, b.y - ny});
        xy.push_back({a.x - nx, a.y - ny});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        return base;
    }
    // Closes the gap between the quad ending at `p` and the one starting there, on both sides.
    void wedge(Vec2 p, int before, int after)
    {
        int centre = int(xy.size());
        xy.push_back(p);
        for (int i : {centre, before + 1, after + 0, centre, before + 2, after + 3}) indices.push_back(i);
    }

    float half_ = 0, radius_ = 0;
    const Rim* rim_ = nullptr;
    std::vector<Vec2> distinct_;
};

}  // namespace qa
