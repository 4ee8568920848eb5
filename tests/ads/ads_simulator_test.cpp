// The offline advert simulator of the desktop game: what it puts on screen,
// what the player's clicks report back, and how its settings change loads.
#include <gtest/gtest.h>

#include <map>

#include "game/ads/RewardedVideoAdsSingle.h"
#include "platform/ads/ads_system.h"
#include "platform/ads/simulator_settings.h"
#include "platform/app/settings.h"
#include "platform/input/input_system.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

using ads::AdCardKind;
using ads::AdNetwork;

// Runs the real engine on the ads fixture content, with game time moved on by hand through
// seconds(). A test that needs other simulator settings calls start() again, which replaces the
// engine.
class AdsSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override { start({}); }
    void TearDown() override { engine.reset(); }

    void start(const std::map<std::string, std::string>& settings) {
        // The old engine goes first, before class-wide state and the log are cleared, so nothing
        // of the last run reaches the new one and two engines never overlap.
        engine.reset();
        resetAllClassWide();
        log::clear();
        EngineOptions o = EngineOptionsBuilder::forContent(fixtureDir("ads"));
        for (const auto& [key, value] : settings)
            o.settings.set(key, value);
        engine = std::make_unique<Engine>(std::move(o));
        engine->scenes().loadBuildList();
        // Not owned by the test. It is fetched again on each start because the engine behind the
        // old pointer is gone.
        screen = ads::simulatedScreen();
        ASSERT_TRUE(screen);
    }
    void seconds(double s) { engine->runSeconds(s); }
    ads::AdMediation& mediation() { return ads::mediation(); }
    // Initialised and an interstitial and a rewarded video loaded.
    void ready() {
        // Loading takes game time after initialising; 2.5 seconds is enough for both kinds of
        // advert to be ready.
        mediation().initialize();
        seconds(2.5);
    }

    std::unique_ptr<Engine> engine;
    ads::SimulatedAdScreen* screen = nullptr;
};

// Follows one interstitial through its whole life: not ready, loaded, shown, closed and loaded
// again.
TEST_F(AdsSimulatorTest, InterstitialShowsAsACardUntilClosedThenReloads) {
    EXPECT_FALSE(mediation().isInterstitialReady());
    ready();
    ASSERT_TRUE(mediation().isInitialized());
    ASSERT_TRUE(mediation().isInterstitialReady());
    int closed = 0;
    mediation().showInterstitial(AdNetwork::AdMob, [&] { ++closed; });
    EXPECT_EQ(screen->view().card.kind, AdCardKind::Interstitial);
    EXPECT_EQ(screen->view().card.network, "AdMob");
    // Showing uses up the loaded advert, so a second one cannot be shown straight after it.
    EXPECT_FALSE(mediation().isInterstitialReady());
    screen->closeCard();
    EXPECT_EQ(closed, 0) << "results reach the game on the main thread, next frame";
    seconds(0.05);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(screen->view().card.kind, AdCardKind::None);
    // No new load is asked for here: the next interstitial has to load by itself within this time.
    seconds(1.5);
    EXPECT_TRUE(mediation().isInterstitialReady());
}

TEST_F(AdsSimulatorTest, RewardedCardRewardsOnlyWhenWatchedToTheEnd) {
    struct Case {
        double watchSeconds;
        bool reward;
    };
    // The cases sit close around the five second mark: 4.9 seconds of watching earns nothing, 5.1
    // earns the reward.
    for (Case c : {Case{1, false}, Case{4.9, false}, Case{5.1, true}}) {
        // A fresh engine for each case, so the card and loads of the case before do not carry
        // over.
        start({});
        ready();
        std::optional<bool> result;
        mediation().showRewardedVideo(AdNetwork::EngineAds, [&](bool r) { result = r; });
        seconds(c.watchSeconds);
        EXPECT_EQ(screen->view().card.rewardEarned, c.reward) << c.watchSeconds;
        screen->closeCard();
        seconds(0.05);
        // An empty optional equals neither true nor false, so a callback that never came fails
        // here as well.
        EXPECT_EQ(result, c.reward) << c.watchSeconds;
    }
}

TEST_F(AdsSimulatorTest, RewardedButtonClosedEarlyKeepsItsLock) {
    engine->scenes().loadNow("Facade");
    // Time for the advert to load. The test does not call ready(), so initialising is left to the
    // loaded scene.
    seconds(2.5);
    auto* button = engine->find("Reward Button")->getComponent<RewardedVideoAdsSingle>();
    button->ShowRewardeVideo();
    ASSERT_EQ(screen->view().card.kind, AdCardKind::Rewarded);
    EXPECT_EQ(screen->view().card.network, "EngineAds");
    // Well short of the five seconds that earn the reward.
    seconds(2);
    screen->closeCard();
    seconds(0.1);
    // Closing early must leave the saved entry, the button object and the class-wide reward flag
    // as they were.
    EXPECT_EQ(Prefs::getString("freeSlime"), "");
    EXPECT_TRUE(engine->find("Reward Button"));
    EXPECT_FALSE(RewardedVideoAdsSingle::afterReward);
}

