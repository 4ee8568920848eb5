// The free-play play script (tests/fixtures/freeplay/free_play.play), which
// takes every free-play scene to its reload or home, passes at each frame
// step: its timings are in seconds, so it holds at any step.
#include <gtest/gtest.h>

#include "platform/harness/play_script.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

class FreePlayScript : public AtEachStep<SteppedTest> {};

TEST_P(FreePlayScript, EveryFreePlaySceneReachesItsEndAtThisStep) {
    resetAllClassWide();
    log::clear();
    auto play = Play::startGame(playOptions());
    std::optional<ScriptFailure> failure =
        runPlayScript(*play, fixtureDir("freeplay") / "free_play.play");
    EXPECT_FALSE(failure) << failure->describe();
}

INSTANTIATE_TEST_SUITE_P(Steps, FreePlayScript, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
