// The DIY activity's end panel leads to its follow-up toys: the game is
// launched at build index 0, reaches a finished "DIYslime" (its end panel
// up) and the child taps a follow-up. The panel records the DIY origin
// ("unicornval" 4) and counts the launch for the interstitial.
#include <gtest/gtest.h>

#include "game/shell/GameManager.h"
#include "tests/support/play_steps.h"
#include "tests/support/stub_activities.h"

namespace sl::test {
namespace {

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
    };
    const Route routes[] = {
        {"FollowUp8", "slime pressing machine", "pressBtn"},
        {"FollowUp6", "SlimeColoring", "spray"},
        {"FollowUp9", "jellyScene", "SlimeObj"},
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
    }
    EXPECT_TRUE(play->errorsLogged().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, DiyFollowUpRoutes, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
