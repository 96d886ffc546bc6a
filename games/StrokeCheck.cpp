#include "games/StrokeCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qa {

namespace {

float distance(Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

struct Box {
    Vec2 low, high;
    float across() const { return distance(low, high); }
    Vec2 centre() const { return lerp(low, high, 0.5f); }
};

Box boxOf(const StrokePoints& s)
{
    Box b{s.front(), s.front()};
    for (Vec2 p : s) {
        b.low = {std::min(b.low.x, p.x), std::min(b.low.y, p.y)};
        b.high = {std::max(b.high.x, p.x), std::max(b.high.y, p.y)};
    }
    return b;
}

// Where along `s` (from its start, within `reach` of length) it comes nearest to `p`: the point's
// arc length and its distance.
struct Nearest {
    float at = 0, off = std::numeric_limits<float>::infinity();
};

Nearest nearestNearStart(const StrokePoints& s, Vec2 p, float reach)
{
    Nearest best{0, distance(s.front(), p)};
    float run = 0;
    for (std::size_t i = 1; i < s.size() && run < reach; ++i) {
        const float len = distance(s[i - 1], s[i]);
        const int steps = std::max(1, int(std::ceil(len / 2)));
        for (int k = 1; k <= steps; ++k) {
            const float t = float(k) / float(steps), at = run + t * len;
            if (at > reach) break;
            if (float off = distance(lerp(s[i - 1], s[i], t), p); off < best.off) best = {at, off};
        }
        run += len;
    }
    return best;
}

StrokePoints reversedOf(StrokePoints s)
{
    std::reverse(s.begin(), s.end());
    return s;
}

// The part of `s` from arc length `from` to `to`.
StrokePoints piece(const StrokePoints& s, float from, float to)
{
    StrokePoints out;
    float run = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const float len = distance(s[i - 1], s[i]), next = run + len;
        if (out.empty() && next >= from) out.push_back(lerp(s[i - 1], s[i], len > 0 ? (from - run) / len : 0));
        if (!out.empty() && next > from && next < to) out.push_back(s[i]);
        if (next >= to) {
            out.push_back(lerp(s[i - 1], s[i], len > 0 ? (to - run) / len : 0));
            return out;
        }
        run = next;
    }
    if (out.empty()) out.push_back(s.front());
    return out;
}

// A child's stroke that begins a little before the guide's start, or runs a little past its end,
// without the bits outside: cut where it comes nearest to the guide's start and end, looked for
// within `reach` of its own ends.
StrokePoints trimmed(const StrokePoints& s, Vec2 start, Vec2 end, float reach)
{
    const float length = strokeLength(s);
    if (length <= 0) return s;
    const float from = nearestNearStart(s, start, std::min(reach, length / 3)).at;
    const float back = nearestNearStart(reversedOf(s), end, std::min(reach, length / 3)).at;
    return piece(s, from, length - back);
}

// Dynamic time warping of two resampled strokes, first point with first point and last with
// last; every point of each is matched to a point of the other in order. With `openEnd`, all of
// `a` against the best beginning of `b`.
struct Alignment {
    float mean = std::numeric_limits<float>::infinity();
    float worst = std::numeric_limits<float>::infinity();
    std::size_t end = 0;  // the last point of `b` matched
};

Alignment align(const StrokePoints& a, const StrokePoints& b, bool openEnd = false)
{
    const std::size_t n = a.size(), m = b.size();
    struct Cell {
        float sum, worst;
        int steps;
    };
    std::vector<Cell> cells(n * m);
    auto at = [&](std::size_t i, std::size_t j) -> Cell& { return cells[i * m + j]; };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < m; ++j) {
            const float d = distance(a[i], b[j]);
            if (i == 0 && j == 0) {
                at(i, j) = {d, d, 1};
                continue;
            }
            const Cell* best = nullptr;
            for (auto [pi, pj] : {std::pair{i - 1, j - 1}, std::pair{i - 1, j}, std::pair{i, j - 1}}) {
                if (pi >= n || pj >= m) continue;  // wrapped below zero
                const Cell& c = at(pi, pj);
                if (!best || c.sum < best->sum) best = &c;
            }
            at(i, j) = {best->sum + d, std::max(best->worst, d), best->steps + 1};
        }
    Alignment out;
    for (std::size_t j = openEnd ? 0 : m - 1; j < m; ++j) {
        const Cell& c = at(n - 1, j);
        const float mean = c.sum / float(c.steps);
        if (mean < out.mean) out = {mean, c.worst, j};
    }
    return out;
}

