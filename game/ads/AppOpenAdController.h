// The app-open advert of the start-up scene: loads it 1 s after the scene
// starts, retries a failed load every 2 s (at most 7 failures in a row),
// shows it at most once and only while the start-up scene (build index 0)
// is active and the splash is still waiting, and hands over to the
// splash's exit when the advert closes.
//
// Decisions a reader may question:
// - Once the splash has stopped waiting (its _showappopen set) no advert
//   is shown, even one that arrives in the splash's last second; a held
//   advert is destroyed when the splash leaves or this script is destroyed.
// - SDK results can arrive after the scene is gone. The load callback keeps
//   this script's memory alive and runs on its plain fields: an advert that
//   arrives then is destroyed at the show attempt. Advert event handlers
//   hold it weakly and do nothing once it is gone.
// - This script and shell's Splash call each other (the one pair of game
//   folders that does): the splash's wait decides whether an advert may
//   show, and the advert's close starts the splash's exit. Both run the
//   same start-up hand-over, so they are kept as a pair rather than split
//   through an event.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/app_open_ads.h"
#include "platform/script.h"

class Splash;

class AppOpenAdController : public sl::Script {
public:
    static void describe(sl::ClassBuilder<AppOpenAdController>& c);

    // The active scene as recorded at the show attempt.
    struct SceneHandle {
        std::string name;
        int buildIndex = -1;
    };

    std::string appOpenId;                           // scene-set unit identifier
    std::shared_ptr<sl::ads::AppOpenAd> appOpenAd_;  // the advert held, if any
    bool _appOpenShow = false;                       // the show decision is taken
    sl::Ref<Splash> splash;                          // scene-set
    SceneHandle _sc;
    int retryAttempt = 0;
    static constexpr int maxRetryAttempts = 7;
    static constexpr float retryDelay = 2.0f;

    bool IsAdAvailable() const { return appOpenAd_ != nullptr; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadAllAdmobAds();
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    // Destroys the advert held, if any, and forgets it.
    void DestroyHeldAd();

private:
    void onLoaded(std::shared_ptr<sl::ads::AppOpenAd> ad, const sl::ads::MaybeError& error);
    void subscribe(sl::ads::AppOpenAd& ad);
    void onOpened();
    void onClosed();
    void onFailedToOpen(const sl::ads::AdError& error);
    bool gone() const { return isDestroyed() || isRemoved(); }
};
