/*
 * Holds the overlay state that view() hands to the renderer, together with the callbacks that wait
 * for the player's answer. showCard() and showConsentDialog() store a callback next to the visible
 * state; closeCard() and answerConsent() clear both before they run it, so one stored callback
 * runs at most once. A card's countdown moves only through advance().
 */
#include "platform/ads/simulated_screen.h"

#include <utility>

namespace sl::ads {

void SimulatedAdScreen::closeCard() {
    if (!cardShowing())
        return;
    // Read before the reset below, which puts rewardEarned back to false.
    bool earned = view_.card.rewardEarned;
    view_.card = AdCardView{};
    // Taken out first: the callback may show the next card.
    auto onClosed = std::move(onCardClosed_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onCardClosed_ = nullptr;
    if (onClosed)
        onClosed(earned);
}

void SimulatedAdScreen::acceptConsent() {
    answerConsent(true);
}

void SimulatedAdScreen::declineConsent() {
    answerConsent(false);
}

void SimulatedAdScreen::answerConsent(bool accepted) {
    if (!view_.consentDialogVisible)
        return;
    view_.consentDialogVisible = false;
    auto onAnswered = std::move(onConsentAnswered_);
    onConsentAnswered_ = nullptr;
    if (onAnswered)
        onAnswered(accepted);
}

void SimulatedAdScreen::closeRatePopup() {
    view_.ratePopupVisible = false;
}

bool SimulatedAdScreen::back() {
    // The same order as the overlay shows them: a card covers the dialogs.
    if (cardShowing())
        closeCard();
    else if (view_.consentDialogVisible)
        return true;  // swallowed
    else if (view_.ratePopupVisible)
        closeRatePopup();
    else
        return false;
    return true;
}

void SimulatedAdScreen::showBanner(BannerPosition position) {
    view_.bannerVisible = true;
    view_.bannerPosition = position;
}

void SimulatedAdScreen::hideBanner() {
    view_.bannerVisible = false;
}

bool SimulatedAdScreen::showCard(AdCardKind kind, std::string network, float seconds,
                                 std::function<void(bool)> onClosed) {
    if (cardShowing())
        return false;
    view_.card.kind = kind;
    view_.card.network = std::move(network);
    view_.card.secondsLeft = seconds > 0 ? seconds : 0;
    // advance() returns early for a card with no time left, so a rewarded card shown without a
    // countdown has to get its reward here.
    view_.card.rewardEarned = kind == AdCardKind::Rewarded && seconds <= 0;
    onCardClosed_ = std::move(onClosed);
    return true;
}

void SimulatedAdScreen::showConsentDialog(std::function<void(bool)> onAnswered) {
    view_.consentDialogVisible = true;
    onConsentAnswered_ = std::move(onAnswered);
}

void SimulatedAdScreen::showRatePopup() {
    view_.ratePopupVisible = true;
}

void SimulatedAdScreen::advance(float realSeconds) {
    if (!cardShowing() || view_.card.secondsLeft <= 0)
        return;
    view_.card.secondsLeft -= realSeconds;
    // A 5 second card advanced by 3 and then by 4 goes to 2, then to -2, which is clamped to 0.
    if (view_.card.secondsLeft <= 0) {
        view_.card.secondsLeft = 0;
        if (view_.card.kind == AdCardKind::Rewarded)
            view_.card.rewardEarned = true;
    }
}

}  // namespace sl::ads
