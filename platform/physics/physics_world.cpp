// The 3D physics world on Bullet: registration, the fixed step, pose sync
// and contact notifications. physics_world.h explains the rules.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/cloth.h"
#include "platform/physics/physics.h"

namespace sl {

namespace {

// Triggers sit in their own filter group that nothing pairs with in the
// broadphase: their overlaps come from one overlap test per trigger instead,
// which also finds static colliders.
constexpr int kTriggerGroup = 1 << 6;

// A contact starts touching within kTouchDistance and stops touching beyond
// kKeepDistance: the gap between them keeps a resting piece's small bounces
// from the solver out of the notifications.
constexpr float kTouchDistance = 0.005f;
// Must stay above kTouchDistance: findPairs discards a contact beyond this distance before it
// looks at whether the pair already touches.
constexpr float kKeepDistance = 0.05f;

// followTransform compares the result exactly with the transform Bullet holds, so a standalone
// collider's pose must be built here both times for an unmoved one to compare equal.
btTransform poseOf(Vec3 position, Quat rotation) {
    return btTransform(toBt(normalize(rotation)), toBt(position));
}

// Whether a transform still holds the pose the simulation wrote to it (up
// to float noise from the transform's own matrix round trip).
bool samePose(Vec3 p, Quat q, Vec3 p2, Quat q2) {
    // q and -q are the same rotation, hence the absolute value. A dot of 1 - 1e-5 corresponds to a
    // turn of about 0.5 degrees, and smaller turns count as the same pose.
    return distance(p, p2) < 1e-5f && std::fabs(dot(q, q2)) > 1 - 1e-5f;
}

// False for a collider without a body, so in a pair of a static collider and a resting body it is
// the body's side that reports sleep.
bool sleeping(const Collider& c) {
    Rigidbody* body = c.sim ? c.sim->body : nullptr;
    return body && body->sim && body->sim->body &&
           body->sim->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace

int PhysicsWorld::awakeBodyCount() const {
    int n = 0;
    for (const Rigidbody* b : bodies_) {
        // Kinematic bodies are set to DISABLE_DEACTIVATION by reconcileBody, so without this test
        // they would be counted as awake all the time.
        if (b->isKinematic || !b->sim || !b->sim->body)
            continue;
        const int state = b->sim->body->getActivationState();
        n += (state == ISLAND_SLEEPING || state == DISABLE_SIMULATION) ? 0 : 1;
    }
    return n;
}

// The variable exists only so that the registration runs during static initialization.
static const bool registered = registerSystem(
    typeid(PhysicsWorld), [](Engine& e) { return std::make_unique<PhysicsWorld>(e); });

PhysicsWorld* PhysicsWorld::of(Engine* engine) {
    return engine ? engine->system<PhysicsWorld>() : nullptr;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    // Each Bullet object keeps raw pointers to the ones passed to it. The members are declared in
    // this same order, so dynamics_ is destroyed before the parts it uses.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), config_.get());
    dynamics_->setGravity(toBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the engine must not call back into it. Bodies
    // go first: their compound shapes borrow the colliders' shapes.
    for (Rigidbody* b : bodies_) {
        if (b->sim && b->sim->body)
            dynamics_->removeRigidBody(b->sim->body.get());
        b->sim.reset();
        b->detachFromWorld();
    }
    // By now no compound refers to these shapes. The standalone object still leaves the world
    // before its state, which owns both the object and its shape, is freed.
    for (Collider* c : colliders_) {
        removeStandalone(*c);
        c->sim.reset();
        c->detachFromWorld();
    }
}

void PhysicsWorld::setGravity(Vec3 g) {
    gravity_ = g;
    dynamics_->setGravity(toBt(g));
    // Bullet's own setGravity passes the new value only to active bodies. Sleeping ones get it
    // here and are woken, or they would go on resting under the old gravity.
    for (Rigidbody* b : bodies_) {
        if (b->sim && b->sim->body && b->useGravity) {
            b->sim->body->setGravity(toBt(g));
            b->sim->body->activate(true);
        }
    }
}

// --- Registration ----------------------------------------------------------------

void PhysicsWorld::add(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end())
        colliders_.push_back(&c);
    // Only an empty state is made here. The shape and the Bullet object come from reconcile at the
    // next step.
    if (!c.sim)
        c.sim = std::make_unique<ColliderSimState>();
}

void PhysicsWorld::removeStandalone(Collider& c) {
    // Does nothing for a collider that is part of a body, since only static colliders and triggers
    // own an object. The world holds a raw pointer, so the object leaves it before it is freed.
    if (c.sim && c.sim->object) {
        dynamics_->removeCollisionObject(c.sim->object.get());
        c.sim->object.reset();
    }
}

void PhysicsWorld::remove(Collider& c) {
    auto it = std::find(colliders_.begin(), colliders_.end(), &c);
    if (it == colliders_.end())
        return;
    colliders_.erase(it);
    dropPairsOf(c);
    if (c.sim) {
        removeStandalone(c);
        if (Rigidbody* b = c.sim->body; b && b->sim && b->sim->compound) {
            // Take the shape out of the body now: it is about to be freed.
            if (c.sim->shape)
                b->sim->compound->removeChildShape(c.sim->shape->shape.get());
            // A body with a single centred part may be using this very shape directly (see
            // rebuildParts). Switching to the compound keeps the body from pointing at a shape
            // that c.sim.reset() frees.
            setBodyShape(*b->sim, b->sim->compound.get());
            auto& parts = b->sim->parts;
            parts.erase(std::remove(parts.begin(), parts.end(), &c), parts.end());
            // Bullet fills the gap with the last child, while erase shifts the list: taking A out
            // of A, B, C leaves children C, B but parts B, C. The rebuild at the next step brings
            // both back into the same order.
            b->sim->partsDirty = true;
        }
        c.sim.reset();
    }
}

void PhysicsWorld::add(Rigidbody& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) != bodies_.end())
        return;
    bodies_.push_back(&b);
    b.sim = std::make_unique<BodySimState>();
    BodySimState& s = *b.sim;
    s.compound = std::make_unique<btCompoundShape>();
    s.owner.body = &b;
    // The mass of 1 is a placeholder. reconcileBody below replaces it, because massBuilt starts at
    // -1.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, s.compound.get());
    s.body = std::make_unique<btRigidBody>(info);
    // colliderOf follows this pointer from a Bullet contact back to the body. The state lives on
    // the heap, so the address of its owner stays valid until b.sim is reset.
    s.body->setUserPointer(&s.owner);
    s.lastPosition = b.transform().position();
    s.lastRotation = b.transform().rotation();
    s.body->setWorldTransform(poseOf(s.lastPosition, s.lastRotation));
    // Bullet derives a kinematic body's velocity from the difference between these two poses. Left
    // at the identity, the first step would see a leap from the world origin.
    s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
    // Must come before addRigidBody, which picks the collision filter from the static and
    // kinematic flags and applies world gravity unless the body's flag forbids it.
    reconcileBody(b);
    dynamics_->addRigidBody(s.body.get());
    // Colliders of this object that were static now join the body.
    for (Collider* c : colliders_) {
        if (&c->gameObject() == &b.gameObject() && c->sim)
            c->sim->built = false;
    }
}

void PhysicsWorld::remove(Rigidbody& b) {
    auto it = std::find(bodies_.begin(), bodies_.end(), &b);
    if (it == bodies_.end())
        return;
    bodies_.erase(it);
    for (Collider* c : colliders_) {
        if (c->sim && c->sim->body == &b) {
            // Cleared before b.sim is freed, so the next reconcile does not reach into a compound
            // that is gone.
            c->sim->body = nullptr;
            c->sim->built = false;  // becomes static at the next step
            dropPairsOf(*c);
        }
    }
    if (b.sim && b.sim->body)
        dynamics_->removeRigidBody(b.sim->body.get());
    b.sim.reset();
}

void PhysicsWorld::add(Cloth& c) {
    if (std::find(cloths_.begin(), cloths_.end(), &c) == cloths_.end())
        cloths_.push_back(&c);
}

void PhysicsWorld::remove(Cloth& c) {
    cloths_.erase(std::remove(cloths_.begin(), cloths_.end(), &c), cloths_.end());
}

// Looks at this object only, not at its parents: a collider on a child object does not join the
// parent's body.
Rigidbody* PhysicsWorld::registeredBodyOn(const GameObject& object) const {
    for (Rigidbody* b : bodies_) {
        if (&b->gameObject() == &object)
            return b;
    }
    return nullptr;
}

// --- Building the Bullet side --------------------------------------------------------

void PhysicsWorld::reconcile(Collider& c) {
    ColliderSimState& s = *c.sim;
    // A trigger never becomes part of a body, even on the body's own object. It stays a standalone
    // object that followTransform moves along.
    Rigidbody* body = c.isTrigger ? nullptr : registeredBodyOn(c.gameObject());
    bool dynamicBody = body && !body->isKinematic;
    Vec3 scale = c.transform().lossyScale();
    std::vector<float> signature = c.shapeSignature();
    // Everything the build depends on is flattened into one list, so a single comparison detects
    // any change. A solid collider scaled (2, 1, 1) on a dynamic body appends 2, 1, 1, 0, 1;
    // making the body kinematic turns the last 1 into 0 and forces a rebuild.
    signature.insert(signature.end(), {scale.x, scale.y, scale.z, c.isTrigger ? 1.0f : 0.0f,
                                       dynamicBody ? 1.0f : 0.0f});
    if (s.built && s.body == body && s.signature == signature)
        return;

    // The old shape must be out of the world, the compound and the body before s.shape is replaced
    // below, because that assignment frees it.
    removeStandalone(c);
    if (s.body && s.body->sim) {
        if (s.shape)
            s.body->sim->compound->removeChildShape(s.shape->shape.get());
        setBodyShape(*s.body->sim, s.body->sim->compound.get());
        s.body->sim->partsDirty = true;
    }
    // The pair's history is lost with the rebuild: a collider that still touches something
    // afterwards is reported with a new enter and no exit before it.
    dropPairsOf(c);
    s.shape = c.buildShape(scale, dynamicBody);
    s.signature = std::move(signature);
    s.body = body;
    s.built = true;
    if (body) {
        // The shape is not attached yet. reconcileBody sees the flag later in the same step and
        // lets rebuildParts add it to the compound.
        body->sim->partsDirty = true;
        return;
    }
    s.owner.collider = &c;
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape->shape.get());
    s.object->setUserPointer(&s.owner);
    s.object->setWorldTransform(poseOf(c.worldCenter(), c.worldRotation()));
    if (c.isTrigger) {
        s.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
        s.object->setActivationState(DISABLE_DEACTIVATION);
        // The mask leaves out the groups of bodies and static colliders, so neither forms a
        // broadphase pair with a trigger.
        dynamics_->addCollisionObject(s.object.get(), kTriggerGroup, kTriggerGroup);
    } else {
        s.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Static shapes count as asleep, so Bullet skips their contacts with
        // sleeping bodies (a pile at rest costs next to nothing).
        s.object->setActivationState(ISLAND_SLEEPING);
        dynamics_->addCollisionObject(
            s.object.get(), btBroadphaseProxy::StaticFilter,
            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
}

void PhysicsWorld::rebuildParts(Rigidbody& b) {
    BodySimState& s = *b.sim;
    s.partsDirty = false;
    while (s.compound->getNumChildShapes() > 0)
        s.compound->removeChildShapeByIndex(s.compound->getNumChildShapes() - 1);
    s.parts.clear();
    Vec3 scale = b.transform().lossyScale();
    for (Collider* c : colliders_) {
        // Children are added in registration order and parts grows alongside, so child i of the
        // compound is parts[i]. colliderOf depends on that.
        if (!c->sim || c->sim->body != &b || !c->sim->shape)
            continue;
        // Parts sit on the body's own object and share its rotation, so only the offset is needed.
        // A centre of (0.5, 0, 0) under a scale of (2, 1, 1) lands at (1, 0, 0).
        btTransform local(btQuaternion::getIdentity(), toBt(scaleEach(scale, c->localCenter())));
        s.compound->addChildShape(local, c->sim->shape->shape.get());
        s.parts.push_back(c);
    }
    s.compound->recalculateLocalAabb();
    // One collider at the body's origin is used as it is: Bullet's compound
    // drops a child's contact as soon as the child boxes stop overlapping
    // exactly, which makes a resting piece lose and regain its floor.
    btCollisionShape* shape = s.compound.get();
    if (s.parts.size() == 1 && scaleEach(scale, s.parts[0]->localCenter()) == Vec3{})
        shape = s.parts[0]->sim->shape->shape.get();
    setBodyShape(s, shape);
    // Real values are 0 or at least 1e-4, so -1 never matches and reconcileBody recomputes mass
    // and inertia.
    s.massBuilt = -1;  // inertia depends on the shape
}

void PhysicsWorld::setBodyShape(BodySimState& s, btCollisionShape* shape) {
    if (s.body->getCollisionShape() == shape)
        return;
    s.body->setCollisionShape(shape);
    // Contacts cached for the old shape are stale.
    if (s.body->getBroadphaseHandle()) {
        // The broadphase pairs themselves remain. Their collision algorithms, chosen by shape
        // type, are released with their contacts and made anew for the new shape.
        dynamics_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            s.body->getBroadphaseHandle(), dispatcher_.get());
    }
}

void PhysicsWorld::reconcileBody(Rigidbody& b) {
    BodySimState& s = *b.sim;
    btRigidBody& body = *s.body;
    // Comes first because rebuilding resets massBuilt, which the mass check below must see.
    if (s.partsDirty) {
        rebuildParts(b);
    }
    // Bullet treats a mass of 0 as immovable, which is wanted for kinematic bodies only. A dynamic
    // body with mass 0 is therefore simulated with 0.0001.
    float mass = b.isKinematic ? 0.0f : std::max(b.mass, 1e-4f);
    bool readd = false;
    if (s.kinematicBuilt != b.isKinematic || s.massBuilt != mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            if (s.compound->getNumChildShapes() > 0) {
                // Asks the shape in use, which may be the single part rather than the compound.
                s.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
            } else {
                // A body without colliders: a small solid ball.
                inertia = btVector3(1, 1, 1) * (0.1f * mass);
            }
        }
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
        // Read after setMassProps, which itself sets or clears the static flag depending on
        // whether the mass is zero.
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.isKinematic)
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        body.setActivationState(b.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        // setActivationState does not replace DISABLE_DEACTIVATION, so a body that was kinematic
        // needs the forced call before it can ever sleep again.
        if (!b.isKinematic)
            body.forceActivationState(ACTIVE_TAG);
        readd = s.kinematicBuilt != b.isKinematic;
        s.kinematicBuilt = b.isKinematic;
        s.massBuilt = mass;
    }
    if (s.gravityBuilt != b.useGravity || readd) {
        int flags = body.getFlags();
        // With the flag set, neither Bullet's world setGravity nor addRigidBody puts gravity back
        // on the body.
        body.setFlags(b.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY
                                   : flags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(b.useGravity ? toBt(gravity_) : btVector3(0, 0, 0));
        s.gravityBuilt = b.useGravity;
    }
    // Bullet's damping is the fraction of speed lost per second, which is
    // what a small drag value means.
    body.setDamping(std::clamp(b.drag, 0.0f, 1.0f), std::clamp(b.angularDrag, 0.0f, 1.0f));
    // During add(Rigidbody&) the body is not in the world yet, and the caller adds it right after
    // this method.
    if (readd && body.isInWorld()) {
        // The broadphase filter depends on whether the body is kinematic.
        dynamics_->removeRigidBody(&body);
        dynamics_->addRigidBody(&body);
        if (b.useGravity)
            body.setGravity(toBt(gravity_));
    }
}

// --- The step --------------------------------------------------------------------------

void PhysicsWorld::onPhase(FramePhase phase) {
    if (phase != FramePhase::Physics)
        return;
    float fixed = engine_.time().fixedDeltaTime;
    // Also rejects NaN. With a step of zero the loop below would never end.
    if (!(fixed > 0))
        return;
    // The remainder carries over between frames. With a step of 0.02, a frame of 0.05 runs two
    // steps and leaves 0.01; the next frame of 0.03 makes 0.04 and runs two more.
    accumulator_ += engine_.time().deltaTime;
    // A long frame is already capped by the engine's maximum delta time.
    while (accumulator_ >= fixed - 1e-6) {
        accumulator_ -= fixed;
        step(fixed);
    }
    // The 1e-6 slack in the loop lets a step run slightly early, when rounding left the sum just
    // short, and that can leave a tiny negative remainder.
    if (accumulator_ < 0)
        accumulator_ = 0;
}

void PhysicsWorld::followTransform(Collider& c) {
    if (!c.sim || !c.sim->object)
        return;
    btTransform pose = poseOf(c.worldCenter(), c.worldRotation());
    btCollisionObject& object = *c.sim->object;
    // Only a real move touches the broadphase.
    if (!(pose == object.getWorldTransform())) {
        object.setWorldTransform(pose);
        // Queries and overlap tests find objects by their broadphase box, so the box has to move
        // with the pose.
        dynamics_->updateSingleAabb(&object);
    }
}

void PhysicsWorld::moveToTransforms() {
    for (Collider* c : colliders_)
        followTransform(*c);
    for (Rigidbody* b : bodies_) {
        BodySimState& s = *b->sim;
        Vec3 p = b->transform().position();
        Quat q = b->transform().rotation();
        if (b->isKinematic) {
            // Bullet derives a kinematic body's velocity from this move.
            s.body->setWorldTransform(poseOf(p, q));
        } else if (!samePose(p, q, s.lastPosition, s.lastRotation)) {
            // Moved from outside the simulation (a script or a parent): jump there.
            s.body->setWorldTransform(poseOf(p, q));
            // Only the pose jumps. The body keeps its velocity.
            s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
            // A sleeping body would otherwise hang at its new place, even in mid-air.
            s.body->activate(true);
        }
        // Taken before the solver changes it. After the step, a body that landed at 5 m/s may
        // already read close to 0, which is useless as an impact speed in notePair.
        s.velocityBeforeStep = fromBt(s.body->getLinearVelocity());
    }
}

void PhysicsWorld::writeBackPoses() {
    for (Rigidbody* b : bodies_) {
        BodySimState& s = *b->sim;
        if (!b->isKinematic && s.body->isActive()) {
            const btTransform& t = s.body->getWorldTransform();
            b->transform().setPosition(fromBt(t.getOrigin()));
            b->transform().setRotation(normalize(fromBt(t.getRotation())));
        }
        // Read back from the transform instead of copied from Bullet, so the next samePose
        // compares like with like. Sleeping and kinematic bodies record their current pose too.
        s.lastPosition = b->transform().position();
        s.lastRotation = b->transform().rotation();
    }
    // Triggers on simulated objects have just been carried along by the new poses and must catch
    // up before findPairs tests them.
    for (Collider* c : colliders_)
        followTransform(*c);
}

void PhysicsWorld::step(float dt) {
    ++stepsRun_;
    // Colliders go before bodies: reconcile marks the bodies whose parts changed, and
    // reconcileBody rebuilds them.
    for (Collider* c : colliders_)
        reconcile(*c);
    for (Rigidbody* b : bodies_)
        reconcileBody(*b);
    moveToTransforms();
    // Zero substeps makes Bullet advance by exactly one step of dt, with no accumulator of its
    // own; onPhase already keeps one.
    dynamics_->stepSimulation(dt, 0, dt);
    writeBackPoses();
    for (Cloth* cloth : cloths_)
        cloth->simulate(dt, colliders_);
    // Runs last because its handlers may register or remove colliders and bodies, which would
    // upset the loops above.
    findPairs();
}

// --- Contacts and notifications --------------------------------------------------------

Collider* PhysicsWorld::colliderOf(const btCollisionObject* object, int childIndex) const {
    auto* owner = static_cast<const SimOwner*>(object->getUserPointer());
    if (!owner)
        return nullptr;
    if (owner->collider)
        return owner->collider;
    if (!owner->body || !owner->body->sim)
        return nullptr;
    const auto& parts = owner->body->sim->parts;
    if (parts.empty())
        return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(parts.size()))
        return parts[childIndex];
    // Reached when the index is no child index, as when a single part is used without the
    // compound. That part is then the only candidate.
    return parts.front();
}

