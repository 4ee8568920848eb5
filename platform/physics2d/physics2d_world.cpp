// The 2D physics world on Box2D: registration, the fixed step, pose sync and
// trigger notifications. physics2d_world.h explains the rules.
#include "platform/physics2d/physics2d_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"

namespace sl {

namespace {

// Keeps a Box2D world in step with the registered components. Registration only records a
// collider, and its fixture is built or rebuilt by the next sync. Each fixed step syncs,
// simulates, writes the poses of moving bodies back to their transforms and then compares trigger
// overlaps with those of the step before. Fixtures carry a raw Collider2D pointer as user data, so
// a collider's fixture and pairs must go when it is removed.
Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

Vec2 positionXY(const Transform& t) {
    Vec3 p = t.position();
    return {p.x, p.y};
}

}  // namespace

// Turns the x axis and measures where it points in the x-y plane. A quarter turn about z takes it
// to (0, 1), giving pi/2. The result lies between -pi and pi.
float zAngleOf(Quat rotation) {
    Vec3 x = rotation * Vec3::right();
    return std::atan2(x.y, x.x);
}

static const bool registered = registerSystem(
    typeid(Physics2DWorld), [](Engine& e) { return std::make_unique<Physics2DWorld>(e); });

Physics2DWorld* Physics2DWorld::of(Engine* engine) {
    return engine ? engine->system<Physics2DWorld>() : nullptr;
}

Physics2DWorld::Physics2DWorld(Engine& engine) : engine_(engine) {
    world_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
}

// Components may outlive the world. Clearing their sim and world pointers keeps their destructors
// from calling back into it.
Physics2DWorld::~Physics2DWorld() {
    for (Collider2D* c : colliders_) {
        c->sim.reset();
        c->detachFromWorld();
    }
    for (Rigidbody2D* b : bodies_) {
        b->sim.reset();
        b->detachFromWorld();
    }
    // The b2World frees every body and fixture.
}

Vec2 Physics2DWorld::gravity() const {
    return fromB2(world_->GetGravity());
}

void Physics2DWorld::setGravity(Vec2 g) {
    world_->SetGravity(toB2(g));
}

// --- Registration ---------------------------------------------------------------

void Physics2DWorld::add(Collider2D& c) {
    // Adding twice is harmless: the first registration and its order number stay.
    if (std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end())
        return;
    colliders_.push_back(&c);
    c.sim = std::make_unique<Collider2DSimState>();
    c.sim->order = nextOrder_++;
}

// Leaves built false, so the next reconcile makes a new fixture. A collider either owns a static
// body, destroyed whole, or has a fixture on the shared Rigidbody2D body, where only the fixture
// goes.
void Physics2DWorld::destroyFixture(Collider2D& c) {
    Collider2DSimState& s = *c.sim;
    if (s.ownBody) {
        world_->DestroyBody(s.ownBody);  // takes its fixture along
    } else if (s.fixture && s.body && s.body->sim && s.body->sim->body) {
        s.body->sim->body->DestroyFixture(s.fixture);
    }
    s.ownBody = nullptr;
    s.fixture = nullptr;
    s.built = false;
}

void Physics2DWorld::remove(Collider2D& c) {
    auto it = std::find(colliders_.begin(), colliders_.end(), &c);
    if (it == colliders_.end())
        return;
    colliders_.erase(it);
    // Pairs hold raw pointers and must not outlast the registration. No exit event is sent for
    // them.
    dropPairsOf(c);
    if (c.sim)
        destroyFixture(c);
    c.sim.reset();
}

void Physics2DWorld::add(Rigidbody2D& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) != bodies_.end())
        return;
    bodies_.push_back(&b);
    b.sim = std::make_unique<Body2DSimState>();
    b2BodyDef def;
    def.type = b.isKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position = toB2(positionXY(b.transform()));
    def.angle = zAngleOf(b.transform().rotation());
    b.sim->body = world_->CreateBody(&def);
    // Recording the starting pose keeps followTransform from taking it for a move made from
    // outside.
    b.sim->lastPosition = positionXY(b.transform());
    b.sim->lastAngle = def.angle;
    b.sim->kinematicBuilt = b.isKinematic;
    // Static colliders of this object move onto the body.
    for (Collider2D* c : colliders_) {
        if (&c->gameObject() == &b.gameObject() && c->sim)
            destroyFixture(*c);
    }
}

