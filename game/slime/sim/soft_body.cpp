/*
 * Simulates a deformable surface as particles joined along mesh edges. setMesh() builds the
 * particles and setShape() gives them rest, target, elasticity and lock; grab(), moveFinger() and
 * release() steer held patches, poke() makes a dent, step() advances time in fixed sub-steps and
 * writeVertices() gives the result. Three shapes are kept: x_ is the present one, r_ the rest
 * shape the springs aim at, which gives way under strain, and t_ the target that r_ heals towards.
 * Once still, the body sleeps through settled_, and calls that disturb it must clear that flag.
 */
#include "game/slime/sim/soft_body.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace slime {

using sl::Vec3;

namespace {

// Smooth falloff from 1 at the touch to 0 at the radius, flat over the
// inner third: a fingertip holds a patch, so a pull makes a round strand,
// not a spike.
float falloff(float distance, float radius) {
    const float core = radius / 3;
    if (distance <= core)
        return 1;
    if (distance >= radius)
        return 0;
    // Smoothstep, so the weight meets 1 and 0 without a crease. With radius 0.3 the core is 0.1;
    // at distance 0.2, u is 0.5 and the weight 0.25 * 2 = 0.5. The early returns also keep a
    // radius of 0 from dividing by zero.
    float u = 1 - (distance - core) / (radius - core);
    return u * u * (3 - 2 * u);
}

}  // namespace

// Six vertices for a quad of two triangles, corners 0 1 2 and 0 2 3, become four particles with
// vertexParticle_ 0 1 2 0 2 3. Without this sharing the surface would tear along its seams.
// Positions must match exactly to be joined.
void SoftBody::setMesh(const std::vector<Vec3>& vertices, const std::vector<int>& triangles) {
    // One particle per distinct position: seam and pole copies share one.
    std::map<std::array<float, 3>, int> byPosition;
    vertexParticle_.assign(vertices.size(), 0);
    particleVertex_.clear();
    x_.clear();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 p = vertices[i];
        auto [it, added] = byPosition.try_emplace({p.x, p.y, p.z}, static_cast<int>(x_.size()));
        if (added) {
            x_.push_back(p);
            particleVertex_.push_back(static_cast<int>(i));
        }
        vertexParticle_[i] = it->second;
    }
    const size_t n = x_.size();
    v_.assign(n, Vec3{});
    r_ = x_;
    t_ = x_;
    elasticity_.assign(n, 1.0f);
    lock_.assign(n, 1.0f);
    freedom_.assign(n, 1.0f);
    gradient_.assign(n, Vec3{});
    restLaplacian_.assign(n, Vec3{});
    restChanged_ = true;
    acceleration_.assign(n, Vec3{});
    normalScratch_.assign(n, Vec3{});
    grabWeight_.assign(n, 0.0f);
    // 1e30 marks a particle as not reached; surfaceDistances() relies on it and restores it.
    distance_.assign(n, 1e30f);
    reached_.clear();
    reached_.reserve(n);
    heap_.clear();
    heap_.reserve(triangles.size() * 2 + 16);
    grabbed_.clear();
    // One pool shared by the fingers, each owning a slice of it. grab() stops at this capacity, so
    // it does not allocate.
    grabbed_.reserve(n * 3);

    triangles_.clear();
    triangles_.reserve(triangles.size());
    std::vector<std::vector<int>> around(n);
    // Each neighbour is listed once, though two triangles usually share an edge; a double entry
    // would weigh twice in the neighbour mean.
    auto link = [&](int a, int b) {
        if (a == b)
            return;
        if (std::find(around[a].begin(), around[a].end(), b) == around[a].end())
            around[a].push_back(b);
        if (std::find(around[b].begin(), around[b].end(), a) == around[b].end())
            around[b].push_back(a);
    };
    for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
        int a = vertexParticle_[triangles[k]], b = vertexParticle_[triangles[k + 1]],
            c = vertexParticle_[triangles[k + 2]];
        if (a == b || b == c || a == c)
            continue;  // collapsed at a pole
        triangles_.insert(triangles_.end(), {a, b, c});
        link(a, b);
        link(b, c);
        link(c, a);
    }
    // The neighbours of i lie from neighbourStart_[i] up to neighbourStart_[i + 1]. Counts 2, 3, 1
    // give starts 0, 2, 5, 6; the extra last entry closes the final range.
    neighbourStart_.assign(n + 1, 0);
    neighbours_.clear();
    for (size_t i = 0; i < n; ++i) {
        neighbourStart_[i] = static_cast<int>(neighbours_.size());
        neighbours_.insert(neighbours_.end(), around[i].begin(), around[i].end());
    }
    neighbourStart_[n] = static_cast<int>(neighbours_.size());
    // Old grabs hold particle indices of the previous mesh, so they are dropped.
    for (FingerGrab& f : fingers_)
        f = FingerGrab{};
    carried_ = 0;
    targetVolume_ = volumeOf(t_);
    settled_ = false;
}

