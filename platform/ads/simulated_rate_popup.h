// The desktop game's stand-in for the rate popup: a dialog on the
// SimulatedAdScreen that the player closes.
#pragma once

#include <memory>

#include "platform/ads/rate_popup.h"
#include "platform/ads/simulated_screen.h"

namespace sl::ads {

class SimulatedRatePopup final : public RatePopup {
public:
    explicit SimulatedRatePopup(std::shared_ptr<SimulatedAdScreen> screen)
        : screen_(std::move(screen)) {}
    void show() override { screen_->showRatePopup(); }

private:
    std::shared_ptr<SimulatedAdScreen> screen_;
};

}  // namespace sl::ads
