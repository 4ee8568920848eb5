/*
 * Simulates app-open loads with timers and shows the result as a card on the shared screen. load()
 * only queues a request; advance() counts it down, builds the advert when it is due and posts the
 * callback. The advert's opened and closed events are posted to the main thread too, so handlers
 * do not run inside show() or the card's callback.
 */
#include "platform/ads/simulated_app_open.h"

#include <stdexcept>

#include "platform/core/engine.h"

namespace sl::ads {
namespace {

class SimulatedAppOpenAd final : public AppOpenAd,
                                 public std::enable_shared_from_this<SimulatedAppOpenAd> {
public:
    SimulatedAppOpenAd(Engine& engine, std::shared_ptr<SimulatedAdScreen> screen, float seconds)
        : engine_(engine), screen_(std::move(screen)), seconds_(seconds) {}

    // An advert is good for one showing; shown_ is never reset.
    bool canShowAd() const override { return !destroyed_ && !shown_; }

    void show() override {
        if (!canShowAd())
            throw std::runtime_error("the advert was already shown or destroyed");
        // The card's callback holds the advert weakly, so the card does not keep it alive. If the
        // game has dropped the advert by then, no closed event is sent.
        std::weak_ptr<SimulatedAppOpenAd> weak = weak_from_this();
        bool ok = screen_->showCard(AdCardKind::AppOpen, "app open", seconds_, [weak](bool) {
            if (auto self = weak.lock())
                self->deliver(&AppOpenAd::onFullScreenContentClosed);
        });
        // Thrown before shown_ is set, so an advert refused because the screen was busy can be
        // tried again.
        if (!ok)
            throw std::runtime_error("another advert is on screen");
        shown_ = true;
        deliver(&AppOpenAd::onFullScreenContentOpened);
    }

    void destroy() override {
        // The flag stops events already posted, while clearing the handlers releases whatever they
        // captured.
        destroyed_ = true;
        clearHandlers();
    }

private:
    // Runs the handler on the main thread, unless the advert was destroyed.
    void deliver(std::function<void()> AppOpenAd::*handler) {
        std::weak_ptr<SimulatedAppOpenAd> weak = weak_from_this();
        // A pointer to the member is passed rather than the handler itself, so the handler in
        // place when the event runs is the one called, even if it was set after show().
        engine_.postToMainThread([weak, handler] {
            auto self = weak.lock();
            if (!self || self->destroyed_)
                return;
            // Called through a copy, because the handler may call destroy(), which clears the
            // member while it is still running.
            auto fn = (*self).*handler;
            if (fn)
                fn();
        });
    }

    Engine& engine_;
    std::shared_ptr<SimulatedAdScreen> screen_;
    float seconds_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace

SimulatedAppOpenAdLoader::SimulatedAppOpenAdLoader(Engine& engine,
                                                   std::shared_ptr<SimulatedAdScreen> screen,
                                                   SimulatorSettings settings)
    : engine_(engine), screen_(std::move(screen)), settings_(settings) {}

void SimulatedAppOpenAdLoader::load(const std::string&, const AdRequest&, LoadCallback onLoaded) {
    // Only Late uses the longer wait; a failing load reports after the normal loadSeconds.
    float wait =
        settings_.appOpen == LoadOutcome::Late ? settings_.lateSeconds : settings_.loadSeconds;
    pending_.push_back({wait, settings_.appOpen == LoadOutcome::Fail, std::move(onLoaded)});
}

void SimulatedAppOpenAdLoader::advance(float dt) {
    std::vector<PendingLoad> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->secondsLeft -= dt;
        // With a wait of 1.0 and steps of 0.4, the third advance() makes the load due. A wait of
        // zero is due at the first.
        if (it->secondsLeft <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Due loads are answered in the order they were requested. One without a callback is discarded
    // and no advert is built for it.
    for (PendingLoad& p : due) {
        if (!p.onLoaded)
            continue;
        if (p.fail) {
            engine_.postToMainThread([cb = std::move(p.onLoaded)] {
                cb(nullptr, AdError{"No fill (advert simulator)"});
            });
        } else {
            auto ad = std::make_shared<SimulatedAppOpenAd>(engine_, screen_, settings_.cardSeconds);
            engine_.postToMainThread([cb = std::move(p.onLoaded), ad] { cb(ad, std::nullopt); });
        }
    }
}

}  // namespace sl::ads
