// Rigidbody2D: the component side of a Box2D body, created on enable.
#include "platform/physics2d/rigidbody2d.h"

#include "platform/core/game_object.h"
#include "platform/physics2d/physics2d_world.h"

namespace sl {

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    // The pointer is null once OnDisable or detachFromWorld has run, so the body is not removed a
    // second time.
    if (world_)
        world_->remove(*this);
}

void Rigidbody2D::describe(ClassBuilder<Rigidbody2D>& c) {
    SL_BIND(c, isKinematic);
    SL_BIND(c, gravityScale);
    SL_BIND(c, mass);
}

void Rigidbody2D::OnEnable() {
    if (Physics2DWorld* w = Physics2DWorld::of(&gameObject().engine())) {
        world_ = w;
        w->add(*this);
    }
}

void Rigidbody2D::OnDisable() {
    if (world_)
        world_->remove(*this);
    world_ = nullptr;
}

Vec2 Rigidbody2D::velocity() const {
    // While there is no simulated body the velocity reads as zero, and the three calls below drop
    // their input rather than saving it for later.
    return sim && sim->body ? fromB2(sim->body->GetLinearVelocity()) : Vec2{};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (sim && sim->body)
        sim->body->SetLinearVelocity(toB2(v));
}

// Passing true wakes a sleeping body; Box2D would otherwise ignore the force and leave it at rest.
void Rigidbody2D::addForce(Vec2 f) {
    if (sim && sim->body)
        sim->body->ApplyForceToCenter(toB2(f), true);
}

void Rigidbody2D::addImpulse(Vec2 i) {
    if (sim && sim->body)
        sim->body->ApplyLinearImpulseToCenter(toB2(i), true);
}

SL_REGISTER(Rigidbody2D);

}  // namespace sl
