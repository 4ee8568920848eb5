// The deformer's frame step and its pushes allocate nothing after set-up,
// a full push queue included. Allocations are counted by replacing the
// global operators new and delete of the test program (every form, so that
// memory always goes back the way it came); the count only moves while a
// test asks for it, on the asking thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "bench/deformer_reference.h"
#include "game/slime/deformer_kernel.h"

namespace {

// The flag and the count are thread_local, so work on another thread neither moves this count nor
// races with it. A test switches the flag on, zeroes the count, does its work and switches the
// flag off before reading.
thread_local bool countingAllocations = false;
thread_local long allocationCount = 0;

// Behind every unaligned form of new, the array and nothrow ones included, so each request is
// counted once whichever form the caller used.
void* allocate(std::size_t size) {
    if (countingAllocations)
        ++allocationCount;
    // malloc(0) may return null, which would be taken for a failure here, while operator new has
    // to return a real pointer; a request for 0 bytes therefore asks for 1.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    if (countingAllocations)
        ++allocationCount;
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc takes a size that is a multiple of the alignment, so the size is rounded up:
    // 100 bytes at alignment 64 give (100 + 63) / 64 = 1, times 64 = 64 for integer division of
    // 163 by 64 being 2, hence 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}

}  // namespace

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
// The helper reports failure by throwing, but this form promises null, so the exception has to end
// here; leaving a noexcept function would terminate the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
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
// Memory from malloc and from aligned_alloc both goes back through free, so no delete form needs
// its size or alignment argument.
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
// Called when a constructor throws inside a nothrow new expression; ordinary delete expressions
// use the forms above.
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
    // The output arrays get their full size before counting starts, so only the deformer's own
    // allocations can show.
    std::vector<sl::Vec3> positions(v.size()), normals(v.size());
    const float dt = 1.0f / 60.0f;

    countingAllocations = true;
    allocationCount = 0;
    for (int frame = 0; frame < 5; ++frame) {
        // More pushes than the queue holds in one frame.
        for (int p = 0; p < slime::DeformerVertices::kPushQueueSize + 2; ++p)
            body.addForce({0.1f * p, 0, -0.1f}, {10, 1}, dt, 1.0f);
        body.frameStep(dt, 1.0f, {20, 5, 1}, positions.data(), normals.data());
        body.springStep(dt, 1.0f, {20, 5, 1});
        body.writeMesh(positions.data(), normals.data());
    }
    // Counting stops before the check, so nothing the test framework allocates is included.
    countingAllocations = false;
    EXPECT_EQ(allocationCount, 0);

    // The counter itself works.
    countingAllocations = true;
    allocationCount = 0;
    std::vector<int> grown(100);
    // The volatile pointer makes the buffer's address observable, so the compiler cannot drop the
    // allocation and leave the count at 0.
    int* volatile kept = grown.data();
    countingAllocations = false;
    (void)kept;
    EXPECT_EQ(allocationCount, 1);
}

}  // namespace
