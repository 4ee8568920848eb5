// The classic cosmetic scene, "kremble slime 2", played from the selection
// screen's "Cosmetic" tile to the end panel as a child plays it: a colour,
// then the nine items one by one (blusher and needle, lipstick twist and
// six cuts, cream, nail gloss, lip gloss, face powder and needle, lip balm,
// glitter, fluid), then the squish through five colours. At each frame step.
#include <gtest/gtest.h>

#include "game/activities/cosmetic/MeshDeformerMultiInput.h"
#include "game/activities/cosmetic/new_scene.h"
#include "game/shell/GameManager.h"
#include "game/tools/NeedleCollider.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/controls.h"
#include "tests/game/activities/cosmetic/cosmetic_play.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

class ClassicCosmeticAtOneStep : public SteppedTest {
protected:
    void SetUp() override { resetCosmeticState(); }

    // From the selection screen's tile into the scene, at its colour choice.
    void enterFromTheSelectionScreen() {
        play = Play::startScene("selection_scene", playOptions());
        play->loadScene("selection_scene");
        play->seconds(2.5);
        coinsBefore = play->prefs().getInt("coin_val");
        play->click("Act6");
        ASSERT_TRUE(waitFor(*play, [&] { return play->activeScene() == "kremble slime 2"; }, 6))
            << "the tile leads to the scene";
        // The interstitial the selection screen asked for comes up over
        // the scene; the child closes it.
        for (int i = 0; i < play->framesFor(1.5); ++i) {
            play->frames(1);
            closeAnyAdvert(*play);
        }
    }
    new_scene& scene() { return controllerOf(*play); }
    bool shown(const char* name) { return play->find(name) != nullptr; }
    bool pickable(const char* item) {
        auto* box = play->object(item).getComponent<BoxCollider>();
        return box && box->enabled();
    }
    // Picks an item and waits for it to reach the bowl (0.5 s), with the
    // camera closing in.
    void pick(const char* item) {
        ASSERT_TRUE(waitFor(*play, [&] { return pickable(item); }, 3)) << item << " can be picked";
        press3d(*play, item);
        play->seconds(0.5);
    }
    // A step is over: counted once, the camera back and the items unlocked.
    void expectStepCounted(int steps, const char* nextItem) {
        ASSERT_TRUE(waitFor(*play, [&] { return scene().count_all == steps; }, 8))
            << "step " << steps << " counted";
        if (nextItem) {
            ASSERT_TRUE(waitFor(*play, [&] { return pickable(nextItem); }, 2))
                << "after step " << steps << " the next item is pickable";
        }
        EXPECT_EQ(scene().count_all, steps) << "counted exactly once";
    }
    // Rubs the needle over the pieces until its counter's hint shows.
    void pokeUntil(const char* pieces, const char* done) {
        for (int pass = 0; pass < 12 && !shown(done); ++pass) {
            rubOver(*play, pieces, {150, 150}, 12, 0.25);
            play->frames(3);
        }
        ASSERT_TRUE(shown(done)) << done << " shows once enough pieces are off (needle 1: "
                                 << needle_1_col::count << ", needle 2: " << needle_2_col::count2 << ")";
    }

    std::unique_ptr<Play> play;
    int coinsBefore = 0;
};
using ClassicCosmetic = AtEachStep<ClassicCosmeticAtOneStep>;

