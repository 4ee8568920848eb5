// Per-frame cost of the engine core: scripts with an empty Update, and live
// routines waiting a frame at a time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/script.h"

namespace {

class EmptyUpdate : public sl::Script {
public:
    void Update() override {}
};

class Looper : public sl::Script {
public:
    sl::Routine loop() {
        while (true)
            co_await sl::nextFrame();
    }
};

// Built by appending: g++ 12 warns falsely on "x" + std::to_string(i) here.
std::string objectName(const char* prefix, int i) {
    std::string name = prefix;
    name.append(std::to_string(i));
    return name;
}

std::unique_ptr<sl::Engine> makeEngine() {
    sl::log::setEchoToStderr(false);
    sl::EngineOptions o;
    o.prefs = sl::makeMemoryPreferenceStore();
    return std::make_unique<sl::Engine>(std::move(o));
}

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    auto engine = makeEngine();
    for (int i = 0; i < state.range(0); ++i) {
        engine->createObject(objectName("s", i))->addComponent<EmptyUpdate>();
    }
    engine->step();  // Start runs once
    for (auto _ : state)
        engine->step();
    state.counters["scripts"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithLiveRoutines(benchmark::State& state) {
    auto engine = makeEngine();
    for (int i = 0; i < state.range(0); ++i) {
        auto* l = engine->createObject(objectName("r", i))->addComponent<Looper>();
        l->startRoutine(l->loop());
    }
    engine->step();
    for (auto _ : state)
        engine->step();
    state.counters["routines"] = static_cast<double>(engine->routines().liveCount());
}
BENCHMARK(BM_FrameWithLiveRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