void Physics2DWorld::remove(Rigidbody2D& b) {
    auto it = std::find(bodies_.begin(), bodies_.end(), &b);
    if (it == bodies_.end())
        return;
    // Erased first, so registeredBodyOn no longer finds it and the object's colliders get static
    // bodies of their own at the next reconcile.
    bodies_.erase(it);
    for (Collider2D* c : colliders_) {
        if (c->sim && c->sim->body == &b) {
            dropPairsOf(*c);
            c->sim->fixture = nullptr;  // destroyed with the body below
            c->sim->body = nullptr;
            c->sim->built = false;
        }
    }
    if (b.sim && b.sim->body)
        world_->DestroyBody(b.sim->body);
    b.sim.reset();
}

Rigidbody2D* Physics2DWorld::registeredBodyOn(const GameObject& object) const {
    for (Rigidbody2D* b : bodies_) {
        if (&b->gameObject() == &object)
            return b;
    }
    return nullptr;
}

int Physics2DWorld::awakeBodyCount() const {
    int n = 0;
    for (const Rigidbody2D* b : bodies_) {
        if (!b->isKinematic && b->sim && b->sim->body && b->sim->body->IsAwake())
            ++n;
    }
    return n;
}

// --- Building the Box2D side -----------------------------------------------------

void Physics2DWorld::reconcile(Collider2D& c) {
    Collider2DSimState& s = *c.sim;
    Rigidbody2D* body = registeredBodyOn(c.gameObject());
    Vec3 scale = c.transform().lossyScale();
    std::vector<float> signature = c.shapeSignature();
    signature.insert(signature.end(), {scale.x, scale.y, c.isTrigger ? 1.0f : 0.0f});
    if (s.built && s.body == body && s.signature == signature)
        return;
    dropPairsOf(c);
    // Must run before s.body is reassigned, since it destroys the fixture through the old body.
    destroyFixture(c);
    s.body = body;
    s.signature = std::move(signature);
    b2Body* target = nullptr;
    if (body) {
        target = body->sim->body;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(positionXY(c.transform()));
        def.angle = zAngleOf(c.transform().rotation());
        s.ownBody = world_->CreateBody(&def);
        target = s.ownBody;
    }
    std::unique_ptr<b2Shape> shape = c.buildShape({scale.x, scale.y});
    b2FixtureDef fd;
    // CreateFixture copies the shape, so the local one may be freed on return.
    fd.shape = shape.get();
    fd.isSensor = c.isTrigger;
    fd.density = 1.0f;
    fd.friction = 0.4f;
    // colliderOf and the scene queries read this pointer back.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    s.fixture = target->CreateFixture(&fd);
    s.built = true;
    // Adding a fixture with density makes Box2D recompute the body's mass, so the asked mass has
    // to be applied again.
    if (body)
        body->sim->massBuilt = -1;  // the mass follows the fixtures
}

void Physics2DWorld::reconcileBody(Rigidbody2D& b) {
    Body2DSimState& s = *b.sim;
    if (s.kinematicBuilt != b.isKinematic) {
        s.body->SetType(b.isKinematic ? b2_kinematicBody : b2_dynamicBody);
        s.kinematicBuilt = b.isKinematic;
        // SetType also resets the mass data.
        s.massBuilt = -1;
    }
    s.body->SetGravityScale(b.gravityScale);
    if (!b.isKinematic && s.massBuilt != b.mass) {
        // Box2D derives mass from fixture density; scale it to the asked mass.
        s.body->ResetMassData();
        b2MassData data;
        s.body->GetMassData(&data);
        // Box2D needs a positive mass, so zero becomes a tiny one.
        float wanted = std::max(b.mass, 1e-4f);
        float factor = data.mass > 0 ? wanted / data.mass : 1.0f;
        data.mass = wanted;
        data.I = data.I > 0 ? data.I * factor : wanted * 0.1f;
        s.body->SetMassData(&data);
        // Stores the asked mass, not the raised one, so a mass of 0 doesn't count as changed at
        // every sync.
        s.massBuilt = b.mass;
    }
}

