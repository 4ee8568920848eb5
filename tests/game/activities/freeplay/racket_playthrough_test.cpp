// The racket scene played as a child would: slide the racket down onto the
// slime, tap Stick, pull the racket up until the slime drops off and the
// scene starts again; the racket stays on its rail whatever the finger
// does, pulling before the stick does nothing but move the racket, and
// the colour buttons pick the plain piece.
#include <gtest/gtest.h>

#include <vector>

#include "game/activities/freeplay/drag_racket.h"
#include "game/activities/freeplay/racket_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_preset.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

class RacketPlaythrough : public AtEachStep<SteppedTest> {
protected:
    void SetUp() override {
        resetAllClassWide();
        log::clear();
        play = Play::startScene("racket slime", playOptions());
        play->frames(1);
    }
    // Looked up afresh on every call, because a reload replaces the object. The tests keep the old
    // address and compare it with a new lookup to tell whether the scene has started again.
    racket_scene& scene() { return *play->object("racket_scene").getComponent<racket_scene>(); }
    Transform& racket() { return play->object("racket_scene/racket").transform(); }
    // One object can carry several presets, told apart by id. An id that is not found fails the
    // test outright, since returning false alone would let an EXPECT_FALSE pass on a misspelt
    // name.
    bool presetPlaying(const char* object, const char* id) {
        std::vector<TweenPreset*> presets;
        play->object(object).getComponents(presets);
        for (TweenPreset* p : presets)
            if (p->id == id)
                return p->isPlaying();
        ADD_FAILURE() << object << " has no preset " << id;
        return false;
    }
    bool playing(const char* object) { return play->object(object).getComponent<AudioSource>()->isPlaying(); }
    void slideOntoTheSlime() { play->drag("racket_scene/racket", "slime/slime1", 0.6); }
    // Holds the racket and pulls the finger up to the top of the rail.
    void pullUp(double seconds) {
        // The finger is still down when this returns, so the caller can check the scene in
        // mid-pull and must call release() itself.
        play->press("racket_scene/racket");
        play->moveFingerTo(play->screenPointOf("PullTarget"), seconds);
    }
    std::unique_ptr<Play> play;
};

TEST_P(RacketPlaythrough, AnyDragKeepsTheRacketOnItsRail) {
    // Pixel offsets from wherever the finger is, with positive y upwards. They push sideways, far
    // past both ends of the rail, and diagonally.
    const Vec2 moves[] = {{300, 0}, {-300, 200}, {0, 900}, {0, -2000}, {250, -300}};
    for (Vec2 by : moves) {
        SCOPED_TRACE(::testing::Message() << by.x << ", " << by.y);
        play->press("racket_scene/racket");
        play->moveFingerTo(play->fingerPosition(0) + by, 0.3);
        // Local x and z must stay exactly 0 and -1 whatever the sideways pull; only y may change,
        // and only from kMinY to kMaxY.
        const Vec3 p = racket().localPosition();
        EXPECT_FLOAT_EQ(p.x, 0);
        EXPECT_FLOAT_EQ(p.z, -1);
        EXPECT_GE(p.y, drag_racket::kMinY);
        EXPECT_LE(p.y, drag_racket::kMaxY);
        play->release();
        // Reaching the slime removes the drag_racket component, so later moves in the list would
        // no longer test the rail.
        if (!play->object("racket_scene/racket").getComponent<drag_racket>())
            break;  // it reached the slime: the drag is over until the stick
    }
}

TEST_P(RacketPlaythrough, PullingBeforeTheStickOnlyMovesTheRacket) {
    play->press("racket_scene/racket");
    play->moveFingerTo(play->fingerPosition(0) + Vec2{0, -150}, 0.3);
    EXPECT_LT(racket().localPosition().y, 16);
    play->release();
    slideOntoTheSlime();
    pullUp(0.6);
    // stop_drag is also false once a real drop has begun, so it cannot tell the two cases apart by
    // itself; the idle "move2" preset is what shows that no pull took place.
    EXPECT_FALSE(presetPlaying("Pieces/plain5", "move2"));
    EXPECT_FALSE(scene().stop_drag);
    play->release();
    racket_scene* first = &scene();
    // Five seconds is longer than the roughly 3.5 s a real drop needs to reload the scene, so a
    // reload wrongly started by the pull would show up here.
    play->seconds(5);
    EXPECT_EQ(&scene(), first) << "never reloaded";
    EXPECT_EQ(play->find("ind1"), nullptr);
    EXPECT_NE(play->find("ind2"), nullptr) << "still waiting for the stick";
}

