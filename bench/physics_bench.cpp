// Physics costs: a ray against a 20,000-triangle mesh collider (a pointer
// pick on a detailed bowl), and one fixed step with 100 pieces resting on a
// floor, asleep as Bullet leaves them and kept awake.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/script.h"
#include "tests/physics/bowl_mesh.h"

namespace {

std::unique_ptr<sl::Engine> makeEngine() {
    sl::log::setEchoToStderr(false);
    sl::EngineOptions o;
    o.prefs = sl::makeMemoryPreferenceStore();
    return std::make_unique<sl::Engine>(std::move(o));
}

// Times one ray per iteration against a single static mesh. Setup, including the list of rays,
// stays outside the timed loop.
void BM_RaycastMesh20kTriangles(benchmark::State& state) {
    auto engine = makeEngine();
    sl::test::MeshData bowl = sl::test::makeBowl(2.0f, 100, 100);
    sl::GameObject* o = engine->createObject("Bowl");
    auto* mesh = o->addComponent<sl::MeshCollider>();
    mesh->setMesh(bowl.vertices, bowl.triangles, bowl.uvs);
    // Rays from a camera above, spread over the bowl.
    std::vector<sl::Ray> rays;
    // Turning 2.4 radians a step, close to the golden angle, keeps neighbouring targets apart, and
    // the square root spreads them evenly by area: i = 64 gives r = 0.9, so a quarter of the rays
    // fall in the inner quarter of the disc.
    for (int i = 0; i < 256; ++i) {
        float a = static_cast<float>(i) * 2.4f;
        float r = 1.8f * std::sqrt(static_cast<float>(i) / 256.0f);
        sl::Vec3 target{r * std::cos(a), -1, r * std::sin(a)};
        sl::Vec3 from{0, 6, -4};
        rays.push_back({from, target - from});
    }
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        sl::RaycastHit hit;
        hits += sl::Physics::raycast(rays[next], hit) ? 1 : 0;
        // Cycling through all 256 rays keeps one lucky or costly path from deciding the figure.
        next = (next + 1) % rays.size();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["triangles"] = static_cast<double>(mesh->triangleCount());
    // A miss can cost less than a hit, so the time is only comparable between runs with a similar
    // hit rate.
    state.counters["hit_rate"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastMesh20kTriangles)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep100RestingPieces(benchmark::State& state) {
    bool keepAwake = state.range(0) != 0;
    auto engine = makeEngine();
    sl::GameObject* floor = engine->createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<sl::BoxCollider>()->size = {40, 1, 40};
    std::vector<sl::Rigidbody*> bodies;
    for (int i = 0; i < 100; ++i) {
        sl::GameObject* piece = engine->createObject("Piece" + std::to_string(i));
        // The floor's top is at y = 0 and a piece's underside at 0.21 - 0.2 = 0.01, so each drops
        // a hair. Centres are 1 apart and pieces 0.4 wide, so neighbours don't touch.
        piece->transform().setPosition(
            {static_cast<float>(i % 10) - 4.5f, 0.21f, static_cast<float>(i / 10) - 4.5f});
        piece->addComponent<sl::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        bodies.push_back(piece->addComponent<sl::Rigidbody>());
    }
    auto* world = engine->system<sl::PhysicsWorld>();
    // 250 steps of 0.02 s are 5 simulated seconds, longer than Bullet's default 2 s of stillness
    // before a body may sleep.
    for (int i = 0; i < 250; ++i)
        world->step(0.02f);  // settle
    // Done after settling, so both cases time the same resting layout and differ only in whether
    // Bullet may skip the bodies.
    if (keepAwake) {
        for (sl::Rigidbody* b : bodies)
            b->sim->body->forceActivationState(DISABLE_DEACTIVATION);
    }
    for (auto _ : state)
        world->step(0.02f);
    int asleep = 0;
    for (sl::Rigidbody* b : bodies)
        asleep += b->isSleeping() ? 1 : 0;
    state.counters["asleep"] = asleep;
}
BENCHMARK(BM_PhysicsStep100RestingPieces)
    ->ArgName("awake")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