void Physics2DWorld::moveToTransforms() {
    for (Collider2D* c : colliders_) {
        if (c->sim && c->sim->ownBody) {
            c->sim->ownBody->SetTransform(toB2(positionXY(c->transform())),
                                          zAngleOf(c->transform().rotation()));
        }
    }
    for (Rigidbody2D* b : bodies_)
        followTransform(*b);
}

// Moves the body only when the transform differs from the pose last exchanged with it. Setting it
// regardless would wake resting bodies at every sync.
void Physics2DWorld::followTransform(Rigidbody2D& b) {
    Body2DSimState& s = *b.sim;
    Vec2 p = positionXY(b.transform());
    float angle = zAngleOf(b.transform().rotation());
    bool moved = std::fabs(p.x - s.lastPosition.x) > 1e-5f ||
                 std::fabs(p.y - s.lastPosition.y) > 1e-5f ||
                 std::fabs(angle - s.lastAngle) > 1e-6f;
    if (moved) {
        s.body->SetTransform(toB2(p), angle);
        s.body->SetAwake(true);
        s.lastPosition = p;
        s.lastAngle = angle;
    }
}

void Physics2DWorld::syncOne(Collider2D& c) {
    Rigidbody2D* body = registeredBodyOn(c.gameObject());
    if (body)
        reconcileBody(*body);
    reconcile(c);
    if (body) {
        // Second pass, because reconcile may have added a fixture and marked the mass as stale.
        // The first pass settled the body type beforehand.
        reconcileBody(*body);
        followTransform(*body);
    } else if (c.sim->ownBody) {
        c.sim->ownBody->SetTransform(toB2(positionXY(c.transform())),
                                     zAngleOf(c.transform().rotation()));
    }
}

void Physics2DWorld::sync() {
    for (Rigidbody2D* b : bodies_)
        reconcileBody(*b);
    for (Collider2D* c : colliders_)
        reconcile(*c);
    for (Rigidbody2D* b : bodies_)
        reconcileBody(*b);
    // Comes last, so static bodies just created or kept from before both end at the current
    // transform.
    moveToTransforms();
}

void Physics2DWorld::writeBackPoses() {
    for (Rigidbody2D* b : bodies_) {
        Body2DSimState& s = *b->sim;
        // Kinematic bodies take their pose from the transform, and sleeping ones haven't moved.
        if (b->isKinematic || !s.body->IsAwake())
            continue;
        Transform& t = b->transform();
        b2Vec2 p = s.body->GetPosition();
        float angle = s.body->GetAngle();
        Vec3 old = t.position();
        t.setPosition({p.x, p.y, old.z});
        // Turn about z by the change only, keeping any tilt the object has.
        float turn = (angle - zAngleOf(t.rotation())) * kRadToDeg;
        if (std::fabs(turn) > 1e-6f)
            t.setRotation(normalize(Quat::angleAxis(turn, Vec3::forward()) * t.rotation()));
        // Read back from the transform rather than from the body, so rounding on the way isn't
        // taken for an outside move.
        s.lastPosition = positionXY(t);
        s.lastAngle = zAngleOf(t.rotation());
    }
    // Writing a body's pose can move child objects, so static colliders are placed again before
    // the trigger test.
    for (Collider2D* c : colliders_) {
        if (c->sim && c->sim->ownBody) {
            c->sim->ownBody->SetTransform(toB2(positionXY(c->transform())),
                                          zAngleOf(c->transform().rotation()));
        }
    }
}

