// The desktop backend's SDL-free parts: stroke geometry, pointer and finger input, text placement,
// links, writing direction of Arabic-face texts and the voice table of the mixer channels.
#include "platform/sdl/DesktopRules.h"
#include "platform/sdl/Polyline.h"

#include <doctest/doctest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace qa;

namespace {

// The nearest point of the segment is a + t * (b - a), with t clamped to 0..1 so that past either
// end the distance is to that end. For p (5, 3) and a segment from (0, 0) to (10, 0), t is 50 /
// 100 = 0.5 and the distance is 3.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b)
{
    float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // Two equal ends make len2 0; t is then set to 0 rather than divided by zero, and the distance
    // is to a.
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.f, 1.f) : 0.f;
    float ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// `pts` must hold at least one point.
float distanceToLine(Vec2 p, const std::vector<Vec2>& pts)
{
    // The first point is measured as a segment of no length, so a line of one point, like the
    // "dot" case, has a distance although the loop never runs for it.
    float best = distanceToSegment(p, pts[0], pts[0]);
    for (std::size_t i = 1; i < pts.size(); ++i) best = std::min(best, distanceToSegment(p, pts[i - 1], pts[i]));
    return best;
}

// p is outside when it lies to the left of one edge and to the right of another. Triangles of
// either winding therefore work, and a point on an edge, where the value is 0, counts as inside.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c)
{
    auto side = [](Vec2 p, Vec2 a, Vec2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Takes the indices three at a time as triangles. One hit is enough, so triangles may overlap at
// joints without changing the answer.
bool covered(const PolylineBuilder& s, Vec2 p)
{
    for (std::size_t i = 0; i + 2 < s.indices.size(); i += 3)
        if (inTriangle(p, s.xy[std::size_t(s.indices[i])], s.xy[std::size_t(s.indices[i + 1])], s.xy[std::size_t(s.indices[i + 2])]))
            return true;
    return false;
}

// Both end angles are included, which is why the step divides by n - 1 and n must be at least 2.
// arc(40, 30, 180) starts at (80, 50) and ends at (20, 50).
std::vector<Vec2> arc(int n, float radius, float degrees)
{
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) {
        float a = degrees * 3.14159265f / 180 * float(i) / float(n - 1);
        out.push_back({50 + radius * std::cos(a), 50 + radius * std::sin(a)});
    }
    return out;
}

}  // namespace

TEST_CASE("a stroke covers everything within half its width of the line and nothing far outside")
{
    struct Case { const char* name; std::vector<Vec2> points; float width; };
    const Case cases[] = {
        {"dot", {{40, 40}}, 16},
        {"straight", {{10, 10}, {80, 30}}, 8},
        {"right angle", {{10, 10}, {60, 10}, {60, 70}}, 16},
        {"hairpin", {{10, 40}, {80, 42}, {10, 44}}, 12},
        {"duplicates", {{10, 10}, {10, 10}, {50, 50}, {50, 50}, {50, 50}, {90, 10}}, 10},
        {"finger arc", arc(80, 35, 300), 16},
        {"thick arc", arc(40, 30, 180), 60},
        {"thin zigzag", {{10, 10}, {20, 60}, {30, 10}, {40, 60}, {50, 10}}, 3},
    };
    // The builder is reused across the cases, so build() has to replace the earlier stroke:
    // triangles left behind could count as spill in the next case.
    PolylineBuilder stroke;
    for (const auto& c : cases) {
        INFO(c.name);
        stroke.build(c.points, c.width);
        const float half = c.width / 2;
        int missed = 0, spilled = 0;
        // The grid reaches well past every stroke, so spill outside is seen too: the widest,
        // "thick arc", spans x from -10 to 110.
        for (float y = -40; y < 140; y += 0.9f)
            for (float x = -40; x < 140; x += 0.9f) {
                float d = distanceToLine({x, y}, c.points);
                // The band between the two limits is left unjudged, as curves are made of flat
                // triangles. At width 16 a point nearer than 7.6 must be covered and one farther
                // than 8.87 must not. That also asks for round joints: at the right angle a sharp
                // outer corner would reach 11.3 from the bend, and a corner cut straight would
                // stop at about 5.7.
                if (d < half - 0.4f && !covered(stroke, {x, y})) ++missed;
                if (d > half * 1.04f + 0.55f && covered(stroke, {x, y})) ++spilled;
            }
        CHECK(missed == 0);
        CHECK(spilled == 0);
    }
}

TEST_CASE("consecutive duplicate points change nothing, and an empty or zero-width stroke draws nothing")
{
    PolylineBuilder a, b;
    std::vector<Vec2> plain{{0, 0}, {30, 0}, {30, 30}};
    std::vector<Vec2> doubled{{0, 0}, {0, 0}, {30, 0}, {30, 0}, {30, 30}, {30, 30}};
    a.build(plain, 10);
    b.build(doubled, 10);
    // The comparison is exact, vertex for vertex, so repeated points must not even add triangles
    // of no area.
    CHECK(a.xy == b.xy);
    CHECK(a.indices == b.indices);
    // Both builders still hold the strokes built above, so empty indices also show that build()
    // clears them when there is nothing to draw.
    a.build({}, 10);
    CHECK(a.indices.empty());
    b.build(plain, 0);
    CHECK(b.indices.empty());
}

TEST_CASE("finger and mouse events become one frame's input")
{
    // Frame starts a new frame; the other steps are events that arrive within the current one.
    enum Op { Frame, MouseDown, MouseUp, MouseMove, FingerDown, FingerMove, FingerUp };
    struct Step { Op op; std::int64_t finger; Vec2 at; };
    // `down` and `up` last for one frame, while `held` is how things stand after the last event: a
    // tap within one frame has both edges but is not held. `phase` is compared only if there is a
    // touch, so cases with no touches merely fill it in.
    struct Expect { bool down, held, up; int touches; TouchPhase phase; Vec2 pointer; };
    struct Case { const char* name; std::vector<Step> steps; Expect expect; };
    const Case cases[] = {
        {"a tap in one frame presses and releases", {{FingerDown, 1, {5, 6}}, {FingerUp, 1, {7, 8}}},
         {true, false, true, 1, TouchPhase::Ended, {7, 8}}},
        {"a held finger is stationary the next frame", {{FingerDown, 1, {5, 6}}, {Frame, 0, {}}},
         {false, true, false, 1, TouchPhase::Stationary, {5, 6}}},
        {"a moving finger moves", {{FingerDown, 1, {5, 6}}, {Frame, 0, {}}, {FingerMove, 1, {9, 9}}},
         {false, true, false, 1, TouchPhase::Moved, {9, 9}}},
        {"a finger that began and moved this frame still began", {{FingerDown, 1, {5, 6}}, {FingerMove, 1, {9, 9}}},
         {true, true, false, 1, TouchPhase::Began, {9, 9}}},
        {"an ended touch is gone the frame after", {{FingerDown, 1, {5, 6}}, {FingerUp, 1, {5, 6}}, {Frame, 0, {}}},
         {false, false, false, 0, TouchPhase::Began, {5, 6}}},
        {"a second finger is ignored", {{FingerDown, 1, {5, 6}}, {FingerDown, 2, {50, 60}}, {FingerUp, 2, {50, 60}}, {FingerMove, 2, {70, 70}}},
         {true, true, false, 1, TouchPhase::Began, {5, 6}}},
        {"the mouse waits while a finger is down", {{FingerDown, 1, {5, 6}}, {Frame, 0, {}}, {MouseUp, 0, {40, 40}}, {MouseMove, 0, {41, 41}}},
         {false, true, false, 1, TouchPhase::Stationary, {5, 6}}},
        {"a click", {{MouseMove, 0, {3, 4}}, {MouseDown, 0, {3, 4}}, {Frame, 0, {}}, {MouseUp, 0, {10, 4}}},
         {false, false, true, 0, TouchPhase::Began, {10, 4}}},
        {"a second press without a release is not a new press", {{MouseDown, 0, {3, 4}}, {Frame, 0, {}}, {MouseDown, 0, {3, 4}}},
         {false, true, false, 0, TouchPhase::Began, {3, 4}}},
    };
    for (const auto& c : cases) {
        INFO(c.name);
        PointerTracker t;
        // Opens the first frame, so that events listed before any Frame step belong to it.
        t.beginFrame();
        for (const Step& s : c.steps) {
            switch (s.op) {
            case Frame: t.beginFrame(); break;
            case MouseDown: t.mouseButton(s.at, true); break;
            case MouseUp: t.mouseButton(s.at, false); break;
            case MouseMove: t.mouseMove(s.at); break;
            case FingerDown: t.fingerDown(s.finger, s.at); break;
            case FingerMove: t.fingerMove(s.finger, s.at); break;
            case FingerUp: t.fingerUp(s.finger, s.at); break;
            }
        }
        // Read without starting another frame, which would clear the presses and releases of the
        // last one.
        const InputState& in = t.state();
        CHECK(in.mouseDown == c.expect.down);
        CHECK(in.mouseHeld == c.expect.held);
        CHECK(in.mouseUp == c.expect.up);
        REQUIRE(int(in.touches.size()) == c.expect.touches);
        if (!in.touches.empty()) CHECK(in.touches[0].phase == c.expect.phase);
        CHECK(in.pointer == c.expect.pointer);
    }
}

TEST_CASE("text sits in its box by its alignment and overflows centred")
{
    // `at` is the top left corner of the text, which may lie outside the box.
    struct Case { TextAlign align; float w, h; Vec2 at; };
    // The spare room is shared out on each axis separately. Centred text 100 by 40 lands at 100 +
    // (300 - 100) / 2 = 200 and 200 + (80 - 40) / 2 = 220. Text 500 wide gets 100 + (300 - 500) /
    // 2 = 0 across, whatever its alignment, yet an upper one keeps its top at 200.
    const Rect box{100, 200, 300, 80};
    const Case cases[] = {
        {TextAlign::MiddleCenter, 100, 40, {200, 220}},
        {TextAlign::UpperLeft, 100, 40, {100, 200}},
        {TextAlign::UpperCenter, 100, 40, {200, 200}},
        {TextAlign::MiddleLeft, 100, 40, {100, 220}},
        {TextAlign::UpperLeft, 500, 40, {0, 200}},     // too wide: centred across
        {TextAlign::UpperLeft, 100, 120, {100, 180}},  // too tall: centred up and down
        {TextAlign::MiddleCenter, 500, 120, {0, 180}},
    };
    for (const auto& c : cases) {
        CAPTURE(int(c.align));
        CAPTURE(c.w);
        CAPTURE(c.h);
        CHECK(placeText(c.align, box, c.w, c.h) == c.at);
    }
}

TEST_CASE("only web and mail links leave the app")
{
    struct Case { const char* url; LinkKind kind; };
    // The scheme is matched without regard to case and needs something after it. Characters that
    // are invisible or reorder the text are refused because the link would read differently from
    // where it leads: after the right-to-left override, "gpj.exe" is displayed as "exe.jpg". A
    // plain space is accepted inside a mail subject but not before the scheme.
    const Case cases[] = {
        {"https://example.org/a?b=c", LinkKind::Web},
        {"http://example.org", LinkKind::Web},
        {"HTTPS://EXAMPLE.ORG", LinkKind::Web},
        {"mailto:someone@example.org?subject=Hi there", LinkKind::Mail},
        {"https://", LinkKind::Refused},
        {"mailto:", LinkKind::Refused},
        {"file:///etc/passwd", LinkKind::Refused},
        {"javascript:alert(1)", LinkKind::Refused},
        {"market://details?id=x", LinkKind::Refused},
        {" https://example.org", LinkKind::Refused},
        {"https://example.org\n--flag", LinkKind::Refused},
        {"https://example.org/\u202Egpj.exe", LinkKind::Refused},   // right-to-left override
        {"https://example.org/\u2066x\u2069", LinkKind::Refused},    // isolates
        {"mailto:a@b.c?subject=\u200Fx", LinkKind::Refused},          // right-to-left mark
        {"https://example.org/\xC2\x85", LinkKind::Refused},          // a C1 control
        {"https://example.org/\xC0\x8A", LinkKind::Refused},          // a line feed spelt long
        {"https://example.org/\xFF", LinkKind::Refused},              // not UTF-8
        {"https://example.org/سورة", LinkKind::Web},                   // letters of any script pass
        {"", LinkKind::Refused},
    };
    for (const auto& c : cases) {
        INFO(c.url);
        CHECK(classifyLink(c.url) == c.kind);
    }
}

TEST_CASE("texts in the Arabic face split into runs of one writing direction")
{
    // `rtl` is the direction of the whole text, `rtlRuns` that of each run, in the order the text
    // is stored rather than displayed.
    struct Case { const char* text; bool rtl; std::vector<std::string> runs; std::vector<bool> rtlRuns; };
    // The first letter sets the overall direction and digits do not, so "12 سورة" is right-to-left
    // although it opens with a left-to-right run. A space between two runs joins the one that
    // follows the overall direction: the Latin word in "Hello بَ", the Arabic letter in "بَ is
    // ba.". With no letters at all the text is left-to-right.
    const Case cases[] = {
        {"بِسْمِ اللّٰهِ", true, {"بِسْمِ اللّٰهِ"}, {true}},
        {"Hello", false, {"Hello"}, {false}},
        {"Hello بَ", false, {"Hello ", "بَ"}, {false, true}},
        {"سورة ١٢ آية", true, {"سورة ", "١٢", " آية"}, {true, false, true}},
        {"12 سورة", true, {"12", " سورة"}, {false, true}},
        {"بَ is ba.", true, {"بَ ", "is ba."}, {true, false}},
        {"  ", false, {"  "}, {false}},
    };
    for (const auto& c : cases) {
        INFO(c.text);
        // Starts as the opposite of the expected value, so the check fails if directionRuns leaves
        // it unset.
        bool rtl = !c.rtl;
        auto runs = directionRuns(c.text, rtl);
        CHECK(rtl == c.rtl);
        std::vector<std::string> texts;
        std::vector<bool> dirs;
        std::string text = c.text;
        for (const auto& r : runs) {
            // Runs are positions in bytes, not letters, as the text is UTF-8; a run cut inside a
            // letter would not match the expected string.
            texts.push_back(text.substr(r.begin, r.size));
            dirs.push_back(r.rtl);
        }
        CHECK(texts == c.runs);
        CHECK(dirs == c.rtlRuns);
    }
}
