// The ad facade: start-up, banner rules, interstitial choice and timing,
// and the panels that hide the banner.
#include <gtest/gtest.h>

#include "game/ads/AdsHandler.h"
#include "tests/game/ads/ads_fixture.h"

namespace sl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives AdsHandler against the scriptable mediation of AdsTest and compares the call strings that
// the mediation records. Several tests clear mediation->calls after loading a scene, because the
// load itself already makes calls such as initialize. Cases that need a new launch go through
// restart(), which replaces the mediation, so its settings must be made again after each restart.
// Preferences outlive a restart, and that lets one test follow the choice of interstitial over
// several launches.
class AdsFacadeTest : public AdsTest {};

TEST_F(AdsFacadeTest, AwakeGivesConsentOnlyWhenNeverSetAndClearsTheAppOpenFlag) {
    struct Case {
        bool consentSet;
        int consentCalls;
    };
    for (Case c : {Case{false, 1}, Case{true, 0}}) {
        restart();
        // Must be set between restart() and loadScene(): the restart puts in a new fake, and Awake
        // reads the setting during the load.
        mediation->consentSet = c.consentSet;
        // Raised by hand after the restart, so that the false expected below can only come from
        // the scene load.
        AdsHandler::appopen_opend = true;
        loadScene("Facade");
        EXPECT_EQ(mediation->count("setUserConsent(true)"), c.consentCalls) << c.consentSet;
        EXPECT_FALSE(AdsHandler::appopen_opend);
        EXPECT_TRUE(AdsHandler::isBanner_show);
        EXPECT_TRUE(AdsHandler::isbanerOn_Top);
    }
}

TEST_F(AdsFacadeTest, InitialisationIsRetriedEveryTwoSecondsUntilReady) {
    mediation->initializeAfterFrames = -1;  // not ready until the test says so
    loadScene("Facade");
    EXPECT_EQ(mediation->count("initialize"), 2);  // Awake, then the routine's first try
    // Retries fall at 2, 4 and 6 s, so the count goes from 2 to 5. The extra 0.1 s keeps the third
    // retry off the edge of the interval.
    seconds(6.1);
    EXPECT_EQ(mediation->count("initialize"), 5);
    mediation->initialized = true;
    // Ten more seconds would hold five tries, so an unchanged count shows that the routine has
    // ended.
    seconds(10);
    EXPECT_EQ(mediation->count("initialize"), 5);
}

TEST_F(AdsFacadeTest, BannerRules) {
    struct Case {
        const char* scene;
        bool bannerAlreadyShown;
        std::vector<std::string> callsAfterShowThenRemove;
    };
    // In the second row ShowBanner adds no call because a banner is already up. In the third the
    // scene itself forbids the banner, yet RemoveBanner still sends its hide.
    const Case cases[] = {
        {"Facade", false, {"showBanner(Top)", "hideBanner"}},
        {"Facade", true, {"hideBanner"}},
        {"FacadeNoBanner", false, {"hideBanner"}},
    };
    for (const Case& c : cases) {
        restart();
        loadScene(c.scene);
        mediation->calls.clear();
        mediation->bannerOnScreen = c.bannerAlreadyShown;
        AdsHandler::Instance().ShowBanner();
        AdsHandler::Instance().RemoveBanner();
        EXPECT_EQ(mediation->calls, c.callsAfterShowThenRemove) << c.scene;
    }
}

TEST_F(AdsFacadeTest, ShuffledInterstitialsAlternateAcrossLaunches) {
    std::vector<std::string> shown;
    // The choice turns on the saved AdsCount, which survives restart(). It moves on by one for
    // each launch here, so AdMob comes first and third and the count ends at 4.
    for (int launch = 0; launch < 4; ++launch) {
        restart();
        loadScene("Facade");
        mediation->calls.clear();
        AdsHandler::Instance().ShowShuffleEngineAdmob();
        ASSERT_EQ(mediation->calls.size(), 1u);
        shown.push_back(mediation->calls[0]);
    }
    EXPECT_THAT(shown, ElementsAre("showInterstitial(AdMob)", "showInterstitial(EngineAds)",
                                   "showInterstitial(AdMob)", "showInterstitial(EngineAds)"));
    EXPECT_EQ(store->getInt("AdsCount"), 4);
}

