// The 2D physics world: one per engine, on Box2D. Internal to the 2D layer.
//
// Colliders without a Rigidbody2D get their own static Box2D body that
// follows the transform; colliders on an object with one become fixtures of
// its body. As in 3D, registration is immediate and the Box2D side is
// reconciled lazily: before each fixed step and before each query.
//
// 2D trigger enter/exit: any pair where at least one collider is a trigger,
// with or without bodies, found by an overlap test per trigger after each
// step (Box2D itself skips pairs of static bodies). Colliders on the same
// object never pair; a collider that goes away leaves without an exit.
#pragma once

#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace sl {

struct Collider2DSimState {
    b2Body* ownBody = nullptr;  // static body of a collider without a Rigidbody2D
    b2Fixture* fixture = nullptr;
    Rigidbody2D* body = nullptr;
    std::vector<float> signature;
    bool built = false;
    uint64_t order = 0;  // registration order, for picking among equals
};

struct Body2DSimState {
    b2Body* body = nullptr;
    Vec2 lastPosition;
    float lastAngle = 0;  // radians
    bool kinematicBuilt = false;
    float massBuilt = -1;
};

class Physics2DWorld : public EngineSystem {
public:
    explicit Physics2DWorld(Engine& engine);
    ~Physics2DWorld() override;

    static Physics2DWorld* of(Engine* engine);
    static Physics2DWorld* current() { return of(Engine::currentOrNull()); }

    void onPhase(FramePhase phase) override;
    void step(float dt);
    // Brings the Box2D side up to date with the components and transforms.
    void sync();
    // The same for one collider (and its body), for a single shape's query.
    void syncOne(Collider2D& c);

    void add(Collider2D& c);
    void remove(Collider2D& c);
    void add(Rigidbody2D& b);
    void remove(Rigidbody2D& b);
    Rigidbody2D* registeredBodyOn(const GameObject& object) const;
    // Dynamic bodies the simulation still moves (awake).
    int awakeBodyCount() const;
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

    b2World& world() { return *world_; }
    Vec2 gravity() const;
    void setGravity(Vec2 g);

private:
    struct PairState {
        Collider2D* a;
        Collider2D* b;
        bool seen;
    };
    void reconcile(Collider2D& c);
    void destroyFixture(Collider2D& c);
    void reconcileBody(Rigidbody2D& b);
    void moveToTransforms();
    void followTransform(Rigidbody2D& b);
    void writeBackPoses();
    void findTriggerPairs();
    void dropPairsOf(const Collider2D& c);

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::map<std::pair<uint64_t, uint64_t>, PairState> pairs_;
    double accumulator_ = 0;
    uint64_t nextOrder_ = 1;
};

inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 fromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
// The angle, in radians, of a rotation about the world z axis.
float zAngleOf(Quat rotation);

}  // namespace sl
