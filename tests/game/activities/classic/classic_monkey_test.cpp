// The random player over each classic scene: a few seeds of a few seconds
// at each frame step, in the game with the activities not built yet
// stubbed (so leaving through the shell is no finding). Once it found
// scene 4 a dead end: after the zoom nothing was there to tap, since the
// scene reads the pointer itself; its play area now has a collider.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/harness/monkey.h"
#include "tests/support/play_steps.h"
#include "tests/support/stub_activities.h"

namespace sl::test {
namespace {

TEST(ClassicMonkey, FindsNothingWrongInTheClassicScenes) {
    const std::filesystem::path content = makeShellWithStubActivities();
    const char* seedsSetting = std::getenv("SL_MONKEY_SEEDS");
    const char* secondsSetting = std::getenv("SL_MONKEY_SECONDS");
    const uint64_t seeds = seedsSetting ? std::strtoull(seedsSetting, nullptr, 10) : 2;
    const double seconds = secondsSetting ? std::strtod(secondsSetting, nullptr) : 12;
    for (const char* scene :
         {"mixing", "scene1_s", "scene2_s", "scene3_s", "scene4_s", "scene5_s", "Pudlock1"}) {
        for (float step : kPlaySteps) {
            for (uint64_t seed = 1; seed <= seeds; ++seed) {
                PlayOptions game;
                game.contentDir = content;
                game.fixedStep = step;
                MonkeyOptions o;
                o.seed = seed;
                o.seconds = seconds;
                std::ostringstream report;
                MonkeyResult r = runMonkeyOnFreshGame(game, scene, o, report);
                EXPECT_FALSE(r.finding) << scene << ", seed " << seed << ", step " << step << ":\n"
                                        << report.str();
            }
        }
    }
    std::filesystem::remove_all(content);
}

}  // namespace
}  // namespace sl::test
