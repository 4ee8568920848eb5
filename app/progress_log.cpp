/*
 * Compares the engine's state after a frame with what was last logged and writes a line for each
 * difference. The remembered values live in ProgressLog, so one object has to serve the whole run.
 */
#include "app/progress_log.h"

#include <string>

#include "platform/ads/ads_system.h"
#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"

namespace sl::app {
namespace {

const char* cardName(ads::AdCardKind kind) {
    switch (kind) {
        case ads::AdCardKind::Interstitial:
            return "interstitial";
        case ads::AdCardKind::Rewarded:
            return "rewarded video";
        case ads::AdCardKind::AppOpen:
            return "app-open advert";
        case ads::AdCardKind::None:
            break;
    }
    return "no";
}

// Updates the caller's remembered flag through the reference, so an unchanged state logs nothing
// on later frames.
void reportToggle(bool& seen, bool now, const char* what) {
    if (seen == now)
        return;
    seen = now;
    log::info(std::string("Advert simulator: ") + what + (now ? " shown" : " closed"));
}

}  // namespace

void ProgressLog::afterFrame(Engine& engine) {
    SceneManager& scenes = engine.scenes();
    // Counting loads rather than comparing names also reports a reload of the same scene. The
    // count seen starts at -1, so the first call logs the opening scene.
    if (scenes.loadsCompleted() != loadsSeen_) {
        loadsSeen_ = scenes.loadsCompleted();
        log::info("Showing scene \"" + scenes.activeName() + "\"");
    }
    ads::AdsSystem* ads = engine.system<ads::AdsSystem>();
    ads::SimulatedAdScreen* screen = ads ? ads->simulatedScreen() : nullptr;
    if (!screen)
        return;
    const ads::AdOverlayView& view = screen->view();
    // One card replacing another gives two lines, the old one closed and then the new one shown,
    // which is why card_ changes between the two messages.
    if (view.card.kind != card_) {
        if (card_ != ads::AdCardKind::None)
            log::info(std::string("Advert simulator: ") + cardName(card_) + " card closed");
        card_ = view.card.kind;
        if (card_ != ads::AdCardKind::None)
            log::info(std::string("Advert simulator: ") + cardName(card_) + " card shown");
    }
    reportToggle(consentDialog_, view.consentDialogVisible, "consent dialog");
    reportToggle(ratePopup_, view.ratePopupVisible, "rate popup");
}

}  // namespace sl::app
