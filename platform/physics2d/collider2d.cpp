// 2D colliders: box, circle and convex polygon shapes for Box2D, built from
// the fields and the object's x-y scale.
#include "platform/physics2d/collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/physics2d_world.h"

namespace sl {

namespace {

// Box2D needs shapes of some size: thinner than this is treated as this.
constexpr float kMinExtent = 0.005f;

Vec2 scaled(Vec2 p, Vec2 s) {
    return {p.x * s.x, p.y * s.y};
}

}  // namespace

Collider2D::Collider2D() = default;

// Unregisters a collider that is still registered. OnDisable and the world's own destructor both
// clear world_, so the removal isn't repeated.
Collider2D::~Collider2D() {
    if (world_)
        world_->remove(*this);
}

void Collider2D::describe(ClassBuilder<Collider2D>& c) {
    SL_BIND(c, isTrigger);
    SL_BIND(c, offset);
}

void Collider2D::OnEnable() {
    if (Physics2DWorld* w = Physics2DWorld::of(&gameObject().engine())) {
        world_ = w;
        w->add(*this);
    }
}

void Collider2D::OnDisable() {
    if (world_)
        world_->remove(*this);
    world_ = nullptr;
}

// Looks the body up at each call, so it follows bodies being enabled or disabled. Null while the
// collider is unregistered or its object has no registered body.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    return world_ ? world_->registeredBodyOn(gameObject()) : nullptr;
}

bool Collider2D::overlapPoint(Vec2 p) const {
    if (!world_)
        return false;
    // Brings this one collider up to date first, so the test sees fields and a transform changed
    // since the last step. Syncing writes to sim, hence the const_cast.
    world_->syncOne(*const_cast<Collider2D*>(this));
    return sim && sim->fixture && sim->fixture->TestPoint(toB2(p));
}

// --- Box -----------------------------------------------------------------------

void BoxCollider2D::describe(ClassBuilder<BoxCollider2D>& c) {
    c.inherit<Collider2D>();
    SL_BIND(c, size);
}

std::unique_ptr<b2Shape> BoxCollider2D::buildShape(Vec2 s) const {
    auto box = std::make_unique<b2PolygonShape>();
    // SetAsBox takes half extents: size 1 at scale 4 gives 2. fabs keeps a mirrored (negative)
    // scale valid, and a zero size becomes kMinExtent.
    float hx = std::max(std::fabs(size.x * s.x) * 0.5f, kMinExtent);
    float hy = std::max(std::fabs(size.y * s.y) * 0.5f, kMinExtent);
    // The offset keeps the sign of the scale, so mirroring moves the box to the other side. The
    // angle is 0 because the body carries the rotation.
    box->SetAsBox(hx, hy, toB2(scaled(offset, s)), 0);
    return box;
}

// Lists the fields buildShape reads. The world rebuilds the fixture when this list changes, so a
// new field that affects the shape must be added here too.
std::vector<float> BoxCollider2D::shapeSignature() const {
    return {size.x, size.y, offset.x, offset.y};
}

// --- Circle ---------------------------------------------------------------------

void CircleCollider2D::describe(ClassBuilder<CircleCollider2D>& c) {
    c.inherit<Collider2D>();
    SL_BIND(c, radius);
}

std::unique_ptr<b2Shape> CircleCollider2D::buildShape(Vec2 s) const {
    auto circle = std::make_unique<b2CircleShape>();
    // A circle can't become an ellipse, so the larger scale wins: radius 0.5 at scale (2, 3) gives
    // 1.5.
    circle->m_radius =
        std::max(std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y)), kMinExtent);
    circle->m_p = toB2(scaled(offset, s));
    return circle;
}

std::vector<float> CircleCollider2D::shapeSignature() const {
    return {radius, offset.x, offset.y};
}

// --- Polygon --------------------------------------------------------------------

void PolygonCollider2D::describe(ClassBuilder<PolygonCollider2D>& c) {
    c.inherit<Collider2D>();
    SL_BIND(c, points);
}

std::unique_ptr<b2Shape> PolygonCollider2D::buildShape(Vec2 s) const {
    // Box2D asserts on degenerate polygons: drop near-duplicate points and
    // fall back to a tiny box when what is left has no area.
    std::vector<b2Vec2> kept;
    for (Vec2 p : points) {
        b2Vec2 q = toB2(scaled(p + offset, s));
        bool duplicate = std::any_of(kept.begin(), kept.end(), [&](const b2Vec2& k) {
            // Squared form of "closer than twice b2_linearSlop".
            return b2DistanceSquared(k, q) < 4 * b2_linearSlop * b2_linearSlop;
        });
        // Points past Box2D's vertex limit are dropped, in list order.
        if (!duplicate && kept.size() < b2_maxPolygonVertices)
            kept.push_back(q);
    }
    float largestArea = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        for (size_t j = i + 1; j < kept.size(); ++j) {
            for (size_t k = j + 1; k < kept.size(); ++k) {
                // The cross product is twice the area of the triangle. Trying every triple finds
                // collinear points in any order: the default unit square gives 1, points on one
                // line give about 0.
                largestArea =
                    std::max(largestArea, std::fabs(b2Cross(kept[j] - kept[i], kept[k] - kept[i])));
            }
        }
    }
    auto poly = std::make_unique<b2PolygonShape>();
    if (kept.size() < 3 || largestArea < 1e-4f) {
        poly->SetAsBox(kMinExtent, kMinExtent, toB2(scaled(offset, s)), 0);
    } else {
        poly->Set(kept.data(), static_cast<int32>(kept.size()));
    }
    return poly;
}

std::vector<float> PolygonCollider2D::shapeSignature() const {
    // The length varies with the number of points, so adding or removing one also changes the
    // signature.
    std::vector<float> sig{offset.x, offset.y};
    for (Vec2 p : points)
        sig.insert(sig.end(), {p.x, p.y});
    return sig;
}

SL_REGISTER(BoxCollider2D);
SL_REGISTER(CircleCollider2D);
SL_REGISTER(PolygonCollider2D);

}  // namespace sl
