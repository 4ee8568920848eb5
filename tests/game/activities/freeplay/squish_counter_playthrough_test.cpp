// SquishCounter played through its fixture scene with real taps.
#include <gtest/gtest.h>

#include "game/activities/freeplay/SquishCounter.h"
#include "platform/harness/play.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Four taps on one slime show that the count does not stop at the goal: it runs on to 4, while the
// star, not found at 2, is found from the third tap on.
TEST(SquishCounterTest, TheThirdSquishShowsTheStarAndLaterOnesCountOn) {
    PlayOptions options;
    options.contentDir = fixtureDir("activities");
    auto play = Play::startScene("SquishCounter", options);
    auto* counter = play->object("Slime").getComponent<SquishCounter>();
    // Stops the test if the component is missing, since the checks below read through the pointer.
    ASSERT_NE(counter, nullptr);

    play->tap("Slime");
    play->tap("Slime");
    EXPECT_EQ(counter->squishes, 2);
    EXPECT_EQ(play->find("Star"), nullptr) << "hidden before the goal";

    play->tap("Slime");
    EXPECT_NE(play->find("Star"), nullptr);
    play->tap("Slime");
    EXPECT_EQ(counter->squishes, 4);
    EXPECT_NE(play->find("Star"), nullptr);
}

}  // namespace
}  // namespace sl::test
