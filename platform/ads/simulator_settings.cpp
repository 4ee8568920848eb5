/*
 * Turns the text of the settings into the typed values the simulator works with.
 * SimulatorSettings::from() starts from the struct's own defaults and passes each as the fallback
 * for its key, so a missing key keeps its default. Words must match exactly; one that is not
 * recognised is logged with its key and replaced by the fallback.
 */
#include "platform/ads/simulator_settings.h"

#include "platform/app/settings.h"
#include "platform/core/log.h"

namespace sl::ads {
namespace {

LoadOutcome outcome(const Settings& s, const char* key, LoadOutcome fallback) {
    std::string v = s.getString(key);
    // getString() gives an empty string for a missing key, so missing and empty are treated alike:
    // the fallback, without a warning.
    if (v.empty())
        return fallback;
    if (v == "load")
        return LoadOutcome::Load;
    if (v == "fail")
        return LoadOutcome::Fail;
    if (v == "late")
        return LoadOutcome::Late;
    log::warning(std::string("Setting ") + key + " should be load, fail or late, not \"" + v +
                 "\"");
    return fallback;
}

// Works as outcome() does. Case matters: "Required" is warned about and gives the fallback.
ConsentStatus status(const Settings& s, const char* key, ConsentStatus fallback) {
    std::string v = s.getString(key);
    if (v.empty())
        return fallback;
    if (v == "unknown")
        return ConsentStatus::Unknown;
    if (v == "not_required")
        return ConsentStatus::NotRequired;
    if (v == "required")
        return ConsentStatus::Required;
    if (v == "obtained")
        return ConsentStatus::Obtained;
    log::warning(std::string("Setting ") + key +
                 " should be unknown, not_required, required or obtained, not \"" + v + "\"");
    return fallback;
}

}  // namespace

SimulatorSettings SimulatorSettings::from(const Settings& s) {
    SimulatorSettings out;
    out.initialiseSeconds = s.getFloat("ads.simulator.initialise_seconds", out.initialiseSeconds);
    out.loadSeconds = s.getFloat("ads.simulator.load_seconds", out.loadSeconds);
    out.lateSeconds = s.getFloat("ads.simulator.late_seconds", out.lateSeconds);
    out.cardSeconds = s.getFloat("ads.simulator.card_seconds", out.cardSeconds);
    out.banner = outcome(s, "ads.simulator.banner", out.banner);
    out.interstitial = outcome(s, "ads.simulator.interstitial", out.interstitial);
    out.rewarded = outcome(s, "ads.simulator.rewarded", out.rewarded);
    out.appOpen = outcome(s, "ads.simulator.app_open", out.appOpen);
    out.consentStatus = status(s, "ads.simulator.consent_status", out.consentStatus);
    out.consentFormAvailable =
        s.getBool("ads.simulator.consent_form_available", out.consentFormAvailable);
    // A missing key gives an empty string, the value that stands for no error.
    out.consentError = s.getString("ads.simulator.consent_error");
    return out;
}

DebugGeography consentDebugGeography(const Settings& s) {
    // The fallback here is the word itself, so a missing key gives EEA silently, while a key set
    // to an empty text also gives EEA but logs the warning below.
    std::string v = s.getString("ads.consent.debug_geography", "eea");
    if (v == "disabled")
        return DebugGeography::Disabled;
    if (v == "not_eea")
        return DebugGeography::NotEEA;
    if (v != "eea") {
        log::warning(
            "Setting ads.consent.debug_geography should be eea, not_eea or disabled, not \"" + v +
            "\"");
    }
    return DebugGeography::EEA;
}

}  // namespace sl::ads
