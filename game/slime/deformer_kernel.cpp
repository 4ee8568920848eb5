#include "game/slime/deformer_kernel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#define SL_HAVE_SSE 1
#else
#define SL_HAVE_SSE 0
#endif

// The frame's loops are built twice on x86-64, for AVX2 and for the plain
// instruction set, from one body forced inline into both; the AVX2 build
// runs where the processor has it, unless usePlainVectorCode(true).
#if defined(__GNUC__) && defined(__x86_64__)
#define SL_HAVE_AVX2_BUILD 1
#else
#define SL_HAVE_AVX2_BUILD 0
#endif

namespace slime {

// The three steps that use x86 instructions directly, with plain forms for
// other processors (the phones the game moves to later).
inline Float4 squareRoots(Float4 v) {
#if SL_HAVE_SSE
    return _mm_sqrt_ps(v);
#else
    return Float4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}
inline void storeBypassingCache(float* p, Float4 v) {
#if SL_HAVE_SSE
    _mm_stream_ps(p, v);
#else
    std::memcpy(p, &v, 16);
#endif
}
inline void fenceStreamedStores() {
#if SL_HAVE_SSE
    _mm_sfence();
#endif
}

// Raw pointers to the state, so that the loops see arrays that do not
// overlap.
struct DeformerArrays {
    const float* restX;
    const float* restY;
    const float* restZ;
    float* posX;
    float* posY;
    float* posZ;
    float* velX;
    float* velY;
    float* velZ;
};

namespace {

// Vertices per block of the vertex pass.
constexpr std::size_t kBlock = 256;

// From this many vertices on the mesh is written with streaming stores
// (its positions and normals then take 3 MB, well beyond a second-level
// cache).
constexpr std::size_t kStreamingVertexCount = 1 << 17;

}  // namespace

struct SpringStep {
    float springForce;
    float dt;
    float keepFactor;  // retention - damping * dt
    float scale;
    float step;  // dt / scale
};

namespace {

// The velocity gain of a push on a vertex at scaled offset (dx, dy, dz):
// forceTimesDt / (1 + |d|²) / |d|, or 0 within the threshold. Written as
// arithmetic rather than a branch so that loops calling it vectorise; the
// divisor is then the length itself or a harmless 1 + length. One division
// gives the falloff and the unit direction together.
inline float pushGain(float dx, float dy, float dz, float forceTimesDt) {
    const float squared = dx * dx + dy * dy + dz * dz;
    const float length = std::sqrt(squared);
    const float keep = length > kPushDirectionThreshold ? 1.0f : 0.0f;
    return forceTimesDt / ((length + (1.0f - keep)) * (1.0f + squared)) * keep;
}

inline void pushLoop(std::size_t n, const float* __restrict px, const float* __restrict py,
                     const float* __restrict pz, float* __restrict vx, float* __restrict vy,
                     float* __restrict vz, const QueuedPush& push) {
    const float s = push.uniformScale, x = push.point.x, y = push.point.y, z = push.point.z;
    for (std::size_t i = 0; i < n; ++i) {
        const float dx = (px[i] - x) * s, dy = (py[i] - y) * s, dz = (pz[i] - z) * s;
        const float gain = pushGain(dx, dy, dz, push.forceTimesDt);
        vx[i] += dx * gain;
        vy[i] += dy * gain;
        vz[i] += dz * gain;
    }
}

// The last queued push and the spring in one loop, for the common frame
// with one push: the velocity gains the push, then the spring acts on it.
inline void pushAndSpringLoop(std::size_t n, const float* __restrict rx, const float* __restrict ry,
                              const float* __restrict rz, float* __restrict px,
                              float* __restrict py, float* __restrict pz, float* __restrict vx,
                              float* __restrict vy, float* __restrict vz, const QueuedPush& push,
                              const SpringStep& k) {
    const float s = push.uniformScale, x = push.point.x, y = push.point.y, z = push.point.z;
    for (std::size_t i = 0; i < n; ++i) {
        const float ox = (px[i] - x) * s, oy = (py[i] - y) * s, oz = (pz[i] - z) * s;
        const float gain = pushGain(ox, oy, oz, push.forceTimesDt);
        const float pushedX = vx[i] + ox * gain;
        const float pushedY = vy[i] + oy * gain;
        const float pushedZ = vz[i] + oz * gain;
        const float dx = (px[i] - rx[i]) * k.scale;
        const float dy = (py[i] - ry[i]) * k.scale;
        const float dz = (pz[i] - rz[i]) * k.scale;
        const float nvx = (pushedX - dx * k.springForce * k.dt) * k.keepFactor;
        const float nvy = (pushedY - dy * k.springForce * k.dt) * k.keepFactor;
        const float nvz = (pushedZ - dz * k.springForce * k.dt) * k.keepFactor;
        vx[i] = nvx;
        vy[i] = nvy;
        vz[i] = nvz;
        px[i] += nvx * k.step;
        py[i] += nvy * k.step;
        pz[i] += nvz * k.step;
    }
}

inline void springLoop(std::size_t n, const float* __restrict rx, const float* __restrict ry,
                       const float* __restrict rz, float* __restrict px, float* __restrict py,
                       float* __restrict pz, float* __restrict vx, float* __restrict vy,
                       float* __restrict vz, const SpringStep& k) {
    for (std::size_t i = 0; i < n; ++i) {
        const float dx = (px[i] - rx[i]) * k.scale;
        const float dy = (py[i] - ry[i]) * k.scale;
        const float dz = (pz[i] - rz[i]) * k.scale;
        const float nvx = (vx[i] - dx * k.springForce * k.dt) * k.keepFactor;
        const float nvy = (vy[i] - dy * k.springForce * k.dt) * k.keepFactor;
        const float nvz = (vz[i] - dz * k.springForce * k.dt) * k.keepFactor;
        vx[i] = nvx;
        vy[i] = nvy;
        vz[i] = nvz;
        px[i] += nvx * k.step;
        py[i] += nvy * k.step;
        pz[i] += nvz * k.step;
    }
}

inline Float4 load4(const float* p) {
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Four vertices' x, y and z (one Float4 each) as the mesh keeps them,
// three floats a vertex: 48 bytes in three Float4s. Every step takes two
// lanes from each of two vectors in place (one shufps or unpck each), eight
// in all; free-form shuffles here compile to byte shuffles and ors that
// take half as long again. With `packed`, also the four vertices as
// (x, y, z, unspecified), three more steps from the same pieces.
inline void interleave(Float4 x, Float4 y, Float4 z, Float4 out[3], Float4* packed = nullptr) {
    const Float4 xy01 = __builtin_shufflevector(x, y, 0, 4, 1, 5);      // x0 y0 x1 y1
    const Float4 xy23 = __builtin_shufflevector(x, y, 2, 6, 3, 7);      // x2 y2 x3 y3
    const Float4 zx01 = __builtin_shufflevector(z, x, 0, 0, 5, 5);      // z0 z0 x1 x1
    const Float4 yz11 = __builtin_shufflevector(y, z, 1, 1, 5, 5);      // y1 y1 z1 z1
    const Float4 zxy23 = __builtin_shufflevector(z, xy23, 2, 3, 6, 7);  // z2 z3 x3 y3
    out[0] = __builtin_shufflevector(xy01, zx01, 0, 1, 4, 6);           // x0 y0 z0 x1
    out[1] = __builtin_shufflevector(yz11, xy23, 0, 2, 4, 5);           // y1 z1 x2 y2
    out[2] = __builtin_shufflevector(zxy23, zxy23, 0, 2, 3, 1);         // z2 x3 y3 z3
    if (packed) {
        packed[0] = out[0];                                        // x0 y0 z0 x1
        packed[1] = __builtin_shufflevector(xy01, z, 2, 3, 5, 5);  // x1 y1 z1 z1
        packed[2] = __builtin_shufflevector(xy23, z, 0, 1, 6, 6);  // x2 y2 z2 z2
        packed[3] = __builtin_shufflevector(xy23, z, 2, 3, 7, 7);  // x3 y3 z3 z3
    }
}

// Stores four interleaved vertices at out. With `stream` (out is then
// 16-byte aligned) the stores bypass the cache: a large mesh is written
// once a frame and read next by the upload, not by this loop.
inline void storeFourVec3(sl::Vec3* out, const Float4 v[3], bool stream) {
    float* p = reinterpret_cast<float*>(out);
    if (stream) {
        for (int k = 0; k < 3; ++k)
            storeBypassingCache(p + 4 * k, v[k]);
    } else {
        for (int k = 0; k < 3; ++k)
            std::memcpy(p + 4 * k, &v[k], 16);
    }
}

// Positions out to the mesh and to the packed copy. Groups of four are
// interleaved in registers; the rest one by one.
inline void writePositionsLoop(std::size_t n, const float* __restrict px,
                               const float* __restrict py, const float* __restrict pz,
                               Float4* __restrict packed, sl::Vec3* __restrict positions,
                               bool stream) {
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const Float4 x = load4(px + i), y = load4(py + i), z = load4(pz + i);
        Float4 v[3];
        interleave(x, y, z, v, packed + i);
        storeFourVec3(positions + i, v, stream);
    }
    for (; i < n; ++i) {
        packed[i] = Float4{px[i], py[i], pz[i], 0.0f};
        positions[i] = {px[i], py[i], pz[i]};
    }
}

// One block of the vertex pass: the queued pushes, the spring (if given),
// the positions out (if given).
[[gnu::always_inline]] inline void vertexBlock(std::size_t b, std::size_t m,
                                               const DeformerArrays& a, const QueuedPush* pushes,
                                               int pushCount, const SpringStep* spring,
                                               sl::Vec3* positions, Float4* packed, bool stream) {
    // With a spring step, the last push shares its loop.
    const int separatePushes = spring && pushCount > 0 ? pushCount - 1 : pushCount;
    for (int p = 0; p < separatePushes; ++p) {
        pushLoop(m, a.posX + b, a.posY + b, a.posZ + b, a.velX + b, a.velY + b, a.velZ + b,
                 pushes[p]);
    }
    if (spring && pushCount > 0) {
        pushAndSpringLoop(m, a.restX + b, a.restY + b, a.restZ + b, a.posX + b, a.posY + b,
                          a.posZ + b, a.velX + b, a.velY + b, a.velZ + b, pushes[pushCount - 1],
                          *spring);
    } else if (spring) {
        springLoop(m, a.restX + b, a.restY + b, a.restZ + b, a.posX + b, a.posY + b, a.posZ + b,
                   a.velX + b, a.velY + b, a.velZ + b, *spring);
    }
    if (positions) {
        writePositionsLoop(m, a.posX + b, a.posY + b, a.posZ + b, packed, positions + b, stream);
    }
}

// y z x of a Float4 (the unused lane stays).
inline Float4 yzx(Float4 v) {
    return __builtin_shufflevector(v, v, 1, 2, 0, 3);
}

// Adds to each strip vertex the face normals of its strip triangles. The
// face normal of the triangle after edges d and e is cross(d, e) for even
// triangles and cross(e, d) for odd ones (the strip's winding alternates).
// What is summed is that cross product with its lanes turned to (z x y),
// which takes one shuffle fewer a triangle: d * yzx(e) - yzx(d) * e. The
// final pass turns the sums back. The loop takes an even and an odd
// triangle a turn.
// The ring entry at a byte offset (the plan stores offsets, which address
// without a shift).
inline const Float4& entry(const Float4* ring, std::uint32_t offset) {
    return *reinterpret_cast<const Float4*>(reinterpret_cast<const char*>(ring) + offset);
}
inline Float4& entry(Float4* ring, std::uint32_t offset) {
    return *reinterpret_cast<Float4*>(reinterpret_cast<char*>(ring) + offset);
}

[[gnu::always_inline]] inline void stripNormalSums(const std::uint32_t* __restrict strip,
                                                   const std::size_t* __restrict starts,
                                                   std::size_t first, std::size_t end,
                                                   const Float4* __restrict packed,
                                                   Float4* __restrict sums) {
    const Float4 zero{0, 0, 0, 0};
    for (std::size_t s = first; s < end; ++s) {
        const std::uint32_t* w = strip + starts[s];
        const std::size_t m = starts[s + 1] - starts[s];
        std::uint32_t twoBackAt = w[0], oneBackAt = w[1];
        Float4 previous = entry(packed, oneBackAt);
        Float4 d = previous - entry(packed, twoBackAt);
        Float4 dTurned = yzx(d);
        // The face normals of the two triangles before the current one.
        Float4 twoBack = zero, oneBack = zero;
        std::size_t j = 2;
        for (; j + 1 < m; j += 2) {
            const std::uint32_t currentAt = w[j], nextAt = w[j + 1];
            const Float4 current = entry(packed, currentAt);
            const Float4 e = current - previous;
            const Float4 eTurned = yzx(e);
            const Float4 even = d * eTurned - dTurned * e;
            // w[j - 2] has now seen all its strip triangles: j-4, j-3, j-2.
            const Float4 shared = oneBack + even;
            entry(sums, twoBackAt) += twoBack + shared;
            const Float4 next = entry(packed, nextAt);
            const Float4 f = next - current;
            const Float4 fTurned = yzx(f);
            const Float4 odd = f * eTurned - fTurned * e;
            entry(sums, oneBackAt) += shared + odd;
            twoBack = even;
            oneBack = odd;
            twoBackAt = currentAt;
            oneBackAt = nextAt;
            previous = next;
            d = f;
            dTurned = fTurned;
        }
        if (j < m) {
            const Float4 e = entry(packed, w[j]) - previous;
            const Float4 even = d * yzx(e) - dTurned * e;
            entry(sums, twoBackAt) += twoBack + oneBack + even;
            twoBack = oneBack;
            oneBack = even;
        }
        entry(sums, w[m - 2]) += twoBack + oneBack;
        entry(sums, w[m - 1]) += oneBack;
    }
}

// Unit normals from the sums (zero where a sum is zero), written as the
// mesh stores them; the sums are left at zero for the next frame.
inline void normaliseFour(const Float4 zxy[4], Float4 out[3]) {
    // Four sums of (z, x, y, unused) to one Float4 per axis; the unused
    // lanes are left out.
    const Float4 a = __builtin_shufflevector(zxy[0], zxy[1], 0, 4, 1, 5);  // z0 z1 x0 x1
    const Float4 b = __builtin_shufflevector(zxy[0], zxy[1], 2, 6, 3, 7);  // y0 y1 0 0
    const Float4 c = __builtin_shufflevector(zxy[2], zxy[3], 0, 4, 1, 5);  // z2 z3 x2 x3
    const Float4 d = __builtin_shufflevector(zxy[2], zxy[3], 2, 6, 3, 7);  // y2 y3 0 0
    Float4 x = __builtin_shufflevector(a, c, 2, 3, 6, 7);
    Float4 y = __builtin_shufflevector(b, d, 0, 1, 4, 5);
    Float4 z = __builtin_shufflevector(a, c, 0, 1, 4, 5);
    // 1 / length from an exact square root and division, four lanes at a
    // time. The reciprocal square root estimate with a Newton step, which
    // looks cheaper, measured slower: its chain of five dependent multiplies
    // holds up the pass more than the divider does. Zero (and near-zero)
    // sums give zero normals.
    const Float4 squared = x * x + y * y + z * z;
    const Float4 inverse =
        squared > 1e-24f ? Float4{1, 1, 1, 1} / squareRoots(squared) : Float4{0, 0, 0, 0};
    interleave(x * inverse, y * inverse, z * inverse, out);
}

[[gnu::always_inline]] inline void normaliseSpan(std::size_t n, Float4* __restrict sums,
                                                 sl::Vec3* __restrict normals, bool stream) {
    const Float4 zero{0, 0, 0, 0};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        Float4 out[3];
        normaliseFour(sums + i, out);
        for (int k = 0; k < 4; ++k)
            sums[i + k] = zero;
        storeFourVec3(normals + i, out, stream);
    }
    // The last few one at a time, through the same four-wide arithmetic.
    for (; i < n; ++i) {
        const Float4 one[4] = {sums[i], zero, zero, zero};
        Float4 out[3];
        normaliseFour(one, out);
        normals[i] = {out[0][0], out[0][1], out[0][2]};
        sums[i] = zero;
    }
}

// The whole frame over the blocks: after each block, the strips and the
// normals the plan says are ready (when normals are wanted).
bool isAligned16(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % 16 == 0;
}

[[gnu::always_inline]] inline void framePassBody(std::size_t n, const DeformerArrays& a,
                                                 const QueuedPush* pushes, int pushCount,
                                                 const SpringStep* spring, sl::Vec3* positions,
                                                 sl::Vec3* normals, const NormalsPlan& plan,
                                                 Float4* packed, Float4* sums) {
    // Streaming stores only for meshes well beyond the caches, and only on
    // 16-byte boundaries: blocks start at multiples of 256 vertices and the
    // plan's normal runs at multiples of four, so an aligned array stays
    // aligned at every start.
    const bool large = n >= kStreamingVertexCount;
    const bool streamPositions = large && isAligned16(positions);
    const bool streamNormals = large && isAligned16(normals);
    const std::size_t ringMask = plan.ringSize - 1;
    std::size_t stripsDone = 0, normalsDone = 0;
    for (std::size_t b = 0, k = 0; b < n; b += kBlock, ++k) {
        const std::size_t m = std::min(kBlock, n - b);
        vertexBlock(b, m, a, pushes, pushCount, spring, positions, packed + (b & ringMask),
                    streamPositions);
        if (!normals)
            continue;
        stripNormalSums(plan.offsets.data(), plan.starts.data(), stripsDone, plan.stripsReady[k],
                        packed, sums);
        stripsDone = plan.stripsReady[k];
        // The ready vertices, in runs that do not wrap round the ring.
        while (normalsDone < plan.normalsReady[k]) {
            const std::size_t slot = normalsDone & ringMask;
            const std::size_t run =
                std::min(plan.normalsReady[k] - normalsDone, plan.ringSize - slot);
            normaliseSpan(run, sums + slot, normals + normalsDone,
                          streamNormals && normalsDone % 4 == 0);
            normalsDone += run;
        }
    }
    if (streamPositions || streamNormals)
        fenceStreamedStores();  // the streamed stores are visible to all before returning
}

void framePassPlain(std::size_t n, const DeformerArrays& a, const QueuedPush* pushes, int pushCount,
                    const SpringStep* spring, sl::Vec3* positions, sl::Vec3* normals,
                    const NormalsPlan& plan, Float4* packed, Float4* sums) {
    framePassBody(n, a, pushes, pushCount, spring, positions, normals, plan, packed, sums);
}

#if SL_HAVE_AVX2_BUILD
__attribute__((target("avx2"))) void framePassAvx2(std::size_t n, const DeformerArrays& a,
                                                   const QueuedPush* pushes, int pushCount,
                                                   const SpringStep* spring, sl::Vec3* positions,
                                                   sl::Vec3* normals, const NormalsPlan& plan,
                                                   Float4* packed, Float4* sums) {
    framePassBody(n, a, pushes, pushCount, spring, positions, normals, plan, packed, sums);
}
#endif

std::atomic<bool> plainVectorCode{false};

void framePass(std::size_t n, const DeformerArrays& a, const QueuedPush* pushes, int pushCount,
               const SpringStep* spring, sl::Vec3* positions, sl::Vec3* normals,
               const NormalsPlan& plan, Float4* packed, Float4* sums) {
#if SL_HAVE_AVX2_BUILD
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    if (hasAvx2 && !plainVectorCode.load(std::memory_order_relaxed)) {
        framePassAvx2(n, a, pushes, pushCount, spring, positions, normals, plan, packed, sums);
        return;
    }
#endif
    framePassPlain(n, a, pushes, pushCount, spring, positions, normals, plan, packed, sums);
}

}  // namespace

