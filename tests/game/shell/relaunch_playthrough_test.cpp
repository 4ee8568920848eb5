// Later launches of the game, played through the real scenes on the saved
// progress of earlier ones: the consent screen only once, the rate popup
// on every other visit of the selection screen, and the interstitial that
// an app-open advert replaces.
#include <gtest/gtest.h>

#include "game/ads/AdsHandler.h"
#include "tests/game/shell/relaunch_fixture.h"
#include "tests/support/scene_reached.h"

namespace sl::test {
namespace {

using ::testing::ElementsAre;

class RelaunchPlaythroughTest : public AtEachStep<RelaunchTest> {};

TEST_P(RelaunchPlaythroughTest, SecondLaunchSkipsTheConsentScreen) {
    launch();
    reachMainMenu();
    EXPECT_THAT(visited, ElementsAre("Startup", "SplashScreen", "GDPR Consent", "main_menu_s"));
    EXPECT_EQ(consent->count("requestConsentInfoUpdate"), 1) << "the consent form was asked for";

    launch();
    ASSERT_TRUE(runUntilScene("main_menu_s", 12));
    EXPECT_THAT(visited, ElementsAre("Startup", "SplashScreen", "main_menu_s"));
    EXPECT_TRUE(consent->calls.empty()) << "no consent step on a later launch";
    EXPECT_EQ(play->prefs().getInt("GDPR"), 1);

    // The menu still leads on to the activities.
    openSelectionFromMenu();
    EXPECT_EQ(play->activeScene(), "selection_scene");
}

// "rateValn" counts the visits of the selection screen over every launch;
// the popup comes when the count read on arrival is even and not zero.
TEST_P(RelaunchPlaythroughTest, RatePopupOnTheThirdFifthAndSeventhVisitOfTheSelectionScreen) {
    enum class Route { FreshLaunch, BackKeyAndMenu };
    struct Visit {
        Route route;
        bool popup;
    };
    const Visit visits[] = {
        {Route::FreshLaunch, false},    {Route::BackKeyAndMenu, false}, {Route::FreshLaunch, true},
        {Route::BackKeyAndMenu, false}, {Route::BackKeyAndMenu, true},  {Route::FreshLaunch, false},
        {Route::BackKeyAndMenu, true},  {Route::BackKeyAndMenu, false},
    };
    int number = 0;
    for (const Visit& v : visits) {
        ++number;
        SCOPED_TRACE(::testing::Message() << "visit " << number);
        if (v.route == Route::FreshLaunch) {
            launch();
            reachMainMenu();
        } else {
            backToMenuFromSelection();
        }
        int shownBefore = ratePopup->shows;
        openSelectionFromMenu();
        EXPECT_EQ(ratePopup->shows - shownBefore, v.popup ? 1 : 0);
        EXPECT_EQ(play->prefs().getInt("rateValn"), number);
    }
}

// Picking a free activity fills the overlay's bar and then shows the
// shuffled interstitial, unless an app-open advert was closed during this
// launch: that replaces the first one. The shuffle counter lives on across
// launches.
TEST_P(RelaunchPlaythroughTest, AppOpenAdvertReplacesTheFirstInterstitialOnly) {
    struct Pick {
        bool freshLaunch;
        bool appOpenAdvert;  // an app-open advert is shown and closed at start
        std::vector<std::string> interstitials;
        int adsCount;
    };
    const Pick picks[] = {
        {true, false, {"showInterstitial(AdMob)"}, 1},
        {true, true, {}, 1},
        {false, false, {"showInterstitial(EngineAds)"}, 2},
        {true, false, {"showInterstitial(AdMob)"}, 3},
    };
    int number = 0;
    for (const Pick& p : picks) {
        ++number;
        SCOPED_TRACE(::testing::Message() << "pick " << number);
        if (p.freshLaunch) {
            launch({}, /*reachable=*/p.appOpenAdvert);
            if (p.appOpenAdvert) {
                appOpen->replies.push_back({1, std::nullopt});
                play->seconds(1.2);  // the advert is asked for after 1 s and shows at once
                ASSERT_EQ(appOpen->ads.size(), 1u);
                EXPECT_EQ(appOpen->ads[0]->shows, 1);
                appOpen->ads[0]->close();
                play->frames(1);
                EXPECT_TRUE(AdsHandler::appopen_opend);
            }
            reachMainMenu();
        } else {
            backToMenuFromSelection();
        }
        openSelectionFromMenu();
        mediation->calls.clear();
        play->click("Act0");  // activity 1, free
        ASSERT_NE(play->find("LoadingCanvas"), nullptr);
        play->frames(100);   // the bar counts frames, at any step
        play->seconds(0.5);  // then the load after 0.1 s
        std::vector<std::string> interstitials;
        for (const std::string& call : mediation->calls) {
            if (call.rfind("showInterstitial", 0) == 0)
                interstitials.push_back(call);
        }
        EXPECT_EQ(interstitials, p.interstitials);
        EXPECT_EQ(play->prefs().getInt("AdsCount"), p.adsCount);
        EXPECT_FALSE(AdsHandler::appopen_opend) << "the skip is used up";
        EXPECT_TRUE(sceneReached(*play, "mixing"));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, RelaunchPlaythroughTest, ::testing::ValuesIn(kPlaySteps),
                         playStepName);

}  // namespace
}  // namespace sl::test
