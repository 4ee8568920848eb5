/*
 * Loads an app-open advert in the background and decides once whether to show it. Start's delayed
 * call leads through LoadAllAdmobAds to LoadAppOpenAd, whose result comes back in onLoaded; that
 * keeps the advert, attaches its event handlers and makes the first show attempt. While an advert
 * is held and no decision is taken, Update repeats the attempt each frame. _appOpenShow is the
 * latch that ends these attempts, and the splash's _showappopen blocks them from the other side.
 */
#include "game/ads/AppOpenAdController.h"

#include <exception>
#include <sstream>

#include "game/ads/AdsHandler.h"
#include "game/shell/Splash.h"
#include "platform/ads/ads_system.h"

void AppOpenAdController::describe(sl::ClassBuilder<AppOpenAdController>& c) {
    SL_BIND(c, appOpenId);
    SL_BIND(c, splash);
    SL_BIND(c, LoadAllAdmobAds);
    SL_BIND(c, LoadAppOpenAd);
    SL_BIND(c, ShowAppOpenAd);
}

void AppOpenAdController::Start() {
    // The method is named by a string here, as in onLoaded's retry, so renaming either method
    // means changing its string too.
    invoke("LoadAllAdmobAds", 1.0f);
}

void AppOpenAdController::LoadAllAdmobAds() {
    LoadAppOpenAd();
}

void AppOpenAdController::LoadAppOpenAd() {
    // Being offline is not counted as a failed attempt, and this return schedules no further call.
    if (!sl::App::internetReachable()) {
        sl::log::warning("No internet connection. Cannot load ads.");
        return;
    }
    // Comes before the new request so that at most one advert is held at a time; it also runs when
    // the retry limit then stops the load.
    DestroyHeldAd();
    // Failures one to six each lead to another request. The seventh raises retryAttempt to 7 and
    // still schedules a call, and that call stops here.
    if (retryAttempt >= maxRetryAttempts) {
        sl::log::warning("Reached max retry attempts. Stopping ad load retries.");
        return;
    }
    auto self = std::static_pointer_cast<AppOpenAdController>(shared_from_this());
    sl::ads::appOpen().load(appOpenId, sl::ads::AdRequest{},
                            [self](std::shared_ptr<sl::ads::AppOpenAd> ad,
                                   sl::ads::MaybeError error) { self->onLoaded(ad, error); });
}

void AppOpenAdController::onLoaded(std::shared_ptr<sl::ads::AppOpenAd> ad,
                                   const sl::ads::MaybeError& error) {
    // A result with neither an error nor an advert counts as a failure too, logged as "no advert".
    if (!error && ad) {
        appOpenAd_ = ad;
        retryAttempt = 0;
        // The handlers go on before the show attempt, so that no opened or closed event can fire
        // unheard.
        subscribe(*ad);
        if (!_appOpenShow)
            ShowAppOpenAd();
        return;
    }
    retryAttempt += 1;
    std::ostringstream text;
    text << "App Open Ad failed to load. Attempt " << retryAttempt << "/" << maxRetryAttempts
         << ". Retrying in " << retryDelay
         << " seconds. Error: " << (error ? error->message : std::string("no advert"));
    sl::log::warning(text.str());
    // A script that is gone has no delayed calls any more.
    if (!gone())
        invoke("LoadAppOpenAd", retryDelay);
}

// This script owns the advert and the advert owns its handlers, so a strong pointer in a handler
// would close a cycle and keep both alive.
void AppOpenAdController::subscribe(sl::ads::AppOpenAd& ad) {
    std::weak_ptr<AppOpenAdController> weak =
        std::static_pointer_cast<AppOpenAdController>(shared_from_this());
    ad.onFullScreenContentOpened = [weak] {
        if (auto self = weak.lock())
            self->onOpened();
    };
    ad.onFullScreenContentClosed = [weak] {
        if (auto self = weak.lock())
            self->onClosed();
    };
    ad.onFullScreenContentFailed = [weak](const sl::ads::AdError& e) {
        if (auto self = weak.lock())
            self->onFailedToOpen(e);
    };
}

void AppOpenAdController::Update() {
    if (_appOpenShow || (splash && splash->_showappopen))
        return;
    // The check keeps the "not available" warning in ShowAppOpenAd from being logged every frame
    // while a load is still under way.
    if (appOpenAd_)
        ShowAppOpenAd();
}

void AppOpenAdController::ShowAppOpenAd() {
    if (_appOpenShow)
        return;
    // The splash has given up waiting: the advert stays held, unshown, until
    // the splash destroys it on leaving.
    if (splash && splash->_showappopen)
        return;
    if (!appOpenAd_ || !appOpenAd_->canShowAd()) {
        sl::log::warning("App open ad is not available or cannot be shown.");
        return;
    }
    try {
        _sc = {sl::Scenes::activeName(), sl::Scenes::activeBuildIndex()};
        // Outside the start-up scene, for example at build index 2, the advert is destroyed
        // instead of shown, and the decision below still counts as taken.
        if (_sc.buildIndex != 0 || gone()) {
            DestroyHeldAd();
        } else {
            appOpenAd_->show();
        }
        // Reached only if nothing threw. After an exception the flag stays false and the advert
        // stays held, so Update tries again on the next frame.
        _appOpenShow = true;
    } catch (const std::exception& e) {
        sl::log::error(std::string("Failed to show ad: ") + e.what());
    }
}

// Does nothing when no advert is held, so callers need not check first. The reference is dropped
// after destroy(), which needs it.
void AppOpenAdController::DestroyHeldAd() {
    if (!appOpenAd_)
        return;
    appOpenAd_->destroy();
    appOpenAd_.reset();
}

void AppOpenAdController::OnDestroy() {
    DestroyHeldAd();
}

void AppOpenAdController::onOpened() {
    if (splash)
        splash->over = true;
    sl::log::info("App open ad full screen content opened.");
}

void AppOpenAdController::onClosed() {
    sl::log::info("Closed app open ad");
    if (splash) {
        // Both flags are set and the advert is released before the routine starts, so _call finds
        // that state from its first step.
        AdsHandler::appopen_opend = true;
        splash->over = true;
        appOpenAd_.reset();
        splash->startRoutine("_call");
    } else {
        appOpenAd_.reset();
    }
}

// Only logs: the advert stays held until DestroyHeldAd runs, and a decision already taken is not
// reopened.
void AppOpenAdController::onFailedToOpen(const sl::ads::AdError& error) {
    sl::log::error("App open ad failed to open full screen content with error: " + error.message);
}

SL_REGISTER(AppOpenAdController);
