#include "game/slime/deformer_kernel.h"

#include <algorithm>
#include <cmath>

namespace slime {
namespace {

// Values per block of the loops that take square roots. Small enough for
// the scratch arrays to live on the stack and in the first-level cache.
constexpr std::size_t kBlock = 256;

// The arithmetic of one spring step, on raw arrays so that the compiler
// knows they do not overlap.
void springLoop(std::size_t n, const float* __restrict rx, const float* __restrict ry,
                const float* __restrict rz, float* __restrict px, float* __restrict py,
                float* __restrict pz, float* __restrict vx, float* __restrict vy,
                float* __restrict vz, float scale, float springForce, float dt, float keepFactor,
                float step) {
    for (std::size_t i = 0; i < n; ++i) {
        float dx = (px[i] - rx[i]) * scale;
        float dy = (py[i] - ry[i]) * scale;
        float dz = (pz[i] - rz[i]) * scale;
        float nvx = (vx[i] - dx * springForce * dt) * keepFactor;
        float nvy = (vy[i] - dy * springForce * dt) * keepFactor;
        float nvz = (vz[i] - dz * springForce * dt) * keepFactor;
        vx[i] = nvx;
        vy[i] = nvy;
        vz[i] = nvz;
        px[i] += nvx * step;
        py[i] += nvy * step;
        pz[i] += nvz * step;
    }
}

// One block of the push: squared distances, their roots, then velocities.
void pushBlock(std::size_t n, const float* __restrict px, const float* __restrict py,
               const float* __restrict pz, float* __restrict vx, float* __restrict vy,
               float* __restrict vz, sl::Vec3 point, float scale, float forceDt) {
    float squared[kBlock];
    float lengths[kBlock];
    for (std::size_t i = 0; i < n; ++i) {
        float dx = (px[i] - point.x) * scale;
        float dy = (py[i] - point.y) * scale;
        float dz = (pz[i] - point.z) * scale;
        squared[i] = dx * dx + dy * dy + dz * dz;
    }
    for (std::size_t i = 0; i < n; ++i)
        lengths[i] = std::sqrt(squared[i]);
    for (std::size_t i = 0; i < n; ++i) {
        float dx = (px[i] - point.x) * scale;
        float dy = (py[i] - point.y) * scale;
        float dz = (pz[i] - point.z) * scale;
        // keep is 1 beyond the threshold and 0 within it; the divisor is then
        // the length itself or a harmless 1 + length. One division gives the
        // falloff and the unit direction together.
        float keep = lengths[i] > kPushDirectionThreshold ? 1.0f : 0.0f;
        float divisor = (lengths[i] + (1.0f - keep)) * (1.0f + squared[i]);
        float gain = forceDt / divisor * keep;
        vx[i] += dx * gain;
        vy[i] += dy * gain;
        vz[i] += dz * gain;
    }
}

// One block of the output: unit normals (zero where the sum is zero) and
// positions, interleaved as the mesh stores them. The sums are read as
// plain floats, four a vertex, and split into one array per axis first, so
// that the arithmetic runs over contiguous floats.
void writeBlock(std::size_t n, const float* __restrict sums, const float* __restrict px,
                const float* __restrict py, const float* __restrict pz,
                sl::Vec3* __restrict positions, sl::Vec3* __restrict normals) {
    float sx[kBlock], sy[kBlock], sz[kBlock], lengths[kBlock];
    for (std::size_t i = 0; i < n; ++i) {
        sx[i] = sums[4 * i];
        sy[i] = sums[4 * i + 1];
        sz[i] = sums[4 * i + 2];
        lengths[i] = sx[i] * sx[i] + sy[i] * sy[i] + sz[i] * sz[i];
    }
    for (std::size_t i = 0; i < n; ++i)
        lengths[i] = std::sqrt(lengths[i]);
    for (std::size_t i = 0; i < n; ++i) {
        float keep = lengths[i] > 1e-12f ? 1.0f : 0.0f;
        float inverse = 1.0f / (lengths[i] + (1.0f - keep)) * keep;
        sx[i] *= inverse;
        sy[i] *= inverse;
        sz[i] *= inverse;
    }
    for (std::size_t i = 0; i < n; ++i) {
        normals[i].x = sx[i];
        normals[i].y = sy[i];
        normals[i].z = sz[i];
        positions[i].x = px[i];
        positions[i].y = py[i];
        positions[i].z = pz[i];
    }
}

}  // namespace

void DeformerVertices::reset(const sl::Vec3* rest, std::size_t vertexCount, const int* triangles,
                             std::size_t indexCount) {
    for (std::vector<float>* a :
         {&restX_, &restY_, &restZ_, &posX_, &posY_, &posZ_, &velX_, &velY_, &velZ_}) {
        a->assign(vertexCount, 0.0f);
    }
    for (std::size_t i = 0; i < vertexCount; ++i) {
        restX_[i] = posX_[i] = rest[i].x;
        restY_[i] = posY_[i] = rest[i].y;
        restZ_[i] = posZ_[i] = rest[i].z;
    }
    triangles_.clear();
    triangles_.reserve(indexCount - indexCount % 3);
    droppedTriangles_ = 0;
    const long count = static_cast<long>(vertexCount);
    for (std::size_t t = 0; t + 2 < indexCount; t += 3) {
        int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++droppedTriangles_;
            continue;
        }
        triangles_.insert(triangles_.end(), {a, b, c});
    }
    packedPositions_.assign(vertexCount, Float4{0, 0, 0, 0});
    normalSums_.assign(vertexCount, Float4{0, 0, 0, 0});
}