TEST_P(RacketPlaythrough, SlideStickAndPullDropTheSlimeAndTheSceneStartsAgain) {
    slideOntoTheSlime();
    EXPECT_EQ(play->object("racket_scene/racket").getComponent<drag_racket>(), nullptr) << "the drag is gone";
    EXPECT_NE(play->find("StickButton"), nullptr);
    EXPECT_NE(play->find("ind2"), nullptr);
    EXPECT_EQ(play->find("ind1"), nullptr);
    EXPECT_TRUE(presetPlaying("slime", "play_once"));
    EXPECT_TRUE(playing("slime_s"));

    play->click("StickButton");
    // This reference is good only until the scene reloads; its last use is the parent check after
    // the drop, before the reload.
    GameObject& slime2 = play->object("slime2");
    // As a child of the racket, slime2 travels up with it during the pull.
    EXPECT_EQ(slime2.transform().parent(), &racket());
    EXPECT_NE(play->find("ind3"), nullptr);
    EXPECT_EQ(play->find("ColorPanel"), nullptr) << "the colours and the stick button go";

    pullUp(1.0);
    // The pull has to end above kDropY, otherwise the drop checked below would not be due.
    EXPECT_GT(racket().localPosition().y, racket_scene::kDropY);
    EXPECT_TRUE(presetPlaying("Pieces/plain5", "move2"));
    EXPECT_TRUE(presetPlaying("slime", "scale_it_again"));
    EXPECT_FALSE(scene().play_s) << "the stretch sound started, once";
    EXPECT_FALSE(scene().stop_drag) << "the drop has begun";
    play->release();

    racket_scene* first = &scene();
    // Time is counted from the release: by 2.05 s slime2 has been handed from the racket back to
    // the scene object, at 3.05 s the scene is still the old one, and by 3.55 s it has been
    // replaced. The reload must therefore fall between the last two.
    play->seconds(2.05);
    EXPECT_EQ(slime2.transform().parent(), &play->object("racket_scene").transform());
    play->seconds(1.0);
    EXPECT_EQ(&scene(), first) << "not yet";
    play->seconds(0.5);
    EXPECT_NE(&scene(), first) << "the scene started again";
    EXPECT_NE(play->find("ind1"), nullptr);
    EXPECT_EQ(play->errorsLogged(), std::vector<std::string>{});
}

// Only the dragged racket counts at the slime's top: anything else that
// enters the trigger is ignored and leaves it on.
TEST_P(RacketPlaythrough, AnotherColliderInTheTriggerChangesNothing) {
    GameObject* ball = createObject("ball");
    // The ball is put right at the trigger's position, so they overlap without any movement, and
    // the 0.1 s below gives the overlap time to be noticed.
    ball->transform().setPosition(play->object("RacketTrigger").transform().position());
    ball->addComponent<SphereCollider>()->radius = 0.2f;
    play->seconds(0.1);
    // The trigger must stay on, since the real racket still has to set it off at the end of this
    // test.
    EXPECT_TRUE(play->object("RacketTrigger").getComponent<BoxCollider>()->enabled());
    EXPECT_NE(play->find("ind1"), nullptr);
    EXPECT_EQ(play->find("StickButton"), nullptr);
    EXPECT_EQ(play->errorsLogged(), std::vector<std::string>{});
    slideOntoTheSlime();
    EXPECT_NE(play->find("StickButton"), nullptr) << "the racket still counts";
}

TEST_P(RacketPlaythrough, ColourButtonsWriteTheColourAndShowTheirPlainPiece) {
    // Each of the five buttons is checked against all five plain pieces, so a piece left showing
    // from the previous button fails as surely as a missing one.
    for (int clr = 1; clr <= 5; ++clr) {
        SCOPED_TRACE(clr);
        play->click("Color" + std::to_string(clr));
        EXPECT_EQ(play->prefs().getInt("color_val"), clr);
        for (int piece = 1; piece <= 5; ++piece)
            EXPECT_EQ(play->find("plain" + std::to_string(piece)) != nullptr, piece == clr) << piece;
    }
    // Called directly with the numbers just outside the range on either side. The stored 5 is left
    // from the loop's last pass, so a write of 0 or 6 would be seen.
    scene().change_color(0);
    scene().change_color(6);
    EXPECT_EQ(play->prefs().getInt("color_val"), 5) << "outside 1..5 nothing changes";
}

INSTANTIATE_TEST_SUITE_P(Steps, RacketPlaythrough, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
