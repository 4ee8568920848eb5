// The squish deformer's frame (one push, the spring pass, the mesh and its
// normals) on grid meshes of growing size: the game's kernel and, beside
// it, the plain one-vertex-at-a-time version. The kernel's series also
// reports "x_plain", how many times faster it is than the plain version on
// the same mesh (timed here in CPU time of this thread, the two versions
// in turn, median of seven pairs, so that a busy machine disturbs the
// ratio less than comparing the two series does).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "bench/deformer_reference.h"
#include "game/slime/deformer_kernel.h"

namespace {

using slime::reference::makeGrid;
using slime::reference::PlainDeformer;

constexpr float kDt = 1.0f / 60.0f;
const slime::SpringSettings kSpring{20, 5, 1};
const slime::PushSettings kPush{10, 1};
const sl::Vec3 kPushPoint{0.1f, -0.2f, -0.1f};

int sideFor(int vertexCount) {
    int side = 2;
    while (side * side < vertexCount)
        ++side;
    return side;
}

struct KernelFrame {
    explicit KernelFrame(int vertexCount) {
        std::vector<sl::Vec3> vertices;
        std::vector<int> triangles;
        makeGrid(sideFor(vertexCount), vertices, triangles);
        body.reset(vertices.data(), vertices.size(), triangles.data(), triangles.size());
        positions.resize(vertices.size());
        normals.resize(vertices.size());
    }
    void run() {
        body.addForce(kPushPoint, kPush, kDt, 1.0f);
        body.frameStep(kDt, 1.0f, kSpring, positions.data(), normals.data());
    }
    slime::DeformerVertices body;
    std::vector<sl::Vec3> positions, normals;
};

struct PlainFrame {
    explicit PlainFrame(int vertexCount) : body(grid(vertexCount), triangles) {}
    std::vector<sl::Vec3> grid(int vertexCount) {
        std::vector<sl::Vec3> vertices;
        makeGrid(sideFor(vertexCount), vertices, triangles);
        return vertices;
    }
    void run() {
        body.addDeformingForce(kPushPoint, kPush, kDt);
        body.frameStep(kDt, 1.0f, kSpring);
    }
    std::vector<int> triangles;
    PlainDeformer body;
};

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

template <class Frame>
double secondsPerFrame(Frame& frame, int frames) {
    double start = threadSeconds();
    for (int i = 0; i < frames; ++i)
        frame.run();
    return (threadSeconds() - start) / frames;
}

// The plain version's time over the kernel's, from runs taken in turn
// (plain, kernel, plain, kernel...) and the median of the pairs' ratios:
// the shared machine's speed drifts, and a pair sees the same speed.
double medianRatio(PlainFrame& plain, KernelFrame& kernel, int frames) {
    std::vector<double> ratios;
    for (int run = 0; run < 7; ++run) {
        double plainSeconds = secondsPerFrame(plain, frames);
        double kernelSeconds = secondsPerFrame(kernel, frames);
        ratios.push_back(plainSeconds / kernelSeconds);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

void BM_DeformerFrame_Plain(benchmark::State& state) {
    PlainFrame frame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        frame.run();
        benchmark::DoNotOptimize(frame.body.meshNormals.data());
    }
    state.counters["vertices"] = static_cast<double>(frame.body.displacedVertices.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DeformerFrame_Kernel(benchmark::State& state) {
    KernelFrame frame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        frame.run();
        benchmark::DoNotOptimize(frame.normals.data());
    }
    state.counters["vertices"] = static_cast<double>(frame.body.vertexCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));

    // The ratio, outside the timed loop.
    int frames = std::max(2, static_cast<int>(2000000 / state.range(0)));
    PlainFrame plain(static_cast<int>(state.range(0)));
    KernelFrame kernel(static_cast<int>(state.range(0)));
    state.counters["x_plain"] = medianRatio(plain, kernel, frames);
}

BENCHMARK(BM_DeformerFrame_Plain)
    ->Arg(2500)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(160000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeformerFrame_Kernel)
    ->Arg(2500)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(160000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
