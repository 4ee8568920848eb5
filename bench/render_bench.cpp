// Frames per second of the renderer at the game's 720x1280 on this
// machine's OpenGL (Mesa's software llvmpipe here), through SDL's
// offscreen driver: 1,000 lit boxes and one ~10,000-vertex slime whose
// blend shape moves every frame, so its vertices stream each frame. A frame
// is the whole engine step: gathering the scene, drawing, and waiting for
// the GPU to finish. The sandbox benchmark draws the game's own
// SandboxSquish scene (wet slime and lid, contact shadows, the wall
// gradient and gingham cloth, nearly every pixel shaded) with a finger
// pressing the slime, so its dent streams every frame; its second run
// makes every material plain and shadowless, to show what the looks cost
// on the same machine at the same moment. The simulator benchmark draws
// "SlimeSimulate" with the heart on, hearts strewn at half the slider and
// two fingers pulling the slime apart, so the soft body steps and streams
// every frame.
#ifdef SL_WITH_RENDER

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/app/build_folders.h"
#include "platform/harness/play.h"
#include "platform/render/desktop.h"
#include "platform/script.h"
#include "platform/visual/renderers.h"

namespace {

// An engine on contentDir drawing offscreen at 720x1280 with `scene`
// loaded; null (the benchmark skipped, saying why) when either fails.
struct OffscreenRun {
    std::unique_ptr<sl::Engine> engine;
    std::unique_ptr<sl::render::Desktop> desktop;
};

OffscreenRun openOffscreen(benchmark::State& state, const std::filesystem::path& contentDir,
                           const char* scene) {
    sl::log::setEchoToStderr(false);
    sl::EngineOptions o;
    o.contentDir = contentDir;
    o.prefs = sl::makeMemoryPreferenceStore();
    OffscreenRun run;
    run.engine = std::make_unique<sl::Engine>(std::move(o));
    sl::render::DesktopOptions options;
    options.offscreen = true;
    options.audio = false;
    std::string error;
    run.desktop = sl::render::desktopBackend().open(*run.engine, options, error);
    if (!run.desktop) {
        state.SkipWithError(("no offscreen renderer: " + error).c_str());
        return {};
    }
    run.engine->scenes().loadBuildList();
    if (!run.engine->scenes().loadNow(scene)) {
        state.SkipWithError((std::string("the ") + scene + " scene does not load").c_str());
        return {};
    }
    return run;
}

void BM_RenderCrowdFrame(benchmark::State& state) {
    OffscreenRun run =
        openOffscreen(state, sl::sourceDir() / "tests/fixtures/render", "Crowd");
    if (!run.engine)
        return;
    sl::Engine& engine = *run.engine;
    auto* slime = engine.find("Big Slime")->getComponent<sl::SkinnedMeshRenderer>();
    engine.step();
    int frame = 0;
    for (auto _ : state) {
        slime->setBlendShapeWeight(0, 50 + 50 * std::sin(0.1f * static_cast<float>(frame++)));
        engine.step();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["objects"] =
        static_cast<double>(engine.findObjectsOfType<sl::MeshRenderer>().size());
    state.counters["slime_vertices"] = static_cast<double>(slime->sharedMesh->vertexCount());
    state.SetLabel(run.desktop->describe());
}
BENCHMARK(BM_RenderCrowdFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_RenderSandboxFrame(benchmark::State& state) {
    OffscreenRun run = openOffscreen(state, sl::sourceDir(), "SandboxSquish");
    if (!run.engine)
        return;
    sl::Engine& engine = *run.engine;
    const bool plain = state.range(0) == 1;
    if (plain) {
        for (sl::MeshRenderer* r : engine.findObjectsOfType<sl::MeshRenderer>()) {
            for (sl::Material* m : r->materials()) {
                m->look = sl::MaterialLook::plain;
                m->shadow = 0;
            }
        }
    }
    sl::Play play(engine);
    play.frames(2);
    play.press("slime");
    for (auto _ : state) {
        engine.step();
        glFinish();
    }
    play.release();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::string(plain ? "plain materials, " : "as authored, ") +
                   run.desktop->describe());
}
BENCHMARK(BM_RenderSandboxFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

void BM_RenderSimulatorFrame(benchmark::State& state) {
    OffscreenRun run = openOffscreen(state, sl::sourceDir(), "SlimeSimulate");
    if (!run.engine)
        return;
    sl::Engine& engine = *run.engine;
    sl::Play play(engine);
    play.frames(2);
    for (const char* button : {"Shape2", "Colour1", "Sparkle3"}) {
        play.click(button);
        play.frames(1);
    }
    const char* slime = "Stage/SlimeStand/Slime";
    const sl::Vec2 centre = play.screenPointOf(slime);
    play.pressAt(centre + sl::Vec2{-90, 0}, 0);
    play.pressAt(centre + sl::Vec2{90, 0}, 1);
    float t = 0;
    for (auto _ : state) {
        // Back and forth, so the body never rests.
        t += 1.0f / 60.0f;
        const float apart = 90 + 80 * std::sin(t * 3);
        play.moveToPoint(centre + sl::Vec2{-apart, 0}, 0);
        play.moveToPoint(centre + sl::Vec2{apart, 0}, 1);
        glFinish();
    }
    play.releaseAll();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(run.desktop->describe());
}
BENCHMARK(BM_RenderSimulatorFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

#endif  // SL_WITH_RENDER
