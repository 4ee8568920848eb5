// A simulated 2D body. Dynamic bodies fall under 2D gravity (scaled by
// gravityScale) and write their x, y and z rotation back to the transform;
// kinematic bodies follow their transforms.
#pragma once

#include <memory>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sl {

class Physics2DWorld;

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    bool isKinematic = false;
    float gravityScale = 1.0f;
    float mass = 1.0f;

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    void addForce(Vec2 force);
    void addImpulse(Vec2 impulse);

    void OnEnable() override;
    void OnDisable() override;
    static void describe(ClassBuilder<Rigidbody2D>& c);

    // --- Used by the 2D physics world ----------------------------------------
    std::unique_ptr<struct Body2DSimState> sim;
    Physics2DWorld* world() const { return world_; }
    void detachFromWorld() { world_ = nullptr; }

private:
    Physics2DWorld* world_ = nullptr;
    friend class Physics2DWorld;
};

}  // namespace sl
