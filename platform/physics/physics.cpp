// Scene queries against the registered colliders. Each query walks the
// enabled colliders and tests their bounds before their shapes: scenes hold
// tens of colliders, and this sees transforms moved since the last step.
#include "platform/physics/physics.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"

namespace sl {

GameObject* RaycastHit::object() const {
    return collider ? &collider->gameObject() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

namespace Physics {

bool queriesHitTriggers = true;

namespace {

// The filter shared by the ray and overlap queries. Bit n of the mask stands for layer n, so a
// mask of 5 accepts layers 0 and 2.
bool accepts(const Collider& c, int layerMask) {
    if (c.isTrigger && !queriesHitTriggers)
        return false;
    int layer = c.gameObject().layer();
    // The range test comes first because shifting by a negative amount or by 32 and more is
    // undefined for a 32-bit int.
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

}  // namespace

std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world)
        return hits;
    for (Collider* c : world->colliders()) {
        if (!accepts(*c, layerMask))
            continue;
        RaycastHit hit;
        if (c->raycast(ray, hit, maxDistance))
            hits.push_back(hit);
    }
    // Nearest first; a stable sort leaves equal distances in the world's collider order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world)
        return false;
    bool found = false;
    for (Collider* c : world->colliders()) {
        if (!accepts(*c, layerMask))
            continue;
        RaycastHit candidate;
        // Each hit shortens the limit for the remaining colliders, letting their bounds test
        // reject them early. The limit is inclusive, so the strict comparison below makes the
        // earlier collider win a tie. On a miss the caller's hit is untouched.
        float limit = found ? std::min(maxDistance, hit.distance) : maxDistance;
        if (c->raycast(ray, candidate, limit) && (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

bool raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return raycast(ray, ignored, maxDistance, layerMask);
}

// Tests world boxes and not the shapes themselves, so a sphere near the corner of a rotated or
// round collider's box can be reported without touching the shape.
std::vector<Collider*> overlapSphereBounds(Vec3 center, float radius, int layerMask) {
    std::vector<Collider*> out;
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world)
        return out;
    for (Collider* c : world->colliders()) {
        if (!accepts(*c, layerMask))
            continue;
        Bounds b = c->bounds();
        // Distance from the centre to the box.
        Vec3 d;
        // Each axis contributes only the part outside the box, and zero within it. A centre at x =
        // 3 against a box of extent 1 around 0 gives 2, so radius 2 just reaches it.
        for (int a = 0; a < 3; ++a)
            d[a] = std::max(0.0f, std::fabs(center[a] - b.center[a]) - b.extents[a]);
        if (dot(d, d) <= radius * radius)
            out.push_back(c);
    }
    return out;
}

Vec3 gravity() {
    PhysicsWorld* world = PhysicsWorld::current();
    // The fallback applies only while no world exists; setGravity has no effect in that state.
    return world ? world->gravity() : Vec3{0, -9.81f, 0};
}

void setGravity(Vec3 g) {
    if (PhysicsWorld* world = PhysicsWorld::current())
        world->setGravity(g);
}

void notifyParticleCollision(GameObject& particles, Collider& hit) {
    GameObject& target = hit.gameObject();
    // Each side is told about the other, the struck object first and then the particle object.
    deliverToObject(target, "OnParticleCollision",
                    [&](Component& c) { c.OnParticleCollision(&particles); });
    deliverToObject(particles, "OnParticleCollision",
                    [&](Component& c) { c.OnParticleCollision(&target); });
}

}  // namespace Physics

}  // namespace sl