// Call after setMesh(). Each particle reads the first vertex that made it, so differing values on
// its other copies are ignored, and a list that is too short leaves the defaults. x_ is not
// touched: the body starts where it is and springs towards rest.
void SoftBody::setShape(const std::vector<Vec3>& rest, const std::vector<Vec3>& target,
                        const std::vector<float>& elasticity,
                        const std::vector<float>& lockWeight) {
    for (size_t p = 0; p < x_.size(); ++p) {
        const size_t v = static_cast<size_t>(particleVertex_[p]);
        if (v < rest.size())
            r_[p] = rest[v];
        if (v < target.size())
            t_[p] = target[v];
        if (v < elasticity.size())
            elasticity_[p] = elasticity[v];
        if (v < lockWeight.size())
            lock_[p] = std::clamp(lockWeight[v], 0.0f, 1.0f);
    }
    targetVolume_ = volumeOf(t_);
    restChanged_ = true;
    settled_ = false;
}

// Stores how far each particle's rest position lies from the mean of its neighbours. Subtracting
// this in substep() makes the membrane resist a change of curvature and not flatten the rest shape
// itself.
void SoftBody::updateRestLaplacian() {
    for (size_t i = 0; i + 1 < neighbourStart_.size(); ++i) {
        const int b = neighbourStart_[i], e = neighbourStart_[i + 1];
        Vec3 mean{};
        for (int k = b; k < e; ++k)
            mean += r_[neighbours_[k]];
        restLaplacian_[i] = e > b ? mean * (1.0f / static_cast<float>(e - b)) - r_[i] : Vec3{};
    }
    restChanged_ = false;
}

float SoftBody::volumeOf(const std::vector<Vec3>& p) const {
    // Sum of the signed tetrahedra from the origin to each triangle.
    double volume = 0;
    for (size_t k = 0; k + 2 < triangles_.size(); k += 3)
        volume += sl::dot(p[triangles_[k]], sl::cross(p[triangles_[k + 1]], p[triangles_[k + 2]]));
    return static_cast<float>(volume / 6.0);
}

int SoftBody::slot(int fingerId) const {
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingers_[i].down && fingers_[i].id == fingerId)
            return i;
    return -1;
}

int SoftBody::fingersDown() const {
    int n = 0;
    for (const FingerGrab& f : fingers_)
        n += f.down ? 1 : 0;
    return n;
}

// Measures from the touch to the finger's target, not to where the surface has got to; 0 for an
// unknown id.
float SoftBody::pullLength(int fingerId) const {
    int s = slot(fingerId);
    return s < 0 ? 0 : sl::length(fingers_[s].current - fingers_[s].start);
}

int SoftBody::nearestParticle(Vec3 point) const {
    int best = -1;
    float bestDistance = 1e30f;
    for (size_t p = 0; p < x_.size(); ++p) {
        Vec3 d = x_[p] - point;
        float d2 = sl::dot(d, d);
        if (d2 < bestDistance) {
            bestDistance = d2;
            best = static_cast<int>(p);
        }
    }
    return best;
}