TEST_P(ClassicCosmetic, AChildMakesTheSlimeFromTheCosmeticTileToTheEndPanel) {
    enterFromTheSelectionScreen();
    EXPECT_FALSE(pickable("items0")) << "nothing is picked before a colour";
    press3d(*play, "color3");
    EXPECT_EQ(new_scene::material_colors, 3);
    EXPECT_EQ(new_scene::matColors, 3);
    EXPECT_FALSE(shown("canvas2"));
    EXPECT_EQ(GameManager::Instance().sceneval, 2);

    // Item 1: the blusher's lid comes off, the needle pokes 400 crumbs off.
    pick("items0");
    press3d(*play, "items0/blushinbtn");
    play->seconds(1.1);
    pokeUntil("items0/compact", "next3");
    EXPECT_GE(needle_2_col::count2, 1);
    play->click("next3");
    expectStepCounted(1, "items1");

    // Item 2: the lipstick's cap comes off, a twist raises it, six cuts.
    pick("items1");
    press3d(*play, "items1/l_c");
    auto* knifeButton = play->object("Button_Knife").getComponent<Button>();
    for (int turn = 0; turn < 12 && !knifeButton->interactable; ++turn)
        play->dragPath({play->screenPointOf("items1/l_c"),
                        play->screenPointOf("items1/l_c") + Vec2{120, 60},
                        play->screenPointOf("items1/l_c") + Vec2{-120, 120}},
                       0.4);
    ASSERT_TRUE(knifeButton->interactable) << "the twist is complete";
    play->seconds(0.7);
    for (int cut = 1; cut <= 6; ++cut) {
        ASSERT_TRUE(waitFor(*play, [&] { return knifeButton->interactable; }, 2)) << "cut " << cut;
        play->click("Button_Knife");
        EXPECT_FALSE(knifeButton->interactable) << "not usable during a cut";
        play->seconds(0.3);
    }
    expectStepCounted(2, "items2");
    EXPECT_FALSE(shown("Button_Knife")) << "gone after the sixth cut";

    // Item 3: cap off, two squeezes.
    pick("items2");
    press3d(*play, "items2/cap_cream");
    play->seconds(0.5);
    press3d(*play, "items2/obj2");
    play->seconds(0.5);
    press3d(*play, "items2/obj3");
    expectStepCounted(3, "items3");
    EXPECT_EQ(play->object("creame2").transform().parent(), &play->object("bowl").transform());

    // Items 4 and 5: the glosses paint the slime; "Done" after 5 s.
    pick("items3");
    press3d(*play, "items3/nailP");
    play->seconds(0.7);
    rubOver(*play, "bowl/slime without anim", {120, 60}, 4, 0.4);
    ASSERT_TRUE(waitFor(*play, [&] { return shown("next2"); }, 6));
    play->click("next2");
    expectStepCounted(4, "items4");

    pick("items4");
    press3d(*play, "items4/gloss2");
    ASSERT_TRUE(waitFor(*play, [&] { return shown("next"); }, 6));
    play->click("next");
    expectStepCounted(5, "facepodr/items5");

    // Item 6: the powder's lid comes off, the other needle pokes 40 off.
    pick("facepodr/items5");
    press3d(*play, "facepodr/items5/facebtn");
    play->seconds(1.6);
    pokeUntil("facepodr/items5/pan", "next4");
    play->click("next4");
    expectStepCounted(6, "lip balm (2)/items6");

    // Item 7: the balm's cap comes off; each half is rubbed off.
    pick("lip balm (2)/items6");
    press3d(*play, "lip balm (2)/items6/lipbalm_btn");
    play->seconds(0.7);
    play->holdFrames("l_1", 8);
    play->holdFrames("l_2", 8);
    expectStepCounted(7, "items7");

    // Item 8: the glitter pours; it leaves after 5.4 s.
    pick("items7");
    press3d(*play, "items7/glitter_btn");
    expectStepCounted(8, "items8");

    // Item 15: the fluid bottle pours.
    pick("items8");
    press3d(*play, "items8/fluid cap");
    ASSERT_TRUE(waitFor(*play, [&] { return scene().count_all == 10; }, 6))
        << "the ninth step starts the final phase";

    // The squish: five colour stages, then the end panel.
    auto* squish = play->object("Main Camera").getComponent<MeshDeformerMultiInput>();
    ASSERT_TRUE(waitFor(*play, [&] { return squish->enabled(); }, 3));
    EXPECT_TRUE(shown("ind10"));
    play->holdFrames("bowl/slime without anim", 252);
    EXPECT_EQ(new_scene::count_color, 5);
    play->seconds(1.2);
    EXPECT_TRUE(shown("EndPanel"));
    EXPECT_FALSE(squish->enabled());
    const Vec3 bowl = play->object("bowl").transform().localPosition();
    EXPECT_NEAR(bowl.x, 0, 1e-3);
    EXPECT_NEAR(bowl.y, -5, 1e-3);
    EXPECT_NEAR(bowl.z, 0, 1e-3);
    EXPECT_FALSE(play->object("slime_s").getComponent<AudioSource>()->isPlaying());

    EXPECT_EQ(new_scene::material_colors, 3);
    EXPECT_EQ(new_scene::matColors, 3);
    EXPECT_EQ(scene().count_all, 10);
    EXPECT_EQ(needle_2_col::count2, 1);
    EXPECT_EQ(GameManager::Instance().sceneval, 2);
    EXPECT_EQ(play->prefs().getInt("coin_val"), coinsBefore) << "no coins paid";
    EXPECT_TRUE(play->errorsLogged().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, ClassicCosmetic, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
