/*
 * Owns the four advert platforms and drives them once per frame. The constructor fills every slot
 * with a simulated platform, install replaces some or all of them, and onPhase advances whatever
 * is in place. The simulated platforms draw on one shared screen, which this system also advances
 * and lets go when none of them is left.
 */
#include "platform/ads/ads_system.h"

#include <stdexcept>

#include "platform/ads/simulated_app_open.h"
#include "platform/ads/simulated_consent.h"
#include "platform/ads/simulated_mediation.h"
#include "platform/ads/simulated_rate_popup.h"
#include "platform/ads/simulator_settings.h"
#include "platform/input/input_system.h"

namespace sl::ads {

// The initialiser exists for its side effect: registration happens during static initialisation,
// before any code asks an engine for this system.
static const bool registered =
    registerSystem(typeid(AdsSystem), [](Engine& e) { return std::make_unique<AdsSystem>(e); });

AdsSystem::AdsSystem(Engine& engine)
    : engine_(engine), screen_(std::make_shared<SimulatedAdScreen>()) {
    SimulatorSettings settings = SimulatorSettings::from(engine.settings());
    platforms_.mediation = std::make_shared<SimulatedAdMediation>(engine, screen_, settings);
    platforms_.appOpen = std::make_shared<SimulatedAppOpenAdLoader>(engine, screen_, settings);
    platforms_.consent = std::make_shared<SimulatedConsent>(engine, screen_, settings);
    platforms_.ratePopup = std::make_shared<SimulatedRatePopup>(screen_);
}

void AdsSystem::install(Platforms p) {
    // A null member keeps the platform already in place, so a caller can replace one and leave the
    // other three.
    if (p.mediation)
        platforms_.mediation = std::move(p.mediation);
    if (p.appOpen)
        platforms_.appOpen = std::move(p.appOpen);
    if (p.consent)
        platforms_.consent = std::move(p.consent);
    if (p.ratePopup)
        platforms_.ratePopup = std::move(p.ratePopup);
    // One simulated platform is enough to keep the screen. Replacing just the mediation, for
    // example, leaves it in place for app-open, consent and the rate popup.
    bool anySimulated = dynamic_cast<SimulatedAdMediation*>(platforms_.mediation.get()) ||
                        dynamic_cast<SimulatedAppOpenAdLoader*>(platforms_.appOpen.get()) ||
                        dynamic_cast<SimulatedConsent*>(platforms_.consent.get()) ||
                        dynamic_cast<SimulatedRatePopup*>(platforms_.ratePopup.get());
    if (!anySimulated)
        screen_.reset();
}

void AdsSystem::onPhase(FramePhase phase) {
    // Other phases are skipped, so the clocks below advance once for each Input phase and not once
    // for every phase.
    if (phase != FramePhase::Input)
        return;
    // Tried again in each Input phase until the input system is found, then hooked once.
    if (!backKeyHooked_) {
        // The simulator's cards and dialogs own the back key while shown.
        if (InputSystem* input = engine_.system<InputSystem>()) {
            // The lambda reads screen_ when the key is pressed, not now: after install has dropped
            // the screen it returns false and does not take the key.
            input->setBackKeyTaker([this] { return screen_ && screen_->back(); });
            backKeyHooked_ = true;
        }
    }
    // Unscaled time keeps adverts and dialogs running while the game's own time is slowed or
    // stopped.
    float dt = engine_.time().unscaledDeltaTime;
    // Held by copy: a result may install other platforms.
    Platforms p = platforms_;
    if (screen_)
        screen_->advance(dt);
    // These four calls need no null test: the constructor fills each slot and install ignores
    // null.
    p.mediation->advance(dt);
    p.appOpen->advance(dt);
    p.consent->advance(dt);
    p.ratePopup->advance(dt);
}

AdsSystem& adsSystem() {
    auto* s = Engine::current().system<AdsSystem>();
    // Throwing here lets the function return a reference, so callers have no null to test.
    if (!s)
        throw std::logic_error("the ads system is not registered");
    return *s;
}

SimulatedAdScreen* simulatedScreen() {
    return adsSystem().simulatedScreen();
}

void setPlatformForTests(Engine& engine, Platforms platforms) {
    engine.system<AdsSystem>()->install(std::move(platforms));
}

}  // namespace sl::ads
