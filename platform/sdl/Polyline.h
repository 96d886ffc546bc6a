// Triangles of a thick polyline with round joins and caps. Header-only and free of SDL so the
// tests can check the shape without a display.
//
// Every segment is a quad. Both ends get a disc. An inner vertex gets a disc only where the line
// turns enough for the difference to show; a gentle bend (the usual case for a finger stroke
// sampled every frame) is closed with two small wedge triangles, which stay within half a pixel
// of the round join and cost a fraction of a disc in a software rasteriser.
//
// With a feather, the line also gets a soft rim outside that: triangles whose outer corners are
// see-through, so the edge fades over a pixel or so instead of stepping from pixel to pixel.
// `alpha` then gives each corner's opacity (1 on the line, 0 at the rim's outside). A line drawn
// on from a little before its old end gives the rim only to what is new (`featherFrom`, the
// first point of the new part): drawn twice, a soft rim would grow denser.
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
    void build(std::span<const Vec2> points, float width, float feather = 0, std::size_t featherFrom = 0)
    {
        xy.clear();
        indices.clear();
        alpha.clear();
        if (points.empty() || !(width > 0)) return;
        half_ = width * 0.5f;
        feather_ = std::max(0.f, feather);
        const Rim& rim = rimFor(half_);
        rim_ = &rim;
        radius_ = half_ * rim.grow;

        distinct_.clear();
        std::size_t firstNew = 0;  // the first distinct point at or after featherFrom
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec2& p = points[i];
            if (distinct_.empty() || std::fabs(p.x - distinct_.back().x) >= kSame || std::fabs(p.y - distinct_.back().y) >= kSame)
                distinct_.push_back(p);
            if (i < featherFrom) firstNew = distinct_.size();
        }
        const std::size_t n = distinct_.size();
        rimWidth_ = feather_;
        feather_ = firstNew == 0 ? rimWidth_ : 0;
        disc(distinct_[0]);
        if (n == 1) {
            feather_ = 0;
            return;
        }

        // Largest turn whose wedge stays within kTolerance pixels of the round join.
        const float c = 1 - kTolerance / half_;
        const float cosLimit = c <= 0 ? -1.f : 2 * c * c - 1;
        Vec2 prevDir{};
        int prevQuad = -1, prevRim = -1;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            Vec2 a = distinct_[i], b = distinct_[i + 1];
            float dx = b.x - a.x, dy = b.y - a.y;
            float len = std::sqrt(dx * dx + dy * dy);
            Vec2 dir{dx / len, dy / len};
            const bool fresh = i + 1 >= firstNew;  // the segment ends on a new point
            feather_ = fresh ? rimWidth_ : 0;
            int quadBase = quad(a, b, dir);
            int rimBase = quadRim(quadBase, dir, fresh);
            if (prevQuad >= 0) {
                float turn = prevDir.x * dir.x + prevDir.y * dir.y;
                if (turn < cosLimit) disc(a);
                else if (turn < 0.99999f) wedge(a, prevQuad, quadBase, fresh ? prevRim : -1, rimBase);
            }
            prevDir = dir;
            prevQuad = quadBase;
            prevRim = rimBase;
        }
        // The round end stays as the pen leaves it: a line that grows goes on from there, and a
        // soft rim drawn there now would lie twice under the part that follows.
        feather_ = 0;
        disc(distinct_[n - 1]);
    }

    std::vector<Vec2> xy;
    std::vector<int> indices;
    std::vector<float> alpha;  // per corner of xy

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
        solid(1 + n);
        if (feather_ <= 0) return;
        const int outer = int(xy.size());
        const float r = radius_ + feather_;
        for (int i = 0; i < n; ++i) xy.push_back({c.x + rim_->dirs[std::size_t(i)].x * r, c.y + rim_->dirs[std::size_t(i)].y * r});
        alpha.resize(xy.size(), 0.f);
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            for (int k : {base + 1 + i, outer + i, outer + j, base + 1 + i, outer + j, base + 1 + j}) indices.push_back(k);
        }
    }
    // Marks the last `count` corners as wholly opaque.
    void solid(int count) { alpha.resize(alpha.size() + std::size_t(count), 1.f); }
    // The soft rim along both long sides of the quad at `base`; returns its first outer corner
    // (0 = a+n, 1 = b+n, 2 = b-n, 3 = a-n, as the quad's), or -1 without a feather. The corners
    // are made for an old segment too (a new segment's join rounds onto them); `draw` gives it
    // its triangles.
    int quadRim(int base, Vec2 dir, bool draw)
    {
        if (rimWidth_ <= 0) return -1;
        const float k = (half_ + rimWidth_) / half_;
        const Vec2 a{(xy[std::size_t(base)].x + xy[std::size_t(base + 3)].x) / 2, (xy[std::size_t(base)].y + xy[std::size_t(base + 3)].y) / 2};
        const Vec2 b{(xy[std::size_t(base + 1)].x + xy[std::size_t(base + 2)].x) / 2, (xy[std::size_t(base + 1)].y + xy[std::size_t(base + 2)].y) / 2};
        const float nx = -dir.y * half_ * k, ny = dir.x * half_ * k;
        const int outer = int(xy.size());
        xy.push_back({a.x + nx, a.y + ny});
        xy.push_back({b.x + nx, b.y + ny});
        xy.push_back({b.x - nx, b.y - ny});
        xy.push_back({a.x - nx, a.y - ny});
        alpha.resize(xy.size(), 0.f);
        if (draw)
            for (int i : {base + 0, base + 1, outer + 1, base + 0, outer + 1, outer + 0, base + 3, base + 2, outer + 2, base + 3,
                          outer + 2, outer + 3})
                indices.push_back(i);
        return outer;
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
        solid(4);
        return base;
    }
    // Closes the gap between the quad ending at `p` and the one starting there, on both sides.
    void wedge(Vec2 p, int before, int after, int beforeRim, int afterRim)
    {
        int centre = int(xy.size());
        xy.push_back(p);
        for (int i : {centre, before + 1, after + 0, centre, before + 2, after + 3}) indices.push_back(i);
        solid(1);
        if (beforeRim < 0 || afterRim < 0) return;
        for (int i : {before + 1, beforeRim + 1, afterRim + 0, before + 1, afterRim + 0, after + 0, before + 2, beforeRim + 2,
                      afterRim + 3, before + 2, afterRim + 3, after + 3})
            indices.push_back(i);
    }

    float half_ = 0, radius_ = 0, feather_ = 0, rimWidth_ = 0;
    const Rim* rim_ = nullptr;
    std::vector<Vec2> distinct_;
};

}  // namespace qa
