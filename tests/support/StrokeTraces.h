// Traces of a letter as children draw them, made from the shipped stroke file: the exact guide,
// the guide with a wobble, simulated children (wobble, jitter, uneven speed, a stroke split in
// two, a small overshoot), and the wrong ones (a scribble, a sibling letter, the letter without
// its dots, its strokes reversed or in another order). In pad pixels, as the checker takes them.
#pragma once

#include "games/StrokeCheck.h"
#include "games/StrokeFile.h"
#include "games/WritingGuide.h"
#include "platform/FileAssets.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qa::test {

using Letter = std::vector<StrokePoints>;

// The 28 letters of the writing screen as its pad shows them: letter id -> guide strokes.
inline const std::map<std::string, Letter>& shippedGuides()
{
    static const std::map<std::string, Letter> guides = [] {
        std::map<std::string, Letter> out;
        FileAssets assets(QALAMORA_ASSET_DIR);
        const auto file = readStrokeFile(assets.readText("data/menulis_strokes.json").value_or(""));
        static const std::string kPng[] = {".png"};
        for (const std::string& picture : assets.list("menulis", kPng)) {
            const std::string id = WritingGuide::letterOf(picture);
            const Size size = assets.imageSize(picture).value_or(Size{});
            if (auto it = file.find(id); it != file.end())
                out[id] = strokesOnPad(it->second.strokes, {float(size.w), float(size.h)});
        }
        return out;
    }();
    return guides;
}

// A small repeatable random source (the same numbers on every standard library).
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float uniform(float lo, float hi)
    {
        state_ ^= state_ << 13, state_ ^= state_ >> 17, state_ ^= state_ << 5;
        return lo + (hi - lo) * float(state_ % 1000000u) / 1000000.0f;
    }
    bool chance(float p) { return uniform(0, 1) < p; }

private:
    std::uint32_t state_;
};

inline Vec2 along(const StrokePoints& s, float at, Vec2* tangent = nullptr)
{
    float run = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const float len = std::hypot(s[i].x - s[i - 1].x, s[i].y - s[i - 1].y);
        if (len > 0 && (run + len >= at || i + 1 == s.size())) {
            const float t = std::clamp((at - run) / len, 0.0f, 1.0f);
            if (tangent) *tangent = {(s[i].x - s[i - 1].x) / len, (s[i].y - s[i - 1].y) / len};
            return {s[i - 1].x + (s[i].x - s[i - 1].x) * t, s[i - 1].y + (s[i].y - s[i - 1].y) * t};
        }
        run += len;
    }
    if (tangent) *tangent = {1, 0};
    return s.back();
}

// How a child's hand strays. All lengths in pad pixels.
struct Hand {
    float wobble = 0;      // the slow sway across the way, at its widest
    float jitter = 0;      // the tremble of each sample
    float step = 5;        // how far the finger goes in a frame, on average
    float unevenSpeed = 0; // 0: even; 1: from a standstill to twice the average
    float startOff = 0;    // how far from the start dot the finger may land
    float overshoot = 0;   // how far past the end it may run (less: short of it)
    float splitChance = 0; // a stroke lifted half way and gone on with
    float dotOff = 0;      // how far from the dot a dot may land
    float shift = 0;       // the whole letter a little off the guide
};

