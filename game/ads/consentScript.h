// Runs the consent SDK's standard sequence once when its scene starts:
// update the consent information, load the form if one is available, show
// it while consent is required, and load it again after each dismissal (so
// a form dismissed while consent is still required comes straight back).
// Every SDK error is logged and ends the sequence; nothing is retried.
//
// The debug geography sent with each request is the setting
// "ads.consent.debug_geography" (EEA by default, as the game always sent).
// Callbacks hold the script weakly: a sequence whose scene is gone stops.
#pragma once

#include <memory>

#include "platform/ads/consent_platform.h"
#include "platform/script.h"

class consentScript : public sl::Script {
public:
    static void describe(sl::ClassBuilder<consentScript>& c);

    std::shared_ptr<sl::ads::ConsentForm> _consentForm;  // the last form loaded

    void Start() override;
    void LoadForm();

private:
    void onInfoUpdated(const sl::ads::MaybeError& error);
    void onFormLoaded(std::shared_ptr<sl::ads::ConsentForm> form, const sl::ads::MaybeError& error);
    void onFormDismissed(const sl::ads::MaybeError& error);
    std::weak_ptr<consentScript> weakSelf();
};
