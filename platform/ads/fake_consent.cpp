/*
 * Plays the consent flow from values the test sets. Each request records its name, picks its error
 * at the time of the call and replies through FrameDelivery. A form reports back to the fake that
 * made it, which holds the dismissal callback until dismissForm() posts it.
 */
#include "platform/ads/fake_consent.h"

#include <algorithm>

namespace sl::ads {
namespace {

class FakeConsentForm final : public ConsentForm {
public:
    // The form holds its owner weakly; once the fake is gone, show() does nothing and onDismissed
    // never runs.
    explicit FakeConsentForm(std::weak_ptr<FakeConsent> owner) : owner_(std::move(owner)) {}
    void show(std::function<void(MaybeError)> onDismissed) override {
        if (auto owner = owner_.lock())
            owner->formShown(std::move(onDismissed));
    }

private:
    std::weak_ptr<FakeConsent> owner_;
};

}  // namespace

MaybeError FakeConsent::errorOf(const std::optional<std::string>& text) {
    // Only an unset text means success; a set but empty text still yields an error.
    if (!text)
        return std::nullopt;
    return AdError{*text};
}

int FakeConsent::count(std::string_view call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void FakeConsent::requestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                           std::function<void(MaybeError)> onUpdated) {
    calls.push_back("requestConsentInfoUpdate");
    lastParameters = parameters;
    // Copied here, so changing updateError later does not alter a reply already on its way.
    MaybeError error = errorOf(updateError);
    delivery_.after(replyAfterFrames, [onUpdated, error] { onUpdated(error); });
}

void FakeConsent::loadConsentForm(FormCallback onLoaded) {
    calls.push_back("loadConsentForm");
    MaybeError error = errorOf(loadError);
    std::shared_ptr<ConsentForm> form;
    // Success depends on loadError alone; formAvailable is not consulted here.
    if (!error)
        form = std::make_shared<FakeConsentForm>(weak_from_this());
    delivery_.after(replyAfterFrames, [onLoaded, form, error] { onLoaded(form, error); });
}

void FakeConsent::formShown(std::function<void(MaybeError)> onDismissed) {
    calls.push_back("show");
    // The stored callback doubles as the flag behind formShowing().
    onDismissed_ = std::move(onDismissed);
}

void FakeConsent::dismissForm() {
    if (!onDismissed_)
        return;
    auto cb = std::move(onDismissed_);
    // A moved-from std::function is in an unspecified state, so it is cleared explicitly to make
    // formShowing() false.
    onDismissed_ = nullptr;
    MaybeError error = errorOf(dismissError);
    delivery_.now([cb, error] { cb(error); });
}

}  // namespace sl::ads
