// Launches of the game over the real scenes: each launch is a fresh engine
// with fresh class-wide state, on one saved-progress folder (SQLite, as on a
// phone) that outlives it, so a test can quit and relaunch the app. The
// scriptable advert, app-open, consent and rate-popup fakes are installed
// before the first scene loads, and the harness drives each launch.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ads_system.h"
#include "platform/ads/fake_app_open.h"
#include "platform/ads/fake_consent.h"
#include "platform/ads/fake_mediation.h"
#include "platform/ads/fake_rate_popup.h"
#include "platform/app/app_services.h"
#include "platform/harness/play.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {

class RelaunchTest : public SteppedTest {
protected:
    void SetUp() override { dataDir = makeTempDir("squishlab-relaunch"); }
    void TearDown() override {
        quitApp();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Ends the running launch, if there is one. Saved progress stays.
    void quitApp() {
        play.reset();
        mediation.reset();
        appOpen.reset();
        consent.reset();
        ratePopup.reset();
        engine.reset();
    }

    // A fresh install: no launch running, no saved progress.
    void reinstall() {
        quitApp();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }

    // A new launch of the app, at build index 0 (or straight at `scene`),
    // with the device online or not.
    Play& launch(std::string_view scene = {}, bool reachable = false) {
        quitApp();
        resetAllClassWide();
        log::clear();
        EngineOptions o;
        o.contentDir = sourceDir();
        o.dataDir = dataDir;
        o.fixedStep = step();
        engine = std::make_unique<Engine>(std::move(o));
        static_cast<RecordingAppServices&>(engine->services()).reachable = reachable;
        mediation = std::make_shared<ads::FakeAdMediation>(*engine);
        appOpen = std::make_shared<ads::FakeAppOpenAds>(*engine);
        consent = std::make_shared<ads::FakeConsent>(*engine);
        ratePopup = std::make_shared<ads::FakeRatePopup>();
        ads::setPlatformForTests(*engine, {mediation, appOpen, consent, ratePopup});
        SceneManager& scenes = engine->scenes();
        EXPECT_TRUE(scenes.loadBuildList());
        EXPECT_TRUE(scenes.loadNow(scene.empty() ? scenes.nameAt(0) : std::string(scene)));
        play = std::make_unique<Play>(*engine);
        visited = {play->activeScene()};
        return *play;
    }

    // Runs frames until `scene` is active or `limitSeconds` have passed,
    // noting every scene the game passes through in `visited`.
    bool runUntilScene(std::string_view scene, double limitSeconds) {
        int limit = play->framesFor(limitSeconds);
        for (int i = 0; i < limit && play->activeScene() != scene; ++i) {
            play->frames(1);
            if (play->activeScene() != visited.back())
                visited.push_back(play->activeScene());
        }
        return play->activeScene() == scene;
    }

    // From the start-up scene to the main menu, through the policy screen
    // when the game asks for consent.
    void reachMainMenu() {
        ASSERT_TRUE(runUntilScene("main_menu_s", 12) || play->activeScene() == "GDPR Consent")
            << "stuck on " << play->activeScene();
        if (play->activeScene() == "GDPR Consent") {
            play->click("LetsPlay");
            ASSERT_TRUE(runUntilScene("main_menu_s", 1.5));
        }
    }

    // The main menu's play button, then the selection screen's first second.
    void openSelectionFromMenu() {
        ASSERT_EQ(play->activeScene(), "main_menu_s");
        play->click("PlayButton");
        ASSERT_TRUE(runUntilScene("selection_scene", 1));
        play->seconds(1);
    }

    // From the selection screen (or the activity it opened) back to the
    // main menu as a child does it: the back key leads to build index 1,
    // the animated splash, which goes on to the menu.
    void backToMenuFromSelection() {
        ASSERT_GT(engine->scenes().activeBuildIndex(), 1) << play->activeScene();
        play->back(1);
        ASSERT_EQ(engine->scenes().activeBuildIndex(), 1);
        ASSERT_TRUE(runUntilScene("main_menu_s", 9));
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Play> play;
    std::shared_ptr<ads::FakeAdMediation> mediation;
    std::shared_ptr<ads::FakeAppOpenAds> appOpen;
    std::shared_ptr<ads::FakeConsent> consent;
    std::shared_ptr<ads::FakeRatePopup> ratePopup;
    std::vector<std::string> visited;  // scenes of the current launch, in order
};

}  // namespace sl::test
