// The back key on the real scenes. The back-key object comes with the
// start-up scene and stays for the whole run: at build index 0 it quits, at
// index 1 it goes to index 0, deeper it goes to index 1, and the main menu
// quits on its own. It acts on every frame the key is down, so a key held
// for several frames walks down the build order one step a frame: held
// three frames on an activity, it reaches the start-up scene and quits.
#include <gtest/gtest.h>

#include <cctype>

#include "tests/game/shell/relaunch_fixture.h"

namespace sl::test {
namespace {

struct BackCase {
    const char* scene;
    int heldFrames;
    // The active scene after each frame with the key down; "quit" once the
    // app has quit (no frame runs after that).
    std::vector<std::string> afterEachFrame;
};

class BackKeyPlaythroughTest : public RelaunchTest,
                               public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyPlaythroughTest, EachHeldFrameActsOnTheSceneItFinds) {
    const BackCase& c = GetParam();
    launch();
    play->frames(1);  // the back-key object settles in for the run
    if (play->activeScene() != c.scene) {
        ASSERT_TRUE(engine->scenes().loadNow(c.scene));
    }
    play->frames(1);

    std::vector<std::string> seen;
    play->device().keyDown(KeyCode::Escape);
    for (int i = 0; i < c.heldFrames && !engine->hasQuit(); ++i) {
        play->frames(1);
        seen.push_back(engine->hasQuit() ? "quit" : play->activeScene());
    }
    play->device().keyUp(KeyCode::Escape);
    EXPECT_EQ(seen, c.afterEachFrame);
    if (engine->hasQuit())
        return;

    // Let go, the game goes on from where the key left it.
    std::string where = play->activeScene();
    play->frames(2);
    EXPECT_FALSE(engine->hasQuit());
    EXPECT_EQ(play->activeScene(), where);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BackKeyPlaythroughTest,
    ::testing::Values(BackCase{"Startup", 1, {"quit"}}, BackCase{"SplashScreen", 1, {"Startup"}},
                      BackCase{"SplashScreen", 2, {"Startup", "quit"}},
                      BackCase{"GDPR Consent", 1, {"SplashScreen"}},
                      BackCase{"main_menu_s", 1, {"quit"}},  // the menu's own rule wins
                      BackCase{"selection_scene", 1, {"SplashScreen"}},
                      BackCase{"selection_scene", 2, {"SplashScreen", "Startup"}},
                      BackCase{"selection_scene", 3, {"SplashScreen", "Startup", "quit"}},
                      BackCase{"SandboxSquish", 1, {"SplashScreen"}}),
    [](const ::testing::TestParamInfo<BackCase>& info) {
        std::string name = info.param.scene;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name + "_held" + std::to_string(info.param.heldFrames);
    });

class BackKeyRouteTest : public AtEachStep<RelaunchTest> {};

// Through the harness's own back verb, on the way a child gets there.
TEST_P(BackKeyRouteTest, BackKeyFromTheSelectionScreenLeadsBackToTheMenuThroughTheSplash) {
    launch();
    reachMainMenu();
    openSelectionFromMenu();
    play->back();
    EXPECT_EQ(play->activeScene(), "SplashScreen");
    ASSERT_TRUE(runUntilScene("main_menu_s", 9));
    play->back();
    EXPECT_TRUE(engine->hasQuit());
}

INSTANTIATE_TEST_SUITE_P(Steps, BackKeyRouteTest, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
