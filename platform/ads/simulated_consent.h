// The desktop game's stand-in for the consent SDK. The status, whether a
// form is available and an optional update error come from the settings;
// the form is the consent dialog of the SimulatedAdScreen, and answering it
// either way makes the status "obtained".
#pragma once

#include <memory>

#include "platform/ads/consent_platform.h"
#include "platform/ads/simulated_screen.h"
#include "platform/ads/simulator_settings.h"

namespace sl {
class Engine;
}

namespace sl::ads {

class SimulatedConsent final : public ConsentPlatform,
                               public std::enable_shared_from_this<SimulatedConsent> {
public:
    SimulatedConsent(Engine& engine, std::shared_ptr<SimulatedAdScreen> screen,
                     SimulatorSettings settings);

    void requestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  std::function<void(MaybeError)> onUpdated) override;
    bool isConsentFormAvailable() const override;
    void loadConsentForm(FormCallback onLoaded) override;
    ConsentStatus consentStatus() const override { return status_; }

    void setStatus(ConsentStatus status) { status_ = status; }
    Engine& engine() { return engine_; }
    SimulatedAdScreen& screen() { return *screen_; }

private:
    Engine& engine_;
    std::shared_ptr<SimulatedAdScreen> screen_;
    SimulatorSettings settings_;
    ConsentStatus status_;
    bool updated_ = false;
};

}  // namespace sl::ads
