// The heaviest frame of the free-play scenes: the pop-it board with five
// fingers down, each casting its ray over the thirty skinned bubbles every
// frame while the popped ones run their blend shapes. One iteration is one
// frame of the whole engine (input, scripts, routines, physics; headless,
// so no drawing).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/harness/play.h"

namespace {

using namespace sl;

void BM_PopItFrameWithFiveFingersDown(benchmark::State& state) {
    log::setEchoToStderr(false);
    auto play = Play::startScene("pop it");
    play->frames(1);
    const std::vector<std::string> bubbles{"bubble1", "bubble8", "bubble15", "bubble22", "bubble29"};
    std::vector<Vec2> start;
    for (const std::string& b : bubbles)
        start.push_back(play->screenPointOf(b));
    play->pressTogether(bubbles);
    int frame = 0;
    for (auto _ : state) {
        // The fingers wander sideways over the board in step, so the rays
        // keep meeting bubbles; all five move in the one frame.
        const float dx = static_cast<float>((frame % 120) - 60) * 2;
        for (int finger = 0; finger < 5; ++finger)
            play->device().fingerMove(finger, start[finger] + Vec2{dx, 0});
        play->frames(1);
        ++frame;
    }
    play->releaseAll();
    log::clear();
}

BENCHMARK(BM_PopItFrameWithFiveFingersDown)->Unit(benchmark::kMicrosecond);

}  // namespace
