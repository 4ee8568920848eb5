// The squish deformer's vertex state and its per-frame arithmetic, free of
// the engine so that it can be tested and measured on its own.
//
// Every vertex is pulled back to its rest position by a damped spring;
// a push adds velocity to all vertices away from a point, falling off with
// 1 / (1 + distance²). Distances and displacements count in units of the
// object's uniform scale, and the integration step is divided by it.
//
// Layout and work of one frame (frameStep), all in one walk over the
// vertices in blocks of 256:
// - Rest positions, positions and velocities are separate float arrays per
//   axis (structure of arrays). For each block, small enough to stay in the
//   first-level cache: the pushes received since the last frame (the last
//   one in the spring's loop), the spring, then the positions out to the
//   mesh and, as four floats a vertex (Float4), to a copy the normals read.
//   Both come from the same few register shuffles of four vertices; the
//   copy's fourth lane is left as whatever those shuffles hold there (a
//   coordinate of the group), because nothing reads it: its share of a
//   face normal is d3 * e3 - d3 * e3 and the normalising drops that lane.
//   The push and spring are plain loops the compiler vectorises; the file is
//   built with -fno-math-errno so that their square roots do too, and keeps
//   the push's square root and division exact, so the motion is the same on
//   every processor.
// - After each block, the triangle strips (triangle_strips.h) whose
//   vertices are all final add their face normals: along a strip each
//   triangle brings one new vertex, its face normal is the cross product of
//   two consecutive strip edges, and each strip vertex adds its (up to
//   three) strip triangles to its sum at once. Then the vertices whose
//   strips have all run get their unit normal. Which strips and normals are
//   ready after which block is planned at reset (deformer_normals_plan.h),
//   so the packed positions and the sums live in small ring buffers that
//   stay in cache however large the mesh.
// - Normals divide by the exact length (square root and division four
//   lanes at a time; on the machine measured this beat the reciprocal
//   square root estimate with a Newton step, and it makes the normals, like
//   the motion, the same bits on every processor). Meshes of more than
//   2^17 vertices are written with streaming stores.
//
// Pushes are queued (a few a frame: touch and mouse) and applied at the
// start of the next spring step, which gives the same numbers as applying
// them at once because nothing else moves the vertices in between; reading
// velocity() includes the queued ones. Nothing here allocates after
// reset(): the queue has a fixed size and is applied early when it is full.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "game/slime/deformer_normals_plan.h"
#include "platform/core/math.h"

namespace slime {

// The spring's settings for one frame.
struct SpringSettings {
    float springForce = 20;
    float damping = 5;
    // Share of the velocity kept before damping: 1 for the plain deformer,
    // the scene's velocityModified for the slime variants.
    float retention = 1;
};

// The push's settings for one hit.
struct PushSettings {
    float force = 10;
    // Extra factor on the attenuated force: 1 for the plain deformer, the
    // scene's attenutedReducer for the slime variants.
    float reducer = 1;
};

// Pushes closer than this (after scaling) give no direction.
constexpr float kPushDirectionThreshold = 0.00001f;

// Four floats handled as one value (x, y, z and an unused lane); a vector
// type of GCC and Clang, with element-wise arithmetic.
using Float4 = float __attribute__((vector_size(16)));

// The settings of one spring step as its loops use them (defined with them).
struct SpringStep;

// A push waiting for the next spring step, with everything it needs from
// the moment it was made.
struct QueuedPush {
    sl::Vec3 point;
    float uniformScale = 1;
    float forceTimesDt = 0;  // force * reducer * dt
};

// The frame's loops exist as an AVX2 build and a plain x86-64 build; the
// AVX2 one runs where the processor has it. Tests switch to the plain one
// to check it on machines that would never pick it.
void usePlainVectorCode(bool plain);
bool hasAvx2VectorCode();

class DeformerVertices {
public:
    // Pushes held before they are applied; a frame normally brings one or two.
    static constexpr int kPushQueueSize = 4;

    // Takes the rest shape; velocities start at zero. Triangles that name a
    // vertex outside the list are dropped (reported by droppedTriangles()).
    void reset(const sl::Vec3* rest, std::size_t vertexCount, const int* triangles,
               std::size_t indexCount);
    std::size_t vertexCount() const { return posX_.size(); }
    std::size_t triangleCount() const { return triangles_.size() / 3; }
    int droppedTriangles() const { return droppedTriangles_; }
    const NormalsPlan& normalsPlan() const { return plan_; }

    // Adds velocity to every vertex away from localPoint (object space), as
    // of now; applied by the next spring step.
    void addForce(sl::Vec3 localPoint, const PushSettings& push, float dt, float uniformScale);
    // One damped-spring step of dt seconds at the given uniform scale
    // (which must not be 0), after the queued pushes.
    void springStep(float dt, float uniformScale, const SpringSettings& spring);
    // Writes the current positions and their normals (vertexCount() each).
    void writeMesh(sl::Vec3* positions, sl::Vec3* normals);
    // springStep then writeMesh, with a single pass over the vertex state.
    void frameStep(float dt, float uniformScale, const SpringSettings& spring, sl::Vec3* positions,
                   sl::Vec3* normals);

    sl::Vec3 position(std::size_t i) const { return {posX_[i], posY_[i], posZ_[i]}; }
    // The velocity, queued pushes included.
    sl::Vec3 velocity(std::size_t i) const;
    sl::Vec3 restPosition(std::size_t i) const { return {restX_[i], restY_[i], restZ_[i]}; }
    // Both apply the queued pushes first.
    void setPosition(std::size_t i, sl::Vec3 p);
    void setVelocity(std::size_t i, sl::Vec3 v);

private:
    // The queued pushes, then the spring, positions and normals when given.
    void run(const SpringStep* spring, sl::Vec3* positions, sl::Vec3* normals);

    std::vector<float> restX_, restY_, restZ_;
    std::vector<float> posX_, posY_, posZ_;
    std::vector<float> velX_, velY_, velZ_;
    std::vector<int> triangles_;
    NormalsPlan plan_;
    // Ring buffers of plan_.ringSize entries (deformer_normals_plan.h).
    std::vector<Float4> packedPositions_;
    std::vector<Float4> normalSums_;
    std::array<QueuedPush, kPushQueueSize> queue_{};
    int queued_ = 0;
    int droppedTriangles_ = 0;
};

}  // namespace slime
