// The desktop backend's decisions that need no SDL: how pointer and finger events become a
// frame's input, where text sits in its box, and which links may leave the app. Header-only so
// the tests can use it without linking SDL.
#pragma once

#include "platform/InputSynth.h"
#include "platform/Platform.h"
#include "platform/UrlText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace qa {

// ---- input ---------------------------------------------------------------------------------

// Turns mouse and finger events into InputState. touches[0] follows the first finger down; other
// fingers are ignored, and so is the mouse while a finger is down.
class PointerTracker {
public:
    const InputState& state() const { return synth_.state(); }
    void beginFrame() { synth_.beginFrame(); }
    void backKey() { synth_.backKey(); }
    void focusKey(FocusKey key) { synth_.focusKey(key); }

    void mouseMove(Vec2 p) { if (!fingerDown_) synth_.move(p); }
    void mouseButton(Vec2 p, bool down) { if (!fingerDown_) synth_.button(p, down); }

    void fingerDown(std::int64_t id, Vec2 p)
    {
        if (fingerDown_) return;
        fingerDown_ = true;
        finger_ = id;
        synth_.touch(TouchPhase::Began, p);
    }
    void fingerMove(std::int64_t id, Vec2 p)
    {
        if (fingerDown_ && finger_ == id) synth_.touch(TouchPhase::Moved, p);
    }
    void fingerUp(std::int64_t id, Vec2 p)
    {
        if (!fingerDown_ || finger_ != id) return;
        fingerDown_ = false;
        synth_.touch(TouchPhase::Ended, p);
    }

private:
    InputSynth synth_;
    bool fingerDown_ = false;  // the finger that acts as the primary button
    std::int64_t finger_ = 0;
};

// Where a window's events land in the picture. The mouse comes in the window's units and a
// finger as a fraction of the window; the picture has the renderer's pixels, which on a
// high-density screen (a scaled Wayland desktop, a page at a device pixel ratio above 1) are more
// than the window's units. Both sizes are read afresh for every batch of events: a window moved
// to a screen of another density keeps its size in units while its pixels change.
struct WindowPixels {
    Size window;  // units
    Size output;  // pixels

    Vec2 mouse(float x, float y) const
    {
        if (window.w <= 0 || window.h <= 0) return {x, y};
        return {x * float(output.w) / float(window.w), y * float(output.h) / float(window.h)};
    }
    Vec2 finger(float fx, float fy) const { return {fx * float(output.w), fy * float(output.h)}; }
};

// ---- text ----------------------------------------------------------------------------------

// Top-left corner of a drawn text of size w x h inside `box`. On an axis where the text is
// larger than the box it is centred and overflows on both sides.
inline Vec2 placeText(TextAlign align, const Rect& box, float w, float h)
{
    bool left = align == TextAlign::UpperLeft || align == TextAlign::MiddleLeft;
    bool top = align == TextAlign::UpperLeft || align == TextAlign::UpperCenter;
    float x = (left && w <= box.w) ? box.x : box.x + (box.w - w) * 0.5f;
    float y = (top && h <= box.h) ? box.y : box.y + (box.h - h) * 0.5f;
    return {x, y};
}

// The point size that gives a font `pixels` high, knowing its height at `refPoints`.
inline int pointSizeFor(float pixels, int heightAtRef, int refPoints)
{
    if (heightAtRef <= 0) return std::max(1, int(std::lround(pixels)));
    return std::max(1, int(std::lround(pixels * float(refPoints) / float(heightAtRef))));
}

// Runs of one writing direction in a text for the Arabic face, which is shaped right to left.
// Letters of right-to-left scripts are RTL; Latin letters and digits (which read left to right
// even inside Arabic) are LTR; spaces and punctuation join the run before them.
struct TextRun {
    std::size_t begin = 0, size = 0;
    bool rtl = false;
};

inline bool isDigit(std::uint32_t c) { return (c >= 0x30 && c <= 0x39) || (c >= 0x660 && c <= 0x669) || (c >= 0x6F0 && c <= 0x6F9); }

inline int bidiClass(std::uint32_t c)  // 1 rtl, -1 ltr, 0 neutral
{
    if (isDigit(c)) return -1;
    if ((c >= 0x590 && c <= 0x8FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return 1;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7)) return -1;
    return 0;
}

// The runs in reading order, and whether the text as a whole reads right to left (its first
// letter does). Display them from the right when it does. Spaces between two runs go to the one
// that reads like the whole text, so they end up between the runs on screen.
inline std::vector<TextRun> directionRuns(const std::string& text, bool& rtlParagraph)
{
    struct Char { std::size_t at; int cls; bool digit; };
    std::vector<Char> chars;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        std::uint32_t c = len == 1 ? b : (b & (0x7Fu >> len));
        for (std::size_t k = 1; k < len && i + k < text.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        chars.push_back({i, bidiClass(c), isDigit(c)});
        i += len;
    }
    int paragraph = 0, any = 0;
    for (const Char& c : chars) {
        if (c.cls != 0 && !any) any = c.cls;
        if (c.cls != 0 && !c.digit) { paragraph = c.cls; break; }
    }
    if (paragraph == 0) paragraph = any;
    rtlParagraph = paragraph > 0;

    std::vector<TextRun> runs;
    int current = 0;
    std::size_t start = 0, lastStrongEnd = 0;
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const Char& c = chars[k];
        if (c.cls == 0) continue;
        if (current != 0 && c.cls != current) {
            std::size_t cut = current == paragraph ? c.at : lastStrongEnd;
            runs.push_back({start, cut - start, current > 0});
            start = cut;
        }
        current = c.cls;
        lastStrongEnd = k + 1 < chars.size() ? chars[k + 1].at : text.size();
    }
    runs.push_back({start, text.size() - start, current > 0});
    return runs;
}

// ---- links ---------------------------------------------------------------------------------

enum class LinkKind { Refused, Web, Mail };

// Only web pages and mail may leave the app; control and writing-direction characters are
// never passed on.
inline LinkKind classifyLink(const std::string& url)
{
    if (hasHiddenCharacters(url)) return LinkKind::Refused;
    auto starts = [&](const char* prefix) {
        std::size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (starts("http://") || starts("https://")) return LinkKind::Web;
    if (starts("mailto:")) return LinkKind::Mail;
    return LinkKind::Refused;
}

}  // namespace qa
