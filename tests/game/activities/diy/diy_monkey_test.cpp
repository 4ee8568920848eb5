// The random player on "DIYslime": a few seeds at each frame step find no
// error and no dead end (the full sweep is run by hand, docs/diy.md).
#include <gtest/gtest.h>

#include <sstream>

#include "platform/harness/monkey.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

class DiyMonkey : public AtEachStep<SteppedTest> {};

TEST_P(DiyMonkey, FindsNothingWrongInTheDiyScene) {
    for (uint64_t seed : {1, 2, 3}) {
        MonkeyOptions o;
        o.seed = seed;
        o.seconds = 12;
        std::ostringstream report;
        MonkeyResult r = runMonkeyOnFreshGame(playOptions(), "DIYslime", o, report);
        EXPECT_FALSE(r.finding) << "seed " << seed << ":\n" << report.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, DiyMonkey, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
