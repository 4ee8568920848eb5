// Whole frames of two activity scenes, headless at 1/60 s, CPU time per
// frame (the renderer is not part of it):
// - the colour-mixing puzzle's kneading frame: a finger held on the slime
//   after a pair is chosen, so each frame stamps paint, pushes the
//   MeshDeformer2 body through its spring step and blends the brush;
// - the rainbow scene's final phase after 9 s of holding: forty beads and
//   the smashed mirror frozen in the bowl, both slimes deforming, the fades
//   running and the bowl's contents sinking every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/activities/colour_mixing/SlimeColorMixing.h"
#include "game/activities/rainbow/rainbowScene.h"
#include "platform/core/log.h"
#include "platform/harness/play.h"

namespace {

using namespace sl;

void BM_KneadingFrame(benchmark::State& state) {
    log::setEchoToStderr(false);
    resetAllClassWide();
    auto play = Play::startScene("SlimeMixingColors");
    play->frames(1);
    play->click("Red");
    play->tap("slime");
    play->click("Yellow");
    play->press("slime");
    play->frames(60);  // past the 50 frames that start the blend
    for (auto _ : state) {
        play->frames(1);
        // Kneading goes on for as long as the benchmark runs.
        play->object("ColorMixing").getComponent<SlimeColorMixing>()->isDone = true;
    }
    play->release();
    log::clear();
}
BENCHMARK(BM_KneadingFrame)->Unit(benchmark::kMicrosecond);

void BM_RainbowFinalPhaseFrame(benchmark::State& state) {
    log::setEchoToStderr(false);
    resetAllClassWide();
    auto play = Play::startScene("rainbow kremble slime");
    play->frames(1);
    // A bead bottle poured and the mirror smashed, then the other steps
    // counted as done.
    play->tap("beadBottle2");
    play->seconds(1.1);
    play->tap("beadBottle2/beadCap2");
    play->seconds(1);
    play->press("bowl");
    play->seconds(4.6);
    play->release();
    play->seconds(1.5);
    play->tap("tool2");
    play->seconds(1.2);
    for (int i = 1; i <= 31; ++i)
        play->tap("mirror" + std::to_string(i));
    play->seconds(1.5);
    play->object("rainbowScene").getComponent<rainbowScene>()->countObj = 7;
    play->frames(2);
    play->press("newslime");
    play->seconds(9);
    for (auto _ : state)
        play->frames(1);
    play->release();
    log::clear();
}
// One second of frames, from 9 s of holding to the end of the fade.
BENCHMARK(BM_RainbowFinalPhaseFrame)->Unit(benchmark::kMicrosecond)->Iterations(60);

}  // namespace