// Distance runs along the surface, so a finger does not catch a fold that is close in space but
// far along the mesh.
void SoftBody::surfaceDistances(int from) {
    // Dijkstra over the mesh edges, stopped at the grab radius. The heap and
    // the reached list are reserved in setMesh.
    for (int p : reached_)
        distance_[p] = 1e30f;
    reached_.clear();
    heap_.clear();
    distance_[from] = 0;
    reached_.push_back(from);
    heap_.push_back({0.0f, from});
    const float radius = settings.grabRadius;
    // The standard heap keeps the largest on top; the reversed comparison brings out the nearest.
    auto later = [](const std::pair<float, int>& a, const std::pair<float, int>& b) {
        return a.first > b.first;
    };
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        auto [d, p] = heap_.back();
        heap_.pop_back();
        // A shorter path pushes a second entry and leaves the old one in the heap, so outdated
        // entries are skipped here.
        if (d > distance_[p])
            continue;
        for (int k = neighbourStart_[p]; k < neighbourStart_[p + 1]; ++k) {
            const int q = neighbours_[k];
            const float dq = d + sl::distance(x_[p], x_[q]);
            if (dq >= radius || dq >= distance_[q])
                continue;
            // Tested before the distance is written, so a particle joins the list once; twice
            // would make grab() count its weight twice.
            if (distance_[q] >= 1e29f)
                reached_.push_back(q);
            distance_[q] = dq;
            if (heap_.size() < heap_.capacity()) {
                heap_.push_back({dq, q});
                std::push_heap(heap_.begin(), heap_.end(), later);
            }
        }
    }
}

// Fails on an empty body, an id already down or no free finger. The new slice goes at the end of
// grabbed_, and each entry keeps the particle's position now, as later travel is added to that.
bool SoftBody::grab(int fingerId, Vec3 point) {
    if (x_.empty() || slot(fingerId) >= 0)
        return false;
    int free = -1;
    for (int i = 0; i < kMaxFingers && free < 0; ++i)
        if (!fingers_[i].down)
            free = i;
    if (free < 0)
        return false;
    const int centre = nearestParticle(point);
    surfaceDistances(centre);
    FingerGrab& f = fingers_[free];
    settled_ = false;
    f.down = true;
    f.id = fingerId;
    f.start = f.previous = f.current = point;
    f.first = static_cast<int>(grabbed_.size());
    f.count = 0;
    for (int p : reached_) {
        if (grabbed_.size() == grabbed_.capacity())
            break;  // a grab larger than the body's share keeps its nearest part
        const float w = falloff(distance_[p], settings.grabRadius);
        if (w <= 0)
            continue;
        grabbed_.push_back({p, w, x_[p]});
        // Sums over the fingers, so overlapping grabs add up; substep() uses it to hold these
        // particles back in the volume correction.
        grabWeight_[p] += w;
        ++f.count;
    }
    return true;
}

void SoftBody::moveFinger(int fingerId, Vec3 point) {
    int s = slot(fingerId);
    if (s >= 0) {
        fingers_[s].current = point;
        settled_ = false;
    }
}

// Needs no wake-up, since a body with a finger down does not settle.
void SoftBody::release(int fingerId) {
    int s = slot(fingerId);
    if (s < 0)
        return;
    FingerGrab& f = fingers_[s];
    for (int k = f.first; k < f.first + f.count; ++k)
        grabWeight_[grabbed_[k].particle] -= grabbed_[k].weight;
    grabbed_.erase(grabbed_.begin() + f.first, grabbed_.begin() + f.first + f.count);
    // Slices behind the erased one move forward. With slices at 0 (40 entries) and 40 (25
    // entries), releasing the first moves the second to 0.
    for (FingerGrab& other : fingers_)
        if (other.down && other.first > f.first)
            other.first -= f.count;
    f = FingerGrab{};
}

// Present and rest shape move together, so the shape spring feels no strain and the dent lasts
// until healing draws r_ back to t_. Weight 0.5 and depth 0.18 move a free particle by 0.09.
// Distance here is straight through space, not along the surface.
void SoftBody::poke(Vec3 point, Vec3 direction, float depth, float radius) {
    Vec3 in = sl::normalize(direction);
    for (size_t p = 0; p < x_.size(); ++p) {
        float w = falloff(sl::distance(x_[p], point), radius) * lock_[p];
        if (w <= 0)
            continue;
        Vec3 push = in * (depth * w);
        x_[p] += push;
        r_[p] += push;
    }
    restChanged_ = true;
    settled_ = false;
}

void SoftBody::step(float dt) {
    if (x_.empty() || dt <= 0)
        return;
    if (settled_) {
        // Dropped so that waking does not begin with leftover time.
        carried_ = 0;
        return;
    }
    const float h = settings.substep;
    const float start = carried_;
    carried_ += dt;
    // Sub-step k of this frame ends at (k + 1) h - start into it.
    for (int k = 0; carried_ >= h && !settled_; ++k) {
        carried_ -= h;
        const float along = std::min(1.0f, ((k + 1) * h - start) / dt);
        substep(along);
    }
    if (settled_)
        carried_ = 0;
    for (FingerGrab& f : fingers_)
        f.previous = f.current;
}

