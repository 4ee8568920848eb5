// The collider base and the primitive shapes (box, sphere, capsule).
//
// Ray tests against primitives are analytic, in the collider's frame; the
// simulation uses the matching Bullet shapes. Ray tests ignore hits from
// inside a shape (a pointer ray that starts inside a piece passes out of it).
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace sl {

namespace {

Vec3 absVec(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float maxAbs(Vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// Smallest t >= 0 where the ray meets a sphere from outside.
bool raySphere(const Ray& ray, Vec3 center, float radius, float& t) {
    // With a unit direction, hits solve t*t + 2*b*t + c = 0, so b is half the usual coefficient
    // and disc needs no factor of four. From (0, 0, -5) along +z with radius 1: b = -5, c = 24,
    // disc = 1 and t = 4.
    Vec3 oc = ray.origin - center;
    float b = dot(oc, ray.direction);
    float c = dot(oc, oc) - radius * radius;
    if (c < 0)
        return false;  // starts inside
    float disc = b * b - c;
    if (disc < 0 || b > 0)
        return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

// The ray's parameter range inside an axis-aligned box; false when it misses.
bool raySlab(const Ray& ray, Vec3 min, Vec3 max, float& tEnter, float& tExit, int& enterAxis) {
    tEnter = -INFINITY;
    tExit = INFINITY;
    enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to this pair of faces never crosses them: it either misses outright or
        // leaves the range unchanged. This also avoids dividing by zero.
        if (std::fabs(d) < 1e-12f) {
            if (o < min[axis] || o > max[axis])
                return false;
            continue;
        }
        float t0 = (min[axis] - o) / d;
        float t1 = (max[axis] - o) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        // The ray is inside the box only once it is inside all three slabs, so the latest entry
        // and the earliest exit win. For a box from -1 to 1, an origin at x = -3 moving along +x
        // enters at 2 and leaves at 4. A negative tEnter with tExit >= 0 means the origin is
        // already inside.
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = axis;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit)
            return false;
    }
    return tExit >= 0;
}

}  // namespace

// --- Collider ------------------------------------------------------------------

Collider::Collider() = default;

// The derived part is already destroyed here, so remove() cannot rely on the shape overrides of
// this object.
Collider::~Collider() {
    if (world_)
        world_->remove(*this);
}

void Collider::describe(ClassBuilder<Collider>& c) {
    SL_BIND(c, isTrigger);
}

void Collider::OnEnable() {
    // Without a world the collider stays unregistered: world_ remains null, and OnDisable and the
    // destructor then have nothing to undo.
    if (PhysicsWorld* w = PhysicsWorld::of(&gameObject().engine())) {
        world_ = w;
        w->add(*this);
    }
}

void Collider::OnDisable() {
    if (world_)
        world_->remove(*this);
    world_ = nullptr;
}

// The centre is scaled, then rotated, then moved. At position (10, 0, 0) with no rotation and
// scale 2, a local centre of (1, 0, 0) lands at (12, 0, 0).
Vec3 Collider::worldCenter() const {
    const Transform& t = transform();
    return t.position() + t.rotation() * scaleEach(t.lossyScale(), localCenter());
}

Quat Collider::worldRotation() const {
    return transform().rotation();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (isTrigger || !world_)
        return nullptr;
    return world_->registeredBodyOn(gameObject());
}

Bounds Collider::bounds() const {
    Vec3 scale = transform().lossyScale();
    Bounds local = frameBounds(scale);
    Quat r = worldRotation();
    // Extents of a rotated box: sum of the absolute rotated axes.
    Vec3 ax = absVec(r * Vec3{local.extents.x, 0, 0});
    Vec3 ay = absVec(r * Vec3{0, local.extents.y, 0});
    Vec3 az = absVec(r * Vec3{0, 0, local.extents.z});
    // The frame box may itself be off centre, as a mesh's can be, so its centre is rotated along
    // with the extents.
    return {worldCenter() + r * local.center, ax + ay + az};
}

bool Collider::raycast(const Ray& worldRay, RaycastHit& hit, float maxDistance) const {
    // Normalizing makes every distance below a world distance, whatever length the caller's
    // direction has. The negated comparison that follows also turns away a NaN maxDistance.
    Ray ray{worldRay.origin, normalize(worldRay.direction)};
    if (length(ray.direction) == 0 || !(maxDistance >= 0))
        return false;
    // Cheap rejection against the world bounds first.
    Bounds b = bounds();
    // The padding keeps rounding from rejecting rays that graze the bounds, or that meet a box
    // with no thickness.
    Vec3 pad{1e-4f, 1e-4f, 1e-4f};
    float tEnter, tExit;
    int axis;
    if (!raySlab(ray, b.min() - pad, b.max() + pad, tEnter, tExit, axis) || tEnter > maxDistance)
        return false;

    Vec3 center = worldCenter();
    Quat rot = worldRotation();
    Quat inv = conjugate(rot);
    // The conjugate is the inverse only for a unit quaternion. The ray is moved and rotated but
    // not scaled, so distances carry over unchanged and each shape applies the scale to its own
    // dimensions.
    Ray frameRay{inv * (ray.origin - center), inv * ray.direction};
    RaycastHit local;
    if (!raycastShape(frameRay, maxDistance, transform().lossyScale(), local) ||
        local.distance > maxDistance) {
        return false;
    }
    // The caller's hit is written only on success. Fields the shape filled beyond point and
    // normal, such as a mesh's triangle index, are kept by this copy.
    hit = local;
    hit.point = center + rot * local.point;
    hit.normal = normalize(rot * local.normal);
    hit.collider = const_cast<Collider*>(this);
    return true;
}

// --- BoxCollider ---------------------------------------------------------------

namespace {
BoxCollider::LocalBoundsProvider& boundsProvider() {
    static BoxCollider::LocalBoundsProvider provider;
    return provider;
}
}  // namespace

void BoxCollider::setLocalBoundsProvider(LocalBoundsProvider provider) {
    boundsProvider() = std::move(provider);
}

void BoxCollider::describe(ClassBuilder<BoxCollider>& c) {
    c.inherit<Collider>();
    SL_BIND(c, size);
    SL_BIND(c, center);
}

void BoxCollider::Awake() {
    // Only an exact zero on all three axes asks for fitting; a size such as (0, 1, 1) is kept.
    // Fitting replaces center as well as size.
    if (!(size == Vec3{0, 0, 0}))
        return;
    Bounds local{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    // The provider writes into local directly, so the unit box is restored in case it changed the
    // value before returning false.
    if (boundsProvider() && !boundsProvider()(gameObject(), local))
        local = {{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    size = local.size();
    center = local.center;
}

Bounds BoxCollider::frameBounds(Vec3 scale) const {
    // Taking absolute values keeps the extents positive for mirrored objects: size (2, 1, 1) at
    // scale (-3, 1, 1) gives half extents (3, 0.5, 0.5).
    return {{0, 0, 0}, absVec(scaleEach(size, scale)) * 0.5f};
}

bool BoxCollider::raycastShape(const Ray& ray, float, Vec3 scale, RaycastHit& hit) const {
    Vec3 half = frameBounds(scale).extents;
    float tEnter, tExit;
    int axis;
    // A negative tEnter is a start inside the box, which does not count as a hit. The axis test
    // guards the indexing below.
    if (!raySlab(ray, -half, half, tEnter, tExit, axis) || tEnter < 0 || axis < 0)
        return false;
    hit.distance = tEnter;
    hit.point = ray.origin + ray.direction * tEnter;
    Vec3 n{};
    // The normal faces against the ray: one moving along +x enters through the low x face, whose
    // normal is -x.
    n[axis] = ray.direction[axis] > 0 ? -1.0f : 1.0f;
    hit.normal = n;
    return true;
}

std::vector<float> BoxCollider::shapeSignature() const {
    return {size.x, size.y, size.z, center.x, center.y, center.z};
}

std::unique_ptr<ColliderShape> BoxCollider::buildShape(Vec3 scale, bool) const {
    Vec3 half = frameBounds(scale).extents;
    half = {std::max(half.x, 1e-3f), std::max(half.y, 1e-3f), std::max(half.z, 1e-3f)};
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // The box margin lies inside the box; keep it smaller than thin boxes.
    box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
    auto out = std::make_unique<ColliderShape>();
    out->shape = std::move(box);
    return out;
}

// --- SphereCollider --------------------------------------------------------------

void SphereCollider::describe(ClassBuilder<SphereCollider>& c) {
    c.inherit<Collider>();
    SL_BIND(c, radius);
    SL_BIND(c, center);
}

Bounds SphereCollider::frameBounds(Vec3 scale) const {
    // Radius 0.5 at scale (1, -3, 2) gives 1.5, so the shape stays a sphere under uneven scale.
    float r = std::fabs(radius) * maxAbs(scale);
    return {{0, 0, 0}, {r, r, r}};
}

bool SphereCollider::raycastShape(const Ray& ray, float, Vec3 scale, RaycastHit& hit) const {
    float r = frameBounds(scale).extents.x;
    float t;
    if (!raySphere(ray, {0, 0, 0}, r, t))
        return false;
    hit.distance = t;
    hit.point = ray.origin + ray.direction * t;
    hit.normal = normalize(hit.point);
    return true;
}

std::vector<float> SphereCollider::shapeSignature() const {
    return {radius, center.x, center.y, center.z};
}

std::unique_ptr<ColliderShape> SphereCollider::buildShape(Vec3 scale, bool) const {
    auto out = std::make_unique<ColliderShape>();
    out->shape = std::make_unique<btSphereShape>(std::max(frameBounds(scale).extents.x, 1e-3f));
    return out;
}

// --- CapsuleCollider ------------------------------------------------------------

namespace {

struct CapsuleDims {
    int axis;
    float radius;
    float halfSegment;  // from the centre to each cap's centre
};

// Resolves the fields and scale into the dimensions that bounds, ray test and simulation shape
// share, so the three agree. Radius 0.5, height 2 along y at scale (1, 3, 2) gives radius 1, half
// height 3 and halfSegment 2. A height too short for its caps gives halfSegment 0, which is a
// sphere.
CapsuleDims capsuleDims(const CapsuleCollider& c, Vec3 scale) {
    int axis = std::clamp(c.direction, 0, 2);
    Vec3 s = absVec(scale);
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::fabs(c.radius) * across;
    float halfHeight = std::fabs(c.height) * s[axis] * 0.5f;
    return {axis, r, std::max(0.0f, halfHeight - r)};
}

}  // namespace

void CapsuleCollider::describe(ClassBuilder<CapsuleCollider>& c) {
    c.inherit<Collider>();
    SL_BIND(c, radius);
    SL_BIND(c, height);
    SL_BIND(c, direction);
    SL_BIND(c, center);
}

Bounds CapsuleCollider::frameBounds(Vec3 scale) const {
    CapsuleDims d = capsuleDims(*this, scale);
    Vec3 e{d.radius, d.radius, d.radius};
    e[d.axis] += d.halfSegment;
    return {{0, 0, 0}, e};
}

bool CapsuleCollider::raycastShape(const Ray& ray, float, Vec3 scale, RaycastHit& hit) const {
    CapsuleDims d = capsuleDims(*this, scale);
    Vec3 a{};
    a[d.axis] = 1;
    // Starts inside: no hit.
    float along = std::clamp(dot(ray.origin, a), -d.halfSegment, d.halfSegment);
    if (length(ray.origin - a * along) < d.radius)
        return false;

    float best = INFINITY;
    Vec3 bestNormal;
    // The cylinder between the caps.
    Vec3 oPerp = ray.origin - a * dot(ray.origin, a);
    Vec3 dPerp = ray.direction - a * dot(ray.direction, a);
    float qa = dot(dPerp, dPerp);
    // A ray along the axis has no perpendicular part and cannot cross the side wall; the caps
    // alone decide it.
    if (qa > 1e-12f) {
        float qb = dot(oPerp, dPerp);
        float qc = dot(oPerp, oPerp) - d.radius * d.radius;
        float disc = qb * qb - qa * qc;
        if (disc >= 0) {
            float t = (-qb - std::sqrt(disc)) / qa;
            Vec3 p = ray.origin + ray.direction * t;
            float h = dot(p, a);
            // The quadratic describes an endless cylinder, so a hit counts only between the cap
            // centres. An origin beyond a cap but within the radius gives a negative t here and is
            // left to the caps.
            if (t >= 0 && h >= -d.halfSegment && h <= d.halfSegment) {
                best = t;
                bestNormal = normalize(p - a * h);
            }
        }
    }
    // The two caps.
    for (float side : {-1.0f, 1.0f}) {
        Vec3 c = a * (side * d.halfSegment);
        float t;
        // Each cap is tested as a whole sphere. Its inner half lies within the cylinder, so a ray
        // through the wall reaches the wall first and the smaller t keeps the right surface.
        if (raySphere(ray, c, d.radius, t) && t < best) {
            best = t;
            bestNormal = normalize(ray.origin + ray.direction * t - c);
        }
    }
    if (!std::isfinite(best))
        return false;
    hit.distance = best;
    hit.point = ray.origin + ray.direction * best;
    hit.normal = bestNormal;
    return true;
}

std::vector<float> CapsuleCollider::shapeSignature() const {
    return {radius, height, static_cast<float>(direction), center.x, center.y, center.z};
}

std::unique_ptr<ColliderShape> CapsuleCollider::buildShape(Vec3 scale, bool) const {
    CapsuleDims d = capsuleDims(*this, scale);
    float r = std::max(d.radius, 1e-3f);
    // Bullet's capsule height is the distance between the cap centres: radius 0.5 and height 2
    // pass 1 here.
    float h = d.halfSegment * 2;
    auto out = std::make_unique<ColliderShape>();
    if (d.axis == 0) {
        out->shape = std::make_unique<btCapsuleShapeX>(r, h);
    } else if (d.axis == 2) {
        out->shape = std::make_unique<btCapsuleShapeZ>(r, h);
    } else {
        out->shape = std::make_unique<btCapsuleShape>(r, h);
    }
    return out;
}

SL_REGISTER(BoxCollider);
SL_REGISTER(SphereCollider);
SL_REGISTER(CapsuleCollider);

}  // namespace sl
