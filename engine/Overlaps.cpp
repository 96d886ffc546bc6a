/*
 * Collects the overlapping pairs afresh each frame by comparing upright boxes, then compares them
 * with the last frame's pairs to tell which began, go on or ended. A pair is ordered, trigger
 * first, and the event goes to the trigger's scripts, so two scripted triggers that meet make two
 * pairs. Raw pointers stay in touching_ between frames, so forget has to be called before an
 * object in it is freed.
 */
#include "engine/Overlaps.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace qa {

namespace {

struct Box { float x0, y0, x1, y1; };

// World-space bounds of an object's collider (a circle by its enclosing square).
bool bounds(const Engine& engine, const Object& o, Box& box)
{
    if (!o.collider || !o.collider->enabled || !o.activeInHierarchy()) return false;
    const Collider& c = *o.collider;
    Vec3 s = o.worldScale(), p = o.worldPosition();
    float cx = p.x + c.offset.x * s.x, cy = p.y + c.offset.y * s.y, hw, hh;
    if (c.shape == ColliderShape::Circle) {
        // The larger scale counts: radius 1 at scale (2, 3) gives a half-size of 3 both ways.
        hw = hh = c.radius * std::max(std::fabs(s.x), std::fabs(s.y));
    } else {
        Vec2 size = c.fromSprite ? engine.spriteSize(o) : c.size;
        hw = size.x * std::fabs(s.x) / 2;
        hh = size.y * std::fabs(s.y) / 2;
    }
    if (hw <= 0 || hh <= 0) return false;
    box = {cx - hw, cy - hh, cx + hw, cy + hh};
    return true;
}

bool related(const Object& a, const Object& b)
{
    for (const Object* o = &a; o; o = o->parent())
        if (o == &b) return true;
    for (const Object* o = &b; o; o = o->parent())
        if (o == &a) return true;
    return false;
}

template <class F> void tell(Object& object, F&& step)
{
    // Goes by index and reads the size again each turn, so a step may append scripts to the
    // object.
    for (std::size_t k = 0; k < object.scripts.size(); ++k) {
        Script* s = object.scripts[k].get();
        if (s->enabled) step(*s);
    }
}

}  // namespace

void OverlapTracker::frame(Engine& engine)
{
    Scene* scene = engine.scene();
    if (!scene) return;
    std::vector<std::pair<Object*, Box>> all;
    for (const auto& up : scene->objects) {
        Box b;
        if (bounds(engine, *up, b)) all.push_back({up.get(), b});
    }
    std::vector<std::pair<Object*, Object*>> now;
    for (auto& [trigger, tb] : all) {
        if (!trigger->collider->trigger || trigger->scripts.empty()) continue;
        for (auto& [other, ob] : all) {
            if (other == trigger || related(*trigger, *other)) continue;
            // Boxes that just touch count as overlapping: 0 to 2 and 2 to 4 meet, as 2 < 2 is
            // false.
            if (tb.x1 < ob.x0 || ob.x1 < tb.x0 || tb.y1 < ob.y0 || ob.y1 < tb.y0) continue;
            now.push_back({trigger, other});
        }
    }
    auto last = std::move(touching_);
    // Stored before the callbacks run, so a forget called from one of them edits touching_ and not
    // the lists being walked below.
    touching_ = now;
    auto had = [&last](const std::pair<Object*, Object*>& p) { return std::find(last.begin(), last.end(), p) != last.end(); };
    for (auto& p : now) {
        if (!had(p)) tell(*p.first, [&](Script& s) { s.onTriggerEnter(*p.second); });
        tell(*p.first, [&](Script& s) { s.onTriggerStay(*p.second); });
    }
    for (auto& p : last)
        if (std::find(now.begin(), now.end(), p) == now.end() && !p.first->destroyed)
            tell(*p.first, [&](Script& s) { s.onTriggerExit(*p.second); });
}

void OverlapTracker::forget(const Object* object)
{
    std::erase_if(touching_, [object](const auto& p) { return p.first == object || p.second == object; });
}

}  // namespace qa
