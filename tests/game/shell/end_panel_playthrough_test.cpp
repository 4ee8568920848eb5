// The end panel every activity shows when it is finished (the stored
// resource "EndPanel"), played through its real buttons on a real scene:
// the follow-up activities and their every-other-launch interstitial, the
// colour it paints on the slime, and where home, replay and restart lead.
// The panel is laid over the squish sandbox here; a load of an activity
// shows as that scene opening, or, for one not built yet, as the scene
// manager's report of the name it could not load (scene_reached.h).
#include <gtest/gtest.h>

#include "game/activities/cosmetic/new_scene.h"
#include "game/ads/RewardedVideoAdsSingle.h"
#include "game/audio/SoundManager1.h"
#include "game/shell/GameManager.h"
#include "game/shell/home_script.h"
#include "game/shell/sceneSelection.h"
#include "platform/audio/audio_source.h"
#include "platform/visual/paintable_texture.h"
#include "tests/game/shell/relaunch_fixture.h"
#include "tests/support/scene_reached.h"

namespace sl::test {
namespace {

class EndPanelTest : public AtEachStep<RelaunchTest> {
protected:
    // A launch that reaches an activity: the start-up scene's persistent
    // objects (ad facade, sound manager, back key), then the activity.
    void launchIntoActivity() {
        launch();
        play->frames(1);
        ASSERT_TRUE(engine->scenes().loadNow("SandboxSquish"));
        play->frames(1);
    }
    // The activity is over: its end panel comes up.
    GameObject& showEndPanel() {
        GameObject* panel = instantiateResource("EndPanel");
        EXPECT_TRUE(panel);
        panel->setActive(true);
        play->frames(1);
        return *panel;
    }
    // The same in a scene that shows the finished slime on the panel: it
    // carries a "SlimeColorsCanvas", and the panel paints the slime.
    home_script& showEndPanelPaintingTheSlime() {
        createObject("SlimeColorsCanvas");
        play->object("slime").addComponent<PaintableTexture>();
        GameObject* panel = instantiateResource("EndPanel");
        EXPECT_TRUE(panel);
        auto* home = panel->getComponent<home_script>();
        home->slime = Ref<GameObject>(&play->object("slime"));
        panel->setActive(true);
        play->frames(1);
        return *home;
    }
    Rgba8 slimeTexel(int x, int y) {
        return play->object("slime").getComponent<PaintableTexture>()->texel(x, y);
    }
    // A rewarded-video button elsewhere in the activity, watched to the end.
    void watchARewardedVideo() {
        auto* button = createObject("Free Slime")->addComponent<RewardedVideoAdsSingle>();
        button->rewardUniqID = "freeSlime";
        mediation->rewardedResult = true;
        button->ShowRewardeVideo();
        play->frames(2);
        ASSERT_TRUE(RewardedVideoAdsSingle::afterReward);
    }
};

// --- Follow-up activities ------------------------------------------------------

// Each row is one launch of the app that ends on the panel and picks a
// follow-up activity. "canshowad" counts the launches that could show an
// interstitial; only a launch right after a reward leaves it as it is.
TEST_P(EndPanelTest, FollowUpsShowAnInterstitialEveryOtherLaunchButNeverRightAfterAReward) {
    struct Launch {
        bool rewardFirst;
        bool interstitial;
        int canshowadAfter;
    };
    const Launch launches[] = {
        {false, true, 1}, {true, false, 1},  {false, false, 2}, {true, false, 2},
        {false, true, 3}, {false, false, 4}, {false, true, 5},
    };
    int button = 0;
    for (const Launch& l : launches) {
        ++button;
        SCOPED_TRACE(::testing::Message() << "launch " << button);
        launchIntoActivity();
        showEndPanel();
        if (l.rewardFirst)
            watchARewardedVideo();
        mediation->calls.clear();
        std::string scene = followUpScene(button);

        play->click("FollowUp" + std::to_string(button));
        if (l.interstitial) {
            EXPECT_NE(play->find("EndPanel/Loading"), nullptr) << "the loading cover is up";
            EXPECT_NE(play->find("Loading/Label"), nullptr);
            EXPECT_FALSE(sceneReached(*play, scene)) << "no load under the cover";
            play->seconds(1);
            EXPECT_EQ(mediation->count("showInterstitial(Default)"), 1);
            play->seconds(0.2);
            EXPECT_EQ(play->find("EndPanel/Loading"), nullptr) << "the cover goes again";
        } else {
            EXPECT_EQ(play->find("EndPanel/Loading"), nullptr);
            play->seconds(1.2);
            EXPECT_EQ(mediation->count("showInterstitial(Default)"), 0);
        }
        EXPECT_TRUE(sceneReached(*play, scene)) << scene;
        EXPECT_EQ(play->prefs().getInt("canshowad"), l.canshowadAfter);
        EXPECT_FALSE(RewardedVideoAdsSingle::afterReward) << "a reward counts once";
    }
}

// The panel records where the slime came from before a follow-up, and the
// replay button later goes back there, whatever scene the player is in.
// A gold slime ("goldVal") wins over every origin and keeps it.
TEST_P(EndPanelTest, ReplayAfterAFollowUpReturnsToTheSlimesOrigin) {
    struct Case {
        const char* originMarker;  // the object the origin scene carries, or none
        int goldVal;
        int unicornval;
        std::vector<std::string> replays;  // scenes the replay button asks for, twice
        int unicornvalAfter;
    };
    const Case cases[] = {
        {"unicornval", 0, 1, {"kremble slime unicorn", "kremble slime 2"}, 0},
        {"glaxyval", 0, 2, {"kremble slime glaxy", "kremble slime 2"}, 0},
        {"rainbowScene", 0, 3, {"rainbow kremble slime", "kremble slime 2"}, 0},
        {nullptr, 0, 0, {"kremble slime 2", "kremble slime 2"}, 0},
        {"unicornval", 3, 1, {"kremble slime GOLD", "kremble slime GOLD"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.originMarker ? c.originMarker : "no origin");
        launchIntoActivity();
        if (c.originMarker)
            createObject(c.originMarker);
        showEndPanel();
        play->prefs().setInt("goldVal", c.goldVal);
        play->prefs().setInt("canshowad", 1);  // a launch without interstitial
        play->click("FollowUp1");
        EXPECT_EQ(play->prefs().getInt("unicornval"), c.unicornval);
        EXPECT_EQ(play->prefs().getInt("goldVal"), c.goldVal) << "kept for the follow-up";

        std::vector<std::string> asked;
        for (int i = 0; i < 2; ++i) {
            log::clear();
            play->prefs().setInt("reset", 1);
            if (!play->find("ReplayButton"))
                showEndPanel();  // a real scene opened: lay the panel again
            play->click("ReplayButton");
            EXPECT_TRUE(GameManager2_new::Instance().scene_complete) << "opens finished";
            EXPECT_EQ(play->prefs().getInt("reset"), 0);
            play->frames(1);
            for (const char* scene :
                 {"kremble slime unicorn", "kremble slime glaxy", "rainbow kremble slime",
                  "kremble slime 2", "kremble slime GOLD"}) {
                if (sceneReached(*play, scene))
                    asked.push_back(scene);
            }
        }
        EXPECT_EQ(asked, c.replays);
        EXPECT_EQ(play->prefs().getInt("unicornval"), c.unicornvalAfter);
    }
}

// --- Home and restart ----------------------------------------------------------

TEST_P(EndPanelTest, HomeClearsTheRoundAndReturnsToTheSelectionScreenWithMusic) {
    launchIntoActivity();
    SoundManager1* sound = SoundManager1::instance.live();
    ASSERT_TRUE(sound);
    sound->StopBackgroundMusic();
    showEndPanel();
    for (const char* key : {"reset", "goldVal", "completed"})
        play->prefs().setInt(key, 1);
    GameManager2_new::Instance().scene_complete = true;

    play->click("HomeButton");
    EXPECT_EQ(play->prefs().getInt("reset"), 0);
    EXPECT_EQ(play->prefs().getInt("goldVal"), 0);
    EXPECT_EQ(play->prefs().getInt("completed"), 0);
    EXPECT_FALSE(GameManager2_new::Instance().scene_complete);
    EXPECT_TRUE(sound->efxBackgrondSource->isPlaying());
    play->frames(1);
    EXPECT_EQ(play->activeScene(), "selection_scene");
}

// After a restart the slime on the next panel takes the panel's own colour,
// not the one chosen before; the next home clears the restart.
TEST_P(EndPanelTest, RestartReloadsTheActivityAndTheNextHomeClearsTheRestartFlag) {
    launchIntoActivity();
    play->prefs().setInt("unicornval", 1);
    new_scene::matColors = 3;
    showEndPanel();
    play->click("RestartButton");
    EXPECT_EQ(play->prefs().getInt("reset"), 1);
    play->frames(1);
    EXPECT_EQ(play->activeScene(), "SandboxSquish");
    EXPECT_EQ(play->find("EndPanel"), nullptr) << "the activity starts over";

    home_script& home = showEndPanelPaintingTheSlime();
    EXPECT_EQ(slimeTexel(0, 0), toRgba8(home.myclr));
    EXPECT_NE(slimeTexel(0, 0), toRgba8(home.matClr[2]));
    play->click("HomeButton");
    EXPECT_EQ(play->prefs().getInt("reset"), 0);
}

// --- The slime's colour on the panel -------------------------------------------

// The panel paints the slime in the colour the player made, by the first
// rule that applies.
TEST_P(EndPanelTest, PanelPaintsTheRememberedColour) {
    enum class From { Restart, Gold, Cosmetic };
    struct Case {
        int reset, goldVal, unicornval, matColors, material_colors;
        From list;
        int index;  // into the list, or -1: the slime keeps its colour
    };
    const Case cases[] = {
        {1, 2, 1, 3, 4, From::Restart, 0},   // after a restart, whatever was chosen
        {0, 2, 1, 3, 4, From::Gold, 1},      // gold wins over the unicorn origin
        {0, 0, 1, 3, 4, From::Cosmetic, 2},  // unicorn: the last cosmetic colour
        {0, 0, 2, 3, 4, From::Cosmetic, 2},  // galaxy: the same
        {0, 0, 4, 3, 4, From::Cosmetic, 0},  // DIY: always the first colour
        {0, 0, 3, 3, 4, From::Cosmetic, 3},  // rainbow: the cosmetic scene's colour
        {0, 0, 0, 3, 5, From::Cosmetic, 4},
        {0, 0, 0, 3, 0, From::Cosmetic, -1},  // nothing chosen in this run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "reset " << c.reset << " goldVal " << c.goldVal
                                          << " unicornval " << c.unicornval);
        launchIntoActivity();
        play->prefs().setInt("reset", c.reset);
        play->prefs().setInt("goldVal", c.goldVal);
        play->prefs().setInt("unicornval", c.unicornval);
        new_scene::matColors = c.matColors;
        new_scene::material_colors = c.material_colors;
        home_script& home = showEndPanelPaintingTheSlime();

        Rgba8 expected = toRgba8(play->object("slime").getComponent<PaintableTexture>()->baseColor);
        if (c.index >= 0) {
            const List<Color>& list = c.list == From::Gold ? home.goldClr : home.matClr;
            expected = toRgba8(c.list == From::Restart ? home.myclr : list[c.index]);
        } else {
            EXPECT_TRUE(log::contains("the slime keeps its colour", LogLevel::Warning));
        }
        EXPECT_EQ(slimeTexel(0, 0), expected);
        EXPECT_EQ(slimeTexel(63, 63), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, EndPanelTest, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
