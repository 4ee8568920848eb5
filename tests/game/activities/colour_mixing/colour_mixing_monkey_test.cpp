// The random player on "SlimeMixingColors" for a few seeds at each frame step, with
// the activities it may lead to stubbed: no script error, no dead end.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/harness/monkey.h"
#include "tests/support/play_steps.h"
#include "tests/support/stub_activities.h"

namespace sl::test {
namespace {

class ColourMixingMonkeyTest : public AtEachStep<SteppedTest> {};

TEST_P(ColourMixingMonkeyTest, FindsNothingWrongInAFewSeeds) {
    std::filesystem::path content = makeShellWithStubActivities();
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        PlayOptions game = playOptions();
        game.contentDir = content;
        game.seed = seed;
        MonkeyOptions options;
        options.seed = seed;
        options.seconds = 20;
        std::ostringstream report;
        MonkeyResult result = runMonkeyOnFreshGame(game, "SlimeMixingColors", options, report);
        EXPECT_FALSE(result.finding) << "seed " << seed << ":\n" << report.str();
    }
    std::filesystem::remove_all(content);
}

INSTANTIATE_TEST_SUITE_P(Steps, ColourMixingMonkeyTest, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
