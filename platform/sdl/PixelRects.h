// Whole-pixel rectangles and colour bytes shared by the parts of the SDL renderer.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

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

}  // namespace qa::sdl
