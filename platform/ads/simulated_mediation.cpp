/*
 * Simulates mediation with one interstitial and one rewarded slot, each moving from Empty through
 * Loading to Ready or Failed. advance() finishes initialisation, starts the first loads and runs
 * the slot timers; until then load requests are ignored. Showing an advert empties its slot, puts
 * a card on the shared screen and starts the next load. Results go back to the game through the
 * engine's main-thread queue.
 */
#include "platform/ads/simulated_mediation.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sl::ads {

SimulatedAdMediation::SimulatedAdMediation(Engine& engine,
                                           std::shared_ptr<SimulatedAdScreen> screen,
                                           SimulatorSettings settings)
    : engine_(engine), screen_(std::move(screen)), settings_(settings) {}

void SimulatedAdMediation::initialize() {
    // Repeated calls do not restart the countdown.
    if (initialized_ || initializing_)
        return;
    initializing_ = true;
    initSecondsLeft_ = settings_.initialiseSeconds;
}

void SimulatedAdMediation::setUserConsent(bool consent) {
    consentSet_ = true;
    consent_ = consent;
}

void SimulatedAdMediation::showBanner(BannerPosition position, BannerType) {
    // Only Fail withholds the banner; a Late setting shows it at once, as there is no banner
    // timer.
    if (!initialized_ || settings_.banner == LoadOutcome::Fail) {
        log::info("Advert simulator: no banner to show");
        return;
    }
    screen_->showBanner(position);
}

void SimulatedAdMediation::hideBanner() {
    screen_->hideBanner();
}

bool SimulatedAdMediation::isBannerOnScreen() const {
    return screen_->view().bannerVisible;
}

void SimulatedAdMediation::startLoad(Slot& slot, LoadOutcome outcome) {
    // A load under way keeps its timer and a ready advert is kept. Empty and Failed slots pass, so
    // calling load again is how a failed slot is retried.
    if (!initialized_ || slot.state == Slot::State::Loading || slot.state == Slot::State::Ready)
        return;
    slot.state = Slot::State::Loading;
    slot.willFail = outcome == LoadOutcome::Fail;
    // The outcome is chosen at the start of the load, but a failure is only seen when the timer
    // runs out.
    slot.secondsLeft = outcome == LoadOutcome::Late ? settings_.lateSeconds : settings_.loadSeconds;
}

void SimulatedAdMediation::loadInterstitial() {
    startLoad(interstitial_, settings_.interstitial);
}

bool SimulatedAdMediation::isInterstitialReady() const {
    return interstitial_.state == Slot::State::Ready;
}

void SimulatedAdMediation::showInterstitial(AdNetwork network, std::function<void()> onClosed) {
    // On refusal onClosed is never called. If another card was the reason, the slot stays Ready
    // for a later try.
    if (!isInterstitialReady() || screen_->cardShowing()) {
        log::info("Advert simulator: no interstitial ready");
        return;
    }
    // The slot must leave Ready before the reload below, since startLoad() ignores a slot that is
    // still Ready.
    interstitial_.state = Slot::State::Empty;
    // The card's callback captures the engine rather than this, so it does not depend on the
    // mediation object still existing; the engine must outlive the card.
    Engine* engine = &engine_;
    screen_->showCard(AdCardKind::Interstitial, networkName(network), settings_.cardSeconds,
                      [engine, onClosed](bool) {
                          if (onClosed)
                              engine->postToMainThread(onClosed);
                      });
    // The next load starts as the card goes up, so its timer runs while the player watches.
    loadInterstitial();
}

void SimulatedAdMediation::loadRewardedVideo() {
    startLoad(rewarded_, settings_.rewarded);
}

bool SimulatedAdMediation::isRewardedVideoReady() const {
    return rewarded_.state == Slot::State::Ready;
}

void SimulatedAdMediation::showRewardedVideo(AdNetwork network,
                                             std::function<void(bool)> onResult) {
    Engine* engine = &engine_;
    if (!isRewardedVideoReady() || screen_->cardShowing()) {
        log::info("Advert simulator: no rewarded video ready");
        // Unlike an interstitial, a refused rewarded video still answers, with false and through
        // the queue, so a caller waiting for a result gets one.
        if (onResult)
            engine->postToMainThread([onResult] { onResult(false); });
        return;
    }
    rewarded_.state = Slot::State::Empty;
    screen_->showCard(AdCardKind::Rewarded, networkName(network), settings_.cardSeconds,
                      [engine, onResult](bool earned) {
                          if (onResult)
                              engine->postToMainThread([onResult, earned] { onResult(earned); });
                      });
    loadRewardedVideo();
}

void SimulatedAdMediation::advanceSlot(Slot& slot, float dt, const char* what) {
    if (slot.state != Slot::State::Loading)
        return;
    slot.secondsLeft -= dt;
    if (slot.secondsLeft > 0)
        return;
    if (slot.willFail) {
        // Nothing here retries by itself; the slot stays Failed until the game asks for another
        // load.
        slot.state = Slot::State::Failed;
        log::info(std::string("Advert simulator: ") + what + " failed to load");
    } else {
        slot.state = Slot::State::Ready;
    }
}

void SimulatedAdMediation::advance(float dt) {
    if (initializing_) {
        initSecondsLeft_ -= dt;
        if (initSecondsLeft_ <= 0) {
            initializing_ = false;
            initialized_ = true;
            // These loads start before the slots are advanced below, so they already lose this
            // frame's dt: with loadSeconds at 1.0 and dt at 0.1, 0.9 remains after this call.
            loadInterstitial();
            loadRewardedVideo();
        }
    }
    advanceSlot(interstitial_, dt, "interstitial");
    advanceSlot(rewarded_, dt, "rewarded video");
}

}  // namespace sl::ads
