// The poking and drinking scripts on their scenes: "scene1_s" (poke the
// jelly) and "Pudlock1" (poke the toppings, drink the pudding).
#include <gtest/gtest.h>

#include "game/shell/GameManager.h"
#include "platform/physics/collider.h"
#include "platform/ui/graphic.h"
#include "tests/game/activities/classic/classic_fixture.h"

namespace sl::test {
namespace {

// The tests read a poke by its traces: a child under ToppingParent, a coin, and GameManager's
// count. The drink is read from the height of Drinkables, which sinks towards -4.72.
class EatScriptsTest : public AtEachStep<ClassicTest> {
protected:
    int marks() { return play->object("ToppingParent").transform().childCount(); }
    float drinkY() { return worldOf("Drinkables").y; }
};

TEST_P(EatScriptsTest, OnlyTouchesThatCountLeaveAMarkAndPayACoin) {
    struct Case {
        const char* scene;
        const char* target;  // aimed at; empty: the top of the screen, where nothing is
        bool pays;
    };
    // Both scenes start with 4 coins, so a touch that counts ends at 5 and any other stays at 4.
    // BG pays in both scenes, Cup only exists as a target in the second, and the jar is the touch
    // that hits something yet earns nothing.
    for (const Case c : {Case{"scene1_s", "BG", true}, Case{"scene1_s", "Jar", false},
                         Case{"scene1_s", "", false}, Case{"Pudlock1", "Cup", true},
                         Case{"Pudlock1", "BG", true}, Case{"Pudlock1", "", false}}) {
        SCOPED_TRACE(::testing::Message() << c.scene << " " << c.target);
        open(c.scene, 4);
        // Another object in front of the jelly, which the jelly's poke ignores.
        GameObject* jar = createObject("Jar");
        jar->transform().setPosition({1, -0.5f, -2});
        jar->addComponent<BoxCollider>()->size = {1, 1, 0.1f};
        play->frames(1);
        // Compared as a difference, since the count belongs to the game manager and need not start
        // at zero.
        const int order = GameManager::Instance().count;
        if (*c.target)
            play->tap(c.target);
        else
            play->tapAt({360, 1250});
        EXPECT_EQ(coins(), c.pays ? 5 : 4);
        EXPECT_EQ(marks(), c.pays ? 1 : 0);
        EXPECT_EQ(GameManager::Instance().count, order + (c.pays ? 1 : 0));
        EXPECT_TRUE(play->errorsLogged().empty()) << "the controller never poked: no error";
    }
}

TEST_P(EatScriptsTest, TwoFingersAtOnceMakeTwoMarksThatGoAfterTwoSeconds) {
    open("scene1_s");
    // Each finger must be handled on its own: a script that looked at the first touch alone would
    // give one mark and one coin.
    play->pressTogether({"BG", "Poker"});
    play->releaseAll();
    EXPECT_EQ(marks(), 2);
    EXPECT_EQ(coins(), 2);
    EXPECT_EQ(play->object("Canvas/Coins/Amount").getComponent<Text>()->text, "2");
    // The marks are still there after 1.85 s and gone after 2.05 s, which brackets their two
    // seconds.
    play->seconds(1.85);
    EXPECT_EQ(marks(), 2);
    play->seconds(0.2);
    EXPECT_EQ(marks(), 0) << "gone at 2 s, though moved under another parent";
}

TEST_P(EatScriptsTest, ADesktopMouseClickPokesLikeAFinger) {
    open("scene1_s");
    play->device().mouseMove(play->screenPointOf("BG"));
    // Button down and button up get a frame each, so the scene can see the press before the
    // release.
    play->device().mouseDown(0);
    play->frames(1);
    play->device().mouseUp(0);
    play->frames(1);
    EXPECT_EQ(coins(), 1);
    EXPECT_EQ(marks(), 1);
}

TEST_P(EatScriptsTest, WithoutAControllerTheCoinIsStillEarned) {
    open("scene1_s");
    // With this object gone the tap still pays, at the price of exactly one logged error; the
    // cases above, where it is present, log none.
    destroy(&play->object("scene2_s"));
    play->frames(1);
    play->tap("BG");
    EXPECT_EQ(coins(), 1);
    EXPECT_EQ(play->errorsLogged().size(), 1u);
}

TEST_P(EatScriptsTest, TheDrinkPausesWhenLetGoAndGoesOnFromThereOverANewFiveSeconds) {
    open("Pudlock1");
    const float full = drinkY();
    play->hold("Cup", 2);
    EXPECT_TRUE(services().cursorVisible);
    const float partWay = drinkY();
    // The level must have sunk by more than 0.5 but still be above -4, so two seconds of drinking
    // are clearly neither nothing nor the whole cup.
    EXPECT_LT(partWay, full - 0.5f);
    EXPECT_GT(partWay, -4.0f);
    play->seconds(1);
    EXPECT_FLOAT_EQ(drinkY(), partWay) << "it stays while nobody drinks";
    play->press("Cup");
    // Had the first hold's clock gone on, only 3 of its 5 s would be left and the cup would be
    // empty by now. At 4.5 s it is not quite empty, and at 5.1 s it is.
    play->seconds(4.5);
    EXPECT_GT(drinkY(), -4.72f + 0.005f) << "a new five seconds";
    play->seconds(0.6);
    EXPECT_NEAR(drinkY(), -4.72f, 1e-3f);
    EXPECT_NEAR(play->object("Tail").transform().localEulerAngles().z, 0.0f, 0.01f);
    play->release();
    EXPECT_TRUE(services().cursorVisible);
}

// The TEST_P bodies run only through this line, once for each frame step in kPlaySteps.
INSTANTIATE_TEST_SUITE_P(Steps, EatScriptsTest, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