// Accelerations are complete before a particle moves, so the result does not depend on particle
// order. Then come motion, volume, floor, and last the changes to the rest shape.
void SoftBody::substep(float along) {
    const SoftBodySettings& s = settings;
    const float h = s.substep;
    const size_t n = x_.size();

    // Forces: the shape spring and the membrane.
    if (restChanged_)
        updateRestLaplacian();
    for (size_t i = 0; i < n; ++i) {
        const int b = neighbourStart_[i], e = neighbourStart_[i + 1];
        Vec3 meanX{};
        for (int k = b; k < e; ++k)
            meanX += x_[neighbours_[k]];
        Vec3 membrane{};
        if (e > b)
            membrane = meanX * (1.0f / static_cast<float>(e - b)) - x_[i] - restLaplacian_[i];
        acceleration_[i] = (r_[i] - x_[i]) * (s.shapeStiffness * elasticity_[i]) +
                           membrane * s.membraneStiffness;
    }
    // Fingers: each grabbed particle towards its share of the travel.
    for (const FingerGrab& f : fingers_) {
        if (!f.down)
            continue;
        const Vec3 finger = sl::lerp(f.previous, f.current, along);
        const Vec3 travel = finger - f.start;
        const float pull = sl::length(travel);
        const Vec3 axis = pull > 1e-6f ? travel * (1.0f / pull) : Vec3{};
        // Thinning begins at a pull of strandStart and is full at twice that; at 1.5 times it is
        // half of strandThinning.
        const float narrow =
            s.strandThinning * sl::clamp01((pull - s.strandStart) / std::max(s.strandStart, 1e-4f));
        for (int k = f.first; k < f.first + f.count; ++k) {
            const Grabbed& g = grabbed_[k];
            // A weight of 1 follows the finger fully, while 0.5 aims for half its travel, which
            // tapers the strand.
            Vec3 goal = g.start + travel * g.weight;
            if (narrow > 0) {
                // Towards the line from the touch along the pull.
                Vec3 offset = g.start - f.start;
                Vec3 across = offset - axis * sl::dot(offset, axis);
                goal -= across * (narrow * g.weight);
            }
            acceleration_[g.particle] += (goal - x_[g.particle]) * (s.fingerStiffness * g.weight);
        }
    }
    const float keep = std::exp(-s.damping * h);
    float fastest = 0;
    for (size_t i = 0; i < n; ++i) {
        // Velocity is updated before position, which keeps the springs steadier than the reverse
        // order. A lock weight of 0 stops the particle, and one between slows it again in each
        // sub-step.
        v_[i] = (v_[i] + acceleration_[i] * h) * (keep * lock_[i]);
        fastest = std::max(fastest, sl::dot(v_[i], v_[i]));
        x_[i] += v_[i] * h;
        // Share in the volume correction: 1 when free, 0.2 under one finger at full weight, 0 when
        // locked. Bulging thus goes mostly to the parts not held.
        freedom_[i] = lock_[i] / (1.0f + 4.0f * grabWeight_[i]);
    }
    projectVolume();
    const float flow = std::min(1.0f, s.plasticFlow * h);
    const float heal = regenerationOn ? s.regeneration * h : 0.0f;
    // From here the flag gathers this sub-step's changes, which both refresh the rest Laplacian
    // next time and keep the body awake.
    restChanged_ = false;
    for (size_t i = 0; i < n; ++i) {
        // Comes after the volume step, which could push particles through the floor. Only the
        // velocity into the floor is removed, so sliding goes on. The normal must have length 1.
        const float below = s.floorOffset - sl::dot(s.floorNormal, x_[i]);
        if (below > 0) {
            x_[i] += s.floorNormal * below;
            const float into = sl::dot(v_[i], s.floorNormal);
            if (into < 0)
                v_[i] -= s.floorNormal * into;
        }
        const Vec3 strain = x_[i] - r_[i];
        const float len2 = sl::dot(strain, strain);
        // Strain beyond yield becomes lasting. With yield 0.1 and strain 0.4 the factor is 0.75,
        // so r_ moves by flow times the excess 0.3; as flow is at most 1, it does not pass the
        // yield limit.
        if (len2 > s.yield * s.yield) {
            r_[i] += strain * ((1.0f - s.yield / std::sqrt(len2)) * flow);
            restChanged_ = true;
        }
        if (heal > 0) {
            const Vec3 back = t_[i] - r_[i];
            const float away = sl::dot(back, back);
            if (away > 1e-12f) {
                r_[i] += back * std::min(1.0f, heal * elasticity_[i] * lock_[i]);
                restChanged_ = true;
            } else if (away > 0) {
                // Healing by a fraction nears the target without quite arriving; within a
                // millionth of a unit it snaps, so the body can fall asleep.
                r_[i] = t_[i];
                restChanged_ = true;
            }
        }
    }
    // Nothing held, nothing moving, nothing healing: sleep until woken.
    settled_ = !restChanged_ && fastest < 1e-10f && fingersDown() == 0;
}