void usePlainVectorCode(bool plain) {
    plainVectorCode.store(plain);
}

bool hasAvx2VectorCode() {
#if SL_HAVE_AVX2_BUILD
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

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
    plan_ = planNormals(triangles_, vertexCount, kBlock);
    packedPositions_.assign(plan_.ringSize, Float4{0, 0, 0, 0});
    normalSums_.assign(plan_.ringSize, Float4{0, 0, 0, 0});
    queued_ = 0;
}

void DeformerVertices::run(const SpringStep* spring, sl::Vec3* positions, sl::Vec3* normals) {
    const DeformerArrays arrays{restX_.data(), restY_.data(), restZ_.data(),
                                posX_.data(),  posY_.data(),  posZ_.data(),
                                velX_.data(),  velY_.data(),  velZ_.data()};
    framePass(vertexCount(), arrays, queue_.data(), queued_, spring, positions, normals, plan_,
              packedPositions_.data(), normalSums_.data());
    queued_ = 0;
}

void DeformerVertices::addForce(sl::Vec3 localPoint, const PushSettings& push, float dt,
                                float uniformScale) {
    if (queued_ == kPushQueueSize)
        run(nullptr, nullptr, nullptr);
    queue_[queued_++] = {localPoint, uniformScale, push.force * push.reducer * dt};
}

