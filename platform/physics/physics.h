// Scene queries and settings of the 3D physics world.
//
// Rays hit triggers unless Physics::queriesHitTriggers is false. A layer mask
// has bit (1 << layer) set for every object layer it accepts; -1 takes all.
#pragma once

#include <cmath>

#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/ray.h"

namespace sl {

class GameObject;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* object() const;
    Rigidbody* rigidbody() const;
    // Mesh colliders only: the triangle hit and the uv at the point
    // (interpolated from the triangle's corners).
    int triangleIndex = -1;
    Vec2 textureCoord;
};

namespace Physics {

// Whether ray queries hit trigger colliders (true by default).
extern bool queriesHitTriggers;

// The nearest collider along the ray within maxDistance whose object's layer
// is in layerMask.
bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY, int layerMask = -1);
bool raycast(const Ray& ray, float maxDistance = INFINITY, int layerMask = -1);
// Every hit along the ray, nearest first.
std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = INFINITY,
                                   int layerMask = -1);
// Colliders whose bounds overlap a sphere (a broad test: bounds, not shapes).
std::vector<Collider*> overlapSphereBounds(Vec3 center, float radius, int layerMask = -1);

Vec3 gravity();
void setGravity(Vec3 g);

// The hook for particle systems: a particle of `particles` hit `hit`. Both
// objects' components get OnParticleCollision, with the other object.
void notifyParticleCollision(GameObject& particles, Collider& hit);

}  // namespace Physics

}  // namespace sl
