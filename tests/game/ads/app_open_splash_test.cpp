// The advert splash and the app-open controller together: when the splash
// leaves, when adverts are loaded, shown, retried or dropped.
#include <gtest/gtest.h>

#include "game/ads/AdsHandler.h"
#include "game/ads/AppOpenAdController.h"
#include "game/shell/Splash.h"
#include "tests/game/ads/ads_fixture.h"

namespace sl::test {
namespace {

using ads::AppOpenReply;

// Loads the Startup scene, in which Splash and AppOpenAdController work together, and dates the
// splash's exit to the frame. startSplash() comes first because reachability and the scripted
// replies must be in place before the scene's scripts run. run() then advances the engine and
// fills the trace that the tests compare. Expected times are written as multiples of kFps, which
// has to match the fixed step of the engine in AdsTest.
constexpr int kFps = 60;

class AppOpenSplashTest : public AdsTest {
protected:
    // Frames (counted from the scene load) at which the splash's exit ran,
    // seen as its banner request, and the frame at which build index 1
    // became active.
    struct Trace {
        // A list and not a single number, so that an exit that ran twice would show as a second
        // entry.
        std::vector<int> exitFrames;
        int indexOneFrame = -1;
    };

    void startSplash(bool reachable, std::vector<AppOpenReply> replies = {}) {
        setReachable(reachable);
        // Loads use up the replies in order, each giving its delay in frames and an error or none.
        // Once the list is empty a load stays pending until completePending().
        appOpen->replies.assign(replies.begin(), replies.end());
        loadScene("Startup");
        splash = script<Splash>("Splash");
        // A shared hold, because one test looks at the controller after its scene is gone. splash
        // is a plain pointer and may be used only while the scene is loaded.
        controller = std::static_pointer_cast<AppOpenAdController>(
            script<AppOpenAdController>("AppOpen")->shared_from_this());
        ASSERT_TRUE(splash && controller);
    }

    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so 1.1 s gives 66 frames on whichever side of 66
        // the product falls.
        int n = static_cast<int>(seconds * kFps + 0.5);
        for (int i = 0; i < n; ++i) {
            // One frame is run at a time and the count compared around it, which ties the exit to
            // an exact frame.
            int before = mediation->count("showBanner(Bottom)");
            frames(1);
            int frame = Time::frameCount();
            if (mediation->count("showBanner(Bottom)") > before)
                trace.exitFrames.push_back(frame);
            mediation->bannerOnScreen = false;  // so that a second exit shows again
            // The test for a negative value keeps the first frame at which the scene was active;
            // later frames do not overwrite it.
            if (trace.indexOneFrame < 0 && Scenes::activeBuildIndex() == 1)
                trace.indexOneFrame = frame;
        }
    }

