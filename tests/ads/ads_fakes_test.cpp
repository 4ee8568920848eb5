// The test fakes themselves: results arrive on the main thread in the frame
// the script asked for, and held results wait for the test.
#include <gtest/gtest.h>

#include "platform/ads/ads_system.h"
#include "platform/ads/fake_app_open.h"
#include "platform/ads/fake_mediation.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

class AdsFakesTest : public EngineTest {};

TEST_F(AdsFakesTest, ResultArrivesAtTheStartOfTheNthFrameAfterTheCall) {
    struct Case {
        int afterFrames;
        int arrivesInFrame;  // counted from the frame of the call
    };
    // Delays of 0 and 1 both arrive one frame after the call: even a result asked for at once
    // never comes inside showRewardedVideo().
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{5, 5}}) {
        auto fake = std::make_shared<ads::FakeAdMediation>(*engine);
        ads::setPlatformForTests(*engine, {fake, nullptr, nullptr, nullptr});
        fake->resultAfterFrames = c.afterFrames;
        frames(1);
        int called = Time::frameCount();
        // Stays -1 if the callback never runs, which makes the difference below negative and fails
        // the case.
        int arrived = -1;
        ads::mediation().showRewardedVideo(ads::AdNetwork::Default,
                                           [&](bool) { arrived = Time::frameCount(); });
        // Two frames more than needed, so a late result is still recorded and shows up as a wrong
        // number.
        frames(c.arrivesInFrame + 2);
        EXPECT_EQ(arrived - called, c.arrivesInFrame) << c.afterFrames;
    }
}

TEST_F(AdsFakesTest, HeldResultsWaitForTheTest) {
    auto fake = std::make_shared<ads::FakeAdMediation>(*engine);
    ads::setPlatformForTests(*engine, {fake, nullptr, nullptr, nullptr});
    // A negative delay holds results back until the test releases them by hand.
    fake->resultAfterFrames = -1;
    std::vector<bool> results;
    int closes = 0;
    ads::mediation().showRewardedVideo(ads::AdNetwork::AdMob,
                                       [&](bool r) { results.push_back(r); });
    ads::mediation().showInterstitial(ads::AdNetwork::AdMob, [&] { ++closes; });
    frames(10);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(closes, 0);
    fake->finishRewarded(false);
    fake->closeInterstitial();
    frames(1);
    // Comparing the whole list also catches a callback that runs twice.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(closes, 1);
}

TEST_F(AdsFakesTest, DestroyedAppOpenAdvertSendsNoEvents) {
    auto fake = std::make_shared<ads::FakeAppOpenAds>(*engine);
    ads::setPlatformForTests(*engine, {nullptr, fake, nullptr, nullptr});
    std::shared_ptr<ads::AppOpenAd> ad;
    ads::appOpen().load("unit", {},
                        [&](std::shared_ptr<ads::AppOpenAd> a, ads::MaybeError) { ad = a; });
    EXPECT_EQ(fake->pendingLoads(), 1);
    // Only releases the load; its callback runs in the frame that follows.
    fake->completePending();
    frames(1);
    ASSERT_TRUE(ad);
    int events = 0;
    ad->onFullScreenContentClosed = [&] { ++events; };
    fake->ads[0]->close();
    frames(1);
    EXPECT_EQ(events, 1);
    // The event of this second close is still waiting for the next frame when destroy() runs, so
    // it must be dropped and the count stays at 1.
    fake->ads[0]->close();
    ad->destroy();
    frames(1);
    EXPECT_EQ(events, 1);
}

}  // namespace
}  // namespace sl::test