void DeformerVertices::springStep(float dt, float uniformScale, const SpringSettings& spring) {
    const float keepFactor = spring.retention - spring.damping * dt;
    const float step = dt / uniformScale;
    springLoop(vertexCount(), restX_.data(), restY_.data(), restZ_.data(), posX_.data(),
               posY_.data(), posZ_.data(), velX_.data(), velY_.data(), velZ_.data(), uniformScale,
               spring.springForce, dt, keepFactor, step);
}

void DeformerVertices::addForce(sl::Vec3 localPoint, const PushSettings& push, float dt,
                                float uniformScale) {
    const std::size_t n = vertexCount();
    for (std::size_t base = 0; base < n; base += kBlock) {
        std::size_t m = std::min(kBlock, n - base);
        pushBlock(m, posX_.data() + base, posY_.data() + base, posZ_.data() + base,
                  velX_.data() + base, velY_.data() + base, velZ_.data() + base, localPoint,
                  uniformScale, push.force * push.reducer * dt);
    }
}

void DeformerVertices::accumulateFaceNormals() {
    const std::size_t n = vertexCount();
    Float4* packed = packedPositions_.data();
    for (std::size_t i = 0; i < n; ++i)
        packed[i] = Float4{posX_[i], posY_[i], posZ_[i], 0.0f};
    Float4* sums = normalSums_.data();
    for (std::size_t i = 0; i < n; ++i)
        sums[i] = Float4{0, 0, 0, 0};
    const int* tri = triangles_.data();
    const std::size_t indexCount = triangles_.size();
    for (std::size_t t = 0; t < indexCount; t += 3) {
        const int a = tri[t], b = tri[t + 1], c = tri[t + 2];
        const Float4 e = packed[b] - packed[a];
        const Float4 f = packed[c] - packed[a];
        // The cross product e × f, lane by lane: (y z x) * (z x y) - (z x y) * (y z x).
        const Float4 eYZX = __builtin_shufflevector(e, e, 1, 2, 0, 3);
        const Float4 eZXY = __builtin_shufflevector(e, e, 2, 0, 1, 3);
        const Float4 fYZX = __builtin_shufflevector(f, f, 1, 2, 0, 3);
        const Float4 fZXY = __builtin_shufflevector(f, f, 2, 0, 1, 3);
        const Float4 face = eYZX * fZXY - eZXY * fYZX;
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
}

void DeformerVertices::writeMesh(sl::Vec3* positions, sl::Vec3* normals) {
    accumulateFaceNormals();
    const std::size_t n = vertexCount();
    for (std::size_t base = 0; base < n; base += kBlock) {
        std::size_t m = std::min(kBlock, n - base);
        writeBlock(m, reinterpret_cast<const float*>(normalSums_.data() + base),
                   posX_.data() + base, posY_.data() + base, posZ_.data() + base, positions + base,
                   normals + base);
    }
}

void DeformerVertices::setPosition(std::size_t i, sl::Vec3 p) {
    posX_[i] = p.x;
    posY_[i] = p.y;
    posZ_[i] = p.z;
}

void DeformerVertices::setVelocity(std::size_t i, sl::Vec3 v) {
    velX_[i] = v.x;
    velY_[i] = v.y;
    velZ_[i] = v.z;
}

}  // namespace slime
