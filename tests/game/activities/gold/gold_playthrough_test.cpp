// The gold activity played through from the colour choice to the end
// panel: every item with its own gestures, in the table's order and
// reversed, then the stirring.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/activities/gold/drag_jelly.h"
#include "game/activities/gold/hitDiamond.h"
#include "game/activities/gold/hitlipstick.h"
#include "game/activities/gold/hitrotate.h"
#include "game/activities/gold/splineHit_gold.h"
#include "platform/core/class_wide.h"
#include "tests/game/activities/gold/gold_play.h"

namespace sl::test {
namespace {

// Plays the whole activity twice at each step with colour 2, in the list's order and then
// reversed, checking the controller's count after each item and the counters, preferences and
// objects at the end. The tools' counters are class-wide and outlive a scene, so they are reset in
// SetUp and again before each order; otherwise the second round would begin with finished
// counters.
class GoldPlaythroughAtOneStep : public SteppedTest {
protected:
    void SetUp() override {
        resetAllClassWide();
        log::clear();
    }
};
using GoldPlaythrough = AtEachStep<GoldPlaythroughAtOneStep>;

TEST_P(GoldPlaythrough, EachItemCountsOnceInEitherOrderAndTheStirringEndsTheActivity) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "table order");
        resetAllClassWide();
        GoldPlay gold = GoldPlay::open(step(), 2);
        gold.play->prefs().setInt("coin_val", 120);
        // A copy, because items() hands out one shared static list and reversing that would change
        // it for later callers.
        auto items = GoldPlay::items();
        if (reversed)
            std::reverse(items.begin(), items.end());
        int done = 0;
        for (const auto& [name, act] : items) {
            SCOPED_TRACE(name);
            (gold.*act)();
            ++done;
            if (done < 11)
                ASSERT_EQ(gold.controller().countItems, done) << "one item, one count";
            else  // 13 as it ends, 15 once the finger that ended it lifts
                ASSERT_TRUE(gold.controller().countItems == 13 || gold.controller().countItems == 15)
                    << gold.controller().countItems << " items, path " << splineHit_gold::CountSplineHit;
            // The flag holds while items are left and while the count is still 13; it is down once
            // the count is 15.
            ASSERT_EQ(gold.controller().hitItmes, done < 11 || gold.controller().countItems == 13);
        }
        gold.readyToStir();
        ASSERT_EQ(gold.controller().countItems, 15);
        ASSERT_FALSE(gold.controller().hitItmes);
        // stir keeps its frame number between calls and leaves the finger down, so 199 and then 1
        // make 200 moving frames without a break.
        gold.stir(199);
        EXPECT_EQ(gold.play->prefs().getInt("completed"), 0) << "not at 199 moving frames";
        gold.stir(1);
        goldScene& scene = gold.controller();
        EXPECT_EQ(scene.countItems, 15);
        EXPECT_EQ(scene.countMat, 4);
        EXPECT_EQ(gold.play->prefs().getInt("completed"), 1);
        EXPECT_NE(gold.play->find("EndPanel"), nullptr);
        EXPECT_EQ(gold.play->find(gold.path("ObjP")), nullptr);
        // Diamonds, blush and jelly rest one past their thresholds of 17, 40 and 3, lipstick stays
        // at 24, and the powder and tube counters start over at 0 and 1.
        EXPECT_EQ(hitDiamond::countDiamond, 18);
        EXPECT_EQ(hitDiamond::countBlushon, 41);
        EXPECT_EQ(hitlipstick::countlipstick, 24);
        EXPECT_EQ(drag_jelly::countJelly, 4);
        EXPECT_EQ(hitrotate::count, 0);
        EXPECT_EQ(splineHit_gold::CountSplineHit, 1);
        EXPECT_EQ(gold.play->prefs().getInt("coin_val"), 120);
        EXPECT_TRUE(gold.play->errorsLogged().empty()) << gold.play->errorsLogged().front();
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, GoldPlaythrough, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
