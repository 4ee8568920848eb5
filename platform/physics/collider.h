// 3D colliders: the shapes that rays, triggers and bodies meet.
//
// A collider registers with the physics world while it is enabled and its
// object is active, so disabled colliders and inactive objects are never hit.
// Shapes are built from the fields and the object's world scale; a change to
// either is picked up at the next physics step (ray queries always use the
// current transform). Centres are in the object's local space.
//
// Where a collider lives in the simulation:
//   - a trigger is its own overlap-only object that follows its transform;
//   - a non-trigger on an object with an enabled Rigidbody is part of that body;
//   - any other collider is static and follows its transform.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/bounds.h"
#include "platform/physics/ray.h"

namespace sl {

class Mesh;
class PhysicsWorld;
class Rigidbody;
struct RaycastHit;
struct ColliderShape;

// A contact between two colliders, as seen by one of them: `collider` and
// `gameObject` are the other side; the normal points towards the receiver.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vec3 point;
    Vec3 normal;
    Vec3 relativeVelocity;
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;

    // World-space box around the collider at the transform's current pose.
    Bounds bounds() const;
    // The first hit of a ray against this collider alone, within maxDistance.
    // Ignores the enabled flag and the trigger switch: it asks this shape only.
    bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // The body this collider is part of (non-triggers on an object with an
    // enabled Rigidbody), or nullptr.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    static void describe(ClassBuilder<Collider>& c);

    // --- Used by the physics world ------------------------------------------
    // The shape at the given world scale, in the collider's own frame (the
    // object's pose moved by the scaled centre).
    virtual std::unique_ptr<ColliderShape> buildShape(Vec3 worldScale,
                                                      bool forDynamicBody) const = 0;
    // Numbers that change whenever the shape must be rebuilt.
    virtual std::vector<float> shapeSignature() const = 0;
    virtual Vec3 localCenter() const = 0;
    // Pose of the collider's frame in world space.
    Vec3 worldCenter() const;
    Quat worldRotation() const;
    PhysicsWorld* world() const { return world_; }
    void detachFromWorld() { world_ = nullptr; }
    std::unique_ptr<struct ColliderSimState> sim;  // owned by the physics world

protected:
    // The shape's test against a ray in the collider's frame (rotated into
    // it, unit direction, so distances are world distances). Fills distance,
    // and point and normal in the frame; the base moves them to the world.
    virtual bool raycastShape(const Ray& frameRay, float maxDistance, Vec3 worldScale,
                              RaycastHit& hit) const = 0;
    // The shape's box in its frame (centred on the frame for primitives).
    virtual Bounds frameBounds(Vec3 worldScale) const = 0;

private:
    PhysicsWorld* world_ = nullptr;
};

class BoxCollider : public Collider {
public:
    // Size [0, 0, 0] (the default) fits the object's drawn bounds at Awake
    // (its mesh, skinned mesh or sprite: platform/visual/collider_fitting.cpp),
    // or one unit when it draws nothing.
    Vec3 size{0, 0, 0};
    Vec3 center{0, 0, 0};

    void Awake() override;
    static void describe(ClassBuilder<BoxCollider>& c);

    // Supplies an object's local bounds from its renderers (set by the render
    // layer). Returns false when the object has nothing drawn.
    using LocalBoundsProvider = std::function<bool(const GameObject&, Bounds& localBounds)>;
    static void setLocalBoundsProvider(LocalBoundsProvider provider);

    std::unique_ptr<ColliderShape> buildShape(Vec3 worldScale, bool forDynamicBody) const override;
    std::vector<float> shapeSignature() const override;
    Vec3 localCenter() const override { return center; }

protected:
    bool raycastShape(const Ray& frameRay, float maxDistance, Vec3 worldScale,
                      RaycastHit& hit) const override;
    Bounds frameBounds(Vec3 worldScale) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // scaled by the largest axis of the world scale
    Vec3 center{0, 0, 0};

    static void describe(ClassBuilder<SphereCollider>& c);
    std::unique_ptr<ColliderShape> buildShape(Vec3 worldScale, bool forDynamicBody) const override;
    std::vector<float> shapeSignature() const override;
    Vec3 localCenter() const override { return center; }

protected:
    bool raycastShape(const Ray& frameRay, float maxDistance, Vec3 worldScale,
                      RaycastHit& hit) const override;
    Bounds frameBounds(Vec3 worldScale) const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, including the caps
    int direction = 1;    // axis: 0 = x, 1 = y, 2 = z
    Vec3 center{0, 0, 0};

    static void describe(ClassBuilder<CapsuleCollider>& c);
    std::unique_ptr<ColliderShape> buildShape(Vec3 worldScale, bool forDynamicBody) const override;
    std::vector<float> shapeSignature() const override;
    Vec3 localCenter() const override { return center; }

protected:
    bool raycastShape(const Ray& frameRay, float maxDistance, Vec3 worldScale,
                      RaycastHit& hit) const override;
    Bounds frameBounds(Vec3 worldScale) const override;
};

// A triangle mesh at its rest shape, with a bounding-volume tree for ray
// queries. On a dynamic body it collides as the convex hull of its vertices.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    std::vector<Vec3> vertices;  // local space
    std::vector<int> triangles;  // three indices per triangle
    std::vector<Vec2> uvs;       // one per vertex, or empty
    // A mesh resource (named as a MeshFilter names it) that gives the three
    // above at Awake, when the data lists no triangles of its own.
    std::shared_ptr<Mesh> mesh;

    // Replaces the mesh; the tree is rebuilt at once.
    void setMesh(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                 const std::vector<Vec2>& uvs = {});
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    void Awake() override;
    static void describe(ClassBuilder<MeshCollider>& c);
    std::unique_ptr<ColliderShape> buildShape(Vec3 worldScale, bool forDynamicBody) const override;
    std::vector<float> shapeSignature() const override;
    Vec3 localCenter() const override { return {}; }

protected:
    bool raycastShape(const Ray& frameRay, float maxDistance, Vec3 worldScale,
                      RaycastHit& hit) const override;
    Bounds frameBounds(Vec3 worldScale) const override;

private:
    void rebuildTree() const;
    struct Tree;
    mutable std::shared_ptr<Tree> tree_;
    mutable int treeVersion_ = -1;
    int meshVersion_ = 0;
};

}  // namespace sl