    Splash* splash = nullptr;
    std::shared_ptr<AppOpenAdController> controller;
    Trace trace;
};

TEST_F(AppOpenSplashTest, WithoutInternetLeavesAfterOneSecondWithoutLoading) {
    startSplash(false);
    run(3);
    EXPECT_EQ(trace.exitFrames, std::vector<int>{kFps});
    // The exit runs at frame 60 and the next scene follows one second later, at frame 120. The
    // other tests show the same second between the two.
    EXPECT_EQ(trace.indexOneFrame, 2 * kFps);
    EXPECT_TRUE(log::contains("No internet connection. Cannot load ads.", LogLevel::Warning));
    EXPECT_EQ(appOpen->loads(), 0);
}

TEST_F(AppOpenSplashTest, AdvertOpenedDuringTheWaitLeavesOnlyAfterItCloses) {
    startSplash(true, {AppOpenReply{1, std::nullopt}});
    // Twenty seconds is well past the fifteen-second limit, so a timed exit would have shown in
    // the trace if the open advert did not hold it back.
    run(20);
    ASSERT_EQ(appOpen->ads.size(), 1u);
    auto ad = appOpen->ads[0];
    EXPECT_EQ(ad->shows, 1);
    EXPECT_TRUE(splash->over);
    EXPECT_FALSE(splash->_showappopen);
    EXPECT_TRUE(trace.exitFrames.empty()) << "the timed exit must not run under the advert";
    EXPECT_TRUE(log::contains("App open ad full screen content opened.", LogLevel::Info));

    int closedAt = Time::frameCount();
    ad->close();
    run(2);
    EXPECT_TRUE(log::contains("Closed app open ad", LogLevel::Info));
    EXPECT_TRUE(AdsHandler::appopen_opend);
    // Closing the advert lets the splash leave on the very next frame, and the scene changes 60
    // frames after that.
    EXPECT_EQ(trace.exitFrames, std::vector<int>{closedAt + 1});
    EXPECT_EQ(trace.indexOneFrame, closedAt + 1 + kFps);
}

TEST_F(AppOpenSplashTest, NoAdvertEverLeavesOnceAtFifteenSeconds) {
    startSplash(true);  // the load never answers
    run(18);
    EXPECT_EQ(trace.exitFrames, std::vector<int>{15 * kFps});
    EXPECT_EQ(trace.indexOneFrame, 16 * kFps);
    EXPECT_EQ(appOpen->loads(), 1);
}

TEST_F(AppOpenSplashTest, SevenFailedLoadsTwoSecondsApartThenStop) {
    // Ten failures are on offer, more than the seven allowed, so the stop must come from the
    // controller and not from a lack of replies.
    startSplash(true, std::vector<AppOpenReply>(10, AppOpenReply{1, "no fill"}));
    // Loads lie 121 frames apart, so the seventh comes 726 frames after the first, about 12.1 s.
    // An eighth would come at about 14.1 s, still within this run, so the count of 7 means
    // something.
    run(15.5);
    ASSERT_EQ(appOpen->loads(), 7);
    for (size_t i = 1; i < appOpen->loadFrames.size(); ++i) {
        int gap = appOpen->loadFrames[i] - appOpen->loadFrames[i - 1];
        // 2 s after the failure, which arrives the frame after the load.
        EXPECT_EQ(gap, 2 * kFps + 1) << "between loads " << i << " and " << i + 1;
    }
    // The warning still says it retries after the last failure.
    EXPECT_TRUE(log::contains(
        "App Open Ad failed to load. Attempt 7/7. Retrying in 2 seconds. Error: no fill",
        LogLevel::Warning));
    EXPECT_TRUE(
        log::contains("Reached max retry attempts. Stopping ad load retries.", LogLevel::Warning));
    run(5);
    EXPECT_EQ(appOpen->loads(), 7);
}

TEST_F(AppOpenSplashTest, SuccessAfterAFailureResetsTheRetryCount) {
    startSplash(true, {AppOpenReply{1, "timeout"}, AppOpenReply{1, std::nullopt}});
    // The retry comes 121 frames after the first load, so after these 120 the count is still 1.
    // The next two seconds take in the retry and its success, which sets the count back to 0.
    run(2);
    EXPECT_EQ(controller->retryAttempt, 1);
    EXPECT_TRUE(log::contains(
        "App Open Ad failed to load. Attempt 1/7. Retrying in 2 seconds. Error: timeout",
        LogLevel::Warning));
    run(2);
    EXPECT_EQ(controller->retryAttempt, 0);
    ASSERT_EQ(appOpen->ads.size(), 1u);
    EXPECT_EQ(appOpen->ads[0]->shows, 1);
}

TEST_F(AppOpenSplashTest, AdvertArrivingAfterTheSceneWasLeftIsDestroyed) {
    startSplash(true);
    // Goes past the exit at 15 s and the scene change at 16 s, so the controller is destroyed
    // while its load is still pending.
    run(17);
    ASSERT_EQ(Scenes::activeBuildIndex(), 1);
    ASSERT_TRUE(controller->isDestroyed());
    appOpen->completePending();
    frames(1);
    ASSERT_EQ(appOpen->ads.size(), 1u);
    EXPECT_TRUE(appOpen->ads[0]->destroyed);
    EXPECT_EQ(appOpen->ads[0]->shows, 0);
    EXPECT_TRUE(controller->_appOpenShow);
    EXPECT_FALSE(controller->IsAdAvailable());
}

TEST_F(AppOpenSplashTest, AdvertArrivingAfterTheWaitIsHeldUnshownThenDestroyed) {
    startSplash(true);
    run(15.5);  // the wait is over, the exit is waiting its second
    // Here the flag means that the wait ran out; in the test where an advert opens in time it
    // stays false. An advert that arrives now is kept but not shown.
    ASSERT_TRUE(splash->_showappopen);
    appOpen->completePending();
    frames(5);
    ASSERT_EQ(appOpen->ads.size(), 1u);
    auto ad = appOpen->ads[0];
    EXPECT_EQ(ad->shows, 0);
    EXPECT_FALSE(ad->destroyed);
    run(1);
    EXPECT_EQ(Scenes::activeBuildIndex(), 1);
    EXPECT_TRUE(ad->destroyed) << "the splash takes a held advert with it";
    EXPECT_EQ(trace.exitFrames.size(), 1u);
}

// An advert that cannot be shown stays held and is tried again every frame.
TEST_F(AppOpenSplashTest, AdvertThatCannotShowIsRetriedEachFrame) {
    startSplash(true);
    run(1.1);
    appOpen->completePending();
    // The advert is already listed before another frame runs, so canShow can be cleared before the
    // first attempt to show it.
    ASSERT_EQ(appOpen->ads.size(), 1u);
    auto ad = appOpen->ads[0];
    ad->canShow = false;
    frames(1);
    // Starts the count afresh, so that three frames must give exactly three messages, one for each
    // attempt.
    log::clear();
    frames(3);
    EXPECT_EQ(log::count("App open ad is not available or cannot be shown."), 3);
    ad->canShow = true;
    // The exception is caught and logged, and the advert stays held with _appOpenShow false. That
    // is why the next frame can show it once throwOnShow is off.
    ad->throwOnShow = true;
    frames(1);
    EXPECT_TRUE(
        log::contains("Failed to show ad: the advert could not be presented", LogLevel::Error));
    EXPECT_FALSE(controller->_appOpenShow);
    ad->throwOnShow = false;
    frames(1);
    EXPECT_EQ(ad->shows, 1);
    EXPECT_TRUE(controller->_appOpenShow);
}

}  // namespace
}  // namespace sl::test
