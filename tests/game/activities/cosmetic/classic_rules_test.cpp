// The classic cosmetic scene's rules, on the real scene: the end panel's
// replay, home and again, colour numbers that fit no list, the needles'
// thresholds (and counts carried in from another scene), the final phase's
// timing and the colour stages of the squish.
#include <gtest/gtest.h>

#include "game/activities/cosmetic/MeshDeformerMultiInput.h"
#include "game/activities/cosmetic/new_scene.h"
#include "game/shell/GameManager.h"
#include "game/tools/NeedleCollider.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "platform/visual/renderers.h"
#include "tests/game/activities/cosmetic/cosmetic_play.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

// Opens the real scene through Play and jumps to the state each rule needs by writing the
// controller's counters, the class-wide colour and needle values or the preferences, instead of
// playing the nine items. A test then runs a few frames and reads what the scene made of it:
// objects shown, counts, materials. The class-wide values outlive a scene load, so SetUp clears
// them, and tests that open the scene again clear them before each open(). Carried-in values are
// written before open(), all others after it.
class ClassicRulesAtOneStep : public SteppedTest {
protected:
    void SetUp() override { resetCosmeticState(); }
    void open() {
        // May run several times in one test. Each call replaces the earlier play, so references
        // taken from that one must not be used afterwards.
        play = Play::startScene("kremble slime 2", playOptions());
        play->frames(2);
    }
    // Looked up on each call, because a replay or restart destroys the controller and loads
    // another. A reference kept across the load would dangle.
    new_scene& scene() { return controllerOf(*play); }
    bool shown(const char* name) { return play->find(name) != nullptr; }
    // Gives an empty string when the renderer has no material, so a comparison fails instead of
    // crashing.
    std::string slimeMaterial() {
        auto* renderer = play->object("bowl/slime without anim").getComponent<MeshRenderer>();
        return renderer->sharedMaterial() ? renderer->sharedMaterial()->path : "";
    }
    MeshDeformerMultiInput& squish() {
        return *play->object("Main Camera").getComponent<MeshDeformerMultiInput>();
    }
    // Counts the steps as done, so the final phase starts.
    void finishTheSteps() {
        // The colour comes first, as in real play, where no item can be picked before it.
        press3d(*play, "color1");
        // Nine is the trigger value. The controller sees it on the next frame and moves the count
        // on to 10.
        scene().count_all = 9;
        play->frames(1);
    }

    std::unique_ptr<Play> play;
};
using ClassicRules = AtEachStep<ClassicRulesAtOneStep>;

