// How the offline advert simulator behaves, read from the settings keys
// under "ads.simulator" (defaults in config/settings.yaml).
#pragma once

#include <string>

#include "platform/ads/consent_platform.h"

namespace sl {
class Settings;
}

namespace sl::ads {

// What happens to a load: it succeeds after load_seconds, fails after
// load_seconds, or succeeds only after late_seconds.
enum class LoadOutcome { Load, Fail, Late };

struct SimulatorSettings {
    float initialiseSeconds = 1;
    float loadSeconds = 1;
    float lateSeconds = 20;
    float cardSeconds = 5;
    LoadOutcome banner = LoadOutcome::Load;
    LoadOutcome interstitial = LoadOutcome::Load;
    LoadOutcome rewarded = LoadOutcome::Load;
    LoadOutcome appOpen = LoadOutcome::Load;
    ConsentStatus consentStatus = ConsentStatus::Required;
    bool consentFormAvailable = true;
    std::string consentError;  // non-empty: every consent update fails with it

    static SimulatorSettings from(const Settings& settings);
};

// The debug geography sent with consent requests ("ads.consent.debug_geography").
DebugGeography consentDebugGeography(const Settings& settings);

}  // namespace sl::ads
