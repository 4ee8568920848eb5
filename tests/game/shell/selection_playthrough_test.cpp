// Picking activities on the selection screen: prices, offers and the
// loading overlay, played through the real scene.
#include <gtest/gtest.h>

#include "game/shell/GameManager.h"
#include "platform/harness/play.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/graphic.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"
#include "tests/support/scene_reached.h"

namespace sl::test {
namespace {

// Each test opens the selection screen with a chosen coin balance, picks an activity and reads the
// outcome from popup scales, stored preferences and the presence of the loading overlay. SetUp
// resets class-wide state and the log before a play is started, and openWithCoins then hands the
// test a play that it owns. The tests run once for each entry of kPlaySteps, so waits are given in
// seconds except where the loading bar counts frames.
class SelectionTestAtOneStep : public SteppedTest {
protected:
    void SetUp() override {
        resetAllClassWide();
        log::clear();
    }
    std::unique_ptr<Play> openWithCoins(int coins) {
        auto play = Play::startScene("selection_scene", playOptions());
        play->prefs().setInt("coin_val", coins);
        play->seconds(2.5);  // the first buttons pop in
        return play;
    }
    static float scaleOf(Play& play, const char* name) {
        return play.object(name).transform().localScale().x;
    }
};
using SelectionTest = AtEachStep<SelectionTestAtOneStep>;

TEST_P(SelectionTest, TooFewCoinsShowOnlyThePriceNoteForAboutTwoPointSevenSeconds) {
    // One coin short of the price, so this pins the boundary from below; the next test pins it at
    // exactly 500.
    auto play = openWithCoins(499);
    play->click("Act2");  // activity 3, 500 coins
    play->seconds(0.7);
    // The popups are judged by scale, not by whether they are active: 0 means hidden, and this
    // note grows to 1.5.
    EXPECT_NEAR(scaleOf(*play, "NotEnough500"), 1.5f, 0.01f);
    EXPECT_FLOAT_EQ(scaleOf(*play, "Buy500"), 0.0f) << "no purchase offered";
    // 0.7 + 2.05 puts this check 2.75 s after the pick, just past the 2.7 s the note lasts.
    play->seconds(2.05);
    EXPECT_NEAR(scaleOf(*play, "NotEnough500"), 0.0f, 0.02f);
    EXPECT_EQ(play->find("LoadingCanvas"), nullptr);
    EXPECT_EQ(play->prefs().getInt("coin_val"), 499);
}

TEST_P(SelectionTest, FiveHundredCoinsBuyActivityThreeAndTheOverlayBlocksFurtherPicks) {
    auto play = openWithCoins(500);
    play->click("Act2");
    play->seconds(0.8);
    EXPECT_NEAR(scaleOf(*play, "Buy500"), 1.0f, 0.01f);
    play->click("Buy500/Yes");
    EXPECT_EQ(play->prefs().getInt("coin_val"), 0);
    EXPECT_EQ(play->prefs().getInt("unlock3"), 1);
    EXPECT_EQ(play->find("Act2/Lock"), nullptr) << "the lock is hidden";
    ASSERT_NE(play->find("LoadingCanvas"), nullptr);
    EXPECT_EQ(play->object("Coins/Amount").getComponent<Text>()->text, "0");

    // A known value is planted so that a pick getting through would show, since picking Act9
    // writes its own number here.
    GameManager::Instance().scene_val = 3;
    play->tap("Act9");  // a locked activity under the overlay: the overlay takes the tap
    EXPECT_EQ(GameManager::Instance().scene_val, 3);

    play->frames(100);  // the loading bar counts frames, at any step
    play->seconds(0.5);
    EXPECT_EQ(play->prefs().getInt("AdsCount"), 1) << "one shuffled interstitial";
    EXPECT_TRUE(sceneReached(*play, "mixing"));
}

TEST_P(SelectionTest, ActivityFiveAlwaysOffersTheThousandCoinDealWhichUnlocksActivityFour) {
    auto play = openWithCoins(1000);
    play->click("Act4");  // activity 5
    play->seconds(0.8);
    EXPECT_NEAR(scaleOf(*play, "Buy1000"), 1.0f, 0.01f);
    play->click("Buy1000/Yes");
    EXPECT_EQ(play->prefs().getInt("coin_val"), 0);
    EXPECT_EQ(play->prefs().getInt("unlock4"), 1);
    // The activity that was tapped stays locked: the 1000 coins went on unlock4 alone.
    EXPECT_EQ(play->prefs().getInt("unlock5"), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, SelectionTest, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
