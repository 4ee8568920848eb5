// The DIY activity's end panel leads to its follow-up toys: the game is
// launched at build index 0, reaches a finished "DIYslime" (its end panel
// up) and the child taps a follow-up. The panel records the DIY origin
// ("unicornval" 4) and counts the launch for the interstitial; the toy's
// slime has the DIY look.
#include <gtest/gtest.h>

#include <functional>

#include "game/shell/GameManager.h"
#include "game/shell/home_script.h"
#include "platform/visual/paintable_texture.h"
#include "platform/visual/renderers.h"
#include "tests/support/play_steps.h"
#include "tests/support/stub_activities.h"

namespace sl::test {
namespace {

std::string materialOf(GameObject& object) {
    auto m = object.getComponent<Renderer>()->sharedMaterial();
    return m ? m->name : "none";
}

class DiyFollowUpRoutes : public AtEachStep<SteppedTest> {
protected:
    void SetUp() override {
        resetAllClassWide();
        log::clear();
        content = makeShellWithStubActivities();
        PlayOptions options = playOptions();
        options.contentDir = content;
        play = Play::startGame(options);
        play->frames(1);
    }
    void TearDown() override {
        play.reset();
        std::filesystem::remove_all(content);
    }
    // The DIY scene opened in its finished state: its end panel is up.
    void reachTheDiyEndPanel() {
        GameManager2_new::Instance().scene_complete = true;
        play->loadScene("DIYslime");
        play->seconds(2.5);
        ASSERT_NE(play->find("EndPanel"), nullptr);
    }
    std::filesystem::path content;
    std::unique_ptr<Play> play;
};

TEST_P(DiyFollowUpRoutes, EachFollowUpButtonOpensItsToyAndRemembersTheDiyOrigin) {
    struct Route {
        const char* button;
        const char* scene;
        const char* firstThing;  // what the child sees there
        std::function<void(Play&)> diySlime;  // checks the slime came as a DIY one
    };
    const Route routes[] = {
        {"FollowUp8", "slime pressing machine", "pressBtn",
         [](Play& p) { EXPECT_EQ(materialOf(p.object("piece1")), "unicorn_1"); }},
        {"FollowUp6", "SlimeColoring", "spray",
         [](Play& p) {
             const auto& home = *p.object("SlimeColorsCanvas").getComponent<home_script>();
             EXPECT_EQ(p.object("SlimeObj").getComponent<PaintableTexture>()->texel(5, 5),
                       toRgba8(home.matClr[0]));
         }},
        {"FollowUp9", "jellyScene", "SlimeObj",
         [](Play& p) { EXPECT_EQ(materialOf(p.object("SlimeObj")), "unicorn_1"); }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.button);
        reachTheDiyEndPanel();
        play->prefs().setInt("canshowad", 1);  // a launch without interstitial
        play->click(r.button);
        play->seconds(0.5);
        EXPECT_EQ(play->activeScene(), r.scene);
        EXPECT_NE(play->find(r.firstThing), nullptr);
        EXPECT_EQ(play->prefs().getInt("unicornval"), 4);
        EXPECT_EQ(play->prefs().getInt("canshowad"), 2);
        r.diySlime(*play);
    }
    EXPECT_TRUE(play->errorsLogged().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, DiyFollowUpRoutes, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
