// The slime simulator played from the game's own buttons, as a child plays
// it: the "Simulate" tile after a watched video, or the end panel's fourth
// follow-up with the colour made in the activity. The panels lead from the
// shapes to the colours (the lips straight to the sparkles), the sparkles
// and the fill slider; back returns to the shapes with the sparkles gone,
// home to the selection screen. The slime itself follows a finger.
#include <gtest/gtest.h>

#include "game/audio/SoundManager1.h"
#include "game/slime/chosen_colour.h"
#include "game/slime/sim/DecorationSpawner.h"
#include "game/slime/sim/SoftSlime.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_events.h"
#include "platform/visual/material.h"
#include "platform/visual/renderers.h"
#include "tests/game/shell/relaunch_fixture.h"

namespace sl::test {
namespace {

constexpr const char* kSlime = "Stage/SlimeStand/Slime";

class SlimeSimulateTest : public AtEachStep<RelaunchTest> {
protected:
    // The selection screen's "Simulate" tile, unlocked by a watched video.
    void enterFromTheTile() {
        launch("selection_scene");
        play->seconds(2.5);  // the first buttons pop in
        mediation->rewardedResult = true;
        play->tap("Act5");
        play->frames(2);
        ASSERT_EQ(play->activeScene(), "SlimeSimulate");
        play->frames(1);
    }
    // An activity's end panel, then its fourth follow-up.
    void enterFromAnEndPanel() {
        launch();
        play->frames(1);
        ASSERT_TRUE(engine->scenes().loadNow("SandboxSquish"));
        play->frames(1);
        play->instance("EndPanel").setActive(true);
        play->frames(1);
        play->tap("FollowUp4");
        play->seconds(1.5);  // the loading cover and its interstitial, if any
        ASSERT_EQ(play->activeScene(), "SlimeSimulate_new");
        play->frames(1);
    }
    bool shown(std::string_view path) const { return play->find(path) != nullptr; }
    std::string slimeMaterial() {
        return play->object(kSlime).getComponent<MeshRenderer>()->drawnMaterials().front()->name;
    }
    SoftSlime& slime() { return *play->object(kSlime).getComponent<SoftSlime>(); }
};

TEST_P(SlimeSimulateTest, ShapeThenColourThenSparklesThenTheSliderAndBackToTheShapes) {
    enterFromTheTile();
    EXPECT_TRUE(shown("Canvas/ShapePanel"));
    EXPECT_FALSE(shown("Canvas/ColorPanel"));
    EXPECT_TRUE(shown("Canvas/HomeButton"));

    play->tap("Shape1");  // the heart
    play->frames(1);
    EXPECT_FALSE(shown("Canvas/ShapePanel"));
    EXPECT_TRUE(shown("Canvas/ColorPanel"));
    EXPECT_TRUE(shown("Canvas/BackButton"));
    EXPECT_FALSE(shown("Canvas/HomeButton"));
    // The bounds the slime's look reads: the heart's extent, lowest first.
    const Vec4 bounds = Shader::globalVector("_Slime_Bounds");
    EXPECT_NEAR(bounds.z - bounds.x, 3.8f, 0.01f);
    EXPECT_NEAR(bounds.w - bounds.y, 3.4f, 0.01f);
    EXPECT_FALSE(slime().regenerateOverTime) << "the heart keeps its dents";

    play->tap("Colour2");
    play->frames(1);
    EXPECT_EQ(slimeMaterial().rfind("slime_green", 0), 0u) << slimeMaterial();
    EXPECT_TRUE(shown("Canvas/ParticlePanel"));

    play->tap("Sparkle0");
    play->frames(1);
    EXPECT_TRUE(shown("Canvas/Slide"));
    EXPECT_FALSE(shown("Canvas/UiBtns")) << "not with the heart";
    auto* glitter = play->object("Stage/SlimeStand/Decorations/Glitter").getComponent<DecorationSpawner>();
    EXPECT_FLOAT_EQ(glitter->fill, 0.08f);
    EXPECT_EQ(glitter->placedCount(), 96);

    // A tap three quarters along the bar: half of that is out.
    const Rect bar = ui::screenRectOf(play->object("Canvas/Slide/Slider"));
    play->tapAt({bar.min.x + 0.75f * bar.size().x, (bar.min.y + bar.max.y) / 2});
    play->frames(1);
    EXPECT_NEAR(glitter->fill, 0.375f, 0.01f);
    EXPECT_NEAR(glitter->placedCount(), 450, 12);

    play->tap("BackButton");
    play->frames(1);
    EXPECT_TRUE(shown("Canvas/ShapePanel"));
    EXPECT_FALSE(shown("Canvas/Slide"));
    EXPECT_EQ(play->find("Stage/SlimeStand/Decorations/Glitter"), nullptr) << "every sparkle hidden";
    EXPECT_TRUE(shown("Canvas/HomeButton"));

    play->tap("HomeButton");
    play->frames(2);
    EXPECT_EQ(play->activeScene(), "selection_scene");
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_P(SlimeSimulateTest, TheLipsGoStraightToTheSparklesAndTheNoseTurnsAndRises) {
    enterFromTheTile();
    play->tap("Shape0");
    play->frames(1);
    EXPECT_TRUE(shown("Canvas/ParticlePanel"));
    EXPECT_FALSE(shown("Canvas/ColorPanel"));
    EXPECT_EQ(slimeMaterial().rfind("slime_lips", 0), 0u);

    play->tap("BackButton");
    play->frames(1);
    play->tap("Shape3");
    play->seconds(0.3);
    const Transform& t = play->object(kSlime).transform();
    EXPECT_NEAR(t.localPosition().y, 1.1f, 1e-3f);
    EXPECT_NEAR(std::fabs(t.localEulerAngles().y), 180.0f, 0.5f);
    EXPECT_EQ(slimeMaterial().rfind("slime_nose", 0), 0u);
}

TEST_P(SlimeSimulateTest, ExpandSwapsTheShapeForTheFullSlimeAndBack) {
    enterFromTheTile();
    play->tap("Shape2");  // the star
    play->frames(1);
    play->tap("Colour0");
    play->frames(1);
    play->tap("Sparkle2");
    play->frames(1);
    ASSERT_TRUE(shown("Canvas/UiBtns"));
    const Image& picture = *play->object("Canvas/UiBtns/FullButton/Picture").getComponent<Image>();
    EXPECT_FALSE(slime().holdsFullMesh());
    play->tap("FullButton");
    play->frames(1);
    EXPECT_TRUE(slime().holdsFullMesh());
    EXPECT_EQ(picture.sprite->name, "heart");
    play->tap("FullButton");
    play->frames(1);
    EXPECT_FALSE(slime().holdsFullMesh());
    EXPECT_EQ(picture.sprite->name, "blob");
    // The stars ride whichever shape is on.
    auto* stars = play->object("Stage/SlimeStand/Decorations/Stars").getComponent<DecorationSpawner>();
    EXPECT_GT(stars->placedCount(), 0);
}

TEST_P(SlimeSimulateTest, AFingerPullsTheSlimeAndItHealsAfterwards) {
    enterFromTheTile();
    play->tap("Shape2");
    play->frames(1);
    play->press(kSlime);
    play->moveFingerTo(play->fingerPosition(0) + Vec2{0, 220}, 0.5);
    play->seconds(0.3);
    EXPECT_GT(slime().body().largestDisplacement(), 0.6f);
    play->release();
    play->seconds(6);
    EXPECT_LT(slime().body().largestDisplacement(), 0.05f);
}

TEST_P(SlimeSimulateTest, TheFollowUpStartsInTheColourMadeBefore) {
    struct Case {
        int goldVal, matColors;
        const char* material;
    };
    const Case cases[] = {
        {0, 3, "slime_green"}, {2, 3, "slime_gold2"}, {0, 0, "slime_pink"}, {0, 9, "slime_pink"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        ChosenColour::matColors = 0;
        enterFromAnEndPanel();
        // The colour of this run, as the activity before would have left it.
        ChosenColour::matColors = c.matColors;
        play->prefs().setInt("goldVal", c.goldVal);
        engine->scenes().loadNow("SlimeSimulate_new");
        play->frames(2);
        EXPECT_EQ(slimeMaterial().rfind(c.material, 0), 0u) << slimeMaterial();
        EXPECT_EQ(play->logContains("no colour 9"), c.matColors == 9);
        SoundManager1* sounds = SoundManager1::instance.live();
        ASSERT_TRUE(sounds);
        EXPECT_FALSE(sounds->musicSource->isPlaying()) << "the music stops";
    }
}

// The viewer in the follow-up: a finished look on the slime, and the second
// view with the slime made before beside a rainbow one; a look comes back.
TEST_P(SlimeSimulateTest, TheFollowUpsViewerTriesLooksAndComparesTwoSlimes) {
    enterFromAnEndPanel();
    ChosenColour::matColors = 2;  // as the activity before left it
    engine->scenes().loadNow("SlimeSimulate_new");
    play->frames(2);
    play->tap("Look3");  // gold
    play->frames(1);
    EXPECT_EQ(slimeMaterial().rfind("look_gold", 0), 0u) << slimeMaterial();
    play->tap("Compare");
    play->frames(1);
    EXPECT_TRUE(shown("SideBySide/Pair"));
    EXPECT_EQ(play->find(kSlime), nullptr);
    EXPECT_EQ(play->object("SideBySide/Pair/Made").getComponent<MeshRenderer>()
                  ->drawnMaterials().front()->name.rfind("slime_blue", 0),
              0u)
        << "the slime made before";
    play->tap("Look1");  // rainbow, back on the table
    play->frames(1);
    EXPECT_FALSE(shown("SideBySide"));
    EXPECT_EQ(slimeMaterial().rfind("look_rainbow", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Steps, SlimeSimulateTest, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