void DeformerVertices::springStep(float dt, float uniformScale, const SpringSettings& spring) {
    const SpringStep step{spring.springForce, dt, spring.retention - spring.damping * dt,
                          uniformScale, dt / uniformScale};
    run(&step, nullptr, nullptr);
}

void DeformerVertices::writeMesh(sl::Vec3* positions, sl::Vec3* normals) {
    run(nullptr, positions, normals);
}

void DeformerVertices::frameStep(float dt, float uniformScale, const SpringSettings& spring,
                                 sl::Vec3* positions, sl::Vec3* normals) {
    const SpringStep step{spring.springForce, dt, spring.retention - spring.damping * dt,
                          uniformScale, dt / uniformScale};
    run(&step, positions, normals);
}

sl::Vec3 DeformerVertices::velocity(std::size_t i) const {
    sl::Vec3 v{velX_[i], velY_[i], velZ_[i]};
    for (int p = 0; p < queued_; ++p) {
        const QueuedPush& push = queue_[p];
        const float s = push.uniformScale;
        const float dx = (posX_[i] - push.point.x) * s, dy = (posY_[i] - push.point.y) * s,
                    dz = (posZ_[i] - push.point.z) * s;
        const float gain = pushGain(dx, dy, dz, push.forceTimesDt);
        v.x += dx * gain;
        v.y += dy * gain;
        v.z += dz * gain;
    }
    return v;
}

void DeformerVertices::setPosition(std::size_t i, sl::Vec3 p) {
    run(nullptr, nullptr, nullptr);
    posX_[i] = p.x;
    posY_[i] = p.y;
    posZ_[i] = p.z;
}

void DeformerVertices::setVelocity(std::size_t i, sl::Vec3 v) {
    run(nullptr, nullptr, nullptr);
    velX_[i] = v.x;
    velY_[i] = v.y;
    velZ_[i] = v.z;
}

}  // namespace slime
