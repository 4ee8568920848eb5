// 2D colliders on Box2D, in the world's x-y plane.
//
// A 2D collider takes its object's world x and y, its rotation about z and
// its x and y scale; the z scale plays no part, so flat objects (z scale 0)
// stay pickable. A collider is registered while enabled on an active object.
// It belongs to the Rigidbody2D on its object if there is one, else it is a
// static shape that follows its transform.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

class b2Shape;

namespace sl {

class Physics2DWorld;
class Rigidbody2D;

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger = false;
    Vec2 offset{0, 0};  // local, before scale

    // Whether a world point lies inside the collider at its current pose.
    bool overlapPoint(Vec2 worldPoint) const;
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    static void describe(ClassBuilder<Collider2D>& c);

    // --- Used by the 2D physics world ----------------------------------------
    // The shape in the body's frame, for a body at the object's pose with
    // the given x-y scale.
    virtual std::unique_ptr<b2Shape> buildShape(Vec2 scale) const = 0;
    virtual std::vector<float> shapeSignature() const = 0;
    std::unique_ptr<struct Collider2DSimState> sim;
    Physics2DWorld* world() const { return world_; }
    void detachFromWorld() { world_ = nullptr; }

private:
    Physics2DWorld* world_ = nullptr;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    static void describe(ClassBuilder<BoxCollider2D>& c);
    std::unique_ptr<b2Shape> buildShape(Vec2 scale) const override;
    std::vector<float> shapeSignature() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // scaled by the larger of the x and y scales
    static void describe(ClassBuilder<CircleCollider2D>& c);
    std::unique_ptr<b2Shape> buildShape(Vec2 scale) const override;
    std::vector<float> shapeSignature() const override;
};

// A convex polygon of up to eight points, in local space, any winding.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    static void describe(ClassBuilder<PolygonCollider2D>& c);
    std::unique_ptr<b2Shape> buildShape(Vec2 scale) const override;
    std::vector<float> shapeSignature() const override;
};

}  // namespace sl
