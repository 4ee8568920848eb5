// The ingredient items in the mixing sandbox, played with a finger: drag
// an ingredient over the bowl and it pours, anywhere else (the zone's
// border included) and it flies home; each ingredient done brings the next,
// and tapping the butter tray drops its pieces one by one. At 1/30, 1/60
// and 1/120 s.
#include <gtest/gtest.h>

#include "game/activities/diy/MixingItems.h"
#include "game/activities/diy/cs2dButton.h"
#include "platform/audio/audio_source.h"
#include "platform/physics2d/collider2d.h"
#include "platform/visual/sprite_renderer.h"
#include "tests/game/activities/diy/follow_up_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

// Opens the mixing scene fresh, moves ingredients by drags, taps or direct messages, and reads the
// outcome from their positions, colliders, sprites, sounds and MixingItems fields. A drop over the
// bowl starts a timed pour, after which the item leaves and the next one slides in, so the tests
// wait in game time between an action and its checks. Tests of a later ingredient skip that chain
// by placing the item at its own home position.
class MixingSandbox : public AtEachStep<SteppedTest> {
protected:
    void SetUp() override {
        play = openFollowUp("SandboxMixing", playOptions());
        play->seconds(1.6);  // the milk has slid in
    }
    MixingItems& item(const std::string& name) { return *play->object(name).getComponent<MixingItems>(); }
    Vec3 placeOf(const std::string& name) { return play->object(name).transform().position(); }
    bool colliderOn(const std::string& name) {
        return play->object(name).getComponent<Collider2D>()->enabled();
    }
    std::string spriteOf(const std::string& name) {
        return play->object(name).getComponent<SpriteRenderer>()->sprite->name;
    }
    bool sounding(const std::string& name) {
        return play->object(name).getComponent<AudioSource>()->isPlaying();
    }
    // Brings an ingredient to its place at once, as the one before would,
    // and the milk away, as if it were done.
    void bringIn(const std::string& name) {
        play->object("Milk").transform().setLocalPosition({10, 3, 0});
        // The home comes from the item's own field, so the shortcut puts it where the normal slide
        // would end. The frame that follows lets the scene run once with the new places before a
        // test touches them.
        play->object(name).transform().setLocalPosition(item(name).ItemOldPosToGoBack);
        play->frames(1);
    }
    std::unique_ptr<Play> play;
};

TEST_P(MixingSandbox, ReleasedOverTheBowlItPoursOutsideOrOnTheBorderItFliesHome) {
    struct Drop {
        const char* where;
        bool onBorder;  // put on the zone's right edge, then tapped
        Vec2 pixels;    // else dragged this far from home
        bool pours;
    };
    // The pouring drop has to come last: it turns the milk's collider off and the jug does not
    // come home, while the other two leave it home and ready for the next round.
    const Drop drops[] = {
        {"outside", false, {250, 300}, false},
        {"on the border", true, {}, false},
        {"inside", false, {0, -500}, true},
    };
    const Vec3 home = item("Milk").ItemOldPosToGoBack;
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.where);
        if (d.onBorder) {
            // XArea.y is the zone's upper x limit, not a height. A tap presses and lifts without
            // moving, so the release happens at exactly that limit, and the expected miss shows
            // that the limit itself is outside the zone.
            play->object("Milk").transform().setPosition({item("Milk").XArea.y, -1, 0});
            play->tap("Milk");
        } else {
            play->dragBy("Milk", d.pixels, 0.4);
        }
        EXPECT_TRUE(sounding("dropSound")) << "the release events run in every case";
        // Gives a missed jug time to fly home before its place is compared.
        play->seconds(0.6);
        EXPECT_EQ(colliderOn("Milk"), !d.pours);
        if (!d.pours) {
            EXPECT_LT(length(placeOf("Milk") - home), 0.01f) << "home again";
        }
    }
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_P(MixingSandbox, AMissWithoutHeldLooksStillRunsTheReleaseEvents) {
    MixingItems& milk = item("Milk");
    // These three pin down the scene data the test depends on: the milk has no held image to swap
    // and nothing to toggle on touch. If the scene gains such looks, the test stops here instead
    // of passing without covering this case.
    ASSERT_FALSE(milk.isChangeObjectImage);
    ASSERT_TRUE(milk.ChangeImage.empty());
    ASSERT_FALSE(milk.isObjectItemOffonDown);
    play->dragBy("Milk", {250, 250}, 0.3);
    EXPECT_TRUE(sounding("dropSound"));
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_P(MixingSandbox, FivePouringFramesFirstAtTheStartThreeBetweenLastAtTheEnd) {
    const float step = item("Milk").scaleUpTime / 5;
    play->drag("Milk", "Bowl", 0.3);
    const double poured = play->engine().time().time;
    // Runs whole frames until t seconds after the drop, so it can overshoot by up to one frame, at
    // most about 0.033 s. The 0.05 s margins below are wider than that, so a sample meant to fall
    // before a change still does. Time only moves forward, so the calls must go in rising order of
    // t.
    auto at = [&](double t) {
        while (play->engine().time().time - poured < t)
            play->frames(1);
        return spriteOf("Milk");
    };
    EXPECT_EQ(at(0.05), "jug_0");
    // The change to frame k is due at k steps, a step being a fifth of scaleUpTime. For k = 2 the
    // jug shows jug_1 just before two steps and jug_2 just after.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(at(k * step - 0.05), "jug_" + std::to_string(k - 1));
        EXPECT_EQ(at(k * step + 0.05), "jug_" + std::to_string(k));
    }
    EXPECT_EQ(at(3.4), "jug_3") << "the last frame waits for the end";
    EXPECT_EQ(at(3.6), "jug_4");
}

