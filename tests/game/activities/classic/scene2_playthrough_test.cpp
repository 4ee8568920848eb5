// Classic scenes 2 and 3 played through by finger: the colour (or the
// lipstick and its five cuts), the cream, the three tube pieces, the
// mixing and its coins, then poking or stretching and the end buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/activities/classic/scene2_s.h"
#include "game/audio/SoundManager1.h"
#include "game/shell/GameManager.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/camera2d.h"
#include "platform/physics2d/collider2d.h"
#include "platform/visual/line_renderer.h"
#include "platform/visual/particle_system.h"
#include "tests/game/activities/classic/classic_fixture.h"

namespace sl::test {
namespace {

// Plays the slime-making scenes by finger and checks what the player would see: sprites,
// colliders, line counts, coins and frame counts. The stages depend on each other, so a test runs
// them in order: a colour and cream (or a lipstick and five cuts), the tube pieces, the mixing,
// then an activity. A stage shows it is over by freeing the collider of the next tool, which is
// why colliderOn and hasDrag are asked so often. The helpers look objects up by name at the time
// of the call, so they still work after a scene is opened again.
class Scene2Test : public AtEachStep<ClassicTest> {
protected:
    scene2_s& controller(std::string_view name = "scene2_s") {
        return *play->object(name).getComponent<scene2_s>();
    }
    float zoom() { return play->object("Main Camera").getComponent<Camera2D>()->zoom(); }
    std::shared_ptr<Sprite> spriteOf(std::string_view object) {
        return play->object(object).getComponent<SpriteRenderer>()->sprite;
    }
    bool particlesPlaying() {
        return play->object("Particle_clr").getComponent<ParticleSystem>()->isPlaying();
    }
    int lineCount() { return play->object("clr_mix/Lines").transform().childCount(); }
    // A missing, removed or disabled collider gives the same answer, false. The object itself must
    // exist, so ask this only for names still in the scene.
    bool colliderOn(std::string_view object) {
        auto* collider = play->object(object).getComponent<Collider2D>();
        return collider && !collider->isRemoved() && collider->enabled();
    }
    // Reads the clip now assigned to the effects source, whether or not it is still sounding, and
    // gives an empty name without a source or clip. A live SoundManager1 is needed, as the
    // instance is dereferenced unchecked.
    std::string lastEffect() {
        AudioSource* efx = SoundManager1::instance.live()->efxSource.get();
        return efx && efx->clip() ? efx->clip()->name : "";
    }
};

// Colours are numbered from 1 but the controller's picture and material lists from 0, so colour 3
// must show entry 2 of each list.
TEST_P(Scene2Test, EachColourDressesEveryPictureAndTheZoomTakesEighteenFrames) {
    for (int colour = 1; colour <= 5; ++colour) {
        SCOPED_TRACE(::testing::Message() << "colour " << colour);
        open("scene2_s");
        scene2_s& c = controller();
        EXPECT_EQ(GameManager::Instance().count, 7);
        play->click("Colour" + std::to_string(colour));
        EXPECT_EQ(GameManager::Instance().Slime_color, colour);
        EXPECT_EQ(spriteOf("ColourPot"), c.clrsp[colour - 1]);
        EXPECT_EQ(spriteOf("clr_mix"), c.clr_mix[colour - 1]);
        for (const char* drop : {"drop_p/Drop1", "drop_p/Drop2", "drop_p/Drop3"})
            EXPECT_EQ(spriteOf(drop), c.drop_sp[colour - 1]);
        EXPECT_EQ(play->object("Particle_clr").getComponent<ParticleSystem>()->material,
                  c.partsp[colour - 1]);
        EXPECT_EQ(c.line->material,
                  c.stretch_sp[colour - 1]);
        EXPECT_FALSE(play->find("Canvas/Colours"));

        int frames = 0;
        // Waits for the zoom to begin. The cap of 200 turns a zoom that does not start into a
        // failed count of 0 below instead of an endless loop.
        while (!c.zoom_cam && frames < 200) {
            play->frames(1);
            ++frames;
        }
        int zoomFrames = 0;
        // Counts the frames until zoom_cam drops. The total must be 18 at whichever frame step the
        // suite runs, so the zoom has to advance by frame and not by elapsed time.
        while (c.zoom_cam && zoomFrames < 200) {
            play->frames(1);
            ++zoomFrames;
        }
        EXPECT_EQ(zoomFrames, 18);
        EXPECT_NEAR(zoom(), 1.36f, 1e-4f);
    }
}

TEST_P(Scene2Test, CreamLinesBreakAtAPauseGoOnOutsideAndEndTheDrawingOnce) {
    open("scene2_s");
    pickColour(2);
    // The finger stays down after this drag. The pause, the wiggle and the move out of the area
    // all belong to the same touch, until the release below.
    dragFrames("ToolParent", "clr_mix/white", 20);
    EXPECT_EQ(lineCount(), 1);
    EXPECT_TRUE(particlesPlaying());
    play->frames(1);  // a pause ends the line
    EXPECT_FALSE(particlesPlaying());
    wiggle(20);
    EXPECT_EQ(lineCount(), 2) << "moving again starts a new line";

    play->moveToPoint({680, 250});  // out of the drawing area
    EXPECT_FALSE(particlesPlaying());
    EXPECT_EQ(lineCount(), 2) << "the line is kept";
    play->release();
    play->seconds(1);
    // The pot is the sign used here: it stays while the drawing is unfinished and is gone once
    // enough points are drawn. Two separate lines and a release do not finish it by themselves.
    EXPECT_TRUE(play->find("ColourPot")) << "41 points are not enough";

    drawCream(45);
    EXPECT_FALSE(play->find("ColourPot")) << "the drawing is done";
    EXPECT_TRUE(colliderOn("curv3"));
    // The cream tool ends far to the right, beyond x = 11, so it no longer lies over the tube
    // pieces that come next.
    EXPECT_GT(worldOf("ToolParent").x, 11.0f);
    EXPECT_TRUE(play->logContains("Cream Sound Missing") == false);
}

TEST_P(Scene2Test, WithoutTheCreamSoundTheDrawingSaysSoAndGoesOn) {
    open("scene2_s");
    // The sound object goes before the colour is picked, so the whole drawing runs without it. The
    // missing sound must be logged but must not keep the pot from going.
    destroy(&play->object("cream_s"));
    pickColour(1);
    drawCream();
    EXPECT_TRUE(play->logContains("Cream Sound Missing"));
    EXPECT_FALSE(play->find("ColourPot"));
}

TEST_P(Scene2Test, TubePiecesRideTheirRailsAndSnapInTurn) {
    // One tube piece: the fixed x of its rail, the lowest y it can be dragged to, the y where it
    // locks, and the object whose collider is freed by that.
    struct Rail {
        const char* piece;
        float x, floor, snap;
        const char* next;
    };
    open("scene2_s");
    pickColour(3);
    drawCream();
    // The order matters, because each piece gets its collider only when the one before it has
    // snapped. The last one, curv6, frees the mixing tool item_d.
    for (const Rail r : {Rail{"curv3", 1.69f, -2.16f, -0.31f, "curv4"},
                         Rail{"curv4", -1.66f, -2.16f, -0.27f, "curv6"},
                         Rail{"curv6", 0.03f, -1.84f, 0.05f, "item_d"}}) {
        SCOPED_TRACE(r.piece);
        EXPECT_FALSE(colliderOn(r.next));
        // The drag asks for more than the rail allows: curv3 must keep x = 1.69 despite the
        // sideways pull and stop at y = -2.16. Reaching the floor does not lock it, so the drag is
        // still there.
        play->dragBy(r.piece, {120, -200}, 0.2);  // sideways and down
        EXPECT_NEAR(worldOf(r.piece).x, r.x, 1e-4f);
        EXPECT_NEAR(worldOf(r.piece).y, r.floor, 1e-4f);
        EXPECT_TRUE(hasDrag(r.piece));
        // Pulling far upwards must end exactly at the snap height, -0.31 for curv3. There the
        // piece loses both its drag and its collider, so it can't be pulled out of place again.
        play->dragBy(r.piece, {0, 400}, 0.3);
        EXPECT_NEAR(worldOf(r.piece).y, r.snap, 1e-4f);
        EXPECT_FALSE(hasDrag(r.piece));
        EXPECT_FALSE(colliderOn(r.piece));
        EXPECT_TRUE(colliderOn(r.next));
    }
    EXPECT_TRUE(services().cursorVisible);
}

TEST_P(Scene2Test, MixingCompletesOnceEvenWithoutWobblesAndPaysFive) {
    open("scene2_s", 10);
    pickColour(4);
    drawCream();
    slideTubes();
    // The wobble components are removed from both pictures before mixing, so completion must not
    // depend on them. The empty error log at the end confirms it.
    for (const char* piece : {"clr_mix", "white"})
        destroy(play->object(piece).getComponent<SpriteJelly>());
    // A hundred frames of mixing fade the colour but stop just short of the end. The single wiggle
    // frame that follows completes it and brings the activity choice.
    dragFrames("item_d", "clr_mix/white", 100);
    EXPECT_LT(alphaOf("clr_mix"), 1.0f);
    EXPECT_FALSE(play->find("Canvas/ActivityChoice"));
    wiggle(1);
    EXPECT_TRUE(play->find("Canvas/ActivityChoice"));
    EXPECT_FALSE(hasDrag("item_d"));
    EXPECT_FALSE(colliderOn("item_d"));
    // Moves on with the finger still down after completion. A second completion would pay again
    // and give 20 instead of 10 + 5 = 15.
    wiggle(30);
    play->release();
    play->seconds(3.5);
    EXPECT_EQ(coins(), 15) << "five coins, once";
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_P(Scene2Test, PokingMarksTheSlimeInsideItsRectangleAndTheEndButtonsLeadOn) {
    open("scene2_s");
    pickColour(5);
    drawCream();
    slideTubes();
    mix();
    play->seconds(3.5);
    chooseActivity("Poke");
    EXPECT_TRUE(play->find("BG"));
    AudioSource* loop = play->object("mix_s").getComponent<AudioSource>();
    EXPECT_TRUE(loop->isPlaying() && loop->loop());
    EXPECT_FLOAT_EQ(loop->volume(), 0.5f);

    play->tap("slime");
    play->tapBy("slime", {120, 60});
    play->tapBy("slime", {-100, -40});
    // This fourth tap must leave no mark, hence the three children expected below.
    play->tapBy("slime", {0, -600});  // below the rectangle
    Transform& marks = play->object("poking_p").transform();
    ASSERT_EQ(marks.childCount(), 3);
    std::set<std::string> pictures;
    for (int i = 0; i < 3; ++i) {
        GameObject& mark = marks.child(i)->gameObject();
        // The sorting order grows by one with each mark, 7, 8, 9, so a later poke is drawn over an
        // earlier one.
        EXPECT_EQ(mark.getComponent<SpriteRenderer>()->sortingOrder, 7 + i);
        pictures.insert(mark.getComponent<SpriteRenderer>()->sprite->path);
    }
    // The set drops repeated pictures, so this checks only that they come from the folder p5, in
    // line with colour 5. It does not ask for three different ones.
    for (const std::string& picture : pictures)
        EXPECT_EQ(picture.rfind("pokking/p5/", 0), 0u) << picture;

    EXPECT_FALSE(play->find("Replay"));
    play->seconds(4.1);
    ASSERT_TRUE(play->find("Replay"));
    play->click("Replay");
    play->frames(1);
    // Replay removes the marks but keeps their parent, so the reference taken earlier is still
    // good for the next poke.
    EXPECT_EQ(marks.childCount(), 0);
    play->seconds(4.1);
    play->tap("slime");
    // Three marks used 7 to 9, so the first one after the replay gets 10. The counter is not reset
    // along with the marks.
    EXPECT_EQ(marks.child(0)->gameObject().getComponent<SpriteRenderer>()->sortingOrder, 10)
        << "the order goes on after a replay";

    play->click("Back");
    play->frames(1);
    EXPECT_TRUE(play->find("Poke")) << "back to the activity choice";
    EXPECT_FALSE(play->find("slime"));
    chooseActivity("Stretch");
    EXPECT_TRUE(play->find("act_2"));
    // The rest position is read before the press, as both the stretch and the spring back are
    // measured against it.
    const Vec3 rest = worldOf("act_2/Handle");
    play->press("act_2/Handle");
    play->moveFingerTo(play->screenPointOf("act_2/Handle") + Vec2{0, 150}, 0.3);
    LineRenderer* strand = play->object("act_2/Strand").getComponent<LineRenderer>();
    ASSERT_EQ(strand->positionCount(), 2);
    // Point 1 is the strand's moving end and must sit at the handle's height while the finger
    // still holds it.
    EXPECT_NEAR(strand->getPosition(1).y, worldOf("act_2/Handle").y, 1e-4f) << "the strand follows";
    EXPECT_GT(worldOf("act_2/Handle").y, rest.y + 1);
    play->release();
    play->seconds(0.6);
    EXPECT_NEAR(worldOf("act_2/Handle").y, rest.y, 1e-3f) << "it springs back";
    play->seconds(4.1);
    play->click("Rate");
    EXPECT_EQ(services().openedUrls.back(), App::setting("addresses.store_details"));
    const auto banners = [&] {
        return std::count_if(mediation->calls.begin(), mediation->calls.end(),
                             [](const std::string& c) { return c.rfind("showBanner", 0) == 0; });
    };
    // Earlier steps may have shown banners already, so the count is taken just before Home and
    // only has to grow.
    const auto before = banners();
    play->click("Home");
    play->frames(2);
    EXPECT_EQ(play->activeScene(), "main_menu_s");
    EXPECT_GT(banners(), before);
}

TEST_P(Scene2Test, LipstickCutsFiveSlicesIntoTheBowl) {
    open("scene3_s");
    play->click("Lipstick2");
    EXPECT_EQ(lastEffect(), "click1");
    // The knife's rest position is read after this wait, because later a knife let go too early
    // must return to exactly that spot.
    play->seconds(2.2);
    Vec3 restAt = worldOf("knife");
    play->dragBy("knife", {-40, 60}, 0.2);  // let go short of the lipstick
    EXPECT_NEAR(worldOf("knife").x, restAt.x, 1e-4f);
    EXPECT_NEAR(worldOf("knife").y, restAt.y, 1e-4f);
    // A cut takes the drag away from the knife while the slice falls. The slice is child number
    // cut of the bowl and must land between y = -4.89 and -3.29. The drag comes back after a
    // further two seconds, except after the fifth cut.
    for (int cut = 0; cut < 5; ++cut) {
        SCOPED_TRACE(::testing::Message() << "cut " << cut + 1);
        play->drag("knife", "CutLine", 0.3);
        EXPECT_FALSE(hasDrag("knife"));
        play->seconds(2.7);
        EXPECT_EQ(controller("scene3_s").count_stick, cut + 1);
        Transform& slice = *play->object("clr_p").transform().child(cut);
        EXPECT_GE(slice.localPosition().y, -4.89f);
        EXPECT_LE(slice.localPosition().y, -3.29f);
        EXPECT_NE(lastEffect(), "click1") << "only the first pick clicks";
        play->seconds(2.0);
        EXPECT_EQ(hasDrag("knife"), cut < 4);
    }
    // The fifth slice does what the finished cream does in scene 2: it frees the first tube piece,
    // so the same helpers can play the rest.
    EXPECT_TRUE(colliderOn("curv3"));
    EXPECT_EQ(GameManager::Instance().Slime_color, 2);
    slideTubes();
    mix();
    play->seconds(3.5);
    EXPECT_EQ(coins(), 5);
    chooseActivity("Poke");
    play->tap("slime");
    EXPECT_EQ(play->object("poking_p").transform().childCount(), 1);
}

TEST_P(Scene2Test, TheCloseUpTakes124FramesInAnd83FramesOutInBothScenes) {
    for (const char* scene : {"scene2_s", "scene3_s"}) {
        SCOPED_TRACE(scene);
        open(scene);
        if (std::string(scene) == "scene2_s") {
            pickColour(1);
            drawCream();
        } else {
            EXPECT_NEAR(zoom(), 1.35f, 1e-6f) << "scene 3 starts at the working pose";
            cutLipstick(1);
        }
        slideTubes();
        mix();
        play->seconds(3.5);
        scene2_s& c = controller(scene);
        play->click("Poke");
        int waited = 0, in = 0, out = 0;
        // zoom2 marks the way in and zoom3 the way out. Each loop is capped, so a flag that is
        // stuck ends in a wrong count and not in a hang.
        while (!c.zoom2 && waited++ < 200)
            play->frames(1);
        while (c.zoom2 && in < 400) {
            play->frames(1);
            ++in;
        }
        while (c.zoom3 && out < 400) {
            play->frames(1);
            ++out;
        }
        EXPECT_EQ(in, 124);
        // The frame that clears zoom2 is counted in the loop for the way in, yet it already makes
        // the first step out. The second loop therefore sees 82 frames, and one is added to reach
        // 83.
        EXPECT_EQ(out + 1, 83) << "the first step out comes in the frame the close-up is reached";
        EXPECT_TRUE(c.poking);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, Scene2Test, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
