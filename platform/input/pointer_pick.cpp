/*
 * Casts one camera ray against the 3D colliders, then against the 2D ones with the 3D hit's
 * distance as the limit, so a 2D collider wins only when it is strictly nearer.
 */
#include "platform/input/pointer_pick.h"

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d.h"

namespace sl {
namespace {

// The nearest 2D collider the ray meets, each taken in the plane of its
// object's z (a 2D shape has no depth of its own).
Collider2D* nearest2D(Engine& engine, const Ray& ray, int mask, float& distance) {
    Vec3 dir = normalize(ray.direction);
    Collider2D* best = nullptr;
    for (Collider2D* c : engine.findObjectsOfType<Collider2D>()) {
        if (!c->isActiveAndEnabled() || !(mask & (1 << c->gameObject().layer())))
            continue;
        if (c->isTrigger && !Physics2D::queriesHitTriggers)
            continue;
        float z = c->transform().position().z;
        // The direction is unit length, so t is a distance along the ray: from z -10 straight
        // towards an object at z 0 it is 10. A ray parallel to the plane gets t = 0 and is tested
        // at its origin.
        float t = std::fabs(dir.z) > 1e-6f ? (z - ray.origin.z) / dir.z : 0.0f;
        // Drops planes behind the origin and, at equal distance, keeps the collider found first.
        if (t < 0 || t >= distance)
            continue;
        Vec3 p = ray.origin + dir * t;
        if (c->overlapPoint({p.x, p.y})) {
            best = c;
            distance = t;
        }
    }
    return best;
}

}  // namespace

GameObject* pickObjectAt(Vec2 screenPoint) {
    Camera* camera = Camera::main();
    if (!camera)
        return nullptr;
    const int mask = ~(1 << kIgnoreRaycastLayer);
    Ray ray = camera->screenPointToRay({screenPoint.x, screenPoint.y, 0});
    RaycastHit hit;
    bool hit3d = Physics::raycast(ray, hit, INFINITY, mask);
    float distance = hit3d ? hit.distance : INFINITY;
    if (Collider2D* c = nearest2D(camera->gameObject().engine(), ray, mask, distance))
        return &c->gameObject();
    return hit3d ? hit.object() : nullptr;
}

}  // namespace sl
