// Overlap events: a trigger collider that overlaps another collider tells its scripts when the
// overlap begins, every frame while it lasts, and when it ends. Colliders of one object tree
// (an object and its children) never overlap each other.
#pragma once

#include "base/Math.h"

#include <utility>
#include <vector>

namespace qa {

class Engine;
class Object;

class OverlapTracker {
public:
    void frame(Engine& engine);
    void forget(const Object* object);  // an object that is going away
    void clear() { touching_.clear(); }

private:
    std::vector<std::pair<Object*, Object*>> touching_;  // (trigger, other) overlapping last frame
};

}  // namespace qa
