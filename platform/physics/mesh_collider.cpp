// Mesh colliders: a triangle mesh at rest with Bullet's bounding-volume tree.
//
// The tree is built once per mesh in the mesh's own unscaled space; scale is
// applied around it (a scaled wrapper in the simulation, a scaled ray in
// queries), so rescaling an object never rebuilds the tree. Ray hits report
// the triangle and the uv at the hit, interpolated from its three corners.
// Both faces of a triangle are hit.
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/visual/mesh.h"

namespace sl {

// The Bullet objects point into this data instead of copying it: shape uses arrays, and arrays
// uses positions and indices. Members are destroyed in reverse order, so keep them declared in
// this order, and do not resize the vectors once arrays exists.
struct MeshCollider::Tree {
    std::vector<btScalar> positions;  // xyz per vertex
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    Vec3 min, max;
};

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::describe(ClassBuilder<MeshCollider>& c) {
    c.inherit<Collider>();
    SL_BIND(c, vertices);
    SL_BIND(c, triangles);
    SL_BIND(c, uvs);
    SL_BIND(c, mesh);
}

void MeshCollider::Awake() {
    // Fields set from data arrive before Awake.
    if (mesh && triangles.empty()) {
        vertices = mesh->vertices;
        triangles = mesh->triangles;
        uvs = mesh->uvs;
    }
    // The new version marks any earlier tree as stale; the next query or shape build then rebuilds
    // it.
    ++meshVersion_;
}

void MeshCollider::setMesh(const std::vector<Vec3>& v, const std::vector<int>& t,
                           const std::vector<Vec2>& uv) {
    vertices = v;
    triangles = t;
    uvs = uv;
    ++meshVersion_;
    rebuildTree();
}

// Const because queries build the tree on demand through the mutable members. An empty or invalid
// mesh leaves tree_ null, which callers treat as nothing to hit.
void MeshCollider::rebuildTree() const {
    // Recorded before the early returns, so a bad mesh is tried, and its error logged, once per
    // version and not on every query.
    treeVersion_ = meshVersion_;
    tree_.reset();
    int count = static_cast<int>(triangles.size() / 3);
    if (count == 0 || vertices.empty())
        return;
    // Checked up front because Bullet reads vertices through these indices without checking their
    // range.
    for (int index : triangles) {
        if (index < 0 || index >= static_cast<int>(vertices.size())) {
            log::error("MeshCollider on \"" + gameObject().name() + "\": triangle index " +
                       std::to_string(index) + " is outside the " +
                       std::to_string(vertices.size()) + " vertices");
            return;
        }
    }
    auto tree = std::make_shared<Tree>();
    tree->min = tree->max = vertices[0];
    for (Vec3 p : vertices) {
        tree->positions.insert(tree->positions.end(), {p.x, p.y, p.z});
        for (int a = 0; a < 3; ++a) {
            tree->min[a] = std::min(tree->min[a], p[a]);
            tree->max[a] = std::max(tree->max[a], p[a]);
        }
    }
    // Drops a trailing incomplete triangle: 8 indices give a count of 2 and keep the first 6.
    tree->indices.assign(triangles.begin(), triangles.begin() + count * 3);
    tree->arrays = std::make_unique<btTriangleIndexVertexArray>(
        count, tree->indices.data(), 3 * sizeof(int), static_cast<int>(vertices.size()),
        tree->positions.data(), 3 * sizeof(btScalar));
    tree->shape = std::make_unique<btBvhTriangleMeshShape>(tree->arrays.get(), true, true);
    tree_ = std::move(tree);
}

// The version moves on each Awake and setMesh, so new geometry with the same counts still changes
// the signature.
std::vector<float> MeshCollider::shapeSignature() const {
    return {static_cast<float>(meshVersion_), static_cast<float>(vertices.size()),
            static_cast<float>(triangles.size())};
}

namespace {

// Keeps each axis at least 1e-4 away from zero, with its sign, because the ray test divides by the
// scale. A scale of (1, 0, -2) becomes (1, 0.0001, -2).
Vec3 safeScale(Vec3 s) {
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(s[a]) < 1e-4f)
            s[a] = s[a] < 0 ? -1e-4f : 1e-4f;
    }
    return s;
}

Vec3 divideEach(Vec3 a, Vec3 b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

struct NearestTriangle : btTriangleRaycastCallback {
    using btTriangleRaycastCallback::btTriangleRaycastCallback;
    int triangle = -1;
    btVector3 normal;
    // Bullet takes the returned value as its new hit limit, so later triangles are reported only
    // when nearer and the last report is the nearest.
    btScalar reportHit(const btVector3& n, btScalar fraction, int, int triangleIndex) override {
        triangle = triangleIndex;
        normal = n;
        return fraction;
    }
};

}  // namespace