void Physics2DWorld::onPhase(FramePhase phase) {
    if (phase != FramePhase::Physics)
        return;
    float fixed = engine_.time().fixedDeltaTime;
    // A zero step would never empty the accumulator and the loop below would not end.
    if (!(fixed > 0))
        return;
    accumulator_ += engine_.time().deltaTime;
    // A frame of 0.05 with a step of 0.02 runs two steps and carries 0.01 over. The small
    // tolerance keeps rounding from delaying a due step, and can leave a slightly negative rest,
    // cleared below.
    while (accumulator_ >= fixed - 1e-6) {
        accumulator_ -= fixed;
        step(fixed);
    }
    if (accumulator_ < 0)
        accumulator_ = 0;
}

void Physics2DWorld::step(float dt) {
    sync();
    // 8 velocity and 3 position iterations.
    world_->Step(dt, 8, 3);
    writeBackPoses();
    // Last, so handlers see the finished poses of this step. What they change reaches Box2D at the
    // next sync.
    findTriggerPairs();
}

// --- Trigger notifications ---------------------------------------------------------

void Physics2DWorld::dropPairsOf(const Collider2D& c) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a == &c || it->second.b == &c) {
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

struct FixtureCollector : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

}  // namespace

// Marks every known pair unseen, marks those still overlapping, and treats the rest as ended.
// Events are gathered first and delivered after the loops, because handlers may add or remove
// colliders and so change the lists being walked.
void Physics2DWorld::findTriggerPairs() {
    for (auto& [key, pair] : pairs_)
        pair.seen = false;
    struct Event {
        Ref<Collider2D> a, b;
        bool enter;
    };
    std::vector<Event> events;
    for (Collider2D* c : colliders_) {
        if (!c->isTrigger || !c->sim || !c->sim->fixture)
            continue;
        b2Fixture* self = c->sim->fixture;
        FixtureCollector collector;
        // Bounding boxes only pick candidates; b2TestOverlap below decides on the real shapes.
        world_->QueryAABB(&collector, self->GetAABB(0));
        for (b2Fixture* f : collector.found) {
            Collider2D* other = colliderOf(f);
            if (!other || other == c || &other->gameObject() == &c->gameObject())
                continue;
            if (!b2TestOverlap(self->GetShape(), 0, f->GetShape(), 0,
                               self->GetBody()->GetTransform(), f->GetBody()->GetTransform())) {
                continue;
            }
            Collider2D* a = c;
            Collider2D* b = other;
            // Ordering by id gives one key per pair: two triggers with ids 7 and 3 find each
            // other, and both times the key is {3, 7}. Only the first insertion sends an enter.
            if (a->instanceId() > b->instanceId())
                std::swap(a, b);
            auto [it, inserted] =
                pairs_.try_emplace({a->instanceId(), b->instanceId()}, PairState{a, b, false});
            it->second.seen = true;
            if (inserted)
                events.push_back({a, b, true});
        }
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (!it->second.seen) {
            events.push_back({it->second.a, it->second.b, false});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Event& e : events) {
        const char* name = e.enter ? "OnTriggerEnter2D" : "OnTriggerExit2D";
        auto call = [&e](Component& c, Collider2D* other) {
            if (e.enter) {
                c.OnTriggerEnter2D(other);
            } else {
                c.OnTriggerExit2D(other);
            }
        };
        // The Refs are checked again before each side, since a handler on the first object may
        // have destroyed either collider.
        if (Collider2D* a = e.a.get(); a && e.b.get())
            deliverToObject(a->gameObject(), name, [&](Component& c) { call(c, e.b.get()); });
        if (Collider2D* b = e.b.get(); b && e.a.get())
            deliverToObject(b->gameObject(), name, [&](Component& c) { call(c, e.a.get()); });
    }
}

}  // namespace sl
