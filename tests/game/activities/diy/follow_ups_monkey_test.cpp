// The random player over the DIY follow-up toys and the mixing sandbox: a
// few seeds each, a few seconds each, one at each frame step, with nothing
// found (no error, no dead end). A home button may take it into the shell,
// whose activities not built yet are stubs. The long sweep is by hand:
//   SL_MONKEY_SEEDS=200 SL_MONKEY_SECONDS=60 build/release/sl_tests
//     --gtest_filter='Scenes/DiyFollowUpsMonkey.*'
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/harness/monkey.h"
#include "tests/support/play_steps.h"
#include "tests/support/stub_activities.h"

namespace sl::test {
namespace {

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

class DiyFollowUpsMonkey : public ::testing::TestWithParam<const char*> {};

// Each seed at one step in turn; a sweep (SL_MONKEY_SEEDS set) plays every
// seed at every step.
TEST_P(DiyFollowUpsMonkey, FindsNothingWrong) {
    const std::filesystem::path content = makeShellWithStubActivities();
    const bool sweep = std::getenv("SL_MONKEY_SEEDS") != nullptr;
    const int seeds = fromEnvironment("SL_MONKEY_SEEDS", 3);
    const double seconds = fromEnvironment("SL_MONKEY_SECONDS", 8);
    int runs = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        for (size_t s = 0; s < kPlaySteps.size(); ++s) {
            if (!sweep && s != static_cast<size_t>(seed) % kPlaySteps.size())
                continue;
            SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(kPlaySteps[s]));
            PlayOptions game;
            game.contentDir = content;
            game.fixedStep = kPlaySteps[s];
            MonkeyOptions o;
            o.seed = static_cast<uint64_t>(seed);
            o.seconds = seconds;
            std::ostringstream report;
            MonkeyResult r = runMonkeyOnFreshGame(game, GetParam(), o, report);
            EXPECT_FALSE(r.finding) << report.str();
            EXPECT_GT(r.actions, 0);
            ++runs;
        }
    }
    std::filesystem::remove_all(content);
    std::printf("%s: %d runs of %.0f s, no finding expected\n", GetParam(), runs, seconds);
}

INSTANTIATE_TEST_SUITE_P(Scenes, DiyFollowUpsMonkey,
                         ::testing::Values("slime pressing machine", "jellyScene", "SlimeColoring",
                                           "SandboxMixing"),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

}  // namespace
}  // namespace sl::test
