// Frames per second of every scene in the build list, drawn offscreen at
// 720x1280 through the same path as the game (SDL's offscreen driver, this
// machine's OpenGL). The list is read from scenes/build.yaml when the
// benchmark starts, so scenes added later are measured without a change
// here. Each scene first runs 3 s of game time, so its entry sequence (fades,
// tweens in, a splash moving on) is over and what is measured is the scene
// as a child plays it; the label names the scene active by then.
#ifdef SL_WITH_RENDER

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <yaml-cpp/yaml.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/build_folders.h"
#include "platform/render/desktop.h"
#include "platform/script.h"

namespace {

constexpr float kEntrySeconds = 3;

void renderScene(benchmark::State& state, const std::string& scene) {
    sl::log::setEchoToStderr(false);
    sl::EngineOptions o;
    o.contentDir = sl::sourceDir();
    o.prefs = sl::makeMemoryPreferenceStore();
    auto engine = std::make_unique<sl::Engine>(std::move(o));
    sl::render::DesktopOptions options;
    options.offscreen = true;
    options.audio = false;
    std::string error;
    auto desktop = sl::render::desktopBackend().open(*engine, options, error);
    if (!desktop) {
        state.SkipWithError(("no offscreen renderer: " + error).c_str());
        return;
    }
    engine->scenes().loadBuildList();
    if (!engine->scenes().loadNow(scene)) {
        state.SkipWithError(("the scene " + scene + " does not load").c_str());
        return;
    }
    engine->runFrames(static_cast<int>(kEntrySeconds / engine->fixedStep()));
    for (auto _ : state) {
        engine->step();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel("in " + engine->scenes().activeName() + ", " + desktop->describe());
}

// One benchmark per scene of the build list, registered before main runs.
const bool registered = [] {
    std::vector<std::string> names;
    try {
        YAML::Node list = YAML::LoadFile((sl::sourceDir() / "scenes" / "build.yaml").string());
        for (const YAML::Node& entry : list["scenes"])
            names.push_back(entry["name"].as<std::string>());
    } catch (const YAML::Exception&) {
        return false;  // the benchmark list simply has no scene entries
    }
    for (const std::string& name : names) {
        benchmark::RegisterBenchmark(("BM_RenderScene/" + name).c_str(),
                                     [name](benchmark::State& s) { renderScene(s, name); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0)
            ->UseRealTime();
    }
    return true;
}();

}  // namespace

#endif  // SL_WITH_RENDER
