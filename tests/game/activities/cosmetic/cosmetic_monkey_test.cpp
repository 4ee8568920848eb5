// The random player on the cosmetic scenes: a few seeds each, a few
// seconds at every frame step, must find nothing (no script error, no dead
// end). The large sweep is the same run by hand (docs/cosmetic.md).
#include <gtest/gtest.h>

#include <sstream>

#include "platform/harness/monkey.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

class CosmeticMonkey : public ::testing::TestWithParam<float> {};

TEST_P(CosmeticMonkey, FindsNothingWrongInTheCosmeticScenes) {
    for (const char* scene : {"kremble slime 2"}) {
        for (uint64_t seed : {11, 12, 13}) {
            resetAllClassWide();
            PlayOptions game;
            game.fixedStep = GetParam();
            MonkeyOptions options;
            options.seed = seed;
            options.seconds = 8;
            std::ostringstream report;
            MonkeyResult result = runMonkeyOnFreshGame(game, scene, options, report);
            EXPECT_FALSE(result.finding) << scene << ", seed " << seed << ":\n" << report.str();
            EXPECT_GT(result.actions, 5) << scene << " offers something to do";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, CosmeticMonkey, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
