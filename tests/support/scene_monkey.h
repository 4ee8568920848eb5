// The random player over one real scene, as each activity's suite runs it,
// on the game's content with the activities not built yet stubbed (a home
// button may lead into the shell). Nothing may be found: no error, no dead
// end. A share is some seeds of some seconds, each seed at one frame step
// in turn or at every step; SL_MONKEY_SEEDS / SL_MONKEY_SECONDS make any
// share a long sweep at every step:
//   SL_MONKEY_SEEDS=200 SL_MONKEY_SECONDS=60 build/release/sl_tests --gtest_filter='...'
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/harness/monkey.h"
#include "tests/support/play_steps.h"
#include "tests/support/stub_activities.h"

namespace sl::test {

struct MonkeyShare {
    int seeds = 3;
    int firstSeed = 1;
    double seconds = 8;
    bool everyStep = false;       // each seed at 1/30, 1/60 and 1/120 s
    int minActions = 1;           // 0: a splash that plays on its own may offer nothing
    std::vector<std::string> allowedErrors = {};  // known reports, not findings
};

inline int monkeySetting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

// One content folder for several scenes' shares.
inline void expectMonkeyFindsNothing(const std::filesystem::path& content, const std::string& scene,
                                     MonkeyShare share) {
    const bool sweep = std::getenv("SL_MONKEY_SEEDS") != nullptr;
    share.seeds = monkeySetting("SL_MONKEY_SEEDS", share.seeds);
    share.seconds = monkeySetting("SL_MONKEY_SECONDS", static_cast<int>(share.seconds));
    int runs = 0;
    for (int seed = share.firstSeed; seed < share.firstSeed + share.seeds; ++seed) {
        for (size_t s = 0; s < kPlaySteps.size(); ++s) {
            if (!sweep && !share.everyStep && s != static_cast<size_t>(seed) % kPlaySteps.size())
                continue;
            SCOPED_TRACE(scene + ", seed " + std::to_string(seed) + ", step " +
                         std::to_string(kPlaySteps[s]));
            PlayOptions game;
            game.contentDir = content;
            game.fixedStep = kPlaySteps[s];
            MonkeyOptions o;
            o.seed = static_cast<uint64_t>(seed);
            o.seconds = share.seconds;
            o.allowedErrors = share.allowedErrors;
            std::ostringstream report;
            MonkeyResult r = runMonkeyOnFreshGame(game, scene, o, report);
            EXPECT_FALSE(r.finding) << report.str();
            EXPECT_GE(r.actions, share.minActions) << "something to do";
            ++runs;
        }
    }
    std::printf("%s: %d runs of %.0f s\n", scene.c_str(), runs, share.seconds);
}

inline void expectMonkeyFindsNothing(const std::string& scene, MonkeyShare share = {}) {
    const std::filesystem::path content = makeShellWithStubActivities();
    expectMonkeyFindsNothing(content, scene, share);
    std::filesystem::remove_all(content);
}

}  // namespace sl::test
