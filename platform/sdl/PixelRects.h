// Whole-pixel rectangles and colour bytes shared by the parts of the SDL renderer.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace qa::sdl {

inline Uint8 byte(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

inline bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

inline constexpr float kFarPixels = 1 << 24;  // drawing bounds are clamped to this many pixels either way

// Pixels a rectangle touches, whole, with a pixel more on every side for filtered edges.
inline SDL_Rect pixelBounds(float x, float y, float w, float h)
{
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
    // Far beyond any screen is as good as the edge of a very large one: kept well inside int,
    // so the corners and their difference cannot overflow (NaN goes to the near edge).
    auto pixel = [](float v) { return std::isnan(v) ? -kFarPixels : std::clamp(v, -kFarPixels, kFarPixels); };
    int left = int(std::floor(pixel(x))) - 1, top = int(std::floor(pixel(y))) - 1;
    int right = int(std::ceil(pixel(x + w))) + 1, bottom = int(std::ceil(pixel(y + h))) + 1;
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

inline bool whole(float v) { return v == std::floor(v); }

inline SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b)
{
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect r;
    SDL_UnionRect(&a, &b, &r);
    return r;
}

inline long long areaOf(const SDL_Rect& r) { return r.w > 0 && r.h > 0 ? (long long)r.w * r.h : 0; }

// Rectangles joined where they overlap, or where one rectangle around two would cost little more
// than the two, until at most `most` are left (the cheapest joins first); the result covers all.
inline void joinRects(std::vector<SDL_Rect>& rects, std::size_t most)
{
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const SDL_Rect& r) { return areaOf(r) == 0; }), rects.end());
    for (bool joined = true; joined && rects.size() > 1;) {
        joined = false;
        std::size_t a = 0, b = 1;
        long long best = areaOf(unite(rects[0], rects[1])) - areaOf(rects[0]) - areaOf(rects[1]);
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const long long extra = areaOf(unite(rects[i], rects[j])) - areaOf(rects[i]) - areaOf(rects[j]);
                if (extra < best) best = extra, a = i, b = j;
            }
        // Overlapping or nearly touching ones always join (what the join adds is a thin seam, at
        // most a 64-pixel square), and any pair while there are too many.
        if (best <= std::min<long long>((areaOf(rects[a]) + areaOf(rects[b])) / 4, 64 * 64) || rects.size() > most) {
            rects[a] = unite(rects[a], rects[b]);
            rects.erase(rects.begin() + long(b));
            joined = true;
        }
    }
}

// The parts of `r` outside `hole`: up to four rectangles.
inline std::vector<SDL_Rect> without(const SDL_Rect& r, const SDL_Rect& hole)
{
    SDL_Rect in{};
    if (!SDL_IntersectRect(&r, &hole, &in)) return {r};
    std::vector<SDL_Rect> out;
    auto add = [&](int x, int y, int w, int h) { if (w > 0 && h > 0) out.push_back({x, y, w, h}); };
    add(r.x, r.y, r.w, in.y - r.y);                                // above
    add(r.x, in.y + in.h, r.w, r.y + r.h - (in.y + in.h));         // below
    add(r.x, in.y, in.x - r.x, in.h);                               // left
    add(in.x + in.w, in.y, r.x + r.w - (in.x + in.w), in.h);        // right
    return out;
}

// Takes `hole` out of every rectangle of `rects`.
inline void cut(std::vector<SDL_Rect>& rects, const SDL_Rect& hole)
{
    if (hole.w <= 0 || hole.h <= 0) return;
    std::vector<SDL_Rect> out;
    for (const SDL_Rect& r : rects)
        for (const SDL_Rect& piece : without(r, hole)) out.push_back(piece);
    rects = std::move(out);
}

// The pixels of rectangles apart from one another.
inline long total(const std::vector<SDL_Rect>& rects)
{
    long sum = 0;
    for (const SDL_Rect& r : rects) sum += long(r.w) * long(r.h);
    return sum;
}

}  // namespace qa::sdl
