// The random player on the rainbow scene and the colour-mixing puzzle, a
// few seeds each at each frame step, with the activities they may lead to
// stubbed: no script error, no dead end.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/harness/monkey.h"
#include "tests/support/play_steps.h"
#include "tests/support/stub_activities.h"

namespace sl::test {
namespace {

class ActivityMonkeyTest : public AtEachStep<SteppedTest> {};

TEST_P(ActivityMonkeyTest, FindsNothingWrongInAFewSeedsOfEachScene) {
    std::filesystem::path content = makeShellWithStubActivities();
    for (const char* scene : {"rainbow kremble slime", "SlimeMixingColors"}) {
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            PlayOptions game = playOptions();
            game.contentDir = content;
            game.seed = seed;
            MonkeyOptions options;
            options.seed = seed;
            options.seconds = 20;
            std::ostringstream report;
            MonkeyResult result = runMonkeyOnFreshGame(game, scene, options, report);
            EXPECT_FALSE(result.finding) << scene << ", seed " << seed << ":\n" << report.str();
        }
    }
    std::filesystem::remove_all(content);
}

INSTANTIATE_TEST_SUITE_P(Steps, ActivityMonkeyTest, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