TEST_F(AdsSimulatorTest, FailingSettingsMeanNothingToShow) {
    // Each kind has its own setting, so all three are made to fail here. Initialising still goes
    // ahead as usual in ready().
    start({{"ads.simulator.interstitial", "fail"},
           {"ads.simulator.rewarded", "fail"},
           {"ads.simulator.banner", "fail"}});
    ready();
    EXPECT_FALSE(mediation().isInterstitialReady());
    // The empty callback is deliberate: a show with nothing loaded must also cope with a caller
    // that does not listen.
    mediation().showInterstitial(AdNetwork::Default, {});
    mediation().showBanner(ads::BannerPosition::Top);
    std::optional<bool> result;
    mediation().showRewardedVideo(AdNetwork::Default, [&](bool r) { result = r; });
    seconds(0.05);
    // A rewarded video that cannot be shown still answers, with false, so a waiting caller is not
    // left hanging.
    EXPECT_EQ(result, false);
    EXPECT_EQ(screen->view().card.kind, AdCardKind::None);
    EXPECT_FALSE(screen->view().bannerVisible);
    EXPECT_TRUE(log::contains("Advert simulator: interstitial failed to load"));
}

TEST_F(AdsSimulatorTest, BannerStripAndRatePopup) {
    ready();
    // No time passes between the calls and the checks in this test: the banner and the popup
    // appear and vanish at once.
    mediation().showBanner(ads::BannerPosition::Top);
    EXPECT_TRUE(mediation().isBannerOnScreen());
    EXPECT_EQ(screen->view().bannerPosition, ads::BannerPosition::Top);
    mediation().hideBanner();
    EXPECT_FALSE(screen->view().bannerVisible);
    ads::ratePopup().show();
    EXPECT_TRUE(screen->view().ratePopupVisible);
    screen->closeRatePopup();
    EXPECT_FALSE(screen->view().ratePopupVisible);
}

TEST_F(AdsSimulatorTest, AppOpenAdvertsLoadFailOrComeLate) {
    struct Case {
        const char* setting;
        double answeredBy;  // seconds
        bool loaded;
    };
    // The late case loads like the first one, but only after about 20 seconds instead of about
    // one.
    for (Case c : {Case{"load", 1.1, true}, Case{"fail", 1.1, false}, Case{"late", 20.1, true}}) {
        start({{"ads.simulator.app_open", c.setting}});
        bool answered = false;
        std::shared_ptr<ads::AppOpenAd> ad;
        ads::appOpen().load("unit", {}, [&](std::shared_ptr<ads::AppOpenAd> a, ads::MaybeError e) {
            answered = true;
            ad = a;
            // The callback brings either an advert or an error: with "fail" the error is set and
            // the pointer is null, otherwise the reverse.
            EXPECT_EQ(e.has_value(), !c.loaded) << c.setting;
        });
        // Pins the answer to a window of 0.2 seconds. For 1.1 that means silence at 0.9 seconds
        // and an answer by 1.1; for the late case, silence at 19.9 and an answer by 20.1.
        seconds(c.answeredBy - 0.2);
        EXPECT_FALSE(answered) << c.setting;
        seconds(0.2);
        EXPECT_TRUE(answered) << c.setting;
        EXPECT_EQ(ad != nullptr, c.loaded) << c.setting;
    }
}

TEST_F(AdsSimulatorTest, AppOpenCardReportsOpenedAndClosed) {
    std::shared_ptr<ads::AppOpenAd> ad;
    ads::appOpen().load("unit", {},
                        [&](std::shared_ptr<ads::AppOpenAd> a, ads::MaybeError) { ad = a; });
    seconds(1.1);
    ASSERT_TRUE(ad && ad->canShowAd());
    std::vector<std::string> events;
    ad->onFullScreenContentOpened = [&] { events.push_back("opened"); };
    ad->onFullScreenContentClosed = [&] { events.push_back("closed"); };
    ad->show();
    // An app open advert is good for one showing. It stops being showable as soon as it is on
    // screen, and the last line of this test checks that a second show() throws even after the
    // card has closed.
    EXPECT_FALSE(ad->canShowAd());
    EXPECT_EQ(screen->view().card.kind, AdCardKind::AppOpen);
    // Lets the opened event arrive before the card is closed, so the order of the two events can
    // be checked.
    seconds(0.05);
    screen->closeCard();
    seconds(0.05);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_THROW(ad->show(), std::runtime_error);
}

