// Draws the offline advert simulator's overlays on top of everything (the
// banner strip, the full-screen cards with their countdown and close
// button, the consent dialog, the rate popup) and routes the pointer to
// their buttons. Each overlay says plainly that it is a local stand-in: no
// advert network is contacted.
//
// While a card, the consent dialog or the rate popup is up, every press is
// the overlay's: the game beneath gets none, as with a real full-screen
// advert. A press on the banner is swallowed too.
#pragma once

#include <vector>

#include "platform/ads/simulated_screen.h"
#include "platform/render/draw_list.h"
#include "platform/ui/rect_transform.h"

namespace sl::render {

class TextCache;

enum class AdButton { CloseCard, AcceptConsent, DeclineConsent, CloseRatePopup };

struct AdOverlayButton {
    AdButton action;
    Rect rect;  // screen pixels
};

struct AdOverlayLayout {
    std::vector<AdOverlayButton> buttons;
    Rect banner;         // empty when no banner
    bool modal = false;  // a card or dialog covers the screen
};

// Where everything goes on a screen of the given size.
AdOverlayLayout layoutAdOverlay(const ads::AdOverlayView& view, Vec2 screen);

// Appends the overlay's batches.
void drawAdOverlay(const ads::AdOverlayView& view, Vec2 screen, TextCache& texts,
                   std::vector<TriangleBatch>& out);

// Handles a press at a screen point: runs the button under it, if any.
// True when the overlay took the press (the game must not see it).
bool pressAdOverlay(ads::SimulatedAdScreen& screen, Vec2 screenSize, Vec2 point);

}  // namespace sl::render