TEST_F(AdsFacadeTest, TimedInterstitialWaitsSixtySecondsWhateverItsArgument) {
    loadScene("Facade");
    AdsHandler::Instance().ShowIntestitial();
    // 59 s is one second short of the wait, so both calls are refused although one passes 0 and
    // the other 1000. Two more seconds make 61 and the next call shows.
    seconds(59);
    mediation->calls.clear();
    AdsHandler::Instance().ShowIntestitialAterTime(0);
    AdsHandler::Instance().ShowIntestitialAterTime(1000);
    EXPECT_THAT(mediation->calls, IsEmpty());
    seconds(2);
    AdsHandler::Instance().ShowIntestitialAterTime(0);
    EXPECT_THAT(mediation->calls, ElementsAre("showInterstitial(Default)"));
    // Showing sets the clock back to zero, so the next wait is measured from this advert.
    EXPECT_FLOAT_EQ(AdsHandler::timeStore, 0);
}

TEST_F(AdsFacadeTest, TimeSinceInterstitialFollowsGameTime) {
    loadScene("Facade");
    AdsHandler::Instance().ShowIntestitial();
    // At half speed two seconds of frames add 2 x 0.5 = 1.0 to timeStore. The tolerance of 0.02 is
    // a little more than one frame.
    Time::setTimeScale(0.5f);
    seconds(2);
    EXPECT_NEAR(AdsHandler::timeStore, 1.0f, 0.02f);
}

TEST_F(AdsFacadeTest, FixedNetworkOperationsWorkWithoutASceneObject) {
    // With nothing ready the first ShowChartboost reaches no network, which is why Chartboost
    // stands once in the list although it is called twice.
    mediation->interstitialReady = false;
    AdsHandler::Instance().ShowChartboost();
    mediation->interstitialReady = true;
    AdsHandler::Instance().ShowChartboost();
    AdsHandler::Instance().ShowIntestitialADmob();
    AdsHandler::Instance().ShowIntestitialEngine();
    AdsHandler::Instance().ShowRewardedVideoAdmob();
    EXPECT_THAT(mediation->calls,
                ElementsAre("showInterstitial(Chartboost)", "showInterstitial(AdMob)",
                            "showInterstitial(EngineAds)", "showRewardedVideo(AdMob)"));
    EXPECT_EQ(&AdsHandler::Instance(), &AdsHandler::Instance());
    frames(2);  // the rewarded result reaches CloseMethod, which does nothing
}

TEST_F(AdsFacadeTest, PanelsHideTheBannerWhileShown) {
    struct Case {
        const char* panel;
        std::vector<std::string> onShow;
        std::vector<std::string> onHide;
    };
    // Both panels hide the banner when shown, but "Panel Once" does not ask for it back when it
    // closes.
    const Case cases[] = {
        {"Panel", {"hideBanner"}, {"showBanner(Top)"}},
        {"Panel Once", {"hideBanner"}, {}},
    };
    for (const Case& c : cases) {
        restart();
        loadScene("Facade");
        GameObject* panel = nullptr;
        // The panel is still inactive here, and a lookup by name finds active objects only, so the
        // test walks the live objects instead.
        for (const auto& o : engine->liveObjects()) {
            if (o && o->name() == c.panel)
                panel = o.get();
        }
        ASSERT_TRUE(panel) << c.panel;
        mediation->calls.clear();
        panel->setActive(true);
        EXPECT_EQ(mediation->calls, c.onShow) << c.panel;
        mediation->calls.clear();
        panel->setActive(false);
        EXPECT_EQ(mediation->calls, c.onHide) << c.panel;
    }
}

}  // namespace
}  // namespace sl::test