TEST_P(ClassicRules, ReplayFromTheEndPanelOpensTheSceneFinishedInTheChosenColour) {
    struct Case {
        int chosen;
        const char* material;  // the slime's material after the replay
        bool warned;
    };
    // 0: a replay before any colour was chosen (a fresh launch that
    // finished another activity) keeps the scene's own slime.
    const Case cases[] = {{3, "cosmetic/materials/slime_3", false},
                          {6, "cosmetic/materials/slime_6", false},
                          {0, "cosmetic/materials/slime_1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        resetCosmeticState();
        open();
        // Both colour values are set by hand, without pressing a colour button, so that 0 can be
        // tried as well.
        new_scene::material_colors = c.chosen;
        new_scene::matColors = c.chosen;
        // Set to 1 so that the 0 read after the reload shows that the replay cleared it.
        play->prefs().setInt("reset", 1);
        scene().canvas->setActive(true);
        play->frames(1);
        play->click("ReplayButton");
        // A scene opened for play starts at 0, so 8 marks the finished state that the replay sets
        // up.
        ASSERT_TRUE(waitFor(*play, [&] { return scene().count_all == 8; }, 1)) << "the scene reloads";
        EXPECT_TRUE(shown("EndPanel"));
        EXPECT_TRUE(GameManager2_new::Instance().scene_complete);
        EXPECT_EQ(play->prefs().getInt("reset"), 0);
        EXPECT_EQ(scene().count_all, 8);
        for (const char* hidden : {"items0", "items1", "items2", "items3", "items4", "facepodr/items5",
                                   "lip balm (2)/items6", "items7", "items8", "needle1", "needle2",
                                   "knife rail/knife", "canvas3", "ind12"})
            EXPECT_FALSE(shown(hidden)) << hidden;
        EXPECT_EQ(slimeMaterial(), c.material);
        EXPECT_EQ(play->logContains("no colour 0 in mymat"), c.warned);
        // Longer than the 2 s the final phase waits before the squish, so one started by mistake
        // would show by now.
        play->seconds(3);
        EXPECT_FALSE(squish().enabled()) << "no squish on a replay";
        EXPECT_EQ(scene().count_all, 8);
        EXPECT_TRUE(play->errorsLogged().empty());
    }
}

TEST_P(ClassicRules, HomeLeadsToTheSelectionScreenAndAgainToTheColourChoice) {
    open();
    for (const char* key : {"reset", "goldVal", "completed"})
        play->prefs().setInt(key, 1);
    scene().canvas->setActive(true);
    play->frames(1);
    play->click("HomeButton");
    ASSERT_TRUE(waitFor(*play, [&] { return play->activeScene() == "selection_scene"; }, 1));
    for (const char* key : {"reset", "goldVal", "completed"})
        EXPECT_EQ(play->prefs().getInt(key), 0) << key;

    resetCosmeticState();
    open();
    press3d(*play, "color4");
    scene().canvas->setActive(true);
    play->frames(1);
    // The scene's name is the same before and after the restart, so only the old object's end
    // proves the reload: the Ref turns false once its object is destroyed.
    const Ref<GameObject> before(&play->object("newscene"));
    play->click("RestartButton");
    ASSERT_TRUE(waitFor(*play, [&] { return !before; }, 1)) << "the scene loads again";
    play->frames(2);
    EXPECT_EQ(play->activeScene(), "kremble slime 2");
    // The restart leaves the flag at 1, whereas the replay ends with it at 0.
    EXPECT_EQ(play->prefs().getInt("reset"), 1);
    EXPECT_TRUE(shown("canvas2")) << "at its colour choice";
    EXPECT_FALSE(shown("EndPanel"));
    EXPECT_EQ(scene().count_all, 0);
    EXPECT_EQ(new_scene::material_colors, 4) << "the last choice is kept for later scenes";
}

TEST_P(ClassicRules, AColourNumberThatFitsNoListKeepsTheAuthoredLookWithoutAnError) {
    struct Case {
        const char* text;
        int chosen;  // material_colors afterwards
        bool panelHidden;
    };
    // Text that is no number counts as 0 and leaves the choice open. A 9 fits no list, yet it is
    // recorded and closes the panel just as 4 does.
    const Case cases[] = {{"abc", 0, false}, {"", 0, false}, {"0", 0, false}, {"9", 9, true},
                          {"4", 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        resetCosmeticState();
        open();
        // Sent straight to the controller, so that any text can be tried, not just what the colour
        // buttons send.
        play->object("newscene").sendMessage("select_color", Value(std::string(c.text)));
        play->frames(1);
        EXPECT_EQ(new_scene::material_colors, c.chosen);
        EXPECT_EQ(shown("canvas2"), !c.panelHidden);
        EXPECT_TRUE(play->errorsLogged().empty());
    }
}

TEST_P(ClassicRules, TheBlusherNeedleEndsAtFourHundredEvenWhenTwoPiecesEnterAtOnce) {
    struct Case {
        int count;  // needle_2_col.count2 after a physics step
        bool done;
    };
    // 399 + 2 in one step jumps over 400: "reached" still ends the step.
    const Case cases[] = {{399, false}, {400, true}, {401, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        resetCosmeticState();
        open();
        press3d(*play, "color2");
        needle_2_col::count2 = c.count;
        play->frames(1);
        EXPECT_EQ(shown("next3"), c.done);
        EXPECT_EQ(needle_2_col::count2, c.done ? 1 : c.count) << "restarts at 1";
        if (c.done) {
            // Reaching 400 a second time must leave the count alone. Without the once-only rule it
            // would drop back to 1 and end the step again.
            needle_2_col::count2 = 400;
            play->frames(1);
            EXPECT_EQ(needle_2_col::count2, 400) << "once per scene";
        }
    }
}

TEST_P(ClassicRules, APowderNeedleCountCarriedFromAnotherSceneEndsNothing) {
    // Written before open(), and above the threshold of 40, so a check that ignored whether the
    // powder step is on would show "next4" at once.
    needle_1_col::count = 45;  // left by the scene before
    open();
    press3d(*play, "color2");
    play->frames(2);
    EXPECT_FALSE(shown("next4")) << "the powder step is not under way";
    EXPECT_EQ(needle_1_col::count, 45);

    press3d(*play, "facepodr/items5");
    EXPECT_EQ(needle_1_col::count, 0) << "picking the powder starts its count afresh";
    EXPECT_FALSE(shown("next4"));
    needle_1_col::count = 39;
    play->frames(1);
    EXPECT_FALSE(shown("next4"));
    needle_1_col::count = 40;
    play->frames(1);
    EXPECT_TRUE(shown("next4"));
    // The blusher's counter restarts at 1 instead.
    EXPECT_EQ(needle_1_col::count, 0) << "restarts at 0";
}

TEST_P(ClassicRules, TheSquishStartsTwoSecondsAfterTheNinthStepAndOnlyOnce) {
    open();
    finishTheSteps();
    EXPECT_EQ(scene().count_all, 10) << "the final phase counts itself past the trigger";
    // With the frame already run in finishTheSteps() this comes to about 1.93 s at 1/30 s, still
    // short of 2 s.
    play->seconds(1.9);
    EXPECT_FALSE(squish().enabled());
    ASSERT_TRUE(waitFor(*play, [&] { return squish().enabled(); }, 0.2)) << "at 2 s";
    EXPECT_TRUE(shown("ind10"));
    EXPECT_TRUE(scene().hit_all);

    // A leftover item cannot start a step now.
    play->object("newscene").sendMessage("click_item", Value(std::string("3")));
    // An item takes 0.5 s to reach the bowl, so a step started by mistake would have shown by
    // then.
    play->seconds(0.6);
    EXPECT_EQ(scene().itm1, 0);
    EXPECT_EQ(scene().count_all, 10);
}

TEST_P(ClassicRules, EveryFiftyHeldFramesAColourStageThenTheEndPanel) {
    open();
    finishTheSteps();
    ASSERT_TRUE(waitFor(*play, [&] { return squish().enabled(); }, 2.5));
    const char* slime = "bowl/slime without anim";
    struct Stage {
        int heldFrames;  // in all, over separate presses
        int stages;
    };
    // Each pair sits on either side of a threshold: 49 held frames give no stage and 50 give one,
    // 249 give four and 250 give five.
    const Stage stages[] = {{49, 0}, {50, 1}, {99, 1}, {100, 2}, {249, 4}, {250, 5}};
    int held = 0;
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.heldFrames);
        // Holds only the difference, so the presses last 49, 1, 49, 1, 149 and 1 frames. The
        // stages come out right only if the count carries over from press to press.
        play->holdFrames(slime, s.heldFrames - held);
        held = s.heldFrames;
        EXPECT_EQ(new_scene::count_color, s.stages);
        EXPECT_FALSE(shown("EndPanel"));
    }
    play->seconds(1.2);  // the last change_color waits 1 s
    // Read before the 251st held frame, because the end panel's phase then takes the bowl down to
    // -5.
    const float sunk = play->object("bowl").transform().localPosition().y;
    EXPECT_NEAR(sunk, -0.5f, 1e-4) << "five stages, 0.1 each";
    play->holdFrames(slime, 1);
    EXPECT_TRUE(shown("EndPanel")) << "the 251st held frame";
    EXPECT_FALSE(squish().enabled());
    play->seconds(1.05);
    EXPECT_NEAR(play->object("bowl").transform().localPosition().y, -5, 1e-3);
    EXPECT_TRUE(play->errorsLogged().empty());
}

// The held-frame limits are the same at every step because they count frames, while the waits are
// given in seconds.
INSTANTIATE_TEST_SUITE_P(Steps, ClassicRules, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
