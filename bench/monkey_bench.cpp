// Throughput of the random player over the shell scenes: simulated seconds
// of play per real second (the "sim_s" rate), one 60-second run per
// iteration, a new seed each time, from each shell scene. Loads of activity
// scenes that are not built yet and the download scene's offline reports
// are allowed; a run that ends early on a finding counts the time it played.
// Real time, so the fresh data folder each run makes (SQLite) is counted.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/harness/monkey.h"

namespace {

using namespace sl;

void BM_MonkeyOnShellScene(benchmark::State& state, const char* scene) {
    log::setEchoToStderr(false);
    MonkeyOptions options;
    options.seconds = 60;
    options.allowedErrors = {"because it is not in the build list", "Could not deliver the scene",
                             "is in cache", "not in cacshe"};
    double simulated = 0;
    for (auto _ : state) {
        ++options.seed;
        std::ostringstream report;
        MonkeyResult r = runMonkeyOnFreshGame(PlayOptions{}, scene, options, report);
        simulated += r.seconds;
        log::clear();
    }
    state.counters["sim_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_MonkeyOnShellScene, Startup, "Startup")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MonkeyOnShellScene, main_menu_s, "main_menu_s")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MonkeyOnShellScene, selection_scene, "selection_scene")
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MonkeyOnShellScene, SandboxSquish, "SandboxSquish")
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
