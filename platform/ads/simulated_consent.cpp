/*
 * Simulates the consent sequence of update, form load and dialog. A successful update unlocks the
 * form, and answering the form's dialog moves the status to Obtained. Replies are posted to the
 * main thread with no timer, so this platform does not need advance(). Forms and dialog callbacks
 * refer to the simulator weakly.
 */
#include "platform/ads/simulated_consent.h"

#include "platform/core/engine.h"

namespace sl::ads {
namespace {

class SimulatedConsentForm final : public ConsentForm {
public:
    explicit SimulatedConsentForm(std::weak_ptr<SimulatedConsent> owner)
        : owner_(std::move(owner)) {}

    void show(std::function<void(MaybeError)> onDismissed) override {
        auto owner = owner_.lock();
        if (!owner)
            return;
        // The simulator shares ownership of the screen, so a strong pointer in a callback kept by
        // the screen would make the two keep each other alive.
        std::weak_ptr<SimulatedConsent> weak = owner_;
        owner->screen().showConsentDialog([weak, onDismissed](bool) {
            auto consent = weak.lock();
            if (!consent)
                return;
            // Set before the dismissal is posted, so onDismissed already reads Obtained. The
            // player's answer itself is ignored.
            consent->setStatus(ConsentStatus::Obtained);
            if (onDismissed)
                consent->engine().postToMainThread([onDismissed] { onDismissed(std::nullopt); });
        });
    }

private:
    std::weak_ptr<SimulatedConsent> owner_;
};

}  // namespace

// status_ reads the settings_ member, not the moved-from parameter; this relies on settings_ being
// declared before status_.
SimulatedConsent::SimulatedConsent(Engine& engine, std::shared_ptr<SimulatedAdScreen> screen,
                                   SimulatorSettings settings)
    : engine_(engine),
      screen_(std::move(screen)),
      settings_(std::move(settings)),
      status_(settings_.consentStatus) {}

void SimulatedConsent::requestConsentInfoUpdate(const ConsentRequestParameters&,
                                                std::function<void(MaybeError)> onUpdated) {
    MaybeError error;
    // An empty consentError means the update succeeds. On an error updated_ is left alone, so no
    // form becomes available.
    if (!settings_.consentError.empty())
        error = AdError{settings_.consentError};
    else
        updated_ = true;
    if (onUpdated)
        engine_.postToMainThread([onUpdated, error] { onUpdated(error); });
}

bool SimulatedConsent::isConsentFormAvailable() const {
    return updated_ && settings_.consentFormAvailable;
}

void SimulatedConsent::loadConsentForm(FormCallback onLoaded) {
    std::shared_ptr<ConsentForm> form;
    MaybeError error;
    // Loading before a successful update therefore reports an error. The form needs
    // weak_from_this(), so the simulator must be owned by a shared_ptr.
    if (isConsentFormAvailable())
        form = std::make_shared<SimulatedConsentForm>(weak_from_this());
    else
        error = AdError{"No consent form available"};
    if (onLoaded)
        engine_.postToMainThread([onLoaded, form, error] { onLoaded(form, error); });
}

}  // namespace sl::ads
