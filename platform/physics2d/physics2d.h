// Scene queries of the 2D physics world. Layer masks as in 3D: bit
// (1 << layer); -1 takes every layer. Queries see the current transforms.
#pragma once

#include <cmath>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics2d/collider2d.h"

namespace sl {

struct RaycastHit2D {
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    Collider2D* collider = nullptr;
    GameObject* object() const;
    explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {

// Whether queries hit trigger colliders (true by default).
extern bool queriesHitTriggers;

// The topmost collider under a point: of several, the one whose object is
// nearest the camera (lowest world z), then the one added last.
Collider2D* overlapPoint(Vec2 point, int layerMask = -1);
std::vector<Collider2D*> overlapPointAll(Vec2 point, int layerMask = -1);
// The first collider along a ray from origin in direction dir.
bool raycast(Vec2 origin, Vec2 direction, RaycastHit2D& hit, float distance = INFINITY,
             int layerMask = -1);

Vec2 gravity();
void setGravity(Vec2 g);

}  // namespace Physics2D

}  // namespace sl
