// The DIY activity opened finished (a replay) and the routes out of its end
// panel: home, restart, replay by where the slime came from, and the
// follow-up toys, all through the panel's real buttons.
#include <gtest/gtest.h>

#include "tests/support/scene_reached.h"

#include "game/audio/SoundManager1.h"
#include "game/shell/GameManager.h"
#include "platform/audio/audio_source.h"
#include "platform/visual/renderers.h"
#include "tests/game/activities/diy/diy_stage.h"

namespace sl::test {
namespace {

// A round is made to look finished through GameManager2_new's scene_complete flag, not by playing
// the eight steps. The button tests plant prefs, click a button and then check the scene and the
// prefs that come out of it.
class DiyEndPanel : public AtEachStep<DiyStage> {
protected:
    // The flag has to be set before the load, because the scene reads as finished or fresh from
    // the state it starts in. Each call launches the game anew, so a loop can call it once per
    // case.
    void openFinished() {
        launch();
        play->frames(1);
        GameManager2_new::Instance().scene_complete = true;
        ASSERT_TRUE(engine->scenes().loadNow("DIYslime"));
        play->frames(1);
    }
    static std::string couldNotLoad(const std::string& scene) {
        return "Scene '" + scene + "' couldn't be loaded";
    }
};

TEST_P(DiyEndPanel, AFinishedActivityOpensOnTheSquishWithTheEndPanelUp) {
    openFinished();
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(play->find("item" + std::to_string(n)), nullptr) << n;
    for (const char* hidden : {"needle2", "number", "panelItm", "panelBg"})
        EXPECT_EQ(play->find(hidden), nullptr) << hidden;
    EXPECT_NE(play->find("EndPanel"), nullptr);
    EXPECT_EQ(play->object("slime without anim").getComponent<MeshRenderer>()->material()->color,
              diy().mycolor[5]);
    // These counters are static and outlive a scene load, so a value left by an earlier round
    // would show here.
    EXPECT_EQ(needle_2_col::count2, 0);
    EXPECT_EQ(needle_1_col::count, 0);
    // The two waits bracket the 2 s delay: still off after 1.9 s, on after 2.1 s.
    play->seconds(1.9);
    EXPECT_FALSE(diy().hit_all);
    play->seconds(0.2);
    EXPECT_TRUE(diy().hit_all) << "the squish is live 2 s after the first frame";
    EXPECT_EQ(play->find("ind10"), nullptr) << "no squish hint on a replay";
    EXPECT_EQ(play->errorsLogged(), std::vector<std::string>{});
}

TEST_P(DiyEndPanel, HomeClearsTheRoundAndPlaysTheMusicOnTheSelectionScreen) {
    openFinished();
    // The three keys start nonzero, so reading 0 after the click shows that going home cleared
    // them.
    play->prefs().setInt("reset", 1);
    play->prefs().setInt("goldVal", 2);
    play->prefs().setInt("completed", 1);
    play->seconds(0.5);
    play->click("HomeButton");
    play->frames(2);
    EXPECT_EQ(play->activeScene(), "selection_scene");
    for (const char* key : {"reset", "goldVal", "completed"})
        EXPECT_EQ(play->prefs().getInt(key), 0) << key;
    // With the flag left true, the next entry to the DIY scene would open finished instead of at
    // the table choice.
    EXPECT_FALSE(GameManager2_new::Instance().scene_complete);
    SoundManager1* sound = SoundManager1::instance.live();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->efxBackgrondSource->isPlaying());
}

TEST_P(DiyEndPanel, RestartOpensAFreshActivityAndAfterAReplayAFinishedOneAgain) {
    // From a played round: the activity starts over at the table choice.
    launch();
    play->frames(1);
    ASSERT_TRUE(engine->scenes().loadNow("DIYslime"));
    play->frames(1);
    // The canvas with the restart button is switched on by hand, which stands in for playing the
    // round to its end. scene_complete is not set here, so the restart has to lead to a fresh
    // activity.
    diy().canvas->setActive(true);
    play->frames(1);
    play->click("RestartButton");
    play->frames(2);
    EXPECT_EQ(play->activeScene(), "DIYslime");
    EXPECT_NE(play->find("panelBg"), nullptr);
    EXPECT_EQ(play->find("EndPanel"), nullptr);
    EXPECT_EQ(play->prefs().getInt("reset"), 1);

    // From a replay: the scene opens finished again.
    play->prefs().setInt("unicornval", 4);
    // The restart loaded the scene again, so diy() must look up the new script and its canvas has
    // to be shown once more. With unicornval at 4 the replay button leads back to DIYslime.
    diy().canvas->setActive(true);
    play->frames(1);
    play->click("ReplayButton");
    play->frames(2);
    EXPECT_EQ(play->activeScene(), "DIYslime");
    // No canvas is switched on this time: the replay opened finished, with its panel already up.
    play->click("RestartButton");
    play->frames(2);
    EXPECT_EQ(play->activeScene(), "DIYslime");
    EXPECT_NE(play->find("EndPanel"), nullptr) << "replay's finished state is kept";
}

TEST_P(DiyEndPanel, ReplayGoesWhereTheSlimeCameFrom) {
    struct Case {
        int unicornval;
        const char* scene;
    };
    // The unicornval pref picks the destination: 4 replays the DIY scene, 0 goes to the other
    // slime scene.
    const Case cases[] = {{4, "DIYslime"}, {0, "kremble slime 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        openFinished();
        play->prefs().setInt("unicornval", c.unicornval);
        play->prefs().setInt("reset", 1);
        // Emptied right before the click, so what the log holds afterwards comes from this replay.
        log::clear();
        play->click("ReplayButton");
        play->frames(2);
        if (std::string(c.scene) == "DIYslime") {
            EXPECT_EQ(play->activeScene(), "DIYslime");
            EXPECT_NE(play->find("EndPanel"), nullptr) << "opens finished";
        } else {
            EXPECT_TRUE(sceneReached(*play, c.scene));
        }
        // For the first case unicornval falls from 4 to 0, for the second it is 0 already. The
        // reset pref falls from 1 to 0 in both, so it shows the clearing each time.
        EXPECT_EQ(play->prefs().getInt("unicornval"), 0);
        EXPECT_EQ(play->prefs().getInt("reset"), 0);
    }
}

TEST_P(DiyEndPanel, AFollowUpRemembersTheDiyOrigin) {
    for (const char* button : {"FollowUp6", "FollowUp8", "FollowUp9"}) {
        SCOPED_TRACE(button);
        openFinished();
        play->prefs().setInt("canshowad", 1);
        play->click(button);
        play->seconds(1.2);
        // This is the value that makes the replay button return to DIYslime, as the replay test
        // above shows.
        EXPECT_EQ(play->prefs().getInt("unicornval"), 4);
        EXPECT_EQ(play->prefs().getInt("canshowad"), 2);
        // Two outcomes count: another scene is active, or DIYslime is still active and the log
        // tells of a failed load.
        EXPECT_TRUE(play->activeScene() != "DIYslime" || play->logContains("couldn't be loaded"))
            << "the toy's scene is asked for";
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, DiyEndPanel, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
