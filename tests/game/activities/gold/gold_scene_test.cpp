// The gold activity's rules, each on the real scene: the colour choice and
// coming back to a finished slime, where each item ends (just below and at
// its threshold), the stirring, the end panel's routes and the first
// launch that reaches the activity from the selection screen.
#include <gtest/gtest.h>

#include <cmath>

#include "game/activities/gold/colorSelectionGold.h"
#include "game/activities/gold/drag_jelly.h"
#include "game/activities/gold/gold_pieces.h"
#include "game/activities/gold/hitDiamond.h"
#include "game/activities/gold/hitlipstick.h"
#include "game/activities/gold/hitrotate.h"
#include "game/activities/gold/splineHit_gold.h"
#include "game/audio/SoundManager1.h"
#include "game/shell/GameManager.h"
#include "platform/ads/ads_system.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/visual/renderers.h"
#include "tests/game/activities/gold/gold_play.h"

namespace sl::test {
namespace {

// Scenes are opened in two ways: through a colour click, for a fresh round, or with preferences
// stored beforehand, for a return visit. From there a test either plays with the finger or writes
// a counter or controller field to stand just below a threshold, runs a few frames and reads what
// the controller did. The counters are class-wide and survive a scene, so loops that open several
// rounds and depend on them reset them in each pass. All tests are repeated for each step in
// kPlaySteps.
class GoldSceneAtOneStep : public SteppedTest {
protected:
    void SetUp() override {
        resetAllClassWide();
        log::clear();
    }
    // Colour 2 is the usual choice, so paths made by GoldPlay::path start with blueScene.
    GoldPlay open(int colour = 2) { return GoldPlay::open(step(), colour); }
    // The scene opened with preferences already stored, as on a later visit.
    std::unique_ptr<Play> openWith(int goldVal, int completed) {
        // The play starts in another scene because the preferences belong to it and have to be
        // stored before the gold scene loads and reads them.
        auto play = Play::startScene("selection_scene", playOptions());
        play->prefs().setInt("goldVal", goldVal);
        play->prefs().setInt("completed", completed);
        play->loadScene("kremble slime GOLD");
        play->frames(2);
        return play;
    }
    static bool shown(Play& play, const std::string& path) {
        GameObject* o = play.engine().find(path);
        return o != nullptr;
    }
};
using GoldScene = AtEachStep<GoldSceneAtOneStep>;

// --- Colour choice and coming back -------------------------------------------

TEST_P(GoldScene, EachColourShowsOnlyItsVariantCameraAndPathOnItsBackground) {
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        resetAllClassWide();
        GoldPlay gold = open(k);
        Play& play = *gold.play;
        EXPECT_EQ(play.prefs().getInt("goldVal"), k);
        EXPECT_EQ(play.prefs().getInt("completed"), 0);
        EXPECT_EQ(play.find("ColorPanel"), nullptr);
        for (int i = 1; i <= 5; ++i) {
            const std::string root = kGoldRoots[i - 1];
            // Compares two truths, so the test fails both when the chosen root is missing and when
            // one of the other four is still found.
            EXPECT_EQ(play.find(root) != nullptr, i == k) << root;
            EXPECT_EQ(play.find(root + "/GoldCamera") != nullptr, i == k);
            EXPECT_EQ(play.find(root + "/paste") != nullptr, i == k);
        }
        auto& choice = *play.object("GoldColors").getComponent<colorSelectionGold>();
        // The materials are compared by identity, which needs the shared one. The list counts from
        // 0, so colour 3 uses entry 2.
        EXPECT_EQ(play.object("bg").getComponent<Renderer>()->sharedMaterial(), choice.bgColors[k - 1]);
        EXPECT_EQ(Camera::main(), play.object(gold.path("GoldCamera")).getComponent<Camera>());
        EXPECT_EQ(play.find("EndPanel"), nullptr);
    }
}

TEST_P(GoldScene, AFinishedGoldSlimeComingBackShowsTheEndPanelAndTheSlimeInItsColour) {
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        auto play = openWith(k, 1);
        EXPECT_EQ(play->find("ColorPanel"), nullptr);
        EXPECT_NE(play->find("EndPanel"), nullptr);
        // Must hold before the next lines, which read the renderer of this object.
        ASSERT_NE(play->find("finishedSlime"), nullptr);
        auto& choice = *play->object("GoldColors").getComponent<colorSelectionGold>();
        EXPECT_EQ(play->object("finishedSlime").getComponent<Renderer>()->material()->color,
                  choice.slimeClr[k - 1]);
        for (const char* root : kGoldRoots)
            EXPECT_EQ(play->find(root), nullptr);
    }
}