bool PhysicsWorld::isTouching(const Collider& a, const Collider& b) const {
    // The smaller id comes first, as in notePair, so the order of the arguments does not matter.
    PairKey key = a.instanceId() < b.instanceId() ? PairKey{a.instanceId(), b.instanceId()}
                                                  : PairKey{b.instanceId(), a.instanceId()};
    auto it = pairs_.find(key);
    return it != pairs_.end() && it->second.entered;
}

// Pairs hold raw collider pointers that findPairs dereferences, so they must go before the
// collider does.
void PhysicsWorld::dropPairsOf(const Collider& c) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a == &c || it->second.b == &c) {
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsWorld::notePair(Collider* a, Collider* b, bool trigger, const btManifoldPoint* point,
                            bool pointOnA) {
    if (!a || !b || a == b || &a->gameObject() == &b->gameObject())
        return;
    // One key per pair, whichever way round it is reported. Ids 7 and 3 become the key (3, 7), and
    // pointOnA flips so that the contact point still belongs to the right collider.
    if (a->instanceId() > b->instanceId()) {
        std::swap(a, b);
        pointOnA = !pointOnA;
    }
    PairKey key{a->instanceId(), b->instanceId()};
    auto [it, inserted] =
        pairs_.try_emplace(key, PairState{a, b, trigger, false, false, 0, {}, {}});
    PairState& pair = it->second;
    // The first report in a step wins. Two overlapping triggers find each other in both of their
    // tests, yet count as one pair.
    if (pair.seen && !inserted)
        return;
    pair.seen = true;
    pair.trigger = trigger;
    if (point) {
        // Bullet's normal points from the second object to the first.
        Vec3 normalOnFirst = fromBt(point->m_normalWorldOnB);
        Vec3 normalTowardsA = pointOnA ? normalOnFirst : -normalOnFirst;
        Vec3 where = fromBt(pointOnA ? point->getPositionWorldOnA() : point->getPositionWorldOnB());
        auto velocityOf = [](Collider* c) {
            Rigidbody* body = c->sim ? c->sim->body : nullptr;
            return body && body->sim ? body->sim->velocityBeforeStep : Vec3{};
        };
        Vec3 va = velocityOf(a), vb = velocityOf(b);
        // Each side gets its own velocity relative to the other. If a falls at (0, -5, 0) onto a
        // static b, a receives (0, -5, 0) and b receives (0, 5, 0).
        pair.contactForA = {b, &b->gameObject(), where, normalTowardsA, va - vb};
        pair.contactForB = {a, &a->gameObject(), where, -normalTowardsA, vb - va};
    }
}

namespace {

// Collects what one trigger overlaps.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    std::vector<std::pair<const btCollisionObject*, int>> found;
    explicit OverlapCollector(const btCollisionObject* s) : self(s) {
        // Bullet checks the filter both ways. The masks of bodies, static colliders and other
        // triggers all include kTriggerGroup, so the test can reach each of them.
        m_collisionFilterGroup = kTriggerGroup;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // A positive distance is a gap. Surfaces that just meet, at 0, count as an overlap.
        if (cp.getDistance() > 0)
            return 0;
        // Bullet may pass the tested trigger on either side, so the other object has to be picked
        // out.
        if (w0->getCollisionObject() != self) {
            found.emplace_back(w0->getCollisionObject(), i0);
        } else {
            found.emplace_back(w1->getCollisionObject(), i1);
        }
        return 0;
    }
};

}  // namespace

