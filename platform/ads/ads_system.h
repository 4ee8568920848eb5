// The engine system that holds the active advert, app-open, consent and
// rate-popup platforms. Every engine starts with the offline simulator
// (one SimulatedAdScreen shared by the four); tests install fakes with
// setPlatformForTests(). The system advances each platform's clock at the
// start of every frame, so delayed results are posted to the main thread
// and reach scripts at the start of the next frame. While the simulator
// shows a card or dialog, the back key is the overlay's (see
// SimulatedAdScreen::back); the game's scripts do not see it.
#pragma once

#include <memory>

#include "platform/ads/ad_mediation.h"
#include "platform/ads/app_open_ads.h"
#include "platform/ads/consent_platform.h"
#include "platform/ads/rate_popup.h"
#include "platform/ads/simulated_screen.h"
#include "platform/core/engine.h"

namespace sl::ads {

// The platforms to install; a null member keeps the one installed.
struct Platforms {
    std::shared_ptr<AdMediation> mediation;
    std::shared_ptr<AppOpenAdLoader> appOpen;
    std::shared_ptr<ConsentPlatform> consent;
    std::shared_ptr<RatePopup> ratePopup;
};

class AdsSystem : public EngineSystem {
public:
    explicit AdsSystem(Engine& engine);

    void onPhase(FramePhase phase) override;

    AdMediation& mediation() { return *platforms_.mediation; }
    AppOpenAdLoader& appOpen() { return *platforms_.appOpen; }
    ConsentPlatform& consent() { return *platforms_.consent; }
    RatePopup& ratePopup() { return *platforms_.ratePopup; }
    void install(Platforms platforms);

    // The simulator's overlays, for the renderer and the input layer; null
    // once fakes replaced every simulated platform.
    SimulatedAdScreen* simulatedScreen() { return screen_.get(); }

private:
    Engine& engine_;
    Platforms platforms_;
    std::shared_ptr<SimulatedAdScreen> screen_;
    bool backKeyHooked_ = false;
};

// The system of the current engine.
AdsSystem& adsSystem();
inline AdMediation& mediation() {
    return adsSystem().mediation();
}
inline AppOpenAdLoader& appOpen() {
    return adsSystem().appOpen();
}
inline ConsentPlatform& consent() {
    return adsSystem().consent();
}
inline RatePopup& ratePopup() {
    return adsSystem().ratePopup();
}
// The simulator's screen of the current engine, or null.
SimulatedAdScreen* simulatedScreen();

void setPlatformForTests(Engine& engine, Platforms platforms);

}  // namespace sl::ads
