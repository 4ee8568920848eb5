// The random player over each free-play scene: no script error, no dead
// end, at each frame step. Every other activity is a stub that shows the
// end panel (tests/support/stub_activities.h), so a trip home and into
// another activity finds nothing of that activity's and comes back round. A few short seeds
// run with the suite; the full sweep is the same test with more seeds and
// time (docs/freeplay.md has the command).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "platform/harness/monkey.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"
#include "tests/support/stub_activities.h"

namespace sl::test {
namespace {

const char* const kFreePlayScenes[] = {"slime poking", "pop it", "SlimePookingActivity",
                                       "SlimeStrecth", "racket slime", "slime new"};

// The shell with every activity but the free-play scenes stubbed.
std::filesystem::path shellWithOnlyFreePlay() {
    const std::filesystem::path dir = makeShellWithStubActivities();
    const std::set<std::string> kept(std::begin(kFreePlayScenes), std::end(kFreePlayScenes));
    std::ifstream in(dir / "scenes" / "build.yaml");
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        for (const char* scene : kActivityScenes) {
            const std::string entry = "{name: \"" + std::string(scene) + "\", file: ";
            if (!kept.count(scene) && line.find(entry) != std::string::npos)
                line = "  - " + entry + "stub_activity.yaml}";
        }
        out << line << "\n";
    }
    in.close();
    std::ofstream(dir / "scenes" / "build.yaml") << out.str();
    return dir;
}

class FreeplayMonkey : public ::testing::TestWithParam<float> {};

TEST_P(FreeplayMonkey, FindsNothingWrongInTheFreePlayScenes) {
    static const std::filesystem::path content = shellWithOnlyFreePlay();
    const char* seedsSetting = std::getenv("SL_MONKEY_SEEDS");
    const char* secondsSetting = std::getenv("SL_MONKEY_SECONDS");
    const uint64_t seeds = seedsSetting ? std::strtoull(seedsSetting, nullptr, 10) : 2;
    const double seconds = secondsSetting ? std::strtod(secondsSetting, nullptr) : 6;
    for (const char* scene : kFreePlayScenes) {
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
