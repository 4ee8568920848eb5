/*
 * Lays out, draws and hit-tests the simulated adverts and dialogs laid over the game.
 * layoutAdOverlay turns the view state and screen size into rectangles, and both drawAdOverlay and
 * pressAdOverlay call it afresh, so buttons are pressed where they are drawn as long as both get
 * the same size and state. Nothing is stored here: a press is passed to the SimulatedAdScreen, and
 * the next layout reads whatever view results. Coordinates start at the bottom left with y growing
 * upwards.
 */
#include "platform/render/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/screen_draw.h"
#include "platform/render/text_cache.h"

namespace sl::render {

namespace {

const Color kShade{0, 0, 0, 0.72f};
const Color kPanel{0.97f, 0.97f, 0.99f, 1};
const Color kInk{0.12f, 0.12f, 0.18f, 1};
const Color kBanner{0.93f, 0.86f, 0.35f, 1};
const Color kAccept{0.22f, 0.68f, 0.36f, 1};
const Color kDecline{0.62f, 0.62f, 0.66f, 1};
const Color kClose{0.85f, 0.25f, 0.3f, 1};

// Leaves equal margins on opposite sides: a width fraction of 0.86 on a screen 1000 wide gives x
// from 70 to 930.
Rect centred(Vec2 screen, float widthFraction, float heightFraction) {
    Vec2 size{screen.x * widthFraction, screen.y * heightFraction};
    Vec2 min{(screen.x - size.x) / 2, (screen.y - size.y) / 2};
    return {min, min + size};
}

// Two buttons side by side along the bottom of a panel.
std::pair<Rect, Rect> buttonRow(Rect panel) {
    // Widths add up to the whole panel: 8% margin, 38% button, 8% gap, 38% button, 8% margin. The
    // row spans 8% to 24% of the panel height, and the dialog texts must start above that.
    float w = panel.size().x, h = panel.size().y;
    float bw = w * 0.38f, bh = h * 0.16f, y = panel.min.y + h * 0.08f;
    Rect left{{panel.min.x + w * 0.08f, y}, {panel.min.x + w * 0.08f + bw, y + bh}};
    Rect right{{panel.max.x - w * 0.08f - bw, y}, {panel.max.x - w * 0.08f, y + bh}};
    return {left, right};
}

const char* cardTitle(ads::AdCardKind kind) {
    switch (kind) {
        case ads::AdCardKind::Interstitial:
            return "Advert";
        case ads::AdCardKind::Rewarded:
            return "Rewarded video";
        case ads::AdCardKind::AppOpen:
            return "App-open advert";
        case ads::AdCardKind::None:
            break;
    }
    return "";
}

}  // namespace

// At most one of card, consent dialog and rate popup is laid out, in that order of priority;
// drawAdOverlay tests them in the same order and must keep doing so. The banner is independent and
// can accompany any of them.
AdOverlayLayout layoutAdOverlay(const ads::AdOverlayView& view, Vec2 screen) {
    AdOverlayLayout layout;
    if (view.bannerVisible) {
        float h = std::round(screen.y * 0.06f);
        layout.banner = view.bannerPosition == ads::BannerPosition::Top
                            ? Rect{{0, screen.y - h}, {screen.x, screen.y}}
                            : Rect{{0, 0}, {screen.x, h}};
    }
    if (view.card.kind != ads::AdCardKind::None) {
        layout.modal = true;
        // Sized from the shorter side, so the button keeps its proportion in either orientation.
        // On a 1000 by 2000 screen s is 120 and m is 36, which puts the button at x 844 to 964 and
        // y 1844 to 1964.
        float s = std::round(std::min(screen.x, screen.y) * 0.12f);
        float m = std::round(s * 0.3f);
        layout.buttons.push_back(
            {AdButton::CloseCard,
             {{screen.x - m - s, screen.y - m - s}, {screen.x - m, screen.y - m}}});
    } else if (view.consentDialogVisible) {
        layout.modal = true;
        // These fractions must equal the ones drawAdOverlay uses for the consent panel, or the
        // buttons drift off it. The rate popup has the same tie.
        auto [accept, decline] = buttonRow(centred(screen, 0.86f, 0.36f));
        layout.buttons.push_back({AdButton::AcceptConsent, accept});
        layout.buttons.push_back({AdButton::DeclineConsent, decline});
    } else if (view.ratePopupVisible) {
        layout.modal = true;
        // The popup has a single button, placed in the right-hand slot; the left slot stays empty.
        auto [later, close] = buttonRow(centred(screen, 0.8f, 0.28f));
        (void)later;
        layout.buttons.push_back({AdButton::CloseRatePopup, close});
    }
    return layout;
}

void drawAdOverlay(const ads::AdOverlayView& view, Vec2 screen, TextCache& texts,
                   std::vector<TriangleBatch>& out) {
    AdOverlayLayout layout = layoutAdOverlay(view, screen);
    // The floor of 12 keeps text legible on small screens: a height of 400 would give 9, while
    // 2000 gives 48.
    const int body = std::max(12, static_cast<int>(screen.y * 0.024f));
    const int title = body * 2;
    const float corner = std::round(std::min(screen.x, screen.y) * 0.045f);
    // Only a visible banner gets a rectangle from the layout, so a positive area stands for
    // visibility here and in pressAdOverlay.
    if (layout.banner.area() > 0) {
        out.push_back(solidRect(layout.banner, kBanner));
        out.push_back(textBatch(texts, "Banner advert (simulated, offline)", body, layout.banner,
                                "middleCenter", kInk, false));
    }
    Rect full{{0, 0}, screen};
    if (view.card.kind != ads::AdCardKind::None) {
        out.push_back(solidRect(full, {0.16f, 0.14f, 0.26f, 0.96f}));
        // Title, message and countdown occupy stacked bands at 50-70%, 38-50% and 28-38% of the
        // screen height, so they do not overlap.
        Rect upper{{0, screen.y * 0.5f}, {screen.x, screen.y * 0.7f}};
        out.push_back(textBatch(texts, cardTitle(view.card.kind), title, upper, "middleCenter",
                                Color::white(), true, true));
        std::string network = view.card.network.empty() ? "" : " (" + view.card.network + ")";
        Rect middle{{screen.x * 0.1f, screen.y * 0.38f}, {screen.x * 0.9f, screen.y * 0.5f}};
        out.push_back(textBatch(texts,
                                "A sample advert" + network + ": the real game shows one here.",
                                body, middle, "middleCenter", Color::white()));
        std::string countdown;
        // Rounding up means 2.1 seconds left shows as 3, and 0 appears only once the time has run
        // out. Negative values are clamped to 0.
        int seconds = static_cast<int>(std::ceil(std::max(0.0f, view.card.secondsLeft)));
        // A rewarded card always has a line, and it switches on rewardEarned rather than on the
        // clock. Other cards leave the text empty once the seconds reach 0.
        if (view.card.kind == ads::AdCardKind::Rewarded)
            countdown = view.card.rewardEarned ? "Reward earned: close when ready"
                                               : "Reward in " + std::to_string(seconds) + " s";
        else if (seconds > 0)
            countdown = "Ends in " + std::to_string(seconds) + " s";
        Rect lower{{0, screen.y * 0.28f}, {screen.x, screen.y * 0.38f}};
        out.push_back(textBatch(texts, countdown, body, lower, "middleCenter", {1, 0.9f, 0.5f, 1}));
    } else if (view.consentDialogVisible) {
        out.push_back(solidRect(full, kShade));
        Rect panel = centred(screen, 0.86f, 0.36f);
        out.push_back(roundedRect(panel, kPanel, corner));
        // The text area stops at 30% of the panel height, clear of the button row that ends at
        // 24%.
        Rect text{{panel.min.x + panel.size().x * 0.06f, panel.min.y + panel.size().y * 0.3f},
                  {panel.max.x - panel.size().x * 0.06f, panel.max.y - panel.size().y * 0.06f}};
        out.push_back(textBatch(texts,
                                "Privacy choices (simulated)\n\nMay adverts in this game be "
                                "personalised? Nothing leaves this computer.",
                                body, text, "upperCenter", kInk));
    } else if (view.ratePopupVisible) {
        out.push_back(solidRect(full, kShade));
        Rect panel = centred(screen, 0.8f, 0.28f);
        out.push_back(roundedRect(panel, kPanel, corner));
        Rect text{{panel.min.x + panel.size().x * 0.08f, panel.min.y + panel.size().y * 0.35f},
                  {panel.max.x - panel.size().x * 0.08f, panel.max.y - panel.size().y * 0.06f}};
        // Multiplying before dividing keeps the integer result at one and a half times the body
        // size: body 48 gives title 96 and text 72.
        out.push_back(textBatch(texts, "Enjoying Squishlab?\nRate it (simulated)", title * 3 / 4,
                                text, "middleCenter", kInk));
    }
    for (const AdOverlayButton& b : layout.buttons) {
        const char* label = "";
        // Grey is the default, which Decline and Close keep.
        Color fill = kDecline;
        switch (b.action) {
            case AdButton::CloseCard:
                label = "X";
                fill = kClose;
                break;
            case AdButton::AcceptConsent:
                label = "Accept";
                fill = kAccept;
                break;
            case AdButton::DeclineConsent:
                label = "Decline";
                break;
            case AdButton::CloseRatePopup:
                label = "Close";
                break;
        }
        // The radius may not exceed half the button height. On a 1000 by 2000 screen corner is 45,
        // but the rate popup's button is 89.6 high, so 44.8 is used.
        out.push_back(roundedRect(b.rect, fill, std::min(corner, b.rect.size().y * 0.5f)));
        out.push_back(
            textBatch(texts, label, body, b.rect, "middleCenter", Color::white(), false, true));
    }
}

// Returns true when the overlay takes the press, so the caller can keep it from the game
// underneath.
bool pressAdOverlay(ads::SimulatedAdScreen& screen, Vec2 screenSize, Vec2 point) {
    AdOverlayLayout layout = layoutAdOverlay(screen.view(), screenSize);
    for (const AdOverlayButton& b : layout.buttons) {
        if (!b.rect.contains(point))
            continue;
        switch (b.action) {
            case AdButton::CloseCard:
                screen.closeCard();
                break;
            case AdButton::AcceptConsent:
                screen.acceptConsent();
                break;
            case AdButton::DeclineConsent:
                screen.declineConsent();
                break;
            case AdButton::CloseRatePopup:
                screen.closeRatePopup();
                break;
        }
        // Stops at the first button hit, so one press triggers one action even though that action
        // may change the view.
        return true;
    }
    // A modal overlay takes presses anywhere on the screen, even beside its buttons. With only a
    // banner showing, presses on it are taken without any action and the rest are left to the
    // caller.
    return layout.modal || (layout.banner.area() > 0 && layout.banner.contains(point));
}

}  // namespace sl::render
