// 2D scene queries: point and ray against the registered 2D colliders.
#include "platform/physics2d/physics2d.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics2d/physics2d_world.h"

namespace sl {

// Answers point and ray queries by letting Box2D find candidate fixtures and mapping each back to
// its Collider2D through the fixture's user data. Both queries sync the current world first, so
// fixtures match the components and transforms, then filter by trigger setting and layer mask.
// Without a current world they report no hit.
GameObject* RaycastHit2D::object() const {
    return collider ? &collider->gameObject() : nullptr;
}

namespace Physics2D {

bool queriesHitTriggers = true;

namespace {

bool accepts(const Collider2D& c, int layerMask) {
    if (c.isTrigger && !queriesHitTriggers)
        return false;
    int layer = c.gameObject().layer();
    // The range check comes before the shift, which is undefined for a negative or too large
    // count. A layer outside 0 to 31 is refused even with mask -1.
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

struct PointCollector : b2QueryCallback {
    b2Vec2 point;
    int layerMask;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        // The tree reports fixtures by bounding box only, so TestPoint decides whether the point
        // is really inside the shape.
        if (c && accepts(*c, layerMask) && f->TestPoint(point))
            found.push_back(c);
        return true;
    }
};

struct NearestAlongRay : b2RayCastCallback {
    int layerMask;
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        if (!c || !accepts(*c, layerMask))
            return -1;  // ignore this fixture and go on
        fixture = f;
        point = p;
        normal = n;
        fraction = frac;
        // Returning the fraction shortens the ray to this hit, so later reports can only be as
        // near or nearer. Hits at 0.6 and then 0.3 leave 0.3 stored.
        return frac;
    }
};

}  // namespace

std::vector<Collider2D*> overlapPointAll(Vec2 p, int layerMask) {
    Physics2DWorld* world = Physics2DWorld::current();
    if (!world)
        return {};
    world->sync();
    PointCollector collector;
    collector.point = toB2(p);
    collector.layerMask = layerMask;
    b2AABB box;
    box.lowerBound = toB2(p) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = toB2(p) + b2Vec2(1e-4f, 1e-4f);
    world->world().QueryAABB(&collector, box);
    // Lowest z first, then the latest registered: at equal z, order 7 comes before order 3.
    // overlapPoint relies on this and takes the front.
    std::sort(collector.found.begin(), collector.found.end(),
              [](const Collider2D* a, const Collider2D* b) {
                  float za = a->transform().position().z, zb = b->transform().position().z;
                  if (za != zb)
                      return za < zb;
                  return a->sim->order > b->sim->order;
              });
    return collector.found;
}

Collider2D* overlapPoint(Vec2 p, int layerMask) {
    std::vector<Collider2D*> all = overlapPointAll(p, layerMask);
    return all.empty() ? nullptr : all.front();
}

bool raycast(Vec2 origin, Vec2 direction, RaycastHit2D& hit, float distance, int layerMask) {
    Physics2DWorld* world = Physics2DWorld::current();
    float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Written as !(distance > 0) so that NaN is refused as well. On any false return, hit keeps
    // its old contents.
    if (!world || len < 1e-12f || !(distance > 0))
        return false;
    world->sync();
    Vec2 dir{direction.x / len, direction.y / len};
    // The default distance is infinite, but Box2D needs a finite end point.
    float reach = std::min(distance, 1e5f);
    NearestAlongRay cb;
    cb.layerMask = layerMask;
    world->world().RayCast(&cb, toB2(origin), toB2(origin + dir * reach));
    if (!cb.fixture)
        return false;
    hit.collider = reinterpret_cast<Collider2D*>(cb.fixture->GetUserData().pointer);
    hit.point = fromB2(cb.point);
    hit.normal = fromB2(cb.normal);
    hit.fraction = cb.fraction;
    // The fraction is relative to the shortened ray: 0.25 of a reach of 20 is a distance of 5.
    hit.distance = cb.fraction * reach;
    return true;
}

Vec2 gravity() {
    Physics2DWorld* world = Physics2DWorld::current();
    return world ? world->gravity() : Vec2{0, -9.81f};
}

void setGravity(Vec2 g) {
    if (Physics2DWorld* world = Physics2DWorld::current())
        world->setGravity(g);
}

}  // namespace Physics2D

}  // namespace sl
