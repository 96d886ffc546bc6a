// World objects moved by the pointer: a plain follow-the-finger object, and a draggable object
// with colliders, a start pose, a last valid pose and a feedback point.
#pragma once

#include "engine/Engine.h"

#include <vector>

namespace qa {

// No shipped screen uses this script; it stays for screens that do, and a fixture screen in
// tests/games/matching_puzzle_test.cpp keeps it working.
class DragTransform : public Script {
public:
    void onMouseDown() override;
    void onMouseDrag() override;

private:
    Vec3 dist;  // screen point (pixels) and depth of the object at the press
};

// No shipped screen uses this script; it stays for screens that do, and a fixture screen in
// tests/games/matching_puzzle_test.cpp keeps it working.
class ObjectBase : public Script {
public:
    // Editor fields
    float feedbackSize = 1;
    ObjectRef feedbackPosition;
    std::vector<ObjectRef> childColliders;
    ObjectRef inputCollider;

    void fields(Fields& f) override;
    void awake() override;
    void onTriggerStay(Object&) override { validPos = false; }
    void onTriggerExit(Object&) override { validPos = true; }

    virtual void Setup();
    virtual void Enable();
    virtual void Reset();
    virtual void Restart();
    void DragMode();
    void Dropped();
    void RotationEnded();
    void SetValidPos(bool value) { validPos = value; }
    bool GetValidPos() const { return validPos; }
    Vec3 GetFeedbackSize() const { return {feedbackSize, feedbackSize, 1}; }
    Vec3 GetFeedbackPos() const;
    void PlayPickupAnimation() {}

protected:
    Vec3 originalPos, originalRot;
    Vec3 lastPos, lastRot;
    bool validPos = false;
    std::vector<Collider*> colliders;

private:
    void setTriggers(bool on);
    void showInputCollider(bool on);
    void moveTo(Vec3 position, Vec3 rotation);
};

}  // namespace qa
