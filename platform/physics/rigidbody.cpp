// Rigidbody: the component side of a simulated body. The Bullet body is
// created when the component is enabled, so velocities and forces set in the
// same frame (Awake, Start, a spawn routine) take effect.
#include "platform/physics/rigidbody.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"

namespace sl {

// Passes velocity, force and sleep calls on to the Bullet body held in sim, which exists between
// registration with the world and removal from it. OnEnable registers the component and OnDisable
// removes it. Linear velocity set or saved without a body waits in pendingVelocity_ until OnEnable
// applies it.
Rigidbody::Rigidbody() = default;

// world_ is already null after OnDisable or detachFromWorld, so the world is called here only if
// neither came first.
Rigidbody::~Rigidbody() {
    if (world_)
        world_->remove(*this);
}

void Rigidbody::describe(ClassBuilder<Rigidbody>& c) {
    SL_BIND(c, isKinematic);
    SL_BIND(c, useGravity);
    SL_BIND(c, mass);
    SL_BIND(c, drag);
    SL_BIND(c, angularDrag);
    c.method("WakeUp", &Rigidbody::wakeUp);
    c.method("Sleep", &Rigidbody::sleep);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::of(&gameObject().engine())) {
        world_ = w;
        w->add(*this);
        if (hasPendingVelocity_ && sim && sim->body) {
            sim->body->setLinearVelocity(toBt(pendingVelocity_));
            hasPendingVelocity_ = false;
        }
    }
}

void Rigidbody::OnDisable() {
    if (world_) {
        // Read before remove, while velocity() can still ask the live body. The next OnEnable
        // gives it back, so the object resumes its motion.
        pendingVelocity_ = velocity();
        hasPendingVelocity_ = true;
        world_->remove(*this);
    }
    world_ = nullptr;
}

Vec3 Rigidbody::velocity() const {
    if (sim && sim->body)
        return fromBt(sim->body->getLinearVelocity());
    return hasPendingVelocity_ ? pendingVelocity_ : Vec3{};
}

void Rigidbody::setVelocity(Vec3 v) {
    if (sim && sim->body) {
        sim->body->setLinearVelocity(toBt(v));
        sim->body->activate(true);
    } else {
        pendingVelocity_ = v;
        hasPendingVelocity_ = true;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    return sim && sim->body ? fromBt(sim->body->getAngularVelocity()) : Vec3{};
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (sim && sim->body) {
        sim->body->setAngularVelocity(toBt(w));
        sim->body->activate(true);
    }
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    addForceAtPosition(force, transform().position(), mode);
}

// Does nothing without a body or while kinematic.
void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (!sim || !sim->body || isKinematic)
        return;
    btRigidBody& b = *sim->body;
    // Bullet stores the inverse mass. At zero, m becomes 0 and the two modes that ignore mass add
    // nothing.
    float m = b.getInvMass() > 0 ? 1.0f / b.getInvMass() : 0.0f;
    btVector3 relative = toBt(worldPoint - transform().position());
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(toBt(force), relative);
            break;
        case ForceMode::Acceleration:
            // Multiplying by mass cancels Bullet's division: mass 2 and acceleration 3 give force
            // 6, which accelerates the body by 3.
            b.applyForce(toBt(force * m), relative);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(toBt(force), relative);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(toBt(force * m), relative);
            break;
    }
    b.activate(true);
}

void Rigidbody::sleep() {
    if (sim && sim->body) {
        // Velocities are cleared first so that a later wakeUp doesn't resume the old motion.
        sim->body->setLinearVelocity({0, 0, 0});
        sim->body->setAngularVelocity({0, 0, 0});
        sim->body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::wakeUp() {
    if (sim && sim->body)
        sim->body->activate(true);
}

bool Rigidbody::isSleeping() const {
    return sim && sim->body && sim->body->getActivationState() == ISLAND_SLEEPING;
}

SL_REGISTER(Rigidbody);

}  // namespace sl
