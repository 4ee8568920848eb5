// The squish deformer's vertex state and its per-frame arithmetic, free of
// the engine so that it can be tested and measured on its own.
//
// Every vertex is pulled back to its rest position by a damped spring;
// a push adds velocity to all vertices away from a point, falling off with
// 1 / (1 + distance²). Distances and displacements count in units of the
// object's uniform scale, and the integration step is divided by it.
//
// Layout: positions, velocities and rest positions are separate float
// arrays per axis (structure of arrays), so the spring and the push are
// plain loops over contiguous floats that the compiler turns into vector
// code. Two things keep those loops vectorisable without special compiler
// options: the near-zero test of the push is written as arithmetic instead
// of a branch, and the square roots (which the C library may report through
// errno, so the compiler keeps them scalar) are taken in a separate short
// loop over a block of values held on the stack.
//
// Normals are recomputed in one pass over the triangles, each triangle
// adding its area-weighted face normal to its three corners, then one pass
// over the vertices normalises them and writes positions and normals out.
// That pass gathers and scatters by vertex index, which no layout makes
// contiguous, so there positions and sums are kept as four floats a vertex
// (Float4): each corner is then one load, add and store instead of three.
//
// Nothing here allocates after reset().
#pragma once

#include <cstddef>
#include <vector>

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

class DeformerVertices {
public:
    // Takes the rest shape; velocities start at zero. Triangles that name a
    // vertex outside the list are dropped (reported by droppedTriangles()).
    void reset(const sl::Vec3* rest, std::size_t vertexCount, const int* triangles,
               std::size_t indexCount);
    std::size_t vertexCount() const { return posX_.size(); }
    std::size_t triangleCount() const { return triangles_.size() / 3; }
    int droppedTriangles() const { return droppedTriangles_; }

    // One damped-spring step of dt seconds at the given uniform scale
    // (which must not be 0).
    void springStep(float dt, float uniformScale, const SpringSettings& spring);
    // Adds velocity to every vertex away from localPoint (object space).
    void addForce(sl::Vec3 localPoint, const PushSettings& push, float dt, float uniformScale);
    // Writes the current positions and their normals (vertexCount() each).
    void writeMesh(sl::Vec3* positions, sl::Vec3* normals);

    sl::Vec3 position(std::size_t i) const { return {posX_[i], posY_[i], posZ_[i]}; }
    sl::Vec3 velocity(std::size_t i) const { return {velX_[i], velY_[i], velZ_[i]}; }
    sl::Vec3 restPosition(std::size_t i) const { return {restX_[i], restY_[i], restZ_[i]}; }
    void setPosition(std::size_t i, sl::Vec3 p);
    void setVelocity(std::size_t i, sl::Vec3 v);

private:
    void accumulateFaceNormals();

    std::vector<float> restX_, restY_, restZ_;
    std::vector<float> posX_, posY_, posZ_;
    std::vector<float> velX_, velY_, velZ_;
    std::vector<int> triangles_;
    std::vector<Float4> packedPositions_;
    std::vector<Float4> normalSums_;
    int droppedTriangles_ = 0;
};

}  // namespace slime
