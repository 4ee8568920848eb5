// The consent sequence: update, load, show while required, reload after
// each dismissal; any error ends it with one logged error.
#include <gtest/gtest.h>

#include "game/ads/consentScript.h"
#include "tests/game/ads/ads_fixture.h"

namespace sl::test {
namespace {

using ads::ConsentStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs consentScript against a fake consent service and compares the ordered list of calls that
// the service receives. Loading the scene starts the script, and from then on each reply sets off
// the next call, with a dismissed form leading back to another load. The status, errors and reply
// delay of the fake are therefore set before the scene is loaded, and frames are run to let the
// replies through.
class ConsentScriptTest : public AdsTest {
protected:
    void startConsent() {
        loadScene("Consent");
        // Each step waits for a reply that comes in a later frame; five frames are enough for the
        // chain to reach its end or an open form.
        frames(5);
    }
    // Each comparison adds 0 or 1. The log is cleared by restart(), so the count covers the
    // current launch alone.
    int errors() {
        int n = 0;
        for (const LogEntry& e : log::entries())
            n += e.level == LogLevel::Error;
        return n;
    }
};

TEST_F(ConsentScriptTest, FormIsShownOnlyWhileRequired) {
    struct Case {
        ConsentStatus status;
        bool formAvailable;
        std::vector<std::string> calls;
    };
    // The form is loaded for every status, and only Required goes on to show it. In the last row
    // no form is available, so the sequence ends after the update although consent is required.
    const Case cases[] = {
        {ConsentStatus::Unknown, true, {"requestConsentInfoUpdate", "loadConsentForm"}},
        {ConsentStatus::NotRequired, true, {"requestConsentInfoUpdate", "loadConsentForm"}},
        {ConsentStatus::Obtained, true, {"requestConsentInfoUpdate", "loadConsentForm"}},
        {ConsentStatus::Required, true, {"requestConsentInfoUpdate", "loadConsentForm", "show"}},
        {ConsentStatus::Required, false, {"requestConsentInfoUpdate"}},
    };
    for (const Case& c : cases) {
        restart();
        consent->status = c.status;
        consent->formAvailable = c.formAvailable;
        startConsent();
        EXPECT_EQ(consent->calls, c.calls) << ads::statusName(c.status) << c.formAvailable;
        EXPECT_EQ(errors(), 0);
    }
}

TEST_F(ConsentScriptTest, RequestAsksForEeaWithoutTestDevices) {
    startConsent();
    EXPECT_FALSE(consent->lastParameters.tagForUnderAgeOfConsent);
    EXPECT_EQ(consent->lastParameters.debugGeography, ads::DebugGeography::EEA);
    EXPECT_THAT(consent->lastParameters.testDeviceHashedIds, IsEmpty());
}

TEST_F(ConsentScriptTest, DismissedFormComesBackWhileStillRequired) {
    consent->status = ConsentStatus::Required;
    startConsent();
    // The status is still Required, so the dismissal leads to a second load and a second show, and
    // both counts reach 2.
    consent->dismissForm();
    frames(5);
    EXPECT_EQ(consent->count("loadConsentForm"), 2);
    EXPECT_EQ(consent->count("show"), 2);
    EXPECT_TRUE(consent->formShowing());

    // Changed before the dismissal, because the reload that follows goes by the new status. The
    // form is loaded a third time, but the show count stays at 2.
    consent->status = ConsentStatus::Obtained;
    consent->dismissForm();
    frames(5);
    EXPECT_EQ(consent->count("loadConsentForm"), 3);
    EXPECT_EQ(consent->count("show"), 2);
    EXPECT_FALSE(consent->formShowing());
}

TEST_F(ConsentScriptTest, AnErrorEndsTheSequenceWithOneLoggedError) {
    struct Case {
        const char* step;
        // A pointer to member names the error field of the fake that a row sets, so one loop can
        // fail each step in turn.
        std::optional<std::string> ads::FakeConsent::*error;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"update", &ads::FakeConsent::updateError, {"requestConsentInfoUpdate"}},
        {"load", &ads::FakeConsent::loadError, {"requestConsentInfoUpdate", "loadConsentForm"}},
        {"dismiss",
         &ads::FakeConsent::dismissError,
         {"requestConsentInfoUpdate", "loadConsentForm", "show"}},
    };
    for (const Case& c : cases) {
        restart();
        // Needed above all by the last row: with another status no form would be shown, and the
        // dismissal error could not occur.
        consent->status = ConsentStatus::Required;
        (*consent).*(c.error) = std::string("consent went wrong at ") + c.step;
        startConsent();
        // In the first two rows no form is up and the list of calls does not change. In the third
        // this delivers the error, and no second load follows it.
        consent->dismissForm();
        frames(5);
        SCOPED_TRACE(c.step);
        EXPECT_EQ(consent->calls, c.calls);
        EXPECT_EQ(errors(), 1);
        EXPECT_TRUE(log::contains(std::string("consent went wrong at ") + c.step, LogLevel::Error));
    }
}

TEST_F(ConsentScriptTest, ResultsAfterTheSceneIsGoneAreIgnored) {
    consent->status = ConsentStatus::Required;
    // With a delay of three frames the scene can be left after one, while the first reply is still
    // on its way. The ten frames afterwards cover its arrival, and no form load may follow.
    consent->replyAfterFrames = 3;
    loadScene("Consent");
    frames(1);
    loadScene("AfterSplash");
    frames(10);
    EXPECT_THAT(consent->calls, ElementsAre("requestConsentInfoUpdate"));
}

}  // namespace
}  // namespace sl::test