// The finger along one guide stroke, as the pad samples it (a point a frame).
inline std::vector<StrokePoints> trace(const StrokePoints& stroke, const Hand& hand, Dice& dice, Vec2 shift)
{
    auto offset = [&](Vec2 p) { return Vec2{p.x + shift.x, p.y + shift.y}; };
    if (stroke.size() == 1) {
        const float a = dice.uniform(0, 6.2832f), r = dice.uniform(0, hand.dotOff);
        const Vec2 at = offset({stroke[0].x + r * std::cos(a), stroke[0].y + r * std::sin(a)});
        StrokePoints dot(std::size_t(dice.uniform(1, 6)), at);  // a tap held a few frames
        if (hand.dotOff > 0 && dice.chance(0.3f))               // or a little ring
            for (int k = 0; k <= 8; ++k) dot.push_back({at.x + 6 * std::cos(k * 0.785f), at.y + 6 * std::sin(k * 0.785f)});
        return {dot};
    }
    const float length = strokeLength(stroke);
    const float end = length + dice.uniform(-0.5f, 1) * hand.overshoot;
    const float a1 = dice.uniform(-1, 1) * hand.wobble, l1 = dice.uniform(60, 200), p1 = dice.uniform(0, 6.2832f);
    const float a2 = dice.uniform(-0.5f, 0.5f) * hand.wobble, l2 = dice.uniform(25, 60), p2 = dice.uniform(0, 6.2832f);
    const float sa = dice.uniform(0, 6.2832f), sr = dice.uniform(0, hand.startOff);
    const Vec2 landing{sr * std::cos(sa), sr * std::sin(sa)};
    const float split = dice.chance(hand.splitChance) ? dice.uniform(0.3f, 0.7f) * length : -1;
    std::vector<StrokePoints> out(1);
    for (float at = 0;;) {
        Vec2 tangent;
        Vec2 p = along(stroke, std::min(at, length), &tangent);
        if (at > length) p = {p.x + tangent.x * (at - length), p.y + tangent.y * (at - length)};
        const float sway = a1 * std::sin(6.2832f * at / l1 + p1) + a2 * std::sin(6.2832f * at / l2 + p2);
        const float land = std::max(0.0f, 1 - at / 40);  // the landing's offset fades over the first 40 pixels
        p = {p.x - tangent.y * sway + landing.x * land + dice.uniform(-1, 1) * hand.jitter,
             p.y + tangent.x * sway + landing.y * land + dice.uniform(-1, 1) * hand.jitter};
        out.back().push_back(offset(p));
        if (split > 0 && at >= split && out.size() == 1) out.emplace_back();  // lifted, and put down again there
        if (at >= end) break;
        const float speed = hand.step * (1 + hand.unevenSpeed * dice.uniform(-1, 1));
        at = std::min(end, at + std::max(0.0f, speed));
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

inline std::vector<StrokePoints> traceLetter(const Letter& letter, const Hand& hand, std::uint32_t seed)
{
    Dice dice(seed);
    const float a = dice.uniform(0, 6.2832f), r = dice.uniform(0, hand.shift);
    const Vec2 shift{r * std::cos(a), r * std::sin(a)};
    std::vector<StrokePoints> out;
    for (const StrokePoints& s : letter)
        for (StrokePoints& piece : trace(s, hand, dice, shift)) out.push_back(std::move(piece));
    return out;
}

inline std::vector<StrokePoints> exactly(const Letter& letter) { return traceLetter(letter, Hand{}, 1); }

inline std::vector<StrokePoints> wobbling(const Letter& letter, float pixels)
{
    Hand hand;
    hand.wobble = pixels;
    return traceLetter(letter, hand, 2);
}

// A careful five-year-old: a sway of 8 pixels, a tremble, uneven speed, landing and lifting a
// little off, a stroke now and then in two, dots a little off.
inline Hand youngHand()
{
    Hand h;
    h.wobble = 8;
    h.jitter = 2;
    h.step = 6;
    h.unevenSpeed = 0.8f;
    h.startOff = 18;
    h.overshoot = 22;
    h.splitChance = 0.25f;
    h.dotOff = 14;
    h.shift = 6;
    return h;
}

// A zigzag over the letter's box, top to bottom (a box at least 160 pixels wide: a scribble
// over an alif still swings to both sides).
inline std::vector<StrokePoints> scribble(const Letter& letter)
{
    Vec2 low = letter[0][0], high = low;
    for (const auto& s : letter)
        for (Vec2 p : s) low = {std::min(low.x, p.x), std::min(low.y, p.y)}, high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    if (const float more = 160 - (high.x - low.x); more > 0) low.x -= more / 2, high.x += more / 2;
    StrokePoints corners;
    for (int i = 0; i <= 8; ++i) corners.push_back({i % 2 ? low.x : high.x, high.y - (high.y - low.y) * float(i) / 8});
    StrokePoints zigzag;
    for (std::size_t i = 1; i < corners.size(); ++i)
        for (int k = 0; k < 20; ++k)
            zigzag.push_back({corners[i - 1].x + (corners[i].x - corners[i - 1].x) * float(k) / 20,
                              corners[i - 1].y + (corners[i].y - corners[i - 1].y) * float(k) / 20});
    zigzag.push_back(corners.back());
    return {zigzag};
}

inline Letter withoutDots(const Letter& letter)
{
    Letter out;
    for (const auto& s : letter)
        if (s.size() > 1) out.push_back(s);
    return out;
}

inline Letter reversedStrokes(Letter letter)
{
    for (auto& s : letter) std::reverse(s.begin(), s.end());
    return letter;
}

inline Letter otherOrder(Letter letter)  // the last stroke first
{
    std::rotate(letter.rbegin(), letter.rbegin() + 1, letter.rend());
    return letter;
}

inline bool hasDots(const Letter& letter)
{
    return std::any_of(letter.begin(), letter.end(), [](const StrokePoints& s) { return s.size() == 1; });
}

}  // namespace qa::test
