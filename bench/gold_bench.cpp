// CPU time of one frame of the gold activity while the bead step's 100
// dynamic beads settle in the bowl: one colour variant shown, the four
// others hidden. The beads are poured through the held button as a child
// pours them; each iteration is then one frame, starting from the pour's
// end, so the figure covers beads falling, colliding and coming to rest.
#include <benchmark/benchmark.h>

#include "game/activities/gold/goldScene.h"
#include "platform/core/log.h"
#include "platform/harness/play.h"

namespace {

using namespace sl;

std::unique_ptr<Play> goldWithBeadsPoured() {
    log::setEchoToStderr(false);
    auto play = Play::startScene("kremble slime GOLD", PlayOptions{});
    play->frames(2);
    play->click("GoldColor1");
    play->frames(2);
    play->tap("goldScene/orbiz");
    play->seconds(0.8);
    play->press("goldScene/Canvas/orbeezBtn");
    play->seconds(2.1);
    play->release();
    return play;
}

void BM_GoldFrameWithBeadsSettling(benchmark::State& state) {
    auto play = goldWithBeadsPoured();
    auto& scene = *play->object("goldScene").getComponent<goldScene>();
    for (auto _ : state)
        play->frames(1);
    state.counters["beads"] = scene.countOrbeez;
    log::clear();
}
BENCHMARK(BM_GoldFrameWithBeadsSettling)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