struct LineFit {
    float startOff, endOff;
    Alignment shape;
    bool fits(const StrokeTolerance& t) const
    {
        return startOff <= t.startReach && endOff <= t.endReach && shape.mean <= t.meanOff && shape.worst <= t.worstOff;
    }
};

LineFit fitLine(const StrokePoints& child, const StrokePoints& guide, const StrokeTolerance& t)
{
    const StrokePoints cut = trimmed(child, guide.front(), guide.back(), t.runOn);
    return {distance(cut.front(), guide.front()), distance(cut.back(), guide.back()),
            align(resampled(cut, t.spacing), resampled(guide, t.spacing))};
}

// The child's stroke follows the first part of the guide's stroke and stops on its path, short
// of its end.
bool followsBeginning(const StrokePoints& child, const StrokePoints& guide, const StrokeTolerance& t)
{
    if (distance(child.front(), guide.front()) > t.startReach) return false;
    const StrokePoints way = resampled(guide, t.spacing);
    const Alignment a = align(resampled(child, t.spacing), way, true);
    return a.mean <= t.meanOff && a.worst <= t.worstOff && a.end + 1 < way.size();
}

// The whole guide stroke, and then more: the child ran on well past its end.
bool runsOn(const StrokePoints& child, const StrokePoints& guide, const StrokeTolerance& t)
{
    if (distance(child.front(), guide.front()) > t.startReach) return false;
    const Alignment a = align(resampled(guide, t.spacing), resampled(child, t.spacing), true);
    return a.mean <= t.meanOff && a.worst <= t.worstOff;
}

bool isDot(const StrokePoints& s, const StrokeTolerance& t) { return boxOf(s).across() <= t.dotSize; }

StrokeResult judgeLine(const StrokePoints& child, const StrokePoints& guide, const StrokeTolerance& t)
{
    const LineFit fit = fitLine(child, guide, t);
    StrokeResult r{StrokeVerdict::miss, StrokeWhy::shape, -1, fit.shape.mean, fit.shape.worst};
    if (fit.fits(t)) {
        r.verdict = StrokeVerdict::ok;
        r.why = StrokeWhy::fits;
    } else if (followsBeginning(child, guide, t)) {
        r.verdict = StrokeVerdict::partial;
        r.why = StrokeWhy::onItsWay;
    } else if (strokeLength(guide) > 2 * t.endReach && fitLine(child, reversedOf(guide), t).fits(t)) {
        r.why = StrokeWhy::backwards;
    } else if (fit.startOff > t.startReach) {
        r.why = StrokeWhy::start;
    } else if (runsOn(child, guide, t)) {
        r.why = StrokeWhy::end;
    } else if (fit.shape.mean <= t.meanOff && fit.shape.worst <= t.worstOff) {
        r.why = StrokeWhy::end;
    }
    return r;
}

// The letter's dot nearest to `p`.
int nearestDot(const std::vector<StrokePoints>& guide, Vec2 p)
{
    int best = -1;
    float off = std::numeric_limits<float>::infinity();
    for (std::size_t k = 0; k < guide.size(); ++k)
        if (guide[k].size() == 1 && distance(guide[k][0], p) < off) best = int(k), off = distance(guide[k][0], p);
    return best;
}

StrokeResult judgeDot(const StrokePoints& child, const std::vector<StrokePoints>& guide, std::size_t k,
                      const StrokeTolerance& t)
{
    StrokeResult r{StrokeVerdict::miss, StrokeWhy::notADot, -1, 0, 0};
    if (!isDot(child, t)) return r;
    const Vec2 centre = boxOf(child).centre();
    r.meanOff = r.worstOff = distance(centre, guide[k][0]);
    r.why = StrokeWhy::dot;
    if (r.meanOff <= t.dotReach && nearestDot(guide, centre) == int(k)) r.verdict = StrokeVerdict::ok, r.why = StrokeWhy::fits;
    return r;
}

StrokeResult judge(const StrokePoints& child, const std::vector<StrokePoints>& guide, std::size_t k,
                   const StrokeTolerance& t)
{
    StrokeResult r = guide[k].size() == 1 ? judgeDot(child, guide, k, t) : judgeLine(child, guide[k], t);
    r.guideStroke = int(k);
    return r;
}

// Another stroke of the letter than `k` that the child's stroke would write.
bool writesAnother(const StrokePoints& child, const std::vector<StrokePoints>& guide, std::size_t k,
                   const StrokeTolerance& t)
{
    for (std::size_t other = 0; other < guide.size(); ++other)
        if (other != k && judge(child, guide, other, t).verdict == StrokeVerdict::ok) return true;
    return false;
}

}  // namespace

