// The three activities on the selection screen that a rewarded video
// unlocks for good, played through the real scene: a video closed early
// changes nothing, a watched one unlocks and enters at once, and from then
// on the activity is entered like a free one, on later launches too.
#include <gtest/gtest.h>

#include "game/shell/GameManager.h"
#include "tests/game/shell/relaunch_fixture.h"
#include "tests/support/scene_reached.h"

namespace sl::test {
namespace {

struct Offer {
    const char* button;
    const char* videoCall;
    int sceneVal;
    const char* watchedKey;  // holds "Show" once the reward was earned
    const char* unlockKey;
    const char* lock;
    const char* scene;
};

const Offer kOffers[] = {
    {"Act5", "showRewardedVideo(Default)", 10, "Slime", "unlock7", "Act5/Lock", "SlimeSimulate"},
    {"Act7", "showRewardedVideo(EngineAds)", 15, "SlimeNew", "unlock6", "Act7/Lock",
     "kremble slime activity2"},
    {"Act9", "showRewardedVideo(EngineAds)", 17, "unicorn", "unlock9", "Act9/Lock",
     "kremble slime unicorn"},
};

class RewardedUnlockTest : public AtEachStep<RelaunchTest> {
protected:
    void openSelection() {
        launch("selection_scene");
        play->seconds(2.5);  // the first buttons pop in
    }
    // One offer from a fresh install: closed early, watched, a later launch.
    void check(const Offer& o);
};

TEST_P(RewardedUnlockTest, VideoClosedEarlyChangesNothingAndAWatchedOneUnlocksForGood) {
    for (const Offer& o : kOffers) {
        SCOPED_TRACE(o.watchedKey);
        reinstall();
        check(o);
    }
}

void RewardedUnlockTest::check(const Offer& o) {
    openSelection();

    // Closed before the end: no reward.
    mediation->rewardedResult = false;
    play->click(o.button);
    EXPECT_EQ(mediation->count(o.videoCall), 1);
    play->frames(3);
    EXPECT_EQ(GameManager::Instance().scene_val, o.sceneVal);
    EXPECT_NE(play->find(o.lock), nullptr) << "still locked";
    EXPECT_EQ(play->prefs().getString(o.watchedKey), "");
    EXPECT_EQ(play->prefs().getInt(o.unlockKey), 0);
    EXPECT_EQ(play->find("LoadingCanvas"), nullptr);
    EXPECT_FALSE(sceneReached(*play, o.scene));
    EXPECT_EQ(play->activeScene(), "selection_scene");

    // Watched to the end: the key is written and the scene asked for at
    // once, without the overlay.
    mediation->rewardedResult = true;
    play->click(o.button);
    EXPECT_EQ(mediation->count(o.videoCall), 2);
    play->frames(1);
    EXPECT_EQ(play->prefs().getString(o.watchedKey), "Show");
    EXPECT_EQ(play->prefs().getInt(o.unlockKey), 1);
    EXPECT_EQ(play->find(o.lock), nullptr) << "the lock is hidden";
    EXPECT_TRUE(sceneReached(*play, o.scene));
    EXPECT_EQ(play->find("LoadingCanvas"), nullptr) << "the rewarded entry has no overlay";

    // A later launch: unlocked from the start, entered without a video.
    openSelection();
    EXPECT_EQ(play->find(o.lock), nullptr);
    play->click(o.button);
    EXPECT_EQ(mediation->count(o.videoCall), 0);
    EXPECT_NE(play->find("LoadingCanvas"), nullptr);
    play->frames(100);  // the loading bar counts frames, at any step
    play->seconds(0.5);
    EXPECT_EQ(play->prefs().getInt("AdsCount"), 1) << "the usual interstitial";
    EXPECT_TRUE(sceneReached(*play, o.scene));
}

INSTANTIATE_TEST_SUITE_P(Steps, RewardedUnlockTest, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
