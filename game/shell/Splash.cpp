/*
 * Times the start-up wait and then leaves for the next scene. OnEnable clears the flags and starts
 * waitForAdvert, which starts _call unless over was set in the meantime.
 */
#include "game/shell/Splash.h"

#include "game/ads/AdsHandler.h"
#include "game/ads/AppOpenAdController.h"

void Splash::describe(sl::ClassBuilder<Splash>& c) {
    SL_BIND(c, over);
    SL_BIND(c, _showappopen);
    SL_BIND(c, _appopen);
    SL_BIND(c, f);
    SL_BIND(c, CallNewLevel);
    SL_BIND(c, _call);
}

void Splash::OnEnable() {
    sl::Prefs::setInt("rateVal", 0);
    over = false;
    _showappopen = false;
    startRoutine(waitForAdvert());
}

sl::Routine Splash::waitForAdvert() {
    f = sl::App::internetReachable() ? 15.0f : 1.0f;
    co_await sl::waitSeconds(f);
    if (!over) {
        // Set before the exit starts, so the flag already tells that the splash is leaving while
        // _call runs.
        _showappopen = true;
        startRoutine(_call());
    }
}

sl::Routine Splash::_call() {
    if (_appopen && _appopen->IsAdAvailable())
        _appopen->DestroyHeldAd();
    AdsHandler::Instance().ShowBanner();
    // This second adds to the wait: about 16 s in total with internet, 2 s without.
    co_await sl::waitSeconds(1);
    sl::Scenes::load(1);
}

void Splash::CallNewLevel() {
    startRoutine(_call());
}

// An advert that arrived too late is never shown; it goes with the splash.
void Splash::OnDestroy() {
    if (_appopen)
        _appopen->DestroyHeldAd();
}

SL_REGISTER(Splash);
