// The advert simulator's overlay: where its buttons are and what a press on
// them does.
#ifdef SL_WITH_RENDER

#include "platform/render/ad_overlay.h"

#include <gtest/gtest.h>

namespace sl::render {
namespace {

// Puts a simulated ad screen through layout and press. Each test shows a card, a consent dialog or
// a banner, lays out screen.view() to find a button's rectangle or the modal flag, then presses
// points and checks both the return value, true when the overlay took the press, and what the
// screen's callbacks were told. Layout and press get this same size, so a button's centre found by
// one is valid for the other.
const Vec2 kScreen{720, 1280};

// The result points into the layout's own button list, so the layout must outlive it. It is null
// when no button has the action, hence the asserts before each use.
const AdOverlayButton* button(const AdOverlayLayout& layout, AdButton action) {
    for (const AdOverlayButton& b : layout.buttons) {
        if (b.action == action)
            return &b;
    }
    return nullptr;
}

TEST(AdOverlay, ACardTakesEveryPressAndItsCloseButtonClosesIt) {
    ads::SimulatedAdScreen screen;
    // Both flags start opposite to the expected outcome, so the checks hold only if the callback
    // really ran and passed false.
    bool closed = false, rewarded = true;
    screen.showCard(ads::AdCardKind::Rewarded, "AdMob", 5, [&](bool reward) {
        closed = true;
        rewarded = reward;
    });
    AdOverlayLayout layout = layoutAdOverlay(screen.view(), kScreen);
    EXPECT_TRUE(layout.modal);
    const AdOverlayButton* close = button(layout, AdButton::CloseCard);
    ASSERT_NE(close, nullptr);
    // y grows upwards: the button's lower edge must lie above 0.8 * 1280 = 1024.
    EXPECT_GT(close->rect.min.y, kScreen.y * 0.8f) << "in the top corner";

    EXPECT_TRUE(pressAdOverlay(screen, kScreen, {360, 640})) << "the game beneath gets nothing";
    EXPECT_FALSE(closed);
    EXPECT_TRUE(pressAdOverlay(screen, kScreen, close->rect.center()));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(rewarded) << "closed before the countdown ended";
    EXPECT_FALSE(pressAdOverlay(screen, kScreen, {360, 640})) << "nothing shown any more";
}

TEST(AdOverlay, ConsentButtonsAnswerTheDialog) {
    struct Case {
        AdButton press;
        bool accepted;
    };
    for (Case c : {Case{AdButton::AcceptConsent, true}, Case{AdButton::DeclineConsent, false}}) {
        ads::SimulatedAdScreen screen;
        int answers = 0;
        // Starts as the wrong answer, so a callback that never runs can't pass.
        bool answer = !c.accepted;
        screen.showConsentDialog([&](bool accepted) {
            ++answers;
            answer = accepted;
        });
        AdOverlayLayout layout = layoutAdOverlay(screen.view(), kScreen);
        const AdOverlayButton* b = button(layout, c.press);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(pressAdOverlay(screen, kScreen, b->rect.center()));
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(answer, c.accepted);
        EXPECT_FALSE(screen.view().consentDialogVisible);
    }
}

TEST(AdOverlay, ABannerTakesOnlyPressesOnItself) {
    struct Case {
        ads::BannerPosition position;
        Vec2 onBanner;
    };
    // Each point lies 10 units inside its screen edge: y 10 for the bottom, 1280 - 10 = 1270 for
    // the top.
    for (Case c : {Case{ads::BannerPosition::Bottom, {360, 10}},
                   Case{ads::BannerPosition::Top, {360, 1270}}}) {
        ads::SimulatedAdScreen screen;
        screen.showBanner(c.position);
        EXPECT_FALSE(layoutAdOverlay(screen.view(), kScreen).modal);
        EXPECT_TRUE(pressAdOverlay(screen, kScreen, c.onBanner));
        EXPECT_FALSE(pressAdOverlay(screen, kScreen, {360, 640}));
    }
}

}  // namespace
}  // namespace sl::render

#endif  // SL_WITH_RENDER
