// End-screen buttons: where replay and home lead, and what they reset.
#include <gtest/gtest.h>

#include "game/shell/backtohomefrompopit.h"
#include "game/shell/clrHome.h"
#include "game/shell/replay_script.h"
#include "game/shell/GameManager.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// These tests call the end screen's button handlers directly and check which scene each one
// requests and which saved or class-wide state it changes. The fixture starts an engine, opens
// "Deep" and attaches a replay_script to a new "End Panel" object. No test runs a frame after a
// handler, so the target is read from the scene manager's pending name, not from the active scene.
// The inputs come from two places: preferences (goldVal, unicornval, reset) and the GameManager
// singletons.
class EndScreenTest : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("shell"));
        loadScene("Deep");
        buttons = createObject("End Panel")->addComponent<replay_script>();
    }
    // Borrowed from the "End Panel" object and never deleted here. Set anew in SetUp for each
    // test.
    replay_script* buttons = nullptr;
};

struct ReplayCase {
    int goldVal;
    int unicornval;
    int sceneval;
    const char* expectedScene;
    int expectedUnicornval;
};

class ReplayRouteTest : public EndScreenTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ReplayRouteTest, ReplayOpensTheOriginSceneFinished) {
    const ReplayCase& c = GetParam();
    Prefs::setInt("goldVal", c.goldVal);
    Prefs::setInt("unicornval", c.unicornval);
    // Starts at 1 so that the later check for 0 proves replay() cleared it, since an unset key
    // also reads 0.
    Prefs::setInt("reset", 1);
    GameManager::Instance().sceneval = c.sceneval;
    buttons->replay();
    EXPECT_EQ(engine->scenes().pendingName(), c.expectedScene);
    EXPECT_EQ(Prefs::getInt("unicornval"), c.expectedUnicornval);
    EXPECT_EQ(Prefs::getInt("reset"), 0);
    EXPECT_TRUE(GameManager2_new::Instance().scene_complete);
}

// The rows pin the order of precedence: goldVal first, then unicornval 1 to 4, then sceneval. A
// matched unicornval is reset to 0, but gold leaves it alone. In the last row 7 matches no origin,
// so sceneval 1 picks "kremble slime activity2" and the 7 stays stored.
INSTANTIATE_TEST_SUITE_P(Routes, ReplayRouteTest,
                         ::testing::Values(ReplayCase{2, 1, 0, "kremble slime GOLD",
                                                      1},  // gold wins over unicorn
                                           ReplayCase{0, 1, 0, "kremble slime unicorn", 0},
                                           ReplayCase{0, 2, 0, "kremble slime glaxy", 0},
                                           ReplayCase{0, 3, 0, "rainbow kremble slime", 0},
                                           ReplayCase{0, 4, 0, "DIYslime", 0},
                                           ReplayCase{0, 0, 1, "kremble slime activity2", 0},
                                           ReplayCase{0, 0, 2, "kremble slime 2", 0},
                                           ReplayCase{0, 0, 0, "kremble slime 2", 0},
                                           ReplayCase{0, 7, 1, "kremble slime activity2", 7}));

TEST_F(EndScreenTest, SecondReplayAfterAUnicornReplayGoesBySceneval) {
    Prefs::setInt("unicornval", 1);
    GameManager::Instance().sceneval = 1;
    buttons->replay();
    EXPECT_EQ(engine->scenes().pendingName(), "kremble slime unicorn");
    // The first replay set unicornval back to 0, so this one falls through to sceneval 1. Its
    // request also replaces the pending unicorn scene.
    buttons->replay();
    EXPECT_EQ(engine->scenes().pendingName(), "kremble slime activity2");
}

TEST_F(EndScreenTest, ClrHomeClearsTheReplayFlagAndGoesToTheMainMenu) {
    GameManager2_new::Instance().scene_complete = true;
    auto* home = obj("End Panel")->addComponent<clrHome>();
    home->click_home();
    EXPECT_FALSE(GameManager2_new::Instance().scene_complete);
    EXPECT_EQ(engine->scenes().pendingName(), "main_menu_s");
}

TEST_F(EndScreenTest, RestartAndPopItHomeButtonsLeadWithoutTouchingTheRound) {
    Prefs::setInt("reset", 1);
    Prefs::setInt("unicornval", 2);
    GameManager2_new::Instance().scene_complete = true;

    // "Deep" is still active because requesting a load does not switch scenes at once, and the
    // next request simply takes over the pending name.
    buttons->reset1();
    EXPECT_EQ(engine->scenes().pendingName(), "Deep") << "the active scene again";
    auto* popItHome = obj("End Panel")->addComponent<backtohomefrompopit>();
    popItHome->home();
    EXPECT_EQ(engine->scenes().pendingName(), "selection_scene");

    // All three values were set to something other than their defaults, so a handler that cleared
    // any of them would show up here.
    EXPECT_EQ(Prefs::getInt("reset"), 1);
    EXPECT_EQ(Prefs::getInt("unicornval"), 2);
    EXPECT_TRUE(GameManager2_new::Instance().scene_complete);
}

}  // namespace
}  // namespace sl::test
