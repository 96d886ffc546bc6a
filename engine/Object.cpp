/*
 * Keeps the parent and child links of the object tree in step, and works out world position, scale
 * and activity by walking up the parents. Nothing is cached, so a parent's change shows in the
 * next query.
 */
#include "engine/Object.h"

#include "engine/Script.h"

#include <algorithm>

namespace qa {

// Children lose their parent but are not deleted. The loop writes parent_ directly, as setParent
// would erase from the list being walked.
Object::~Object() { setParent(nullptr); for (auto* c : children_) c->parent_ = nullptr; }

void Object::setParent(Object* parent)
{
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
}

void Object::setParentKeepingWorldPosition(Object* parent)
{
    Vec3 at = worldPosition();
    setParent(parent);
    setWorldPosition(at);
}

bool Object::activeInHierarchy() const
{
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active || o->destroyed) return false;
    return true;
}

Vec3 Object::worldScale() const
{
    return parent_ ? parent_->worldScale().scaled(localScale) : localScale;
}

Vec3 Object::worldPosition() const
{
    if (!parent_) return localPosition;
    return parent_->worldPosition() + localPosition.scaled(parent_->worldScale());
}

Vec3 Object::drawnPosition() const
{
    Vec3 p = worldPosition();
    for (const Object* o = this; o; o = o->parent_) p = p + o->motionOffset;
    return p;
}

void Object::setWorldPosition(Vec3 p)
{
    if (!parent_) { localPosition = p; return; }
    Vec3 base = parent_->worldPosition();
    Vec3 s = parent_->worldScale();
    // With zero parent scale no local value moves the object, so 0 is used. Otherwise a parent at
    // 10 with scale 2 and a target of 16 give 3.
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    localPosition = {div(p.x - base.x, s.x), div(p.y - base.y, s.y), div(p.z - base.z, s.z)};
}

}  // namespace qa
