// The cloth's grid, step and collisions; cloth.h states the rules.
#include "platform/physics/cloth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/visual/renderers.h"

namespace sl {

void Cloth::describe(ClassBuilder<Cloth>& c) {
    c.field("damping", &Cloth::damping);
    c.field("stretchingStiffness", &Cloth::stretchingStiffness);
    c.field("bendingStiffness", &Cloth::bendingStiffness);
    c.field("useGravity", &Cloth::useGravity);
    c.field("externalAcceleration", &Cloth::externalAcceleration);
    c.field("size", &Cloth::size);
    c.field("resolution", &Cloth::resolution);
    c.field("thickness", &Cloth::thickness);
    c.field("friction", &Cloth::friction);
}

static const bool registered = registerClass<Cloth>("Cloth");

void Cloth::Awake() {
    ensureGrid();
}

void Cloth::ensureGrid() {
    if (builtResolution_ != resolution || !(builtSize_ == size)) {
        builtResolution_ = resolution;
        builtSize_ = size;
        buildGrid();
        mesh_ = nullptr;
        restart_ = true;
    }
    if (!mesh_)
        buildMesh();
}

void Cloth::OnEnable() {
    restart_ = true;
    if (PhysicsWorld* world = PhysicsWorld::of(&gameObject().engine()))
        world->add(*this);
}

void Cloth::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::of(&gameObject().engine()))
        world->remove(*this);
}

void Cloth::buildGrid() {
    const int n = std::max(2, resolution);
    local_.clear();
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / (n - 1), v = static_cast<float>(z) / (n - 1);
            local_.push_back({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y});
        }
    }
    links_.clear();
    auto link = [&](int x0, int z0, int x1, int z1, bool bend) {
        if (x1 >= 0 && x1 < n && z1 < n)
            links_.push_back({z0 * n + x0, z1 * n + x1, 0, bend});
    };
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            link(x, z, x + 1, z, false);
            link(x, z, x, z + 1, false);
            link(x, z, x + 1, z + 1, false);
            link(x, z, x - 1, z + 1, false);
            link(x, z, x + 2, z, true);
            link(x, z, x, z + 2, true);
        }
    }
}

void Cloth::buildMesh() {
    MeshFilter* filter = gameObject().getComponent<MeshFilter>();
    if (!filter)
        return;
    // Both faces, so the cloth shows from below as from above: the back
    // copy of each point has the reversed triangles (and so the opposite
    // normal).
    const int n = std::max(2, resolution), count = n * n;
    Mesh grid;
    grid.name = "Cloth";
    grid.vertices = local_;
    grid.vertices.insert(grid.vertices.end(), local_.begin(), local_.end());
    for (int copy = 0; copy < 2; ++copy) {
        for (int i = 0; i < count; ++i)
            grid.uvs.push_back({static_cast<float>(i % n) / (n - 1),
                                static_cast<float>(i / n) / (n - 1)});
    }
    for (int z = 0; z + 1 < n; ++z) {
        for (int x = 0; x + 1 < n; ++x) {
            const int a = z * n + x, b = a + n, c = b + 1, d = a + 1;
            grid.triangles.insert(grid.triangles.end(), {a, b, c, a, c, d});
            grid.triangles.insert(grid.triangles.end(),
                                  {count + a, count + c, count + b, count + a, count + d, count + c});
        }
    }
    grid.recalculateNormals();
    // The filter's own mesh is what the renderer streams each frame.
    *filter->mesh() = grid;
    mesh_ = filter->mesh();
}

void Cloth::startFromDrawnShape() {
    restart_ = false;
    const Mat4& toWorld = transform().localToWorld();
    const size_t count = local_.size();
    points_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const bool drawn = mesh_ && mesh_->vertices.size() == 2 * count;
        points_[i] = toWorld.transformPoint(drawn ? mesh_->vertices[i] : local_[i]);
    }
    previous_ = points_;
    stepStart_ = points_;
    // Rest lengths from the grid at the object's present scale.
    for (Link& l : links_)
        l.rest = distance(toWorld.transformPoint(local_[l.a]), toWorld.transformPoint(local_[l.b]));
}

