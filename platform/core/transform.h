// Position, rotation and scale of a scene object, and its place in the
// hierarchy. Every scene object has exactly one; it is part of the object,
// not a separate component.
//
// Rotation is stored as a quaternion. When a script sets Euler angles, they
// are also kept as given, so reading them back returns the same numbers
// (scripts add to an angle frame by frame and expect no jump at 180).
// World matrices are cached and recomputed when this transform or an
// ancestor changed.
//
// `hasChanged` tells scripts whether the object moved since they last
// looked: any setter that really changes the local position, rotation or
// scale, or a change of parent, sets it here and on every descendant
// (whoever calls it: a script, a tween, physics). Writing the value it
// already has sets nothing, so a resting physics body or a finished tween
// does not count as moving. Only scripts clear it; the engine never does. A
// new object starts with it set (it has just been placed).
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace sl {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Set on a real change of this transform or an ancestor; scripts clear it.
    bool hasChanged = true;

    // Local pose, relative to the parent.
    Vec3 localPosition() const { return position_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return rotation_; }
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s);

    // World pose.
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    // World scale, ignoring any skew from rotated, non-uniformly scaled parents.
    Vec3 lossyScale() const;

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return inverse(localToWorld()); }
    Vec3 transformPoint(Vec3 p) const { return localToWorld().transformPoint(p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocal().transformPoint(p); }
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return conjugate(rotation()) * d; }
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    void translate(Vec3 delta) { setLocalPosition(position_ + delta); }
    void rotate(Vec3 eulerDegrees);  // about the local axes, like turning a knob
    void lookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());

    // Hierarchy. Re-parenting appends as last child and by default keeps the
    // world pose; a null parent makes the object a root of its scene.
    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;  // nullptr when out of range
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by a relative path of names, "Panel/LoadingImg".
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    bool isChildOf(const Transform& ancestor) const;
    Transform& root();

private:
    friend class GameObject;
    friend class Engine;
    void markDirty();
    void markChanged();  // sets hasChanged here and below, and marks the matrices dirty
    void detachFromParent();

    GameObject& owner_;
    Vec3 position_{};
    Quat rotation_{};
    Vec3 scale_{1, 1, 1};
    Vec3 eulerHint_{};
    bool hasEulerHint_ = false;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 world_;
    mutable bool worldDirty_ = true;
};

}  // namespace sl
