// How a child reaches the rainbow scene and the colour-mixing puzzle with
// the game's own buttons, from build index 0, and where the rainbow
// scene's end panel leads: its follow-ups record where the slime came
// from, and the replay opens the scene finished.
#include <gtest/gtest.h>

#include "game/activities/rainbow/rainbowScene.h"
#include "game/shell/GameManager.h"
#include "platform/visual/material.h"
#include "tests/game/shell/relaunch_fixture.h"

namespace sl::test {
namespace {

class RainbowRoutesTest : public AtEachStep<RelaunchTest> {
protected:
    rainbowScene& scene() { return *play->object("rainbowScene").getComponent<rainbowScene>(); }
    // From build index 0 to the rainbow scene through the selection tile.
    void enterFromSelection() {
        launch();
        reachMainMenu();
        openSelectionFromMenu();
        play->click("Act11");
        ASSERT_TRUE(runUntilScene("rainbow kremble slime", 8));
        play->frames(2);
    }
};

TEST_P(RainbowRoutesTest, Act11OpensTheRainbowSceneFreshAndItsPanelLeadsToThePuzzle) {
    enterFromSelection();
    EXPECT_EQ(GameManager::Instance().scene_val, 19);
    EXPECT_FALSE(GameManager2_new::Instance().scene_complete);
    for (const char* item : {"beadBottle1", "paint3", "lipstick5", "tool4", "Slime"})
        EXPECT_NE(play->find(item), nullptr) << item;
    EXPECT_EQ(play->find("EndPanel"), nullptr);
    EXPECT_EQ(scene().countObj, 0);

    // The activity is over: its panel is up. "Mix colours" opens the puzzle.
    scene().canvasIcon->setActive(true);
    play->frames(1);
    play->click("FollowUp12");
    ASSERT_TRUE(runUntilScene("SlimeMixingColors", 3));
    EXPECT_EQ(play->prefs().getInt("unicornval"), 3) << "the slime came from the rainbow scene";
    play->frames(2);
    EXPECT_NE(play->find("ColorPanel"), nullptr);

    play->click("HomeButton");
    EXPECT_TRUE(runUntilScene("selection_scene", 1));
}

TEST_P(RainbowRoutesTest, TheReplayAfterAFollowUpReopensTheRainbowSceneFinished) {
    enterFromSelection();
    scene().canvasIcon->setActive(true);
    play->frames(1);
    play->prefs().setInt("canshowad", 1);  // a launch without interstitial
    play->click("FollowUp1");
    EXPECT_EQ(play->prefs().getInt("unicornval"), 3);
    play->frames(2);
    ASSERT_TRUE(runUntilScene("SlimePookingActivity", 1)) << "the follow-up opens";
    play->instance("EndPanel").setActive(true);  // its own end, later, with the panel
    play->frames(1);

    play->click("ReplayButton");
    ASSERT_TRUE(runUntilScene("rainbow kremble slime", 1));
    play->frames(2);
    EXPECT_TRUE(GameManager2_new::Instance().scene_complete);
    EXPECT_EQ(play->prefs().getInt("unicornval"), 0);
    for (const char* hidden : {"beadBottle1", "beadBottle5", "lipstick2", "paint4", "tool1",
                               "tool3", "Slime", "scissor", "knife", "lighter"})
        EXPECT_EQ(play->find(hidden), nullptr) << hidden;
    EXPECT_NE(play->find("EndPanel"), nullptr);
    const auto& drawn = play->object("newslime").getComponent<MeshRenderer>()->drawnMaterials();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0], scene().rainbow);
    EXPECT_EQ(play->errorsLogged(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Steps, RainbowRoutesTest, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