void Cloth::nearbyColliders(const std::vector<Collider*>& all, float margin) {
    near_.clear();
    if (points_.empty())
        return;
    Vec3 lo = points_[0], hi = points_[0];
    for (const Vec3& p : points_) {
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], p[a]);
            hi[a] = std::max(hi[a], p[a]);
        }
    }
    const Vec3 pad{margin, margin, margin};
    lo -= pad;
    hi += pad;
    for (Collider* c : all) {
        if (c->isTrigger || !c->isActiveAndEnabled() || c->transform().isChildOf(transform()))
            continue;
        const Bounds b = c->bounds();
        const Vec3 bl = b.min(), bh = b.max();
        if (bl.x <= hi.x && bh.x >= lo.x && bl.y <= hi.y && bh.y >= lo.y && bl.z <= hi.z &&
            bh.z >= lo.z)
            near_.push_back(c);
    }
}

void Cloth::collide(int i, const std::vector<Collider*>& near) {
    const Vec3 from = stepStart_[i];
    const Vec3 move = points_[i] - from;
    const float travelled = length(move);
    if (!(travelled > 0))
        return;
    const Ray ray{from, move / travelled};
    RaycastHit best;
    bool found = false;
    for (Collider* c : near) {
        RaycastHit hit;
        const float limit = found ? best.distance : travelled + thickness;
        if (c->raycast(ray, hit, limit) && (!found || hit.distance < best.distance)) {
            best = hit;
            found = true;
        }
    }
    if (!found)
        return;
    // Mesh colliders are hit from either face: the normal that counts
    // faces the point.
    Vec3 normal = best.normal;
    if (dot(normal, ray.direction) > 0)
        normal = -normal;
    // Out of the surface's plane along its normal to `thickness`, so a point
    // sliding along a wall keeps sliding instead of being thrown back along
    // its ray; then friction takes part of the slide.
    const float depth = dot(points_[i] - best.point, normal);
    if (depth < thickness)
        points_[i] += normal * (thickness - depth);
    const Vec3 moved = points_[i] - from;
    const Vec3 across = normal * dot(moved, normal);
    const Vec3 sliding = (moved - across) * (1 - std::clamp(friction, 0.0f, 1.0f));
    points_[i] = from + across + sliding;
    // The next step starts with what is left of the slide, nothing into
    // or off the surface.
    previous_[i] = points_[i] - sliding;
}

void Cloth::simulate(float dt, const std::vector<Collider*>& colliders) {
    if (!(dt > 0))
        return;
    ensureGrid();
    if (restart_ || points_.size() != local_.size())
        startFromDrawnShape();
    ++stepsRun_;
    const Vec3 gravity = useGravity ? Physics::gravity() : Vec3{};
    const Vec3 push = (gravity + externalAcceleration) * (dt * dt);
    const float keep = std::pow(std::clamp(1 - damping, 0.0f, 1.0f), dt);
    float fastest = 0;
    for (size_t i = 0; i < points_.size(); ++i) {
        const Vec3 x = points_[i];
        const Vec3 v = (x - previous_[i] + push) * keep;
        stepStart_[i] = x;
        previous_[i] = x;
        points_[i] = x + v;
        fastest = std::max(fastest, length(v));
    }
    const float stretch = std::clamp(stretchingStiffness, 0.0f, 1.0f);
    const float bend = std::clamp(bendingStiffness, 0.0f, 1.0f);
    for (int pass = 0; pass < kIterations; ++pass) {
        for (const Link& l : links_) {
            const Vec3 d = points_[l.b] - points_[l.a];
            const float len = length(d);
            if (!(len > 0))
                continue;
            const Vec3 half = d * ((len - l.rest) / len * 0.5f * (l.bend ? bend : stretch));
            points_[l.a] += half;
            points_[l.b] -= half;
        }
    }
    nearbyColliders(colliders, fastest * 4 + thickness * 2 + 0.1f);
    float moved = 0;
    for (size_t i = 0; i < points_.size(); ++i) {
        if (!near_.empty())
            collide(static_cast<int>(i), near_);
        moved = std::max(moved, distance(points_[i], stepStart_[i]));
    }
    maxSpeed_ = moved / dt;
    writeMesh();
}

void Cloth::writeMesh() {
    if (!mesh_)
        return;
    const size_t count = points_.size();
    if (mesh_->vertices.size() != 2 * count)
        return;
    const Mat4 toLocal = transform().worldToLocal();
    for (size_t i = 0; i < count; ++i) {
        const Vec3 p = toLocal.transformPoint(points_[i]);
        mesh_->vertices[i] = p;
        mesh_->vertices[count + i] = p;
    }
    mesh_->recalculateNormals();
}

}  // namespace sl
