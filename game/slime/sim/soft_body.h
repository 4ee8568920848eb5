// The soft body under the simulated slime: a surface mesh whose vertices
// are point masses held to a rest shape, that fingers grab and pull, that
// keeps its volume, flows (a held pull or a poke leaves its mark) and heals
// back to its target shape over time.
//
// The model, per particle i (one particle per distinct vertex position, so
// the seams of a round mesh do not tear), with position x, velocity v, rest
// position r (the shape it springs back to now) and target t (the shape it
// heals to):
//
//   a_i = ks e_i (r_i - x_i)                             shape spring
//       + km ((avg_j x_j - x_i) - (avg_j r_j - r_i))     membrane
//       + kf w_fi (g_fi - x_i)                           each finger f
//   v_i = (v_i + a_i h) exp(-c h) * lock_i,   x_i += v_i h
//
// The membrane term compares each particle's offset from the mean of its
// mesh neighbours with the same offset at rest (the umbrella Laplacian), so
// a pulled patch drags its surroundings along smoothly and a press spreads
// as a dimple rather than a spike. A finger's goal g = p + w d moves each
// grabbed particle by its weight w times the finger's travel d; w falls off
// with the distance along the surface (edge paths over the mesh) from the
// touch, so pulling a slime's top does not lift its underside. Pulled far,
// the grabbed patch also narrows towards the pull's axis: a strand.
//
// After the velocity step the volume (signed, by the divergence theorem
// over the triangles) is projected back to the target's volume, weighted
// away from grabbed and locked particles: a pressed slime bulges elsewhere.
// Then the floor, then plasticity: where |x - r| exceeds `yield` the rest
// shape creeps towards x, so a long pull or a poke stays as a dent; then
// regeneration pulls r towards t at `regeneration` e_i lock_i per second.
// With regeneration off the dents stay until the shape is reset.
//
// Time: step(dt) runs fixed sub-steps of `substep` seconds and carries the
// remainder, so any frame step gives the same sub-steps for the same span;
// a finger's goal is interpolated across the frame's sub-steps. Semi-
// implicit Euler is stable here for k h^2 well below 1 (the defaults are
// below 0.2 at 1/120 s). Everything is sized by setMesh: stepping and the
// finger calls allocate nothing.
#pragma once

#include <array>
#include <vector>

#include "platform/core/math.h"

namespace slime {

struct SoftBodySettings {
    float shapeStiffness = 120;     // ks, 1/s^2, times the elasticity
    float membraneStiffness = 900;  // km, 1/s^2
    float fingerStiffness = 1400;   // kf, 1/s^2
    float damping = 7;              // c, 1/s: a little overshoot on release
    float grabRadius = 0.9f;        // along the surface, mesh units
    float strandStart = 0.6f;       // pull length where the patch starts to narrow
    float strandThinning = 0.6f;    // how much a long pull narrows it (0..1)
    float volumeStiffness = 1.0f;   // share of the volume error fixed per sub-step
    float yield = 0.12f;            // |x - r| beyond which the rest shape flows
    float plasticFlow = 0.8f;       // 1/s: how fast it flows
    float regeneration = 1.5f;      // 1/s, times elasticity and lock
    // The table: particles stay where dot(floorNormal, x) >= floorOffset.
    sl::Vec3 floorNormal{0, 1, 0};
    float floorOffset = -1e30f;
    float substep = 1.0f / 120.0f;  // seconds
};

class SoftBody {
public:
    static constexpr int kMaxFingers = 10;

    SoftBodySettings settings;
    bool regenerationOn = true;

    // Builds the particles, neighbours and buffers from a mesh; rest and
    // target positions start at `vertices`. Allocates; everything after
    // this does not.
    void setMesh(const std::vector<sl::Vec3>& vertices, const std::vector<int>& triangles);
    // Per-vertex rest and target positions, elasticity and lock weight
    // (1 free, 0 held in place), read at the first vertex of each particle.
    void setShape(const std::vector<sl::Vec3>& rest, const std::vector<sl::Vec3>& target,
                  const std::vector<float>& elasticity, const std::vector<float>& lockWeight);

