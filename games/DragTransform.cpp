/*
 * Moves objects in world space and records poses to return to. DragTransform takes x and y from
 * the pointer but keeps the depth found at the press. ObjectBase keeps two poses: Setup records
 * both, Dropped and RotationEnded update the last one, Reset returns to the last and Restart to
 * the original, so Setup has to run before either.
 */
#include "games/DragTransform.h"

#include <cstdio>

namespace qa {

namespace {
std::string text(Vec3 v)
{
    char out[96];
    std::snprintf(out, sizeof out, "(%.1f, %.1f, %.1f)", double(v.x), double(v.y), double(v.z));
    return out;
}
}  // namespace

void DragTransform::onMouseDown()
{
    Vec3 at = gameObject().worldPosition();
    Vec2 screen = engine().camera().worldToScreen(at);
    dist = {screen.x, screen.y, at.z};
    engine().log("Mouse Down");
    engine().log(text(dist));
}

void DragTransform::onMouseDrag()
{
    engine().log("Mouse Drag");
    Vec3 at = engine().camera().screenToWorld(engine().input().pointer);
    gameObject().setWorldPosition({at.x, at.y, dist.z});
}

void ObjectBase::fields(Fields& f)
{
    f("feedbackSize", feedbackSize);
    f("feedbackPosition", feedbackPosition);
    f("childColliders", childColliders);
    f("inputCollider", inputCollider);
}

void ObjectBase::awake()
{
    // The list holds raw pointers into the objects' colliders, so those must stay in place for as
    // long as setTriggers may run.
    colliders.clear();
    if (gameObject().collider) colliders.push_back(&*gameObject().collider);
    for (const auto& child : childColliders)
        if (child && child->collider) colliders.push_back(&*child->collider);
}

void ObjectBase::Setup()
{
    originalPos = lastPos = gameObject().worldPosition();
    originalRot = lastRot = gameObject().eulerAngles;
}

void ObjectBase::Enable() { setTriggers(false); }

void ObjectBase::Reset()
{
    setTriggers(true);
    moveTo(lastPos, lastRot);
}

void ObjectBase::Restart() { moveTo(originalPos, originalRot); }

void ObjectBase::DragMode()
{
    gameObject().setParentKeepingWorldPosition(nullptr);
    validPos = true;
    showInputCollider(false);
    setTriggers(true);
}

void ObjectBase::Dropped()
{
    // The position is stored whatever validPos says; a caller that wants the previous place back
    // has to call Reset before this.
    lastPos = gameObject().worldPosition();
    showInputCollider(true);
    setTriggers(false);
}

void ObjectBase::RotationEnded()
{
    // A turn that ends while validPos is false is put back to lastRot, which is why the flag can
    // be set to true afterwards in both cases.
    if (validPos) lastRot = gameObject().eulerAngles;
    else gameObject().eulerAngles = lastRot;
    validPos = true;
    showInputCollider(true);
    setTriggers(false);
}

Vec3 ObjectBase::GetFeedbackPos() const
{
    return feedbackPosition ? feedbackPosition->worldPosition() : gameObject().worldPosition();
}

void ObjectBase::setTriggers(bool on)
{
    for (Collider* c : colliders) c->trigger = on;
}

void ObjectBase::showInputCollider(bool on)
{
    if (inputCollider) inputCollider->setActive(on);
}

void ObjectBase::moveTo(Vec3 position, Vec3 rotation)
{
    gameObject().setWorldPosition(position);
    gameObject().eulerAngles = rotation;
}

}  // namespace qa
