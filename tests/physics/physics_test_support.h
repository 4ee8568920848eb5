// Helpers for the physics tests: objects with colliders made in code, and a
// component that records every physics notification it gets.
#pragma once

#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {

// Notes "Event:other" for each notification, in order.
class ContactRecorder : public Component {
public:
    // Nothing here clears the list, so it grows over the component's life. Check that it isn't
    // empty before calling back().
    std::vector<std::string> events;

    void OnTriggerEnter(Collider* c) override { note("TriggerEnter", c->gameObject()); }
    void OnTriggerStay(Collider* c) override { note("TriggerStay", c->gameObject()); }
    void OnTriggerExit(Collider* c) override { note("TriggerExit", c->gameObject()); }
    // Trigger calls pass a collider, but this one passes a Collision whose gameObject pointer is
    // dereferenced unchecked, so it must not be null.
    void OnCollisionEnter(const Collision& c) override {
        note("CollisionEnter", *c.gameObject);
        // Each new Enter overwrites the last one, and an Exit leaves it as it is.
        lastCollision = c;
    }
    void OnCollisionExit(const Collision& c) override { note("CollisionExit", *c.gameObject); }
    void OnTriggerEnter2D(Collider2D* c) override { note("TriggerEnter2D", c->gameObject()); }
    void OnTriggerExit2D(Collider2D* c) override { note("TriggerExit2D", c->gameObject()); }
    void OnParticleCollision(GameObject* o) override { note("Particle", *o); }

    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events)
            n += e == event ? 1 : 0;
        return n;
    }
    // Events without repeated stays, for comparing sequences.
    std::vector<std::string> withoutStays() const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (e.rfind("TriggerStay", 0) != 0)
                out.push_back(e);
        }
        return out;
    }
    Collision lastCollision;

private:
    void note(const char* what, const GameObject& other) {
        events.push_back(std::string(what) + ":" + other.name());
    }
};

inline GameObject* makeObject(const std::string& name, Vec3 position) {
    GameObject* o = createObject(name);
    o->transform().setPosition(position);
    return o;
}

inline BoxCollider* addBox(GameObject* o, Vec3 size, Vec3 center = {}) {
    // A box added without a size may fit itself to what the object draws, so both size and center
    // are written afterwards. Leaving out center therefore gives zero, not a fitted centre.
    auto* box = o->addComponent<BoxCollider>();
    box->size = size;
    box->center = center;
    return box;
}

inline SphereCollider* addSphere(GameObject* o, float radius) {
    auto* s = o->addComponent<SphereCollider>();
    s->radius = radius;
    return s;
}

// The two query flags are static and shared by all tests in the process, so they are set on both
// sides of each test.
class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("physics"));
        Physics::queriesHitTriggers = true;
        Physics2D::queriesHitTriggers = true;
    }
    // Resetting here as well protects later tests whose fixtures derive straight from EngineTest
    // and never set the flags.
    void TearDown() override {
        Physics::queriesHitTriggers = true;
        Physics2D::queriesHitTriggers = true;
        EngineTest::TearDown();
    }
};

}  // namespace sl::test
