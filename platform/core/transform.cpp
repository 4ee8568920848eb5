/*
 * Keeps a local pose and derives the world pose from it through the parent chain. Position comes
 * from a cached matrix, while rotation and scale are multiplied up the chain on each call. Setters
 * for the world pose convert to local values and go through the local setters, which compare,
 * store and then call markChanged(); that flags the subtree and invalidates its matrices.
 * localToWorld() rebuilds a matrix on demand. Re-parenting writes the fields directly and does its
 * own marking.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace sl {

void Transform::markDirty() {
    if (worldDirty_) {
        // Descendants are already dirty: a clean child never has a dirty parent.
        return;
    }
    worldDirty_ = true;
    for (Transform* c : children_)
        c->markDirty();
}

// Visits every descendant, unlike markDirty(), which stops at a dirty one: a script may have
// cleared hasChanged while the matrix was still dirty.
void Transform::markChanged() {
    hasChanged = true;
    for (Transform* c : children_)
        c->markChanged();
    markDirty();
}

namespace {
bool sameRotation(Quat a, Quat b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
}  // namespace

void Transform::setLocalPosition(Vec3 p) {
    if (p == position_)
        return;
    position_ = p;
    markChanged();
}

void Transform::setLocalRotation(Quat q) {
    q = normalize(q);
    // Dropped even when the rotation turns out equal, so later Euler reads come from the
    // quaternion.
    hasEulerHint_ = false;
    if (sameRotation(q, rotation_))
        return;
    rotation_ = q;
    markChanged();
}

Vec3 Transform::localEulerAngles() const {
    return hasEulerHint_ ? eulerHint_ : rotation_.eulerAngles();
}

void Transform::setLocalEulerAngles(Vec3 degrees) {
    const Quat q = Quat::euler(degrees);
    // Stored before the comparison, so angles that give the same rotation still read back as last
    // set.
    eulerHint_ = degrees;
    hasEulerHint_ = true;
    if (sameRotation(q, rotation_))
        return;
    rotation_ = q;
    markChanged();
}

void Transform::setLocalScale(Vec3 s) {
    if (s == scale_)
        return;
    scale_ = s;
    markChanged();
}

const Mat4& Transform::localToWorld() const {
    if (worldDirty_) {
        Mat4 local = Mat4::trs(position_, rotation_, scale_);
        // The parent is brought up to date first, which keeps the rule markDirty() relies on: a
        // clean transform has no dirty ancestor.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    const Mat4& m = localToWorld();
    return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    return parent_ ? normalize(parent_->rotation() * rotation_) : rotation_;
}

void Transform::setRotation(Quat q) {
    // World rotation is parent times local, so the parent's conjugate, the inverse of a unit
    // quaternion, takes it back off on the left.
    setLocalRotation(parent_ ? conjugate(parent_->rotation()) * q : q);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? scaleEach(parent_->lossyScale(), scale_) : scale_;
}

void Transform::rotate(Vec3 eulerDegrees) {
    setLocalRotation(rotation_ * Quat::euler(eulerDegrees));
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    setRotation(Quat::lookRotation(worldTarget - position(), worldUp));
}

void Transform::detachFromParent() {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == this || (parent && parent->isChildOf(*this)))
        return;  // no cycles
    Vec3 worldPos{};
    Quat worldRot{};
    Vec3 worldScale{};
    if (keepWorldPose) {
        // Read before detaching, while the old parent still counts.
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    bool wasActive = owner_.activeInHierarchy();
    const bool newParent = parent != parent_;
    detachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    }
    if (keepWorldPose) {
        Vec3 parentScale = parent ? parent->lossyScale() : Vec3::one();
        // A world scale of 2 under a parent scale of 4 gives 0.5 locally; under 0 the world value
        // is kept, which avoids dividing by zero.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        scale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                  safeDiv(worldScale.z, parentScale.z)};
        rotation_ = parent ? normalize(conjugate(parent->rotation()) * worldRot) : worldRot;
        hasEulerHint_ = false;
        worldDirty_ = true;
        for (Transform* c : children_)
            c->markDirty();
        position_ = parent ? parent->inverseTransformPoint(worldPos) : worldPos;
    }
    // markDirty() returns early on a dirty transform, so the flag is cleared to make the marking
    // below run through the subtree.
    worldDirty_ = false;
    if (newParent)
        markChanged();
    else
        markDirty();
    owner_.onParentChanged(wasActive);
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[index];
}

// Takes the first child with each name and does not go back to try a later namesake.
// Panel/LoadingImg looks up Panel, then LoadingImg under it; an empty path gives this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->owner_.name() == part) {
                next = c;
                break;
            }
        }
        if (!next)
            return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

int Transform::siblingIndex() const {
    if (!parent_)
        return owner_.rootIndex();
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so with three siblings the highest index is 2, which inserts at
    // the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

}  // namespace sl
