// What the offline advert simulator of the desktop game puts on screen: a
// banner strip, one full-screen card at a time (interstitial, rewarded
// video or app-open advert, with a countdown and a close button), the
// consent dialog and the rate popup. No advert network is ever contacted;
// the cards are local placeholders that behave like adverts.
//
// The renderer draws these overlays from view(); the input layer routes
// clicks on their buttons to closeCard(), acceptConsent(), declineConsent()
// and closeRatePopup(). Everything runs on the main thread.
#pragma once

#include <functional>
#include <string>

#include "platform/ads/ad_types.h"

namespace sl::ads {

enum class AdCardKind { None, Interstitial, Rewarded, AppOpen };

struct AdCardView {
    AdCardKind kind = AdCardKind::None;
    std::string network;    // "AdMob", "EngineAds"... as asked for
    float secondsLeft = 0;  // countdown; a rewarded card earns its reward at 0
    bool rewardEarned = false;
};

struct AdOverlayView {
    bool bannerVisible = false;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    AdCardView card;
    bool consentDialogVisible = false;
    bool ratePopupVisible = false;
};

class SimulatedAdScreen {
public:
    const AdOverlayView& view() const { return view_; }
    bool cardShowing() const { return view_.card.kind != AdCardKind::None; }

    // --- Player actions (input layer) ---------------------------------
    // Closes the card at once; a rewarded card closed before its countdown
    // ends reports no reward. Nothing happens when no card is shown.
    void closeCard();
    void acceptConsent();
    void declineConsent();
    void closeRatePopup();
    // The back key, pressed while this screen may be up. While a card or
    // dialog is shown the key is its own and never reaches the game: a card
    // closes as with its close button (a rewarded card closed early earns
    // nothing), the rate popup closes, and the consent dialog keeps it
    // unanswered (it needs a real answer, not a stray press). Returns true
    // when the key was taken; false when nothing modal is up.
    bool back();
    bool modalShowing() const {
        return cardShowing() || view_.consentDialogVisible || view_.ratePopupVisible;
    }

    // --- Used by the simulators ---------------------------------------
    void showBanner(BannerPosition position);
    void hideBanner();
    // onClosed(rewardEarned) runs when the player closes the card. Returns
    // false (and forgets onClosed) when a card is already shown.
    bool showCard(AdCardKind kind, std::string network, float seconds,
                  std::function<void(bool)> onClosed);
    // onAnswered(accepted) runs when the player accepts or declines.
    void showConsentDialog(std::function<void(bool)> onAnswered);
    void showRatePopup();
    // Runs the card's countdown.
    void advance(float realSeconds);

private:
    void answerConsent(bool accepted);

    AdOverlayView view_;
    std::function<void(bool)> onCardClosed_;
    std::function<void(bool)> onConsentAnswered_;
};

}  // namespace sl::ads