Bounds MeshCollider::frameBounds(Vec3 scale) const {
    if (treeVersion_ != meshVersion_)
        rebuildTree();
    if (!tree_)
        return {};
    // A negative scale swaps the two corners on its axis, so low and high are sorted out again.
    Vec3 a = scaleEach(tree_->min, scale), b = scaleEach(tree_->max, scale);
    Vec3 lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    Vec3 hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool MeshCollider::raycastShape(const Ray& ray, float maxDistance, Vec3 scale,
                                RaycastHit& hit) const {
    if (treeVersion_ != meshVersion_)
        rebuildTree();
    if (!tree_)
        return false;
    // Clip the ray to the mesh's box so the tree walk works on a short,
    // precise segment even for unbounded queries.
    Bounds box = frameBounds(scale);
    // Starting at 0 keeps hits behind the origin out. An infinite maxDistance becomes finite in
    // the loop, since a unit direction has at least one component large enough to clip against.
    float t0 = 0, t1 = maxDistance;
    for (int a = 0; a < 3; ++a) {
        float pad = 1e-3f + box.extents[a] * 1e-3f;
        float lo = box.center[a] - box.extents[a] - pad, hi = box.center[a] + box.extents[a] + pad;
        float o = ray.origin[a], d = ray.direction[a];
        if (std::fabs(d) < 1e-12f) {
            if (o < lo || o > hi)
                return false;
            continue;
        }
        float u = (lo - o) / d, v = (hi - o) / d;
        if (u > v)
            std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1)
            return false;
    }
    Vec3 s = safeScale(scale);
    // The tree is unscaled, so the segment is divided by the scale instead. Scaling is linear, so
    // a fraction along this segment is the same fraction along the frame's ray.
    Vec3 from = divideEach(ray.origin + ray.direction * t0, s);
    Vec3 to = divideEach(ray.origin + ray.direction * t1, s);
    NearestTriangle cb(toBt(from), toBt(to));
    tree_->shape->performRaycast(&cb, toBt(from), toBt(to));
    if (cb.triangle < 0)
        return false;

    float fraction = cb.m_hitFraction;
    // With t0 = 4, t1 = 6 and a fraction of 0.25, the hit is at 4.5.
    hit.distance = t0 + (t1 - t0) * fraction;
    hit.point = ray.origin + ray.direction * hit.distance;
    // Normals go through the inverse transpose of the scale.
    hit.normal = normalize(divideEach(fromBt(cb.normal), s));
    hit.triangleIndex = cb.triangle;

    // The hit is taken in unscaled space to match vertices. The dot products below solve for its
    // barycentric weights, which sum to 1.
    Vec3 p = lerp(from, to, fraction);
    const int* tri = &triangles[cb.triangle * 3];
    Vec3 a = vertices[tri[0]], b = vertices[tri[1]], c = vertices[tri[2]];
    Vec3 e0 = b - a, e1 = c - a, ep = p - a;
    float d00 = dot(e0, e0), d01 = dot(e0, e1), d11 = dot(e1, e1);
    float d20 = dot(ep, e0), d21 = dot(ep, e1);
    float denom = d00 * d11 - d01 * d01;
    // A triangle with no area has a zero denom; the weights then fall back to the first corner
    // alone.
    float wb = denom != 0 ? (d11 * d20 - d01 * d21) / denom : 0;
    float wc = denom != 0 ? (d00 * d21 - d01 * d20) / denom : 0;
    float wa = 1 - wb - wc;
    int uvCount = static_cast<int>(uvs.size());
    // Without a uv for all three corners, textureCoord is left as it was.
    if (tri[0] < uvCount && tri[1] < uvCount && tri[2] < uvCount) {
        Vec2 ua = uvs[tri[0]], ub = uvs[tri[1]], uc = uvs[tri[2]];
        hit.textureCoord = {ua.x * wa + ub.x * wb + uc.x * wc, ua.y * wa + ub.y * wb + uc.y * wc};
    }
    return true;
}

std::unique_ptr<ColliderShape> MeshCollider::buildShape(Vec3 scale, bool forDynamicBody) const {
    if (treeVersion_ != meshVersion_)
        rebuildTree();
    auto out = std::make_unique<ColliderShape>();
    if (!tree_) {
        out->shape = std::make_unique<btEmptyShape>();
        return out;
    }
    Vec3 s = safeScale(scale);
    if (forDynamicBody) {
        // Bullet simulates concave meshes only as static or kinematic shapes.
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update for each point; recalcLocalAabb then does it
        // once for the whole hull.
        for (Vec3 p : vertices)
            hull->addPoint(toBt(scaleEach(p, s)), false);
        hull->recalcLocalAabb();
        out->shape = std::move(hull);
    } else {
        // The scaled wrapper holds only a raw pointer to the tree's shape. Sharing ownership
        // through keepAlive lets setMesh replace tree_ while the simulation still uses the old
        // one.
        out->shape = std::make_unique<btScaledBvhTriangleMeshShape>(tree_->shape.get(), toBt(s));
        out->keepAlive = tree_;
    }
    return out;
}

SL_REGISTER(MeshCollider);

}  // namespace sl
