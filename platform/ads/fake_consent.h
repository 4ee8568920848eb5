// A scriptable consent SDK for tests: the status, whether a form is
// available, and an error for any step are set by the test; every call is
// recorded ("requestConsentInfoUpdate", "loadConsentForm", "show"). A shown
// form stays up until the test calls dismissForm().
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/consent_platform.h"
#include "platform/ads/fake_delivery.h"

namespace sl::ads {

class FakeConsent final : public ConsentPlatform, public std::enable_shared_from_this<FakeConsent> {
public:
    explicit FakeConsent(Engine& engine) : delivery_(engine) {}

    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = true;
    std::optional<std::string> updateError;
    std::optional<std::string> loadError;
    std::optional<std::string> dismissError;  // reported when the form is dismissed
    int replyAfterFrames = 1;

    std::vector<std::string> calls;
    int count(std::string_view call) const;
    ConsentRequestParameters lastParameters;
    bool formShowing() const { return static_cast<bool>(onDismissed_); }
    // Closes the shown form; its dismissal reaches the game next frame.
    void dismissForm();

    void requestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  std::function<void(MaybeError)> onUpdated) override;
    bool isConsentFormAvailable() const override { return formAvailable; }
    void loadConsentForm(FormCallback onLoaded) override;
    ConsentStatus consentStatus() const override { return status; }
    void advance(float) override { delivery_.advance(); }

    // Used by the fake's forms.
    void formShown(std::function<void(MaybeError)> onDismissed);

private:
    static MaybeError errorOf(const std::optional<std::string>& text);
    FrameDelivery delivery_;
    std::function<void(MaybeError)> onDismissed_;
};

}  // namespace sl::ads
