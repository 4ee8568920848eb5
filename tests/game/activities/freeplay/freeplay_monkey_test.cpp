// The random player over each free-play scene: no script error, no dead
// end, at each frame step. The shell's activities that are not built yet
// are stubs that show the end panel (tests/support/stub_activities.h), so
// a trip home and into another activity is no finding. A few short seeds
// run with the suite; the full sweep is the same test with more seeds and
// time (docs/freeplay.md has the command).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "platform/harness/monkey.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"
#include "tests/support/stub_activities.h"

namespace sl::test {
namespace {

class FreeplayMonkey : public ::testing::TestWithParam<float> {};

TEST_P(FreeplayMonkey, FindsNothingWrongInTheFreePlayScenes) {
    static const std::filesystem::path content = makeShellWithStubActivities();
    const char* seedsSetting = std::getenv("SL_MONKEY_SEEDS");
    const char* secondsSetting = std::getenv("SL_MONKEY_SECONDS");
    const uint64_t seeds = seedsSetting ? std::strtoull(seedsSetting, nullptr, 10) : 2;
    const double seconds = secondsSetting ? std::strtod(secondsSetting, nullptr) : 6;
    for (const char* scene :
         {"slime poking", "pop it", "SlimePookingActivity", "SlimeStrecth", "racket slime", "slime new"}) {
        for (uint64_t seed = 1; seed <= seeds; ++seed) {
            PlayOptions game;
            game.contentDir = content;
            game.fixedStep = GetParam();
            MonkeyOptions o;
            o.seed = seed;
            o.seconds = seconds;
            std::ostringstream report;
            MonkeyResult r = runMonkeyOnFreshGame(std::move(game), scene, o, report);
            EXPECT_FALSE(r.finding) << scene << ", seed " << seed << ":\n" << report.str();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, FreeplayMonkey, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
