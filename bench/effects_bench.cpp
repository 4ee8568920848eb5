// Per-step costs of the physics-driven effects: a 16 x 16 cloth lying in a
// bowl (falling, then at rest), and a fluid emitter keeping about 150
// drops alive in the bowl (their rays and their spreading).
#include <benchmark/benchmark.h>

#include "platform/physics/cloth.h"
#include "platform/physics/physics_world.h"
#include "platform/script.h"
#include "platform/visual/fluid_emitter.h"
#include "platform/visual/renderers.h"

namespace {

// Both benchmarks start from this engine. The bowl is a real triangle mesh given to a
// MeshCollider, with nothing added to draw it, and preferences stay in memory.
std::unique_ptr<sl::Engine> makeEngineWithBowl() {
    sl::log::setEchoToStderr(false);
    sl::EngineOptions o;
    o.prefs = sl::makeMemoryPreferenceStore();
    auto engine = std::make_unique<sl::Engine>(std::move(o));
    sl::PrimitiveRecipe recipe;
    recipe.primitive = "bowl";
    recipe.size = {2.4f, 0.8f, 2.4f};
    recipe.rim = 0.12f;
    recipe.segments = 32;
    recipe.rings = 10;
    auto bowl = sl::makePrimitive(recipe);
    engine->createObject("Bowl")->addComponent<sl::MeshCollider>()->setMesh(
        bowl->vertices, bowl->triangles, bowl->uvs);
    return engine;
}

void BM_ClothStepInABowl(benchmark::State& state) {
    auto engine = makeEngineWithBowl();
    sl::GameObject* mask = engine->createObject("Mask");
    mask->transform().setPosition({0, 1, 0});
    mask->addComponent<sl::MeshFilter>();
    auto* cloth = mask->addComponent<sl::Cloth>();
    cloth->size = {1.3f, 1.3f};
    cloth->resolution = 16;
    // The argument is simulated seconds run before timing. The timed loop then advances the same
    // cloth 0.02 s per iteration, so 50 iterations are one more simulated second.
    engine->runSeconds(state.range(0));  // 0: still falling; 4: at rest
    // Stepping the world directly leaves the rest of the engine's frame out of the figure.
    auto* world = sl::PhysicsWorld::of(engine.get());
    for (auto _ : state)
        world->step(0.02f);
    state.counters["points"] = cloth->pointCount();
}
BENCHMARK(BM_ClothStepInABowl)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_FluidFrameInABowl(benchmark::State& state) {
    auto engine = makeEngineWithBowl();
    sl::GameObject* tap = engine->createObject("Tap");
    tap->transform().setPosition({0.4f, 1.4f, 0.2f});
    // Half a turn about x points the tap's local y axis down, towards the bowl.
    tap->transform().setRotation(sl::Quat::euler({180, 0, 0}));
    auto* fluid = tap->addComponent<sl::FluidEmitter>();
    fluid->rate = 60;
    // Three seconds at 60 drops a second emit about 180, more than the 150 or so that stay alive,
    // so the count has levelled off before timing.
    engine->runSeconds(3);
    for (auto _ : state)
        engine->step(1.0f / 60.0f);
    state.counters["drops"] = fluid->particleCount();
}
BENCHMARK(BM_FluidFrameInABowl)->Unit(benchmark::kMicrosecond);

}  // namespace
