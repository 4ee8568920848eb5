// A few seeds of the random player over the gold scenes at each step; the
// activities the build list lacks are stubs, so leaving through the end
// panel or home is no finding. The large sweep is run by hand
// (docs/gold.md).
#include <gtest/gtest.h>

#include <sstream>

#include "platform/harness/monkey.h"
#include "tests/support/play_steps.h"
#include "tests/support/stub_activities.h"

namespace sl::test {
namespace {

class GoldMonkeyAtOneStep : public SteppedTest {};
using GoldMonkey = AtEachStep<GoldMonkeyAtOneStep>;

TEST_P(GoldMonkey, FindsNothingWrongInTheGoldScenes) {
    const auto content = makeShellWithStubActivities();
    for (const char* scene : {"kremble slime GOLD", "goldSimulation"}) {
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(::testing::Message() << scene << " seed " << seed);
            PlayOptions game = playOptions();
            game.contentDir = content;
            MonkeyOptions options;
            options.seed = seed;
            options.seconds = 15;
            std::ostringstream report;
            MonkeyResult result = runMonkeyOnFreshGame(std::move(game), scene, options, report);
            EXPECT_FALSE(result.finding) << report.str();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, GoldMonkey, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
