/*
 * Walks through the consent steps as a chain of callbacks: Start requests an update, onInfoUpdated
 * loads a form, onFormLoaded shows it, and onFormDismissed loads the next. The chain ends at an
 * error, when no form is available, or when a loaded form need not be shown. Each callback passes
 * through live(), so a step runs only while the script still exists.
 */
#include "game/ads/consentScript.h"

#include "platform/ads/ads_system.h"
#include "platform/ads/simulator_settings.h"

using sl::ads::ConsentStatus;
using sl::ads::MaybeError;

void consentScript::describe(sl::ClassBuilder<consentScript>& c) {
    SL_BIND(c, LoadForm);
}

namespace {
// The script, unless its scene object is gone.
std::shared_ptr<consentScript> live(const std::weak_ptr<consentScript>& weak) {
    // Locking alone is not enough: another owner can keep the memory alive after the scene object
    // is destroyed, hence the second test.
    auto self = weak.lock();
    return self && !self->isDestroyed() ? self : nullptr;
}
}  // namespace

std::weak_ptr<consentScript> consentScript::weakSelf() {
    return std::static_pointer_cast<consentScript>(shared_from_this());
}

void consentScript::Start() {
    sl::ads::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.debugGeography = sl::ads::consentDebugGeography(sl::Engine::current().settings());
    auto weak = weakSelf();
    sl::ads::consent().requestConsentInfoUpdate(parameters, [weak](MaybeError error) {
        if (auto self = live(weak))
            self->onInfoUpdated(error);
    });
}

void consentScript::onInfoUpdated(const MaybeError& error) {
    if (error) {
        sl::log::error(error->message);
        return;
    }
    if (sl::ads::consent().isConsentFormAvailable())
        LoadForm();
}

void consentScript::LoadForm() {
    auto weak = weakSelf();
    sl::ads::consent().loadConsentForm(
        [weak](std::shared_ptr<sl::ads::ConsentForm> form, MaybeError error) {
            if (auto self = live(weak))
                self->onFormLoaded(std::move(form), error);
        });
}

void consentScript::onFormLoaded(std::shared_ptr<sl::ads::ConsentForm> form,
                                 const MaybeError& error) {
    if (error) {
        sl::log::error(error->message);
        return;
    }
    // Stored before it is shown, because the show callback holds only the script, and weakly; the
    // member keeps the form alive meanwhile. A form that need not be shown is kept too.
    _consentForm = std::move(form);
    // The status is read anew after every load. This is what ends the loop with onFormDismissed:
    // once it is no longer Required, the new form is kept but not shown.
    if (sl::ads::consent().consentStatus() == ConsentStatus::Required && _consentForm) {
        auto weak = weakSelf();
        _consentForm->show([weak](MaybeError dismissError) {
            if (auto self = live(weak))
                self->onFormDismissed(dismissError);
        });
    }
}

void consentScript::onFormDismissed(const MaybeError& error) {
    if (error) {
        sl::log::error(error->message);
        return;
    }
    LoadForm();
}

SL_REGISTER(consentScript);