    int vertexCount() const { return static_cast<int>(vertexParticle_.size()); }
    int particleCount() const { return static_cast<int>(x_.size()); }

    // A finger lands at `point` (on or near the surface): it grabs the
    // particles within grabRadius along the surface of the nearest one.
    // False when the body is empty or the finger is already down.
    bool grab(int fingerId, sl::Vec3 point);
    // The finger's point now; the sub-steps of the next step() move towards it.
    void moveFinger(int fingerId, sl::Vec3 point);
    void release(int fingerId);
    bool holding(int fingerId) const { return slot(fingerId) >= 0; }
    int fingersDown() const;
    // How far finger `fingerId` has pulled from where it landed (0 when up).
    float pullLength(int fingerId) const;

    // A quick tap: pushes the particles within `radius` of `point` in along
    // `direction` by up to `depth`, into the rest shape too (it stays until
    // it heals).
    void poke(sl::Vec3 point, sl::Vec3 direction, float depth, float radius);

    void step(float dt);
    // True when nothing has moved for a sub-step and nothing will: no finger
    // down, still, the rest shape healed. step() then does nothing.
    bool settled() const { return settled_; }

    // Current positions and smooth normals per vertex (sizes vertexCount()).
    void writeVertices(std::vector<sl::Vec3>& positions, std::vector<sl::Vec3>& normals) const;
    sl::Vec3 particlePosition(int p) const { return x_[p]; }
    sl::Vec3 vertexPosition(int v) const { return x_[vertexParticle_[v]]; }
    int particleOfVertex(int v) const { return vertexParticle_[v]; }
    // The first vertex nearest `point` and its particle's index.
    int nearestParticle(sl::Vec3 point) const;

    float volume() const { return volumeOf(x_); }
    float targetVolume() const { return targetVolume_; }
    // Largest distance between a particle and its target position.
    float largestDisplacement() const;

private:
    struct FingerGrab {
        bool down = false;
        int id = 0;
        sl::Vec3 start, previous, current;  // the finger's points
        int first = 0, count = 0;           // its run in grabbed_
    };
    struct Grabbed {
        int particle;
        float weight;
        sl::Vec3 start;  // the particle's position when grabbed
    };

    int slot(int fingerId) const;
    void substep(float along);  // along: 0..1 of the way from previous to current
    void updateRestLaplacian();
    void projectVolume();
    float volumeOf(const std::vector<sl::Vec3>& p) const;
    void surfaceDistances(int from);  // fills distance_ within grabRadius

    // Particles.
    std::vector<sl::Vec3> x_, v_, r_, t_;
    std::vector<float> elasticity_, lock_, freedom_;
    std::vector<int> vertexParticle_;       // vertex -> particle
    std::vector<int> particleVertex_;       // particle -> its first vertex
    std::vector<int> neighbourStart_, neighbours_;  // CSR over the mesh edges
    std::vector<int> triangles_;            // over particles
    std::vector<sl::Vec3> gradient_, acceleration_;
    // avg_j r_j - r_i, kept until the rest shape changes.
    std::vector<sl::Vec3> restLaplacian_;
    bool restChanged_ = true;
    mutable std::vector<sl::Vec3> normalScratch_;
    float targetVolume_ = 0;

    // Fingers.
    std::array<FingerGrab, kMaxFingers> fingers_{};
    std::vector<Grabbed> grabbed_;        // capacity: kMaxFingers x particles
    std::vector<float> grabWeight_;       // per particle, the sum over fingers
    std::vector<float> distance_;         // scratch for surfaceDistances
    std::vector<int> reached_;            // particles distance_ reached
    std::vector<std::pair<float, int>> heap_;

    bool settled_ = false;
    float carried_ = 0;  // time not yet stepped
    float frameSpan_ = 0, frameDone_ = 0;
};

}  // namespace slime
