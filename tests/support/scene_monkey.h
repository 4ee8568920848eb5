// The random player over one real scene, as each activity's suite runs it:
// a few seeds of a few seconds, each seed at one frame step in turn, on the
// game's content with the activities not built yet stubbed (a home button
// may lead into the shell). Nothing may be found: no error, no dead end.
// The long sweep plays every seed at every step:
//   SL_MONKEY_SEEDS=200 SL_MONKEY_SECONDS=60 build/release/sl_tests --gtest_filter='...'
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/harness/monkey.h"
#include "tests/support/play_steps.h"
#include "tests/support/stub_activities.h"

namespace sl::test {

inline int monkeySetting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

inline void expectMonkeyFindsNothing(const std::string& scene, int seeds = 3, double seconds = 8) {
    const std::filesystem::path content = makeShellWithStubActivities();
    const bool sweep = std::getenv("SL_MONKEY_SEEDS") != nullptr;
    seeds = monkeySetting("SL_MONKEY_SEEDS", seeds);
    seconds = monkeySetting("SL_MONKEY_SECONDS", static_cast<int>(seconds));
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
            MonkeyResult r = runMonkeyOnFreshGame(game, scene, o, report);
            EXPECT_FALSE(r.finding) << report.str();
            EXPECT_GT(r.actions, 0);
            ++runs;
        }
    }
    std::filesystem::remove_all(content);
    std::printf("%s: %d runs of %.0f s\n", scene.c_str(), runs, seconds);
}

}  // namespace sl::test
