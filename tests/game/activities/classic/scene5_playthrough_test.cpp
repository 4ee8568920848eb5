// Classic scene 5: twelve colours jump into their slots, then each slot
// splashes for coins, by a tap (activity 1) or by a squash (activity 2).
#include <gtest/gtest.h>

#include <string>

#include "game/activities/classic/scene5_s.h"
#include "game/shell/GameManager.h"
#include "platform/ui/controls.h"
#include "platform/visual/sprite_toolkit.h"
#include "tests/game/activities/classic/classic_fixture.h"

namespace sl::test {
namespace {

// Fills twelve slots with colours and then splashes them, by tap in activity 1 and by squash in
// activity 2. fill has to come first: it chooses the activity and leaves the slots ready. Slots
// and buttons are numbered from 0 and colours from 1, and the splash total is kept in GameManager,
// so the tests read it there and the coins from the fixture.
class Scene5Test : public AtEachStep<ClassicTest> {
protected:
    scene5_s& controller() { return *play->object("scene5_s").getComponent<scene5_s>(); }
    static std::string button(int i) { return scene5_s::squashButtonName(i); }
    static std::string slot(int i) { return button(i) + "/Slot"; }
    // Counts the recorded ad calls by the start of their text, so whatever follows the name in a
    // call makes no difference.
    int interstitials() {
        return static_cast<int>(std::count_if(
            mediation->calls.begin(), mediation->calls.end(),
            [](const std::string& c) { return c.rfind("showInterstitial", 0) == 0; }));
    }
    // Picks the activity, then fills the slots with colours 1..6, 1..6.
    void fill(int activity) {
        play->click(activity == 1 ? "Choose1" : "Choose2");
        const std::string palette = activity == 1 ? "Palette1" : "Palette2";
        for (int i = 0; i < 12; ++i) {
            // Runs through the six colours twice: i = 7 gives 7 % 6 + 1 = 2, the second colour
            // again.
            play->click(palette + "/Colour" + std::to_string(i % 6 + 1));
            if (i == 0) {
                // The first colour is still on its way, so this pick must be ignored. Were it
                // taken, the slots would no longer hold the sequence the tests expect.
                play->click(palette + "/Colour6");  // a pick while one jumps
                EXPECT_EQ(controller().color_val, 1);
            }
            // Gives the jump time to end, since a pick made during it is lost.
            play->seconds(0.15);
        }
        play->frames(1);
    }
};

TEST_P(Scene5Test, TwelveColoursFillTheSlotsInOrderThenThePalettesGo) {
    for (int activity : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << "activity " << activity);
        open("scene5_s");
        EXPECT_EQ(GameManager::Instance().activity, 0);
        fill(activity);
        EXPECT_EQ(GameManager::Instance().activity, activity);
        for (int i = 0; i < 12; ++i) {
            GameObject& s = play->object(slot(i));
            // Earlier slots are drawn in front: slot 0 has order 20 and slot 11 has order 9.
            EXPECT_EQ(s.getComponent<SpriteRenderer>()->sortingOrder, 20 - i);
            EXPECT_EQ(s.getComponent<SpriteButton>()->itemNumber, i % 6 + 1);
        }
        // The counter ends one past the twelve slots. The whole filling shows a single
        // interstitial, not one for each pick.
        EXPECT_EQ(controller().count_val, 13);
        EXPECT_EQ(interstitials(), 1);
        EXPECT_TRUE(play->find("ind"));
        EXPECT_FALSE(play->find("Palette1") || play->find("Palette2"));
    }
}

TEST_P(Scene5Test, TappedSlotsSplashForOneCoinEachAndEndTheScene) {
    open("scene5_s", 100);
    fill(1);
    for (int i = 0; i < 11; ++i)
        play->tap(slot(i));
    // Stops one slot short, to show that eleven splashes do not yet bring the end buttons.
    EXPECT_EQ(GameManager::Instance().count_splash, 11);
    EXPECT_FALSE(play->find("Home"));
    play->tap(slot(11));
    play->seconds(1.5);
    EXPECT_EQ(coins(), 112);
    // The twelfth splash also ends the scene, and the counter then stands at 13, not 12. The coins
    // are not affected: 100 + 12 = 112.
    EXPECT_EQ(GameManager::Instance().count_splash, 13);
    EXPECT_TRUE(play->find("Home") && play->find("Back") && play->find("Replay"));
    EXPECT_TRUE(play->errorsLogged().empty()) << "slots without a wobble splash too";
}

TEST_P(Scene5Test, SquashesSplashOnlyWhenHeldLongEnough) {
    open("scene5_s");
    fill(2);
    // A press of 0.05 seconds is too short to splash. The slot returns to its resting height scale
    // of 0.7 and pays nothing, so button 0 can still be used in the loop below.
    play->hold(button(0), 0.05);
    play->seconds(0.3);
    EXPECT_NEAR(play->object(slot(0)).transform().localScale().y, 0.7f, 0.01f) << "springs back";
    EXPECT_EQ(coins(), 0);

    for (int i = 0; i < 12; ++i) {
        play->press(button(i));
        play->seconds(0.15);
        play->frames(1);
        play->release();
        if (i == 0) {
            EXPECT_EQ(coins(), 1) << "one coin at once";
        }
        // The last squash is left out because the counter moves on to 13 when the scene ends, as
        // checked further down.
        if (i < 11) {
            EXPECT_EQ(GameManager::Instance().count_splash, i + 1) << "squash " << i;
        }
    }
    EXPECT_FALSE(play->object(button(3)).getComponent<Button>()->interactable);
    // Holds a used button well beyond the time a squash needs. The counter must stay at 13 and the
    // coin total below must not gain from it.
    play->hold(button(3), 0.3);
    EXPECT_EQ(GameManager::Instance().count_splash, 13) << "a splashed button no longer reacts";
    play->seconds(1.5);
    // Each squash pays twice, one coin at once and one when the flying coin arrives: 12 + 12 = 24.
    // The wait lets the last ones land.
    EXPECT_EQ(coins(), 24) << "and one by each flying coin";
    EXPECT_TRUE(play->find("Home"));
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_P(Scene5Test, EndButtonsLeadToTheSelectionReloadOrHome) {
    struct Case {
        const char* button;
        const char* scene;
    };
    // Here Replay goes to the selection scene and it is Back that reloads scene 5. The scene is
    // finished anew for each button, as a click leaves it.
    for (const Case c : {Case{"Replay", "selection_scene"}, Case{"Back", "scene5_s"},
                         Case{"Home", "main_menu_s"}}) {
        SCOPED_TRACE(c.button);
        open("scene5_s");
        fill(1);
        for (int i = 0; i < 12; ++i)
            play->tap(slot(i));
        play->frames(1);
        play->click(c.button);
        play->frames(2);
        EXPECT_EQ(play->activeScene(), c.scene);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, Scene5Test, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
