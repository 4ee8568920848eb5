// The follow-ups' picture tour (docs/screenshots/diy-followups.play) is a
// play script with checks of its own: it plays through at every frame step,
// so the pictures it takes show what the toys really do.
#include <gtest/gtest.h>

#include "platform/harness/play_script.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

class DiyFollowUpsTour : public AtEachStep<SteppedTest> {};

TEST_P(DiyFollowUpsTour, PlaysThroughWithEveryCheckPassing) {
    resetAllClassWide();
    log::clear();
    auto play = Play::startGame(playOptions());
    auto failure = runPlayScript(*play, sourceDir() / "docs" / "screenshots" / "diy-followups.play");
    EXPECT_FALSE(failure) << (failure ? failure->describe() : "");
    EXPECT_EQ(play->activeScene(), "SandboxMixing");
}

INSTANTIATE_TEST_SUITE_P(Steps, DiyFollowUpsTour, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
