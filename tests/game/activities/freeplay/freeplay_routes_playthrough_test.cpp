// The free-play scenes as a player reaches them: from a launch at build
// index 0, an activity's end panel and its follow-up buttons open each
// scene and record where the slime came from; each scene plays its first
// seconds, the back key leads to build index 1, and neither the coins nor
// the cosmetic scene's class-wide numbers change on the way.
#include <gtest/gtest.h>

#include "game/activities/cosmetic/new_scene.h"
#include "tests/game/shell/relaunch_fixture.h"

namespace sl::test {
namespace {

class FreeplayRoutes : public AtEachStep<RelaunchTest> {};

TEST_P(FreeplayRoutes, FollowUpButtonsOpenTheFreePlayScenes) {
    struct Route {
        int button;
        const char* scene;
        const char* touched;  // what a child does first there
    };
    const Route routes[] = {
        {1, "SlimePookingActivity", "3"}, {2, "SlimeStrecth", "Heavy Mesh Slime"},
        {3, "racket slime", "racket_scene/racket"}, {5, "slime poking", "SlimePoking"},
        {10, "pop it", "bubble12"}, {11, "slime new", "lipstick"},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.scene);
        launch();
        play->frames(1);
        ASSERT_TRUE(engine->scenes().loadNow("SandboxSquish"));
        createObject("glaxyval");  // the slime came from the galaxy scene
        play->prefs().setInt("coin_val", 120);
        play->prefs().setInt("canshowad", 1);  // no interstitial this launch
        new_scene::matColors = 3;
        new_scene::material_colors = 4;
        new_scene::count_it = 7;
        GameObject* panel = instantiateResource("EndPanel");
        ASSERT_TRUE(panel);
        panel->setActive(true);
        play->frames(1);

        play->click("FollowUp" + std::to_string(r.button));
        play->frames(1);
        ASSERT_EQ(play->activeScene(), r.scene);
        EXPECT_EQ(play->prefs().getInt("unicornval"), 2);
        play->seconds(1);
        play->tap(r.touched);
        play->seconds(1);
        EXPECT_EQ(play->errorsLogged(), std::vector<std::string>{});

        play->back(1);
        EXPECT_EQ(engine->scenes().activeBuildIndex(), 1);
        EXPECT_EQ(play->prefs().getInt("coin_val"), 120);
        EXPECT_EQ(new_scene::matColors, 3);
        EXPECT_EQ(new_scene::material_colors, 4);
        EXPECT_EQ(new_scene::count_it, 7);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, FreeplayRoutes, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