TEST_P(MixingSandbox, AJugTurnsBackOrTwiceTheSameWay) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "turning left" : "turning right");
        // The fixture has already been set up once; running it again gives the second direction a
        // new game with an unused jug at angle 0.
        SetUp();
        item("Milk").isrotateLeft = left;
        item("Milk").OutFromScreen = false;  // leaving would stop the turn
        play->drag("Milk", "Bowl", 0.3);
        play->seconds(5);
        const float z = play->object("Milk").transform().localEulerAngles().z;
        // Turning left, the second turn undoes the first and ends at 0. Turning right, both go the
        // same way and add up to 140.
        EXPECT_NEAR(z, left ? 0 : 140, 0.5f);
    }
}

TEST_P(MixingSandbox, TheShakersPourPositionDropsOnePerRun) {
    bringIn("Sugar");
    MixingItems& sugar = item("Sugar");
    const float start = sugar.ItemPositionInArea.y;
    for (int run = 1; run <= 2; ++run) {
        // Sent straight to the item, so neither a drag nor the drop zone plays a part. The lowered
        // position is kept between runs: the first ends at start - 1 and the second at start - 2.
        play->object("Sugar").sendMessage("SaltAndSuger");
        play->seconds(4.5);
        EXPECT_FLOAT_EQ(sugar.ItemPositionInArea.y, start - run);
    }
}

TEST_P(MixingSandbox, FourButterPiecesTheFifthTapCompletesTheSixthDoesNothing) {
    bringIn("ButterTap");
    GameObject& bowl = play->object("Bowl");
    // The bowl has children of its own, so pieces are counted from this number.
    const int inBowl = bowl.transform().childCount();
    for (int tap = 1; tap <= 4; ++tap) {
        SCOPED_TRACE(tap);
        play->tap("ButterTap");
        play->seconds(0.6);
        EXPECT_EQ(item("ButterTap").totalClicks, tap);
        EXPECT_EQ(bowl.transform().childCount(), inBowl + tap);
        EXPECT_FALSE(play->object("tap" + std::to_string(tap)).getComponent<SpriteRenderer>()->enabled());
        EXPECT_FALSE(item("ButterTap").oneTimeonly);
    }
    play->tap("ButterTap");
    // Checked without waiting: the fifth tap marks the tray as done and turns its button off at
    // once, while the finished mix and the tray's exit need the second that follows.
    EXPECT_TRUE(item("ButterTap").oneTimeonly);
    EXPECT_FALSE(play->object("ButterTap").getComponent<cs2dButton>()->enabled());
    play->seconds(1);
    EXPECT_NEAR(play->object("Yummy").transform().localScale().x, 1, 0.01f) << "the mix is done";
    EXPECT_NEAR(play->object("ButterTap").transform().localPosition().x, 10, 0.01f) << "off screen";

    // The message goes around the disabled button and reaches the handler itself, which has to
    // refuse on its own. Otherwise a fifth piece would land in the bowl or the click count would
    // pass 4.
    play->object("ButterTap").sendMessage("OnClickAddButter");
    play->seconds(0.6);
    EXPECT_EQ(bowl.transform().childCount(), inBowl + 4) << "no fifth piece";
    EXPECT_EQ(item("ButterTap").totalClicks, 4);
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_P(MixingSandbox, ATapTrayWithoutPiecesSaysSoAndGetsNoTapButton) {
    GameObject* tray = createObject("EmptyTray");
    auto* items = tray->addComponent<MixingItems>();
    // The type and the clickable flag are set before the frames run, so the tray's setup sees a
    // butter tray with an empty piece list. It is expected to log a message that does not count as
    // an error, and to add no button.
    items->ItemsType = MixingItems::objItemTypes::ButterClick;
    items->IsClickAble = true;
    play->frames(2);
    EXPECT_TRUE(play->logContains("no TryeButterPiece[0] on a tray"));
    EXPECT_EQ(tray->getComponent<cs2dButton>(), nullptr);
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_P(MixingSandbox, EachIngredientDoneBringsTheNextUntilTheMixIsDone) {
    for (const char* name : {"Milk", "Flour", "Sugar", "ButterTray"}) {
        SCOPED_TRACE(name);
        // Nothing is placed by hand in this test, so from the second round on this proves that the
        // previous ingredient brought this one in. It is an assert because dragging an absent item
        // would make the later checks meaningless.
        ASSERT_LT(length(placeOf(name) - item(name).ItemOldPosToGoBack), 0.01f) << "it came in";
        play->drag(name, "Bowl", 0.4);
        EXPECT_FALSE(colliderOn(name));
        // Long enough for the pour, the exit and the arrival of the next ingredient, which the
        // next round relies on.
        play->seconds(7);
        EXPECT_TRUE(item(name).oneTimeonly);
        EXPECT_GT(placeOf(name).x, 5) << "gone off screen";
    }
    EXPECT_EQ(play->object("piece1").transform().parent()->gameObject().name(), "Bowl");
    EXPECT_NEAR(play->object("MilkLayer").transform().localScale().x, 1, 0.01f);
    // Four taps drop the four pieces and the fifth completes the mix.
    for (int tap = 0; tap < 5; ++tap) {
        play->tap("ButterTap");
        play->seconds(0.6);
    }
    play->seconds(1);
    EXPECT_NEAR(play->object("Yummy").transform().localScale().x, 1, 0.01f);
    EXPECT_TRUE(play->errorsLogged().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, MixingSandbox, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
