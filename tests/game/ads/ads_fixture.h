// An engine over the advert fixture scenes with the scriptable advert,
// app-open, consent and rate-popup fakes installed, and a preference store
// that survives restart() so that tests can relaunch the app.
#pragma once

#include <memory>

#include "platform/ads/ads_system.h"
#include "platform/ads/fake_app_open.h"
#include "platform/ads/fake_consent.h"
#include "platform/ads/fake_mediation.h"
#include "platform/ads/fake_rate_popup.h"
#include "platform/prefs/memory_preference_store.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {

// Forwards to a store the test keeps across engines.
class SharedPrefs final : public PreferenceStore {
public:
    // The engine owns its preference store through a unique_ptr and destroys it on restart. It is
    // given this thin wrapper instead, so the shared store behind it lives on into the next
    // launch.
    explicit SharedPrefs(std::shared_ptr<PreferenceStore> store) : store_(std::move(store)) {}
    int32_t getInt(std::string_view key) const override { return store_->getInt(key); }
    void setInt(std::string_view key, int32_t v) override { store_->setInt(key, v); }
    std::string getString(std::string_view key) const override { return store_->getString(key); }
    void setString(std::string_view key, std::string_view v) override { store_->setString(key, v); }

private:
    std::shared_ptr<PreferenceStore> store_;
};

// Tests script the fakes by writing their fields, load a scene, run frames and then read back the
// recorded calls. restart() makes new fakes, so settings written before it are lost, while
// anything in store is kept.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }
    void TearDown() override {
        // Three of the fakes were built with a reference to the engine, so the test gives up its
        // hold on them before the engine goes.
        mediation.reset();
        appOpen.reset();
        consent.reset();
        ratePopup.reset();
        engine.reset();
    }

    // A new launch of the app: fresh engine and class-wide state, the same
    // saved preferences.
    void restart(bool withFakes = true) {
        // On the first call, from SetUp, these pointers are still null and the resets do nothing.
        mediation.reset();
        appOpen.reset();
        consent.reset();
        ratePopup.reset();
        engine.reset();
        // Runs after the old engine is gone, so that nothing its teardown writes to class-wide
        // state reaches the new launch. Clearing the log as well makes log checks cover the
        // current launch alone.
        resetAllClassWide();
        log::clear();
        EngineOptions o;
        o.contentDir = fixtureDir("ads");
        o.prefs = std::make_unique<SharedPrefs>(store);
        // A fixed step makes timing repeatable: 60 frames are one second, so tests can count exact
        // frames.
        o.fixedStep = 1.0f / 60.0f;
        engine = std::make_unique<Engine>(std::move(o));
        engine->scenes().loadBuildList();
        // Without fakes the four pointers stay null, and a test that asks for this must not use
        // them.
        if (!withFakes)
            return;
        mediation = std::make_shared<ads::FakeAdMediation>(*engine);
        appOpen = std::make_shared<ads::FakeAppOpenAds>(*engine);
        consent = std::make_shared<ads::FakeConsent>(*engine);
        ratePopup = std::make_shared<ads::FakeRatePopup>();
        // Has to happen before a scene is loaded, because scripts already call the platform while
        // they wake.
        ads::setPlatformForTests(*engine, {mediation, appOpen, consent, ratePopup});
    }

    // The assertion leaves only this helper: a failed load marks the test as failed, but the
    // caller runs on.
    void loadScene(const std::string& name) { ASSERT_TRUE(engine->scenes().loadNow(name)); }
    void frames(int n) { engine->runFrames(n); }
    void seconds(double s) { engine->runSeconds(s); }
    GameObject* obj(const std::string& name) { return engine->find(name); }
    void setReachable(bool reachable) {
        static_cast<RecordingAppServices&>(engine->services()).reachable = reachable;
    }
    RecordingAppServices& services() {
        return static_cast<RecordingAppServices&>(engine->services());
    }
    // Gives null both when no object is found and when the object lacks the script, so one check
    // on the result covers both.
    template <class T>
    T* script(const std::string& object) {
        GameObject* o = obj(object);
        return o ? o->getComponent<T>() : nullptr;
    }

    // Belongs to the test object, and GoogleTest makes a new one for each test, so preferences
    // never pass between tests. A test may put in another store, but has to do so before
    // restart(), which wraps the current one.
    std::shared_ptr<PreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    std::unique_ptr<Engine> engine;
    std::shared_ptr<ads::FakeAdMediation> mediation;
    std::shared_ptr<ads::FakeAppOpenAds> appOpen;
    std::shared_ptr<ads::FakeConsent> consent;
    std::shared_ptr<ads::FakeRatePopup> ratePopup;
};

}  // namespace sl::test