void SoftBody::projectVolume() {
    if (triangles_.empty() || settings.volumeStiffness <= 0)
        return;
    // One position-based step on C = V(x) - V0: x_i -= s w_i dC/dx_i with
    // s = C / sum w_j |dC/dx_j|^2. V sums a . (b x c) / 6 over the
    // triangles; its gradient at i sums (x_j x x_k) / 6 over the triangles
    // (i, j, k) around i, which, the ring being closed, equals the sum of
    // their face vectors (b - a) x (c - a) / 6: one cross product per
    // triangle serves all three corners and the volume.
    std::fill(gradient_.begin(), gradient_.end(), Vec3{});
    double volume = 0;
    for (size_t k = 0; k + 2 < triangles_.size(); k += 3) {
        const int a = triangles_[k], b = triangles_[k + 1], c = triangles_[k + 2];
        const Vec3 xa = x_[a];
        const Vec3 face = sl::cross(x_[b] - xa, x_[c] - xa);
        // Equal to a . (b x c), because the products that contain a twice vanish.
        volume += sl::dot(xa, face);
        gradient_[a] += face;
        gradient_[b] += face;
        gradient_[c] += face;
    }
    // Positive when swollen; particles then move against the gradient, inwards on a mesh wound
    // outwards.
    const float error = static_cast<float>(volume / 6.0) - targetVolume_;
    float weightSum = 0;
    for (size_t i = 0; i < x_.size(); ++i)
        weightSum += freedom_[i] * sl::dot(gradient_[i], gradient_[i]);
    // The gradients were summed without their 1/6, so their squares are 36 times too large; the
    // last division by 6 in scale makes up for the remaining one.
    weightSum /= 36.0f;
    // A mesh without area, or one that is fully locked, has nothing to move and would divide by
    // zero.
    if (weightSum < 1e-12f)
        return;
    const float scale = settings.volumeStiffness * error / weightSum / 6.0f;
    for (size_t i = 0; i < x_.size(); ++i)
        x_[i] -= gradient_[i] * (scale * freedom_[i]);
}

// Normals are summed per particle and then copied to its vertices, so seam copies shade alike. It
// writes to normalScratch_ although const, so two calls on one body must not overlap.
void SoftBody::writeVertices(std::vector<Vec3>& positions, std::vector<Vec3>& normals) const {
    const size_t n = x_.size();
    std::fill(normalScratch_.begin(), normalScratch_.end(), Vec3{});
    for (size_t k = 0; k + 2 < triangles_.size(); k += 3) {
        const int a = triangles_[k], b = triangles_[k + 1], c = triangles_[k + 2];
        const Vec3 face = sl::cross(x_[b] - x_[a], x_[c] - x_[a]);  // area-weighted
        normalScratch_[a] += face;
        normalScratch_[b] += face;
        normalScratch_[c] += face;
    }
    for (size_t p = 0; p < n; ++p) {
        float len = sl::length(normalScratch_[p]);
        // A particle without triangle area gets a fixed upward normal instead of a division by
        // zero.
        normalScratch_[p] = len > 1e-12f ? normalScratch_[p] * (1.0f / len) : Vec3{0, 1, 0};
    }
    positions.resize(vertexParticle_.size());
    normals.resize(vertexParticle_.size());
    for (size_t v = 0; v < vertexParticle_.size(); ++v) {
        positions[v] = x_[vertexParticle_[v]];
        normals[v] = normalScratch_[vertexParticle_[v]];
    }
}

// Measured against the target and not the rest shape, so a dent that has become lasting still
// counts.
float SoftBody::largestDisplacement() const {
    float most = 0;
    for (size_t p = 0; p < x_.size(); ++p)
        most = std::max(most, sl::distance(x_[p], t_[p]));
    return most;
}

}  // namespace slime