void PhysicsWorld::findPairs() {
    for (auto& [key, pair] : pairs_)
        pair.seen = false;

    // Touching contacts between solid colliders.
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btManifoldPoint* nearest = nullptr;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // The deepest point stands for the whole manifold: of distances 0.01 and -0.002, the
            // second is used.
            if (!nearest || pt.getDistance() < nearest->getDistance())
                nearest = &pt;
        }
        if (!nearest || nearest->getDistance() > kKeepDistance)
            continue;
        Collider* a = colliderOf(m->getBody0(), nearest->m_index0);
        Collider* b = colliderOf(m->getBody1(), nearest->m_index1);
        // Pairs with a trigger are left to the overlap tests below.
        if (!a || !b || a->isTrigger || b->isTrigger)
            continue;
        // At a distance of 0.02 a pair that has already entered is kept, while a new one has to
        // come within 0.005 first.
        if (nearest->getDistance() > kTouchDistance && !isTouching(*a, *b))
            continue;
        notePair(a, b, false, nearest, true);
    }

    // Overlaps of each trigger with anything.
    for (Collider* c : colliders_) {
        if (!c->isTrigger || !c->sim || !c->sim->object)
            continue;
        OverlapCollector collector(c->sim->object.get());
        dynamics_->contactTest(c->sim->object.get(), collector);
        for (auto [object, index] : collector.found) {
            if (Collider* other = colliderOf(object, index))
                notePair(c, other, true, nullptr, true);
        }
    }

    // Work out the events first: scripts may add or remove colliders.
    struct Event {
        Ref<Collider> a, b;
        enum Kind { Enter, Stay, Exit } kind;
        bool trigger;
        Collision forA, forB;
    };
    std::vector<Event> events;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        PairState& p = it->second;
        // Bullet stops testing sleeping bodies; their contacts stand.
        if (!p.seen && !p.trigger && (sleeping(*p.a) || sleeping(*p.b)))
            p.seen = true;
        // If a solid pair was last seen in step 10, step 11 counts 1 and keeps it, and step 12
        // counts 2 and ends it. A trigger pair ends at its first miss.
        p.missedSteps = p.seen ? 0 : p.missedSteps + 1;
        // A solid contact must be gone for two steps in a row to end: Bullet
        // may miss a resting contact for a single step.
        if (!p.seen && !p.trigger && p.missedSteps < 2) {
            ++it;
            continue;
        }
        if (!p.seen) {
            // The contact data is copied into the event because the pair is erased next. An exit
            // carries the values from the last step in which the contact was found.
            events.push_back({p.a, p.b, Event::Exit, p.trigger, p.contactForA, p.contactForB});
            it = pairs_.erase(it);
            continue;
        }
        // A new pair gets here in the same call that created it, so an exit always follows an
        // enter. Solid pairs produce no stay event.
        if (!p.entered) {
            p.entered = true;
            events.push_back({p.a, p.b, Event::Enter, p.trigger, p.contactForA, p.contactForB});
        } else if (p.trigger) {
            events.push_back({p.a, p.b, Event::Stay, p.trigger, {}, {}});
        }
        ++it;
    }

    for (const Event& e : events) {
        // An earlier handler may have destroyed either collider, so both are looked up again for
        // each event, and once more before the second object is told.
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b)
            continue;
        if (e.trigger) {
            const char* name = e.kind == Event::Enter  ? "OnTriggerEnter"
                               : e.kind == Event::Stay ? "OnTriggerStay"
                                                       : "OnTriggerExit";
            auto call = [&e](Component& c, Collider* other) {
                if (e.kind == Event::Enter) {
                    c.OnTriggerEnter(other);
                } else if (e.kind == Event::Stay) {
                    c.OnTriggerStay(other);
                } else {
                    c.OnTriggerExit(other);
                }
            };
            deliverToObject(a->gameObject(), name, [&](Component& c) { call(c, b); });
            if (Collider* a2 = e.a.get(); a2 && e.b.get())
                deliverToObject(e.b.get()->gameObject(), name, [&](Component& c) { call(c, a2); });
        } else {
            bool enter = e.kind == Event::Enter;
            const char* name = enter ? "OnCollisionEnter" : "OnCollisionExit";
            auto call = [enter](Component& c, const Collision& info) {
                if (enter) {
                    c.OnCollisionEnter(info);
                } else {
                    c.OnCollisionExit(info);
                }
            };
            deliverToObject(a->gameObject(), name, [&](Component& c) { call(c, e.forA); });
            if (e.a.get() && e.b.get())
                deliverToObject(e.b.get()->gameObject(), name,
                                [&](Component& c) { call(c, e.forB); });
        }
    }
}

void deliverToObject(GameObject& target, const char* callback,
                     const std::function<void(Component&)>& fn) {
    if (target.isDestroyed() || !target.activeInHierarchy())
        return;
    // A copy: a handler may add or remove components.
    std::vector<std::shared_ptr<Component>> components = target.components();
    // The copied shared pointers keep each component alive while its handler runs. The check comes
    // just before each call, so a component removed by an earlier handler is skipped.
    for (const auto& c : components) {
        if (c->isRemoved() || c->isDestroyed())
            continue;
        target.engine().guarded(*c, callback, [&] { fn(*c); });
    }
}

}  // namespace sl
