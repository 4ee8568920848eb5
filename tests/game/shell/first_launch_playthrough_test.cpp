// A child's first launches, played through the real scenes.
#include <gtest/gtest.h>

#include "platform/ads/ads_system.h"
#include "platform/harness/play.h"
#include "platform/prefs/preference_store.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

class FirstLaunchTestAtOneStep : public SteppedTest {
protected:
    void SetUp() override {
        resetAllClassWide();
        log::clear();
    }
};
using FirstLaunchTest = AtEachStep<FirstLaunchTestAtOneStep>;

TEST_P(FirstLaunchTest, FreshInstallGoesThroughConsentToTheMainMenuAndOnToSelection) {
    auto play = Play::startGame(playOptions());
    EXPECT_EQ(play->activeScene(), "Startup");
    play->seconds(1.5);  // offline: the advert wait is 1 s, then 1 s more
    play->seconds(1);
    EXPECT_EQ(play->activeScene(), "SplashScreen");
    play->seconds(9);
    EXPECT_EQ(play->activeScene(), "GDPR Consent") << "nothing recorded consent yet";

    play->back(1);  // the dialog on top has the back key: no splash again
    play->frames(2);
    EXPECT_EQ(play->activeScene(), "GDPR Consent");
    EXPECT_TRUE(
        play->engine().system<ads::AdsSystem>()->simulatedScreen()->view().consentDialogVisible);

    play->advert("accept");  // the advert network's own consent dialog is on top
    play->click("LetsPlay");
    play->seconds(1.2);
    EXPECT_EQ(play->activeScene(), "main_menu_s");
    EXPECT_EQ(play->prefs().getInt("GDPR"), 1);

    play->click("PlayButton");
    EXPECT_EQ(play->prefs().getInt("scene_val"), 1);
    play->seconds(0.5);
    EXPECT_EQ(play->activeScene(), "selection_scene");
    EXPECT_EQ(play->prefs().getInt("rateValn"), 1);
}

TEST_P(FirstLaunchTest, BackKeyOnTheMainMenuQuits) {
    auto play = Play::startScene("main_menu_s", playOptions());
    play->back(1);
    EXPECT_TRUE(play->engine().hasQuit());
}

INSTANTIATE_TEST_SUITE_P(Steps, FirstLaunchTest, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
