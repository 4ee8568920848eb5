// The 3D physics world: one per engine, on Bullet. Internal to the physics
// layer; scripts use Physics::, Collider and Rigidbody.
//
// Registration is immediate (OnEnable/OnDisable); building the Bullet side is
// lazy: each fixed step first reconciles every registered collider with its
// fields, scale and body, so scripts may change any of them at any time.
//
// The fixed step (engine.time().fixedDeltaTime, 0.02 s) runs in the Physics
// phase from an accumulator of game time, so it does not depend on the frame
// rate. Each step: reconcile -> move static, trigger and kinematic objects
// to their transforms -> simulate -> write dynamic poses back -> step the
// enabled cloths (in enabling order) against the colliders -> find
// contacts and overlaps -> notify.
//
// Which pairs notify:
//   trigger enter/stay/exit: any pair where at least one collider is a
//     trigger, with or without bodies (found by an overlap test per trigger);
//   collision enter/exit: pairs of non-triggers where at least one has a
//     dynamic body (Bullet's contact manifolds).
// Colliders on the same object never pair. A collider that is disabled or
// destroyed leaves its pairs without an exit notification.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace sl {

class Cloth;

// A collision shape and whatever it borrows (a mesh's tree).
struct ColliderShape {
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<void> keepAlive;
};

// What a Bullet collision object stands for.
struct SimOwner {
    Collider* collider = nullptr;  // a standalone collider
    Rigidbody* body = nullptr;     // or a body (its parts are its colliders)
};

struct ColliderSimState {
    std::unique_ptr<ColliderShape> shape;
    std::vector<float> signature;               // fields, scale and placement it was built for
    std::unique_ptr<btCollisionObject> object;  // standalone: static or trigger
    SimOwner owner;
    Rigidbody* body = nullptr;  // the body it is part of
    bool built = false;
};

struct BodySimState {
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> parts;  // in compound child order
    std::unique_ptr<btRigidBody> body;
    SimOwner owner;
    Vec3 lastPosition;
    Quat lastRotation;
    Vec3 velocityBeforeStep;
    bool partsDirty = true;
    bool kinematicBuilt = false;
    float massBuilt = -1;
    bool gravityBuilt = true;
};

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    static PhysicsWorld* of(Engine* engine);
    static PhysicsWorld* current() { return of(Engine::currentOrNull()); }

    void onPhase(FramePhase phase) override;
    // One fixed step of dt seconds (the Physics phase calls it as often as
    // the accumulated game time asks).
    void step(float dt);
    int stepsRun() const { return stepsRun_; }

    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);
    void add(Cloth& c);
    void remove(Cloth& c);
    const std::vector<Collider*>& colliders() const { return colliders_; }
    Rigidbody* registeredBodyOn(const GameObject& object) const;
    // Dynamic bodies the simulation still moves (not asleep).
    int awakeBodyCount() const;

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);
    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    Engine& engine() { return engine_; }

private:
    struct PairState {
        Collider* a;
        Collider* b;
        bool trigger;
        bool seen;
        bool entered;  // the enter notification went out
        int missedSteps;
        Collision contactForA;  // filled for collision pairs
        Collision contactForB;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;

    void reconcile(Collider& c);
    void reconcileBody(Rigidbody& b);
    void rebuildParts(Rigidbody& b);
    void setBodyShape(BodySimState& s, btCollisionShape* shape);
    void removeStandalone(Collider& c);
    void followTransform(Collider& c);
    void moveToTransforms();
    void writeBackPoses();
    void findPairs();
    void notePair(Collider* a, Collider* b, bool trigger, const btManifoldPoint* point,
                  bool pointOnA);
    void dropPairsOf(const Collider& c);
    bool isTouching(const Collider& a, const Collider& b) const;
    Collider* colliderOf(const btCollisionObject* object, int childIndex) const;

    Engine& engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::vector<Collider*> colliders_;  // registration order
    std::vector<Rigidbody*> bodies_;
    std::vector<Cloth*> cloths_;  // enabling order
    std::map<PairKey, PairState> pairs_;
    Vec3 gravity_{0, -9.81f, 0};
    double accumulator_ = 0;
    int stepsRun_ = 0;
};

// Delivers a notification to every component of an active object.
void deliverToObject(GameObject& target, const char* callback,
                     const std::function<void(Component&)>& fn);

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat fromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace sl