TEST_F(AdsSimulatorTest, ConsentDialogAnsweredMakesConsentObtained) {
    struct Case {
        const char* status;
        ads::ConsentStatus expected;
    };
    for (Case c : {Case{"required", ads::ConsentStatus::Required},
                   Case{"not_required", ads::ConsentStatus::NotRequired}}) {
        start({{"ads.simulator.consent_status", c.status}});
        EXPECT_EQ(ads::consent().consentStatus(), c.expected);
    }
    // Goes on with the engine of the last case above, so the status moves from NotRequired to
    // Obtained, and the form loads although consent is not required.
    std::shared_ptr<ads::ConsentForm> form;
    bool dismissed = false;
    ads::consent().requestConsentInfoUpdate({}, [&](ads::MaybeError e) {
        EXPECT_FALSE(e);
        // Asked for from inside the update's own callback, the order a game uses. The 0.1 seconds
        // below therefore have to cover two answers, one after the other.
        ads::consent().loadConsentForm(
            [&](std::shared_ptr<ads::ConsentForm> f, ads::MaybeError) { form = f; });
    });
    seconds(0.1);
    ASSERT_TRUE(form);
    form->show([&](ads::MaybeError) { dismissed = true; });
    EXPECT_TRUE(screen->view().consentDialogVisible);
    screen->acceptConsent();
    seconds(0.05);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(ads::consent().consentStatus(), ads::ConsentStatus::Obtained);

    start({{"ads.simulator.consent_error", "offline"}});
    // Two layers of optional: the outer one tells whether the callback ran at all, the inner one
    // whether it brought an error. Both are checked before the message is read.
    std::optional<ads::MaybeError> result;
    ads::consent().requestConsentInfoUpdate({}, [&](ads::MaybeError e) { result = e; });
    seconds(0.05);
    ASSERT_TRUE(result && *result);
    EXPECT_EQ((*result)->message, "offline");
}

// The back key acts on one overlay at a time and reaches the game only when no overlay is left to
// take it.
TEST_F(AdsSimulatorTest, BackKeyBelongsToTheCardOrDialogOnTop) {
    ready();
    InputDevice& device = inputSystem(*engine).device();
    // Returns whether the game saw the key. Three short steps are run and any of them counts, so a
    // key passed on a little late is noticed too.
    auto pressBack = [&] {  // as the window sends it: press and release at once
        device.keyDown(KeyCode::Escape);
        device.keyUp(KeyCode::Escape);
        bool seen = false;
        for (int i = 0; i < 3; ++i) {
            seconds(0.02);
            seen = seen || inputSystem(*engine).state().key(KeyCode::Escape);
        }
        return seen;
    };
    std::optional<bool> reward;
    mediation().showRewardedVideo(AdNetwork::EngineAds, [&](bool r) { reward = r; });
    // Puts the popup up together with the card, to show which of them the first press belongs to.
    ads::ratePopup().show();
    EXPECT_FALSE(pressBack()) << "the card's, not the game's";
    EXPECT_EQ(screen->view().card.kind, AdCardKind::None) << "closed as with its close button";
    EXPECT_EQ(reward, false) << "closed early: no reward";
    EXPECT_TRUE(screen->view().ratePopupVisible) << "one press, one overlay";
    EXPECT_FALSE(pressBack());
    EXPECT_FALSE(screen->view().ratePopupVisible);

    bool answered = false;
    // Unlike the card and the popup, this dialog is not closed by the key, yet it still keeps the
    // key from the game.
    screen->showConsentDialog([&](bool) { answered = true; });
    EXPECT_FALSE(pressBack());
    EXPECT_TRUE(screen->view().consentDialogVisible) << "the consent dialog needs an answer";
    EXPECT_FALSE(answered);
    screen->acceptConsent();
    EXPECT_TRUE(pressBack()) << "nothing modal up: the game has the key again";
}

// Keeps the shipped settings file and the defaults in code in step: a value changed in only one of
// the two places fails here.
TEST(AdsSimulatorSettingsTest, SettingsFileHoldsTheSimulatorDefaults) {
    Settings settings;
    ASSERT_TRUE(settings.loadFile(sourceDir() / "config" / "settings.yaml"));
    ads::SimulatorSettings s = ads::SimulatorSettings::from(settings);
    ads::SimulatorSettings defaults;
    EXPECT_FLOAT_EQ(s.cardSeconds, defaults.cardSeconds);
    EXPECT_FLOAT_EQ(s.lateSeconds, defaults.lateSeconds);
    EXPECT_EQ(s.appOpen, ads::LoadOutcome::Load);
    EXPECT_EQ(s.consentStatus, ads::ConsentStatus::Required);
    EXPECT_TRUE(s.consentFormAvailable);
    EXPECT_EQ(s.consentError, "");
    EXPECT_EQ(ads::consentDebugGeography(settings), ads::DebugGeography::EEA);
}

}  // namespace
}  // namespace sl::test