const char* whyName(StrokeWhy why)
{
    switch (why) {
    case StrokeWhy::fits: return "fits";
    case StrokeWhy::onItsWay: return "on its way";
    case StrokeWhy::start: return "start";
    case StrokeWhy::backwards: return "backwards";
    case StrokeWhy::shape: return "shape";
    case StrokeWhy::end: return "end";
    case StrokeWhy::dot: return "dot";
    case StrokeWhy::notADot: return "not a dot";
    case StrokeWhy::order: return "order";
    case StrokeWhy::extra: return "extra";
    }
    return "?";
}

float strokeLength(const StrokePoints& s)
{
    float length = 0;
    for (std::size_t i = 1; i < s.size(); ++i) length += distance(s[i - 1], s[i]);
    return length;
}

StrokePoints resampled(const StrokePoints& s, float spacing)
{
    if (s.empty()) return s;
    const float length = strokeLength(s);
    if (length <= 0 || spacing <= 0) return {s.front()};
    const int pieces = std::max(1, int(std::lround(length / spacing)));
    const float step = length / float(pieces);
    StrokePoints out{s.front()};
    float run = 0, next = step;
    for (std::size_t i = 1; i < s.size() && int(out.size()) < pieces; ++i) {
        const float len = distance(s[i - 1], s[i]);
        while (len > 0 && next <= run + len && int(out.size()) < pieces) {
            out.push_back(lerp(s[i - 1], s[i], (next - run) / len));
            next += step;
        }
        run += len;
    }
    out.push_back(s.back());
    return out;
}

namespace {

StrokePoints joined(StrokePoints first, const StrokePoints& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

}  // namespace

LetterCheck checkLetter(const std::vector<StrokePoints>& guide, const std::vector<StrokePoints>& drawn,
                        const StrokeTolerance& t)
{
    LetterCheck out;
    std::size_t g = 0;
    StrokePoints pending;             // the pieces so far of a guide stroke drawn in more than one
    std::vector<std::size_t> pieces;  // which drawn strokes they are
    StrokePoints last;                // the stroke (or pieces) that wrote guide stroke g - 1
    auto goesOn = [&](const StrokePoints& from, const StrokePoints& child) {
        return !from.empty() && distance(child.front(), from.back()) <= t.joinReach;
    };
    for (const StrokePoints& child : drawn) {
        StrokeResult r;
        if (child.empty()) {
            r.why = StrokeWhy::shape;
        } else {
            bool goesOnPending = false;
            if (g < guide.size() && goesOn(pending, child)) {
                if (StrokeResult j = judge(joined(pending, child), guide, g, t); j.verdict != StrokeVerdict::miss) {
                    r = j;
                    pending = joined(pending, child);
                    goesOnPending = true;
                }
            }
            if (!goesOnPending && g < guide.size()) {
                r = judge(child, guide, g, t);
                if (r.verdict == StrokeVerdict::partial) {
                    pending = child;
                    pieces.clear();
                }
            }
            // The rest of the stroke before, lifted after it had already gone far enough.
            if (r.verdict == StrokeVerdict::miss && g > 0 && guide[g - 1].size() > 1 && goesOn(last, child) &&
                judge(joined(last, child), guide, g - 1, t).verdict == StrokeVerdict::ok) {
                r = judge(joined(last, child), guide, g - 1, t);
                last = joined(last, child);
                out.strokes.push_back(r);
                continue;
            }
            if (r.verdict == StrokeVerdict::miss && g >= guide.size()) r.why = StrokeWhy::extra;
            else if (r.verdict == StrokeVerdict::miss && writesAnother(child, guide, g, t))
                r.why = pending.empty() ? StrokeWhy::order : StrokeWhy::end;  // after a stroke left short: that one
            if (r.verdict == StrokeVerdict::partial) pieces.push_back(out.strokes.size());
            if (r.verdict == StrokeVerdict::ok) {
                if (goesOnPending)
                    for (std::size_t i : pieces) out.strokes[i].verdict = StrokeVerdict::ok, out.strokes[i].why = StrokeWhy::fits;
                last = goesOnPending ? pending : child;
                ++g;
                pending.clear();
                pieces.clear();
            }
        }
        if (r.guideStroke < 0 && g < guide.size()) r.guideStroke = int(g);
        out.strokes.push_back(r);
    }
    out.written = int(g);
    out.complete = g == guide.size() && std::none_of(out.strokes.begin(), out.strokes.end(), [](const StrokeResult& r) {
                       return r.verdict == StrokeVerdict::miss;
                   });
    return out;
}

}  // namespace qa
