/*
 * Plays the pad's help as coroutines that spread their work over frames. A replay bounces the
 * start mark, lets a copied line grow along the curve with a pen copy at its tip, adds the arrow
 * and fades the copies out. The caller's `live` is asked again after waits, because the letter's
 * marks may be gone by then; the fade of a drawn stroke asks the pad itself in the same way.
 */
#include "games/StrokeHelp.h"

#include "games/Drawing.h"

#include <algorithm>
#include <cmath>

namespace qa {

namespace {

float length(const std::vector<Vec3>& curve)
{
    float total = 0;
    for (std::size_t i = 1; i < curve.size(); ++i) total += std::hypot(curve[i].x - curve[i - 1].x, curve[i].y - curve[i - 1].y);
    return total;
}

// The curve up to `along` of its length.
std::vector<Vec3> partOf(const std::vector<Vec3>& curve, float along)
{
    // The curve must have at least one point. With points at x = 0, 2 and 5 and `along` 3, the
    // second piece is reached with run = 2, so t = 1/3 and the part ends at x = 3.
    std::vector<Vec3> out{curve.front()};
    float run = 0;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const float piece = std::hypot(curve[i].x - curve[i - 1].x, curve[i].y - curve[i - 1].y);
        if (run + piece >= along) {
            const float t = piece > 0 ? (along - run) / piece : 0;
            out.push_back(curve[i - 1] + (curve[i] - curve[i - 1]) * t);
            return out;
        }
        out.push_back(curve[i]);
        run += piece;
    }
    return out;
}

Object* copyOf(Engine& e, const Object* templ, Vec3 at)
{
    if (!templ) return nullptr;
    Object* o = e.instantiate(*templ, at);
    if (o) o->active = true;
    return o;
}

}  // namespace

Sequence pulse(Engine& e, Object* mark, float growth, double seconds, std::function<bool()> live)
{
    if (!mark) co_return;
    // Pulses that overlap (a hint, then a replay) share the size from before the first, as the
    // press bounce does, so the mark never stays grown.
    Object::Bounce& b = mark->bounce;
    const unsigned mine = b.begin(mark->localScale);
    const Vec3 rest = b.rest;
    for (double t = 0; t < seconds; t += e.deltaTime()) {
        // Half a sine wave: the rest size at both ends, and with growth 0.8 it is 1.8 times that
        // size in the middle.
        if (b.leads(mine)) mark->localScale = rest * (1 + growth * float(std::sin(3.14159265 * t / seconds)));
        co_await endOfFrame();
        if (!live()) co_return;  // the mark may be gone with its letter
    }
    if (b.end(mine)) mark->localScale = rest;
}

Sequence replayStroke(Script& owner, ReplayLook look, GuideStroke stroke, double seconds, std::function<bool()> live)
{
    Engine& e = owner.engine();
    if (stroke.curve.size() < 2) {
        // A dot: it bounces, over and over through a slow replay.
        for (double t = 0; t < seconds; t += 0.6) {
            owner.startCoroutine(pulse(e, stroke.start, 0.8f, 0.5, live));
            co_await WaitSeconds{0.6};
            if (!live()) co_return;
        }
        co_return;
    }
    owner.startCoroutine(pulse(e, stroke.start, 0.5f, 0.45, live));
    Object* line = copyOf(e, look.line, {0, 0, 0});
    Object* pen = copyOf(e, look.pen, stroke.curve.front());
    Object* arrow = nullptr;
    // Captures by reference, so an arrow copied later is taken away too.
    auto takeAway = [&] {
        for (Object* o : {line, pen, arrow})
            if (o) e.destroy(o);
    };
    if (line && line->line) {
        line->line->width *= look.widthScale;
        line->line->color = look.colour;
        line->line->layer += 1;
    }
    const float total = length(stroke.curve);
    co_await WaitSeconds{0.45};  // the start dot bounces first
    for (double t = 0; t < seconds;) {
        if (!live()) {
            takeAway();
            co_return;
        }
        const auto drawn = partOf(stroke.curve, total * float(std::min(1.0, t / seconds)));
        if (line && line->line) line->line->vertices = drawn;
        if (pen) pen->setWorldPosition(drawn.back());
        co_await endOfFrame();
        t += e.deltaTime();
    }
    if (!live()) {
        takeAway();
        co_return;
    }
    // The last pass of the loop may stop short of the end, so the whole curve is set here.
    if (line && line->line) line->line->vertices = stroke.curve;
    if (pen) pen->setWorldPosition(stroke.curve.back());
    if (!stroke.arrow.empty() && look.line && (arrow = copyOf(e, look.line, {0, 0, 0})) && arrow->line) {
        arrow->line->width *= look.widthScale;
        arrow->line->color = look.colour;
        arrow->line->layer += 1;
        arrow->line->vertices = stroke.arrow;
    }
    // It stays a moment, then fades.
    co_await WaitSeconds{0.7};
    // The step is per frame, not per second: 13 frames from full to gone.
    for (float a = 1; a > 0; a -= 0.08f) {
        // Leaves the loop only, so the copies are still destroyed below.
        if (!live()) break;
        for (Object* o : {line, arrow})
            if (o && o->line) o->line->color.a = a;
        if (pen && pen->sprite) pen->sprite->color.a = a;
        co_await endOfFrame();
    }
    takeAway();
}

Sequence fadeStroke(Script& owner, Drawing& pad, Object* stroke, double seconds)
{
    Engine& e = owner.engine();
    if (!stroke || !stroke->line) co_return;
    const float from = stroke->line->color.a;
    for (double t = 0; t < seconds; t += e.deltaTime()) {
        // Asked after each wait, before the stroke is touched again: a wiped stroke must not be
        // reached through this pointer.
        if (!pad.hasStroke(stroke)) co_return;  // wiped meanwhile, with the others
        stroke->line->color.a = from * float(1 - t / seconds);
        co_await endOfFrame();
    }
    if (pad.hasStroke(stroke)) pad.removeStroke(stroke);
}

}  // namespace qa
