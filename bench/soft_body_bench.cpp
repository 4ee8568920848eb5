// The simulated slime's soft body: one 60 fps frame (its fixed sub-steps
// and the vertices and normals written out) on pillow meshes of about
// 2,500, 10,000 and 40,000 vertices, at rest and with two fingers pulling
// apart (each grabbing the surface within its radius).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "game/slime/sim/soft_body.h"
#include "platform/visual/mesh.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A pillow with rings K and segments J has (2K - 1) J + 2 vertices.
std::shared_ptr<sl::Mesh> pillowOf(int vertices) {
    sl::PrimitiveRecipe recipe;
    recipe.primitive = "pillow";
    recipe.outline = "heart";
    recipe.size = {2, 2, 1};
    int rings = 4;
    while ((2 * rings - 1) * (2 * rings + 1) + 2 < vertices)
        ++rings;
    recipe.rings = rings;
    recipe.segments = 2 * rings + 1;
    return sl::makePrimitive(recipe);
}

void BM_SoftBodyFrame(benchmark::State& state) {
    std::shared_ptr<sl::Mesh> mesh = pillowOf(static_cast<int>(state.range(0)));
    const bool pulling = state.range(1) != 0;
    slime::SoftBody body;
    body.setMesh(mesh->vertices, mesh->triangles);
    std::vector<sl::Vec3> positions, normals;
    if (pulling) {
        body.grab(0, {-0.5f, 0, -0.4f});
        body.grab(1, {0.5f, 0, -0.4f});
    }
    float t = 0;
    for (auto _ : state) {
        if (pulling) {
            // Back and forth, so the body never comes to rest.
            t += kDt;
            const float pull = 0.5f + 0.4f * std::sin(t * 3);
            body.moveFinger(0, {-0.5f - pull, 0, -0.4f});
            body.moveFinger(1, {0.5f + pull, 0, -0.4f});
        }
        body.step(kDt);
        body.writeVertices(positions, normals);
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["vertices"] = static_cast<double>(mesh->vertexCount());
}
BENCHMARK(BM_SoftBodyFrame)
    ->ArgsProduct({{2500, 10000, 40000}, {0, 1}})
    ->ArgNames({"vertices", "fingers"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
