// Saved progress and the two class-wide state objects.
#include <gtest/gtest.h>

#include "game/shell/GameManager.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Checks the starting values and lifetime of the game's state, which lives in two stores:
// preferences read by key, and the singletons GameManager and GameManager2_new. The singletons
// outlast a scene change and go back to their initial values only through resetAllClassWide()
// here. The last test covers the separate mapping from activity numbers to scene names.
class GameStateTest : public EngineTest {};

TEST_F(GameStateTest, FreshInstallReadsZeroAndEmptyForEveryKey) {
    for (const char* key : {"coin_val", "unlock3", "unlock4", "unlock5", "GDPR", "scene_val",
                            "rateValn", "AdsCount", "goldVal", "unicornval", "MixColors"}) {
        EXPECT_EQ(Prefs::getInt(key), 0) << key;
    }
    for (const char* key : {"Slime", "SlimeNew", "unicorn"}) {
        EXPECT_EQ(Prefs::getString(key), "") << key;
    }
}

TEST_F(GameStateTest, InstanceStartsWithItsInitialValuesAndIsShared) {
    GameManager& gm = GameManager::Instance();
    EXPECT_EQ(gm.scene_val, 1);
    EXPECT_EQ(gm.activity, 2);
    EXPECT_EQ(gm.count, 0);
    EXPECT_EQ(gm.sceneval, 0);
    EXPECT_FALSE(gm.TopingActive);
    EXPECT_EQ(gm.old_pos, Vec3{});
    EXPECT_FALSE(GameManager2_new::Instance().scene_complete);

    // 18 differs from the initial 1, so reading it back after the load shows the value was kept
    // and not set up again.
    gm.scene_val = 18;
    engine->scenes().loadNow("Other");
    // Comparing addresses rules out a new object that merely holds equal values.
    EXPECT_EQ(&GameManager::Instance(), &gm) << "the same object across scenes";
    EXPECT_EQ(GameManager::Instance().scene_val, 18);
}

TEST_F(GameStateTest, KeySceneValAndFieldSceneValAreIndependent) {
    // The key and the field share a name but no storage: writing 7 to the field leaves the key at
    // 0, and writing 1 to the key leaves the field at 7.
    GameManager::Instance().scene_val = 7;
    EXPECT_EQ(Prefs::getInt("scene_val"), 0);
    Prefs::setInt("scene_val", 1);
    EXPECT_EQ(GameManager::Instance().scene_val, 7);
}

TEST_F(GameStateTest, ResetBetweenTestsStartsOver) {
    GameManager::Instance().scene_val = 5;
    GameManager2_new::Instance().scene_complete = true;
    resetAllClassWide();
    // Fetched again through Instance(), so the check holds whether or not the reset keeps the same
    // object.
    EXPECT_EQ(GameManager::Instance().scene_val, 1);
    EXPECT_FALSE(GameManager2_new::Instance().scene_complete);
}

TEST_F(GameStateTest, ActivityNumbersLeadToTheirScenes) {
    // 0 and 7 give "mixing", the same scene as 1 and 5.
    const std::pair<int, const char*> table[] = {
        {1, "mixing"},
        {5, "mixing"},
        {10, "SlimeSimulate"},
        {11, "kremble slime 2"},
        {15, "kremble slime activity2"},
        {16, "kremble slime glaxy"},
        {17, "kremble slime unicorn"},
        {18, "kremble slime GOLD"},
        {19, "rainbow kremble slime"},
        {20, "DIYslime"},
        {21, "Pudlock1"},
        {7, "mixing"},
        {0, "mixing"},
    };
    for (auto [value, scene] : table)
        EXPECT_STREQ(sceneForActivity(value), scene) << value;
}

}  // namespace
}  // namespace sl::test
