// The cloth's grid, step and collisions; cloth.h states the rules.
#include "platform/physics/cloth.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/visual/renderers.h"

namespace sl {

void Cloth::describe(ClassBuilder<Cloth>& c) {
    SL_BIND(c, damping);
    SL_BIND(c, stretchingStiffness);
    SL_BIND(c, bendingStiffness);
    SL_BIND(c, useGravity);
    SL_BIND(c, externalAcceleration);
    SL_BIND(c, size);
    SL_BIND(c, resolution);
    SL_BIND(c, thickness);
    SL_BIND(c, friction);
}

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
    // One face: the renderer draws both sides of every triangle.
    const int n = std::max(2, resolution);
    Mesh grid;
    grid.name = "Cloth";
    grid.vertices = local_;
    for (int i = 0; i < n * n; ++i)
        grid.uvs.push_back({static_cast<float>(i % n) / (n - 1), static_cast<float>(i / n) / (n - 1)});
    for (int z = 0; z + 1 < n; ++z) {
        for (int x = 0; x + 1 < n; ++x) {
            const int a = z * n + x, b = a + n, c = b + 1, d = a + 1;
            grid.triangles.insert(grid.triangles.end(), {a, b, c, a, c, d});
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
        const bool drawn = mesh_ && mesh_->vertices.size() == count;
        points_[i] = toWorld.transformPoint(drawn ? mesh_->vertices[i] : local_[i]);
    }
    previous_ = points_;
    stepStart_ = points_;
    placedWith_ = toWorld;
    // Rest lengths from the grid at the object's present scale.
    for (Link& l : links_)
        l.rest = distance(toWorld.transformPoint(local_[l.a]), toWorld.transformPoint(local_[l.b]));
}

void Cloth::followObject() {
    const Mat4& now = transform().localToWorld();
    if (std::equal(std::begin(now.m), std::end(now.m), std::begin(placedWith_.m)))
        return;
    // Where the object (or a parent) went, the cloth goes: each point keeps
    // its place in the object's frame, and its speed in that frame.
    const Mat4 carry = now * inverse(placedWith_);
    for (size_t i = 0; i < points_.size(); ++i) {
        points_[i] = carry.transformPoint(points_[i]);
        previous_[i] = carry.transformPoint(previous_[i]);
    }
    placedWith_ = now;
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

bool Cloth::firstHit(Vec3 from, Vec3 to, float extra, RaycastHit& best) const {
    const Vec3 move = to - from;
    const float travelled = length(move);
    if (!(travelled > 0))
        return false;
    const Ray ray{from, move / travelled};
    bool found = false;
    for (Collider* c : near_) {
        RaycastHit hit;
        const float limit = found ? best.distance : travelled + extra;
        if (c->raycast(ray, hit, limit) && (!found || hit.distance < best.distance)) {
            best = hit;
            found = true;
        }
    }
    // Mesh colliders are hit from either face: the normal that counts
    // faces the point.
    if (found && dot(best.normal, ray.direction) > 0)
        best.normal = -best.normal;
    return found;
}

void Cloth::collide(int i) {
    const Vec3 from = stepStart_[i];
    Vec3 target = points_[i];
    // A contact moves the point; on a curved surface the moved point may
    // cross another part of it, so the new move is checked again. A point
    // that still cannot move without crossing stays where it was, which
    // is always outside.
    for (int pass = 0; pass < 3; ++pass) {
        RaycastHit hit;
        if (!firstHit(from, target, pass == 0 ? thickness : 0, hit)) {
            points_[i] = target;
            return;
        }
        // Out of the surface's plane along its normal to `thickness`, so a
        // point sliding along a wall keeps sliding instead of being thrown
        // back along its ray. Then Coulomb friction on that push: a slide
        // shorter than friction x push stops (so a sheet rests on a slope
        // up to atan(friction)), a longer one loses that much.
        const float depth = dot(target - hit.point, hit.normal);
        const float push = std::max(0.0f, thickness - depth);
        target += hit.normal * push;
        const Vec3 moved = target - from;
        const Vec3 across = hit.normal * dot(moved, hit.normal);
        const Vec3 slide = moved - across;
        const float slideLength = length(slide);
        const float grip = std::max(0.0f, friction) * push;
        const Vec3 sliding =
            slideLength > grip ? slide * (1 - grip / slideLength) : Vec3{0, 0, 0};
        target = from + across + sliding;
        // The next step starts with what is left of the slide, nothing
        // into or off the surface.
        previous_[i] = target - sliding;
    }
    points_[i] = from;
    previous_[i] = from;
}

void Cloth::simulate(float dt, const std::vector<Collider*>& colliders) {
    if (!(dt > 0))
        return;
    ensureGrid();
    if (restart_ || points_.size() != local_.size())
        startFromDrawnShape();
    else
        followObject();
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
            collide(static_cast<int>(i));
        moved = std::max(moved, distance(points_[i], stepStart_[i]));
    }
    maxSpeed_ = moved / dt;
    writeMesh();
}

void Cloth::writeMesh() {
    if (!mesh_)
        return;
    const size_t count = points_.size();
    if (mesh_->vertices.size() != count)
        return;
    const Mat4 toLocal = transform().worldToLocal();
    for (size_t i = 0; i < count; ++i)
        mesh_->vertices[i] = toLocal.transformPoint(points_[i]);
    mesh_->recalculateNormals();
}

SL_REGISTER(Cloth);

}  // namespace sl
