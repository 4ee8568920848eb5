// The slime's per-frame work allocates nothing after set-up: the squish
// deformer's frame step and its pushes (a full push queue included), and
// the soft body's steps with fingers landing, pulling and lifting. Allocations are counted by replacing the
// global operators new and delete of the test program (every form, so that
// memory always goes back the way it came); the count only moves while a
// test asks for it, on the asking thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "bench/deformer_reference.h"
#include "game/slime/deformer_kernel.h"
#include "game/slime/sim/soft_body.h"
#include "platform/visual/mesh.h"

namespace {

// Replaces the program's global new and delete so that a test can show that a stretch of work
// makes no heap allocation through them. The forms of new lead to allocate or allocateAligned,
// which add to a per-thread count while a flag is set, and the forms of delete pass the memory to
// free. A test finishes its set-up, sets the flag and zeroes the count, runs the work and clears
// the flag before it checks the count, because a check may allocate too.
thread_local bool countingAllocations = false;
thread_local long allocationCount = 0;

// Serves the forms without an alignment. It takes memory from malloc, so calling operator new
// again, which would recurse, is avoided. Direct calls to malloc elsewhere are not counted.
void* allocate(std::size_t size) {
    if (countingAllocations)
        ++allocationCount;
    // malloc(0) may return null, which would look like running out of memory here, while operator
    // new must give a non-null pointer even for size 0.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    if (countingAllocations)
        ++allocationCount;
    const std::size_t a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc may require: 100
    // bytes at alignment 64 become (100 + 63) / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}

}  // namespace

// The operators stand between the two unnamed namespaces because replacements take effect only in
// the global namespace.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
// The nothrow forms report failure as null. They are noexcept, so letting bad_alloc out would end
// the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
// Forwards to the single-object form, so an array request still counts once.
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& tag) noexcept {
    return operator new(size, align, tag);
}
// free suits memory from both malloc and aligned_alloc and accepts null, so every form of delete
// can share this body and ignore the size and alignment it is given.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
// The nothrow forms of delete are called when a constructor throws inside a nothrow new
// expression.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

TEST(DeformerAllocation, FrameStepAndPushesAllocateNothing) {
    std::vector<sl::Vec3> v;
    std::vector<int> t;
    slime::reference::makeGrid(40, v, t);
    slime::DeformerVertices body;
    body.reset(v.data(), v.size(), t.data(), t.size());
    // The output buffers get their full size before counting starts, so writing into them needs no
    // growth.
    std::vector<sl::Vec3> positions(v.size()), normals(v.size());
    const float dt = 1.0f / 60.0f;

    countingAllocations = true;
    allocationCount = 0;
    // The first frame is counted as well, so a buffer created lazily on first use would fail the
    // test.
    for (int frame = 0; frame < 5; ++frame) {
        // More pushes than the queue holds in one frame.
        for (int p = 0; p < slime::DeformerVertices::kPushQueueSize + 2; ++p)
            body.addForce({0.1f * p, 0, -0.1f}, {10, 1}, dt, 1.0f);
        body.frameStep(dt, 1.0f, {20, 5, 1}, positions.data(), normals.data());
        body.springStep(dt, 1.0f, {20, 5, 1});
        body.writeMesh(positions.data(), normals.data());
    }
    countingAllocations = false;
    EXPECT_EQ(allocationCount, 0);

    // The counter itself works.
    countingAllocations = true;
    allocationCount = 0;
    std::vector<int> grown(100);
    // Storing the address in a volatile pointer keeps the compiler from dropping an otherwise
    // unused allocation.
    int* volatile kept = grown.data();
    countingAllocations = false;
    (void)kept;
    // The vector asks for its 100 ints in one request. Without this check a counter that never
    // moved would pass as zero allocations.
    EXPECT_EQ(allocationCount, 1);
}

TEST(SoftBodyAllocation, StepsAndFingersAllocateNothing) {
    sl::PrimitiveRecipe recipe;
    recipe.primitive = "pillow";
    recipe.size = {2, 2, 1};
    recipe.segments = 40;
    recipe.rings = 12;
    std::shared_ptr<sl::Mesh> mesh = sl::makePrimitive(recipe);
    slime::SoftBody body;
    body.setMesh(mesh->vertices, mesh->triangles);
    std::vector<sl::Vec3> positions(mesh->vertices.size()), normals(mesh->vertices.size());

    countingAllocations = true;
    allocationCount = 0;
    // Three rounds of 20 frames: fingers land on frames 0, 20 and 40 and lift on 19, 39 and 59, so
    // grabbing again after a release is counted too.
    for (int frame = 0; frame < 60; ++frame) {
        if (frame % 20 == 0) {
            body.grab(1, {0, 0.5f, -0.5f});
            body.grab(2, {0, -0.5f, -0.5f});
        }
        // The fingers pull apart along y, from 0.5 and -0.5 to 1.45 and -1.45 on the last frame of
        // a round.
        body.moveFinger(1, {0, 0.5f + 0.05f * (frame % 20), -0.6f});
        body.moveFinger(2, {0, -0.5f - 0.05f * (frame % 20), -0.6f});
        if (frame % 20 == 19) {
            body.release(1);
            body.release(2);
            // The poke comes right after the release and before the step, so that step handles
            // both.
            body.poke({0, 0, -0.5f}, {0, 0, 1}, 0.2f, 0.3f);
        }
        body.step(1.0f / 60.0f);
        body.writeVertices(positions, normals);
    }
    countingAllocations = false;
    EXPECT_EQ(allocationCount, 0);
}

}  // namespace
