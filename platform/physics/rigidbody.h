// A simulated body. Its object's non-trigger colliders make up its shape.
//
// Dynamic bodies (the default) move under gravity and contacts and write their
// pose back to the transform after each physics step. Kinematic bodies follow
// their transforms and push dynamic ones. A transform moved from outside
// (a script, a moving parent) moves its body at the next step.
#pragma once

#include <memory>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sl {

class PhysicsWorld;

enum class ForceMode {
    Force,           // mass * distance / time^2, applied over the step
    Impulse,         // mass * distance / time, applied at once
    Acceleration,    // ignores mass, over the step
    VelocityChange,  // ignores mass, at once
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;  // linear damping per second
    float angularDrag = 0.05f;

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(Vec3 w);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addImpulse(Vec3 impulse) { addForce(impulse, ForceMode::Impulse); }
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void sleep();
    void wakeUp();
    bool isSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    static void describe(ClassBuilder<Rigidbody>& c);

    // --- Used by the physics world ------------------------------------------
    std::unique_ptr<struct BodySimState> sim;
    PhysicsWorld* world() const { return world_; }
    void detachFromWorld() { world_ = nullptr; }

private:
    PhysicsWorld* world_ = nullptr;
    // Requests made before the body is in the simulation.
    Vec3 pendingVelocity_{};
    bool hasPendingVelocity_ = false;
    friend class PhysicsWorld;
};

}  // namespace sl
