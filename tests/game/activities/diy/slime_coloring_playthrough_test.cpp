// Colouring the slime: it opens in the colour of the slime the child made
// (a DIY slime, "unicornval" 4, is the panel's first colour), and the spray
// can, held and swept across the slime, reveals the colour spots it strikes,
// each once, and paints the slime. At 1/30, 1/60 and 1/120 s.
#include <gtest/gtest.h>

#include "game/shell/home_script.h"
#include "platform/physics/collider.h"
#include "platform/visual/paintable_texture.h"
#include "platform/visual/particle_system.h"
#include "platform/visual/sprite_renderer.h"
#include "tests/game/activities/diy/follow_up_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

class SlimeColoring : public AtEachStep<SteppedTest> {
protected:
    void open(int unicornval) {
        play = openFollowUp("SlimeColoring", playOptions(),
                            [&](Play& p) { p.prefs().setInt("unicornval", unicornval); });
        play->frames(2);
    }
    PaintableTexture& paint() { return *play->object("SlimeObj").getComponent<PaintableTexture>(); }
    // The spots shown so far, by number.
    std::vector<int> revealedSpots() {
        std::vector<int> shown;
        for (int i = 1; i <= 6; ++i)
            if (play->object("spot" + std::to_string(i)).getComponent<SpriteRenderer>()->enabled())
                shown.push_back(i);
        return shown;
    }
    std::unique_ptr<Play> play;
};

TEST_P(SlimeColoring, ADiySlimeOpensInThePanelsFirstColour) {
    open(4);
    const auto& home = *play->object("SlimeColorsCanvas").getComponent<home_script>();
    EXPECT_EQ(paint().texel(10, 10), toRgba8(home.matClr[0]));
    EXPECT_EQ(paint().texel(60, 33), toRgba8(home.matClr[0]));
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_P(SlimeColoring, SprayingAcrossTheSlimeRevealsTheSpotsItStrikesOnceAndPaints) {
    open(4);
    EXPECT_TRUE(revealedSpots().empty());
    const int before = paint().revision();
    play->press("spray");
    play->moveFingerTo(play->screenPointOf("spray") + Vec2{-260, 20}, 2.0);
    play->moveFingerTo(play->screenPointOf("spray") + Vec2{200, 0}, 1.5);
    play->release();
    const std::vector<int> shown = revealedSpots();
    EXPECT_GE(shown.size(), 2u) << "the sweep crosses several spots";
    for (int i : shown) {
        auto* box = play->object("spot" + std::to_string(i)).getComponent<BoxCollider>();
        EXPECT_FALSE(box->enabled()) << "spot" << i << " lets the spray through now";
    }
    for (int i = 1; i <= 6; ++i) {
        if (std::find(shown.begin(), shown.end(), i) == shown.end()) {
            EXPECT_TRUE(play->object("spot" + std::to_string(i)).getComponent<BoxCollider>()->enabled());
        }
    }
    EXPECT_GT(paint().revision(), before) << "the spray paints the slime";

    play->seconds(1);
    EXPECT_FALSE(play->object("spray/nozzle").getComponent<ParticleSystem>()->isPlaying())
        << "lifting the finger stops the spray";
    EXPECT_TRUE(play->errorsLogged().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, SlimeColoring, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