TEST_P(GoldScene, ColoursOutsideTheFiveAreLoggedAndChangeNothing) {
    // The value is past the last colour, with the round marked as completed, so the scene takes
    // the coming-back route and finds no colour for it.
    auto play = openWith(9, 1);  // a stored colour from nowhere
    EXPECT_TRUE(play->logContains("stored gold colour 9 has no slime colour"));
    EXPECT_EQ(play->find("finishedSlime"), nullptr);
    // The message is expected, but not as an error.
    EXPECT_TRUE(play->errorsLogged().empty());

    auto fresh = openWith(0, 0);
    auto& choice = *fresh->object("GoldColors").getComponent<colorSelectionGold>();
    // The values just outside 1 to 5 on both sides, and a negative one; each must leave the stored
    // colour at 0 and the panel open.
    for (int bad : {0, 6, -1}) {
        choice.selectColor(bad);
        EXPECT_NE(fresh->find("ColorPanel"), nullptr) << "the child can still choose";
        EXPECT_EQ(fresh->prefs().getInt("goldVal"), 0);
    }
    EXPECT_TRUE(fresh->logContains("there is no gold colour 6"));
}

// --- Where each item ends ------------------------------------------------------

// A counter the tools raise, set just below its threshold and then at it:
// the item ends once, at the threshold, and the counter moves past it.
TEST_P(GoldScene, CountedItemsEndExactlyOnceAtTheirThreshold) {
    struct Case {
        const char* counter;
        // The counter before the end, at the end, and where the controller leaves it. Diamonds go
        // 16, 17, then 18; lipstick stays at 24; powder returns to 0 and the tube to 1.
        int below, at, after;
        int item;  // its hitObj index
    };
    const Case cases[] = {
        {"hitDiamond.countDiamond", 16, 17, 18, 0}, {"hitDiamond.countBlushon", 39, 40, 41, 1},
        {"hitlipstick.countlipstick", 23, 24, 24, 2}, {"drag_jelly.countJelly", 2, 3, 4, 7},
        {"hitrotate.count", 69, 70, 0, 9},          {"splineHit_gold.CountSplineHit", 29, 30, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        // Without this the counters would carry over from the case before, and countItems could
        // rise for an item not under test.
        resetAllClassWide();
        GoldPlay gold = open();
        goldScene& scene = gold.controller();
        // The counter is reached by its registered name, so one loop serves six classes; a failed
        // write is reported here.
        auto set = [&](int v) { ASSERT_TRUE(findNamedClassWide(c.counter)->write(Value(v))); };
        auto read = [&] { return std::get<int>(findNamedClassWide(c.counter)->read().data); };
        set(c.below);
        // The controller checks the counters as frames run, so a written value needs some frames
        // before its effect, or the lack of one, can be read.
        gold.play->frames(3);
        EXPECT_EQ(scene.countItems, 0);
        EXPECT_TRUE(scene.hitObj[c.item]->activeSelf());
        set(c.at);
        gold.play->frames(3);
        EXPECT_EQ(scene.countItems, 1);
        EXPECT_FALSE(scene.hitObj[c.item]->activeSelf());
        EXPECT_EQ(read(), c.after);
        // A second of further frames would show a repeated count if the counter had been left at
        // its threshold.
        gold.play->seconds(1);
        EXPECT_EQ(scene.countItems, 1) << "once";
    }
}

// The slice counter can jump by two in one physics step; every wire stage
// still comes in turn.
TEST_P(GoldScene, LipstickWireStagesSwitchEvenWhenTheCountJumpsPastThem) {
    GoldPlay gold = open();
    goldScene& scene = gold.controller();
    // Stages count from 0 here, so the lipstick's first wire is index 0.
    auto stageShown = [&](int i) { return scene.wireObj[i]->activeSelf(); };
    hitlipstick::countlipstick = 5;
    gold.play->frames(2);
    EXPECT_TRUE(stageShown(0));
    // Six strips make a stage, so the switches belong to 6, 12, 18 and 24. The values written
    // here, 7, 13, 19 and 25, each step over one of them; a test for equality in the controller
    // would miss the switch.
    hitlipstick::countlipstick = 7;
    gold.play->frames(2);
    EXPECT_FALSE(stageShown(0));
    EXPECT_TRUE(stageShown(1)) << "5 -> 7 switches stage 1";
    hitlipstick::countlipstick = 13;
    gold.play->frames(2);
    EXPECT_TRUE(stageShown(2));
    hitlipstick::countlipstick = 19;
    gold.play->frames(2);
    EXPECT_TRUE(stageShown(3));
    EXPECT_EQ(scene.countItems, 0);
    // The item's end is jumped over as well: 25 is past 24 and must still count as one finished
    // item.
    hitlipstick::countlipstick = 25;
    gold.play->frames(2);
    EXPECT_FALSE(stageShown(3));
    EXPECT_EQ(scene.countItems, 1);
}

// A bar slice falls on the call after weight 99; a release keeps the cut.
TEST_P(GoldScene, GoldBarSlicesFallOnTheHundredAndFirstCallAndAReleaseKeepsTheCut) {
    GoldPlay gold = open();
    goldScene& scene = gold.controller();
    gold.open("gold bar", 1.8);
    const std::string button = gold.path("Canvas/wireBtn");
    GameObject& slice = *scene.goldObj[0];
    auto weight = [&] { return slice.getComponent<SkinnedMeshRenderer>()->getBlendShapeWeight(0); };

    gold.play->press(button);
    // Frame by frame, so the release comes soon after 50. The exact value is read afterwards, and
    // the test does not rely on it being 50.
    while (scene.wireVal < 50)
        gold.play->frames(1);
    gold.play->release();
    const int kept = scene.wireVal;
    gold.play->seconds(0.5);
    EXPECT_EQ(scene.wireVal, kept) << "the cut waits";
    // The slice's weight runs one behind wireVal: with wireVal at 50 the weight is 49.
    EXPECT_FLOAT_EQ(weight(), static_cast<float>(kept - 1));

    gold.play->press(button);
    // Stops with wireVal at 100 and so the weight at 99, the last moment at which the slice still
    // belongs to the bar.
    while (scene.wireVal < 100)
        gold.play->frames(1);
    EXPECT_FLOAT_EQ(weight(), 99);
    EXPECT_NE(slice.transform().parent(), &scene.ObjP->transform()) << "not yet at 99";
    // Waits for the cut itself, so the parent is checked right after the slice has fallen.
    while (scene.cutVal == 0)
        gold.play->frames(1);
    EXPECT_EQ(slice.transform().parent(), &scene.ObjP->transform()) << "falls on the next call";
    gold.play->release();
    gold.play->frames(2);
    // The first slice is already cut, so two full holds are left. Each lasts 2.15 s to take a
    // slice from 0 to its fall.
    for (int cut = 1; cut < 3; ++cut)
        gold.holdButton("wireBtn", 2.15);
    gold.play->frames(2);
    // Three cuts leave the counter at 4, one past the number of slices.
    EXPECT_EQ(scene.cutVal, 4);
    EXPECT_EQ(scene.countItems, 1);
    // The button goes with the finished item and can no longer be found.
    EXPECT_EQ(gold.play->find(button), nullptr);
}

TEST_P(GoldScene, LipBalmEndsAfterTwoKnifeCuts) {
    GoldPlay gold = open();
    goldScene& scene = gold.controller();
    gold.open("lip balm", 0.7);
    gold.play->tap(gold.path("lip balm/balmcover"));
    // The cover needs time to get out of the way before the knife button is held.
    gold.play->seconds(2.2);
    gold.holdButton("knifeBtn", 2.15);
    // The first cut moves the counter to 1 and ends nothing. The second leaves it at 3, one past
    // the two cuts, just as the gold bar's counter does.
    EXPECT_EQ(scene.knifecutVal, 1);
    EXPECT_EQ(scene.countItems, 0);
    gold.holdButton("knifeBtn", 2.15);
    gold.play->frames(2);
    EXPECT_EQ(scene.knifecutVal, 3);
    EXPECT_EQ(scene.countItems, 1);
    // Both cut pieces now hang under ObjP, where the fallen gold slice also goes.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(scene.balmObj[i]->transform().parent(), &scene.ObjP->transform());
}

// The call that pours the 100th bead ends the step.
TEST_P(GoldScene, TheHundredthBeadEndsThePour) {
    GoldPlay gold = open();
    goldScene& scene = gold.controller();
    gold.open("orbiz", 0.7);
    gold.play->press(gold.path("Canvas/orbeezBtn"));
    // One second of holding must pour more than 40 beads but stay short of 100, so the item is
    // still open for the calls below.
    gold.play->seconds(1);
    gold.play->release();
    gold.play->frames(2);
    EXPECT_GT(scene.countOrbeez, 40);
    EXPECT_LT(scene.countOrbeez, 100);
    // Set by hand so that single calls of createone can be checked: the first gives 99 and leaves
    // the item open, the second gives 100 and ends it.
    scene.countOrbeez = 98;
    scene.createone();
    EXPECT_EQ(scene.countOrbeez, 99);
    EXPECT_TRUE(scene.hitObj[6]->activeSelf());
    scene.createone();
    EXPECT_EQ(scene.countOrbeez, 100);
    EXPECT_FALSE(scene.hitObj[6]->activeSelf());
    EXPECT_FALSE(scene.createOrbee);
    EXPECT_EQ(scene.countItems, 1);
    // A call after the end must change neither the beads nor the number of finished items.
    scene.createone();
    EXPECT_EQ(scene.countOrbeez, 100);
    EXPECT_EQ(scene.countItems, 1);
}

TEST_P(GoldScene, AnEmptyBeadListIsLoggedAndPoursNothing) {
    GoldPlay gold = open();
    goldScene& scene = gold.controller();
    // With nothing to choose from, createone has to return before it counts, and it reports this
    // without logging an error.
    scene.orbeez.clear();
    scene.createone();
    EXPECT_EQ(scene.countOrbeez, 0);
    EXPECT_TRUE(gold.play->logContains("no bead to pour"));
    EXPECT_TRUE(gold.play->errorsLogged().empty());
}

TEST_P(GoldScene, BottleFillsInAHundredHeldFramesAndThenEndsNothingMore) {
    GoldPlay gold = open();
    goldScene& scene = gold.controller();
    gold.open("bottle", 0.7);
    gold.play->press(gold.path("bottle/bottlePump"));
    // The value climbs in whole steps, so the loop stops at exactly 99, where the item must still
    // be open. The next held frame makes it 100 and closes it.
    while (scene.blendVal < 99)
        gold.play->frames(1);
    EXPECT_FLOAT_EQ(scene.blendVal, 99) << "one a held frame";
    EXPECT_TRUE(scene.hitObj[8]->activeSelf());
    gold.play->frames(1);
    EXPECT_FLOAT_EQ(scene.blendVal, 100);
    EXPECT_FALSE(scene.hitObj[8]->activeSelf());
    gold.play->release();
    EXPECT_EQ(scene.countItems, 1);
    // The end has to be guarded in playPart itself, since a call can still arrive once the item is
    // done.
    scene.playPart();  // a late call from the hold event
    EXPECT_EQ(scene.countItems, 1);
}

TEST_P(GoldScene, JellyReleasedBeforeItIsFoldedDropsNothingAndKeepsTheFold) {
    GoldPlay gold = open();
    gold.open("jellybox", 0.7);
    gold.play->tap(gold.path("jellybox/jellycover"));
    gold.play->seconds(1.4);
    auto& drag = *gold.play->object(gold.path("jellybox/dragObj")).getComponent<drag_jelly>();
    gold.play->press(gold.path("jellybox/dragObj"));
    // Far shorter than the 1.6 s that GoldPlay::jelly spends on one fold, so xVal stops between 0
    // and 100.
    gold.wiggle(0.3, 6);
    gold.play->release();
    gold.play->frames(2);
    EXPECT_EQ(drag_jelly::countJelly, 0);
    EXPECT_GT(drag.xVal, 0);
    EXPECT_LT(drag.xVal, 100);
    const float kept = drag.xVal;
    gold.play->seconds(1);
    // Compared exactly, because nothing may write to xVal while the finger is up.
    EXPECT_EQ(drag.xVal, kept) << "no fold without a drag";
    // The film is still inside the box, so no piece has dropped.
    EXPECT_TRUE(gold.play->find(gold.path("jellybox/jellyInner/jellyFilm")));
}

// Past its three pieces the jelly drag folds and drops nothing.
TEST_P(GoldScene, AJellyDragPastTheLastPieceDoesNothing) {
    GoldPlay gold = open();
    gold.open("jellybox", 0.7);
    gold.play->tap(gold.path("jellybox/jellycover"));
    gold.play->seconds(1.4);
    auto& drag = *gold.play->object(gold.path("jellybox/dragObj")).getComponent<drag_jelly>();
    // Three is the jelly's threshold: the next frame ends the item and moves the counter on to 4.
    drag_jelly::countJelly = 3;
    gold.play->frames(1);  // the controller ends the item and hides the box
    // Put back to 3, which as an index is the first one past the three pieces, numbered 0 to 2.
    drag_jelly::countJelly = 3;
    drag.xVal = 50;
    // Called directly, since the hidden drag object can no longer be pressed.
    drag.playBlind();  // a fold still due from the last drag
    EXPECT_EQ(drag.xVal, 50) << "nothing past the list";
    EXPECT_TRUE(gold.play->errorsLogged().empty());
    EXPECT_EQ(gold.play->find(gold.path("jellybox/dragObj")), nullptr) << "it left with its box";
}

TEST_P(GoldScene, PowderCountsEveryBumpPassWhileTheBoxIsTurned) {
    GoldPlay gold = open();
    goldScene& scene = gold.controller();
    gold.open("facePowder", 0.7);
    gold.play->tap(gold.path("facePowder/powderCap"));
    gold.play->seconds(0.6);
    EXPECT_EQ(hitrotate::count, 0) << "no bump rests in the puff";
    // turnPowder changes direction after 15 frames, so this is about 1.7 turns each way. That
    // makes some seven bump passes, and six are asked for to leave room at the turning point.
    gold.turnPowder(30);
    // One turn is 8.6 frames at 12 pixels a frame; two bumps a turn.
    EXPECT_GE(hitrotate::count, 6);
    EXPECT_EQ(scene.countItems, 0);
    // 400 frames are about 46 turns, or 93 passes, well beyond the 70 that end the item. The
    // passes left over must not count once it has ended.
    gold.turnPowder(400);
    EXPECT_EQ(scene.countItems, 1);
    EXPECT_EQ(hitrotate::count, 0);
}

// The box turns against the horizontal drag and with the vertical one,
// by the pointer's axis (pixels x 0.1) x speed x 0.017453292 degrees.
TEST_P(GoldScene, ThePowderBoxTurnsBothWaysOnOneAxis) {
    struct Case {
        Vec2 move;
        float turn;  // about the box's own up axis
    };
    // Degrees for 12 pixels: 12 x 0.1 = 1.2, and 1.2 x 2000 x 0.017453292 is about 41.9. A move to
    // the right turns by -41.9, one upwards by +41.9, and a diagonal one cancels out.
    const float k = 1.2f * 2000 * 0.017453292f;
    const Case cases[] = {{{12, 0}, -k}, {{0, 12}, k}, {{12, 12}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.move.x << ", " << c.move.y);
        resetAllClassWide();
        GoldPlay gold = open();
        gold.open("facePowder", 0.7);
        gold.play->tap(gold.path("facePowder/powderCap"));
        gold.play->seconds(0.6);
        Transform& box = gold.play->object(gold.path("facePowder/powderRotate")).transform();
        const Quat before = box.localRotation();
        gold.play->press(gold.path("facePowder/powderRotate"));
        gold.play->moveToPoint(gold.play->fingerPosition(0) + c.move);
        // The turn since the press, seen in the box's own frame and applied to its x axis. A turn
        // by a about the up axis takes (1, 0, 0) to (cos a, 0, -sin a), hence the minus sign
        // before z below.
        const Vec3 turned = conjugate(before) * box.localRotation() * Vec3{1, 0, 0};
        const float degrees = std::atan2(-turned.z, turned.x) * 57.29578f;
        // atan2 answers between -180 and 180 degrees, so the expected turn is brought into that
        // range too; 41.9 stays as it is, but a larger move could pass half a turn.
        EXPECT_NEAR(degrees, std::remainder(c.turn, 360.0f), 0.1f);
        gold.play->release();
    }
}

TEST_P(GoldScene, ThePolishCapSpringsBackWhenLetGo) {
    GoldPlay gold = open();
    Transform& cap = gold.play->object(gold.path("nailPolish/polishCap")).transform();
    const Vec3 rest = cap.localPosition();
    gold.play->press(gold.path("nailPolish/polishCap"));
    gold.play->moveFingerTo(gold.play->fingerPosition(0) + Vec2{-80, 40}, 0.3);
    // Makes sure the cap has really left its place, or the check after the release would prove
    // nothing.
    EXPECT_GT(length(cap.localPosition() - rest), 0.5f);
    gold.play->release();
    // No frames are run after the release, and the match is exact: letting go puts the cap back at
    // once instead of easing it there.
    EXPECT_EQ(cap.localPosition(), rest);
}

TEST_P(GoldScene, TheTubeCounterCarriesToTheNextPlay) {
    // Written before the scene opens, and open does not reset class-wide state, so the value must
    // come through the loading untouched.
    splineHit_gold::CountSplineHit = 1;  // a tube step finished earlier in this run
    GoldPlay gold = open();
    EXPECT_EQ(splineHit_gold::CountSplineHit, 1);
    gold.open("tube", 1.0);
    // One short of the 30 that end the item. Two frames at 29 must not finish it.
    splineHit_gold::CountSplineHit = 29;
    gold.play->frames(2);
    EXPECT_EQ(gold.controller().countItems, 0);
    // A fifth of a turn is enough to reach one more target and bring the count to 30.
    gold.traceCircle(0.2);
    EXPECT_EQ(gold.controller().countItems, 1) << "one more target ends it";
}

// A piece that falls past the bowl and the table is removed.
TEST_P(GoldScene, APieceFallingUnderTheTableIsRemoved) {
    GoldPlay gold = open();
    GameObject& diamond = gold.play->object(gold.path("diamonds/diamondP/diamond1"));
    diamond.getComponent<Collider>()->setEnabled(true);
    // Once it has no parent, the lookup by its old path fails in any case. That is why the test
    // also looks for the bare name, which would still find a piece that was only moved.
    diamond.transform().setParent(nullptr);
    diamond.transform().setPosition({25, -36, 6});
    gold::dropPiece(diamond);
    gold.play->seconds(1.5);
    EXPECT_EQ(gold.play->find(gold.path("diamonds/diamondP/diamond1")), nullptr);
    EXPECT_EQ(gold.play->find("diamond1"), nullptr) << "destroyed, not only moved";
    EXPECT_TRUE(gold.play->errorsLogged().empty());
}

// --- Stirring ----------------------------------------------------------------------

TEST_P(GoldScene, StirringChangesColourEveryFiftyMovingFramesAndEndsAtTwoHundred) {
    GoldPlay gold = open();
    goldScene& scene = gold.controller();
    // Skips the eleven items by writing their count. The controller then moves on by itself within
    // the next frames, and readyToStir supplies the touch that starts the stirring.
    scene.countItems = 11;  // every item done
    gold.play->frames(2);
    gold.readyToStir();
    ASSERT_EQ(scene.countItems, 15);
    // The height before any stirring; the bowl sinks by 1 at each colour change and is measured
    // against this.
    const float bowlY = scene.ObjP->transform().localPosition().y;
    auto colour = [&] { return scene.slime->getComponent<Renderer>()->material()->color; };

    // The landing finger counts as the first moving frame, so matVal is 1. The 30 frames after it,
    // with the finger down but still, add nothing.
    gold.stir(1);
    gold.stirStill(30);
    EXPECT_EQ(scene.matVal, 1) << "still frames do not count";
    for (int step = 0; step < 3; ++step) {
        // Starting at 1, 49 more frames make 50, where the first colour appears and the bowl is 1
        // lower. The single frame after the checks makes 51, so the next rounds land on 100 and
        // 150 in the same way.
        gold.stir(49);
        EXPECT_EQ(scene.matVal, 50 * (step + 1));
        EXPECT_EQ(colour(), scene.slimeClrs[step]);
        EXPECT_FLOAT_EQ(scene.ObjP->transform().localPosition().y, bowlY - (step + 1));
        gold.stir(1);
    }
    // The loop leaves matVal at 151, and 48 more make 199, the last frame before the end.
    gold.stir(48);
    EXPECT_EQ(scene.matVal, 199);
    EXPECT_EQ(gold.play->prefs().getInt("completed"), 0);
    EXPECT_EQ(gold.play->find("EndPanel"), nullptr);
    gold.stir(1);
    EXPECT_EQ(gold.play->prefs().getInt("completed"), 1);
    EXPECT_NE(gold.play->find("EndPanel"), nullptr);
    EXPECT_FALSE(scene.stopIt);
    // The finger goes on moving, so a counter that ignored the end would reach 220.
    gold.stir(20);
    EXPECT_EQ(scene.matVal, 200) << "nothing more after the end";
}

// --- The end panel ---------------------------------------------------------------

TEST_P(GoldScene, EndPanelReplayAndRestartReopenItFinishedAndHomeClearsTheRound) {
    struct Case {
        const char* button;
        const char* scene;
        bool finished;
    };
    const Case cases[] = {{"ReplayButton", "kremble slime GOLD", true},
                          {"RestartButton", "kremble slime GOLD", true},
                          {"HomeButton", "selection_scene", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        resetAllClassWide();
        // A finished round in colour 3, so the end panel and its buttons are there from the start.
        auto play = openWith(3, 1);
        play->click(c.button);
        // Leaves time for the change of scene before the active one is read.
        play->seconds(1.5);
        EXPECT_EQ(play->activeScene(), c.scene);
        if (c.finished) {
            // The stored colour and completed flag are kept, so the reopened scene goes straight
            // to the end panel again.
            EXPECT_NE(play->find("EndPanel"), nullptr);
            EXPECT_EQ(play->find("ColorPanel"), nullptr);
        } else {
            // Both values are cleared, so the next visit begins with the colour choice.
            EXPECT_EQ(play->prefs().getInt("goldVal"), 0);
            EXPECT_EQ(play->prefs().getInt("completed"), 0);
        }
    }
}

TEST_P(GoldScene, FollowUpsKeepTheGoldColourAndLeadToTheGoldSlimeScene) {
    auto play = openWith(4, 1);
    // Set to something other than 0, so that the clearing by the follow-up button can be seen
    // below.
    play->prefs().setInt("unicornval", 2);
    play->prefs().setInt("canshowad", 1);  // a launch without interstitial
    play->click("FollowUp7");
    play->seconds(1.5);
    EXPECT_EQ(play->activeScene(), "goldSimulation");
    EXPECT_EQ(play->prefs().getInt("unicornval"), 0);
    EXPECT_EQ(play->prefs().getInt("goldVal"), 4);
}

// --- Reaching it -------------------------------------------------------------------

TEST_P(GoldScene, AFirstLaunchReachesTheGoldColourChoiceFromTheSelectionTile) {
    // Starts the whole game with nothing stored, so each screen on the way has to be passed by its
    // own button, with waits in between for what is still loading or moving.
    auto play = Play::startGame(playOptions());
    play->seconds(11.5);
    play->advert("accept");
    play->click("LetsPlay");
    play->seconds(1.2);
    play->click("PlayButton");
    play->seconds(0.5);
    // Stops here if the selection was not reached, since the clicks below need its tiles.
    ASSERT_EQ(play->activeScene(), "selection_scene");
    play->seconds(2.5);  // the tiles pop in
    play->click("Act10");
    play->frames(100);  // the loading bar counts frames
    play->seconds(1);
    ASSERT_EQ(play->activeScene(), "kremble slime GOLD");
    // With no stored colour and no completed round, the child gets the choice and not the end
    // panel.
    EXPECT_NE(play->find("ColorPanel"), nullptr);
    EXPECT_EQ(play->find("EndPanel"), nullptr);
    // The sound manager comes from the game's start and outlives the scene changes, so its music
    // is still under control here.
    SoundManager1* sound = SoundManager1::instance.live();
    ASSERT_TRUE(sound);
    play->advert("close");  // the interstitial the selection asked for
    play->click("GoldColor1");
    play->frames(2);
    EXPECT_FALSE(sound->efxBackgrondSource->isPlaying()) << "the music stops";
}

// --- The gold slime's play scene ------------------------------------------------------

TEST_P(GoldScene, GoldSlimeSceneHumsWhileTouchedWithTheMusicOff) {
    // The full game is started first because the sound manager checked below comes with it; the
    // gold slime scene is loaded on top of that.
    auto play = Play::startGame(playOptions());
    play->frames(1);
    play->loadScene("goldSimulation");
    play->frames(2);
    SoundManager1* sound = SoundManager1::instance.live();
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->efxBackgrondSource->isPlaying());
    AudioSource& hum = *play->object("goldSimulation").getComponent<AudioSource>();
    play->press("SlimeObj");
    // The hum must be running within two frames of the touch and be silent one frame after the
    // release.
    play->frames(2);
    EXPECT_TRUE(hum.isPlaying());
    play->release();
    play->frames(1);
    EXPECT_FALSE(hum.isPlaying());
    play->click("HomeButton");
    play->seconds(1.5);
    EXPECT_EQ(play->activeScene(), "selection_scene");
}

// The gold slime scene wears the slime made before: gold colour k, or the
// rainbow slime after the rainbow scene.
TEST_P(GoldScene, GoldSlimeSceneWearsTheSlimeMadeBefore) {
    struct Case {
        int goldVal, unicornval;
        const char* material;
    };
    // The first two have a gold colour and no rainbow value; the third has only the rainbow value
    // 3. Colour 4 is the pink one, in line with pinkScene as the fourth root.
    for (const Case& c : {Case{1, 0, "metal_gold"}, Case{4, 0, "metal_pink"}, Case{0, 3, "rainbow"}}) {
        SCOPED_TRACE(c.material);
        auto play = Play::startGame(playOptions());
        play->frames(1);
        // Both values are stored before the scene loads, so that it dresses the slime from them.
        play->prefs().setInt("goldVal", c.goldVal);
        play->prefs().setInt("unicornval", c.unicornval);
        play->loadScene("goldSimulation");
        play->frames(2);
        const auto& drawn = play->object("SlimeObj").getComponent<MeshRenderer>()->drawnMaterials();
        // Guards the access to the first material below.
        ASSERT_FALSE(drawn.empty());
        // rfind with start 0 matches at the very beginning or not at all, so this asks whether the
        // name starts with the wanted one and allows for a longer ending.
        EXPECT_EQ(drawn[0]->name.rfind(c.material, 0), 0u) << drawn[0]->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, GoldScene, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
