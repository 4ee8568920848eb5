// The consent SDK: asks whether the law requires a consent form for this
// user, loads the form and shows it. Every callback runs on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"

namespace sl::ads {

// The SDK's status values, with its numbering.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
// Debug geography of a request: where the SDK pretends the device is.
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    // onDismissed runs when the player closes the form (with an error when
    // it could not be shown).
    virtual void show(std::function<void(MaybeError)> onDismissed) = 0;
};

class ConsentPlatform {
public:
    virtual ~ConsentPlatform() = default;
    virtual void requestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                          std::function<void(MaybeError)> onUpdated) = 0;
    virtual bool isConsentFormAvailable() const = 0;
    using FormCallback = std::function<void(std::shared_ptr<ConsentForm>, MaybeError)>;
    virtual void loadConsentForm(FormCallback onLoaded) = 0;
    virtual ConsentStatus consentStatus() const = 0;

    virtual void advance(float realSeconds) { (void)realSeconds; }
};

const char* statusName(ConsentStatus status);

}  // namespace sl::ads
